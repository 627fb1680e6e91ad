#pragma once

#include <QColor>
#include <QRegExp>
#include <QString>
#include <QVariant>

#include "data/layers.h"

// One drawing setting: settings-store key, project-root attribute name, values and meta-type.
struct setting_entry {
  QString key;
  QVariant factory;
  QVariant value;
  int type;
};

// One layer or other colour item of the canvases.
struct layer_entry {
  QColor colour;
  QString name;
  QString key;
  bool schematic = false;
  bool copper = false;
};

struct paper_format {
  int long_side;
  int short_side;
  int paper_id;
  QString name;
  bool imperial;
};

// Rows of colour_table.
enum : int {
  colour_sch_background = 0,
  colour_sch_page = 1,
  colour_sch_grid = 2,
  colour_sch_selection = 3,
  colour_pcb_background = 4,
  colour_pcb_grid = 5,
  colour_pad_through = 6,
  colour_pad_top = 7,
  colour_pad_bottom = 8,
  colour_via = 9,
  colour_buried_via = 10,
  colour_ratsnest = 11,
  colour_dynamic_ratsnest = 12,
  colour_pcb_selection = 13
};

constexpr int settings_count = 60;
constexpr int colour_item_count = 14;
constexpr int paper_format_count = 24;
// What paper_size_index gives for a page no paper format fits.
constexpr int no_paper_index = 30;

// Rows of settings_table: the colours of colour_table, then those of layer_table, then one
// row per setting variable.
enum : int {
  row_first_colour = 0,
  row_first_layer_colour = row_first_colour + colour_item_count,
  row_first_variable = row_first_layer_colour + layer_count,
  row_SCH_pen_width_normal = row_first_variable,
  row_SCH_pen_width_frame,
  row_SCH_pen_width_wire,
  row_SCH_fill_polygon,
  row_SCH_font_height,
  row_SCH_font_bold,
  row_SCH_font_italic,
  row_PCB_pen_width_copper,
  row_PCB_pen_width_silk,
  row_PCB_pen_width_paste,
  row_PCB_pen_width_mask,
  row_PCB_pen_width_board,
  row_PCB_pen_width_help,
  row_PCB_fill_polygon,
  row_PCB_font_height,
  row_PCB_font_bold,
  row_PCB_font_italic,
  row_PCB_pad_shape,
  row_PCB_pad_width,
  row_PCB_pad_height,
  row_PCB_pad_layer_from,
  row_PCB_pad_layer_to,
  row_PCB_pad_drill,
  row_PCB_via_width,
  row_PCB_via_layer_from,
  row_PCB_via_layer_to,
  row_PCB_via_drill,
  row_SCH_artistic_grid,
  row_PCB_grid_visible,
  row_PCB_grid_size,
  row_PCB_grid_thou,
  row_PCB_grid_snap,
  row_PCB_pad_via_filled,
};
static_assert(row_PCB_pad_via_filled + 1 == settings_count, "one row per setting");

// The rows holding a layer, which files carry as the layer's key.
bool is_layer_row(int row);
// Earlier saves may hold a pad or via span that the reader refuses in pads and vias: such a
// pair of layer rows takes both factory values.
void settings_keep_copper_spans();

extern setting_entry settings_table[settings_count];
extern layer_entry layer_table[layer_count];
extern layer_entry colour_table[colour_item_count];
extern const paper_format paper_table[paper_format_count];

// The setting variables, one per row from row_first_variable.
extern int SCH_pen_width_normal;
extern int SCH_pen_width_frame;
extern int SCH_pen_width_wire;
extern bool SCH_fill_polygon;
extern qint8 SCH_font_height;
extern bool SCH_font_bold;
extern bool SCH_font_italic;
extern int PCB_pen_width_copper;
extern int PCB_pen_width_silk;
extern int PCB_pen_width_paste;
extern int PCB_pen_width_mask;
extern int PCB_pen_width_board;
extern int PCB_pen_width_help;
extern bool PCB_fill_polygon;
extern qint8 PCB_font_height;
extern bool PCB_font_bold;
extern bool PCB_font_italic;
extern qint8 PCB_pad_shape;
extern int PCB_pad_width;
extern int PCB_pad_height;
extern quint8 PCB_pad_layer_from;
extern quint8 PCB_pad_layer_to;
extern int PCB_pad_drill;
extern int PCB_via_width;
extern quint8 PCB_via_layer_from;
extern quint8 PCB_via_layer_to;
extern int PCB_via_drill;
extern double SCH_artistic_grid;
extern bool PCB_grid_visible;
extern double PCB_grid_size;
extern bool PCB_grid_thou;
extern char snap_mode;
extern bool PCB_pad_via_filled;

// Shared validator patterns.
extern QRegExp rx_signed_length;
extern QRegExp rx_length;
extern QRegExp rx_zoom_percent;
extern QRegExp rx_converter_value;
extern QRegExp rx_pin_number;
extern QRegExp rx_list_item;

void settings_restore_defaults();
void settings_save();
void settings_load();
void settings_to_globals();
void settings_from_globals();

// Fills the names, keys and flags of layer_table and colour_table (main window start-up).
void fill_layer_and_colour_tables();
// Puts every table and setting variable back to its state before start-up (for tests).
void reset_settings_state();
