/*
 * Keeps every drawing setting in one table of rows, each with a settings-store key, a factory
 * value, a current value and a meta-type, and moves those rows between the settings store, the
 * global setting variables and the colour and layer tables. settings_load reads each key, converts
 * it by the row's type, and puts the factory value in place of anything unreadable or out of
 * range; settings_save writes the current values back. settings_to_globals copies the rows into
 * colour_table, layer_table and the variables, checking each number again, and
 * settings_from_globals copies the other way. fill_layer_and_colour_tables gives the two tables
 * their names, keys and flags.
 */
#include "data/settings_tables.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QSettings>

#include "data/design_limits.h"
#include "data/layers.h"
#include "data/units.h"
#include "state/globals.h"

namespace {

// The current value starts as an empty QVariant and gets a value only from settings_load or
// settings_restore_defaults.
setting_entry colour_row(const char* key, int r, int g, int b)
{
  // The meta-type decides how settings_load converts the stored value for this row.
  return {key, QColor(r, g, b), QVariant(), QMetaType::QColor};
}

// Used also for character codes and layer numbers, which these rows hold as plain integers.
setting_entry int_row(const char* key, int factory)
{
  return {key, factory, QVariant(), QMetaType::Int};
}

// A bool row's factory value is the integer 0 or 1.
setting_entry bool_row(const char* key, int factory)
{
  return {key, factory, QVariant(), QMetaType::Bool};
}

// Double rows are the two grids, whose sizes may be fractional.
setting_entry double_row(const char* key, double factory)
{
  return {key, factory, QVariant(), QMetaType::Double};
}

} // namespace

// In the order of the row names.
setting_entry settings_table[settings_count] = {
    colour_row("SCH_colour_background", 100, 100, 100),
    colour_row("SCH_colour_page", 255, 255, 255),
    colour_row("SCH_colour_grid", 0, 0, 0),
    colour_row("SCH_colour_selection", 255, 0, 0),
    colour_row("PCB_colour_background", 0, 0, 0),
    colour_row("PCB_colour_grid", 255, 255, 255),
    colour_row("PCB_colour_pad_through", 0, 255, 0),
    colour_row("PCB_colour_pad_top", 0, 255, 0),
    colour_row("PCB_colour_pad_bottom", 255, 0, 0),
    colour_row("PCB_colour_via", 0, 0, 255),
    colour_row("PCB_colour_buried_via", 0, 0, 255),
    colour_row("PCB_colour_ratsnest", 255, 255, 255),
    colour_row("PCB_colour_dynamic_ratsnest", 255, 0, 0),
    colour_row("PCB_colour_selection", 255, 255, 255),
    colour_row("SCH_colour_normal", 0, 0, 0),
    colour_row("SCH_colour_frame", 0, 0, 0),
    colour_row("SCH_colour_wire", 0, 0, 255),
    colour_row("PCB_colour_board", 0, 0, 255),
    colour_row("PCB_colour_pastetop", 255, 0, 0),
    colour_row("PCB_colour_silktop", 255, 255, 0),
    colour_row("PCB_colour_masktop", 255, 0, 0),
    colour_row("PCB_colour_copper1", 0, 255, 0),
    colour_row("PCB_colour_copper16", 255, 0, 0),
    colour_row("PCB_colour_maskbottom", 255, 0, 0),
    colour_row("PCB_colour_silkbottom", 255, 0, 0),
    colour_row("PCB_colour_pastebottom", 255, 0, 0),
    colour_row("PCB_colour_help", 0, 0, 0),
    int_row("SCH_pen_width_normal", 1000),
    int_row("SCH_pen_width_frame", 1000),
    int_row("SCH_pen_width_wire", 1000),
    bool_row("SCH_fill_polygon", 0),
    int_row("SCH_font_height", 10),
    bool_row("SCH_font_bold", 0),
    bool_row("SCH_font_italic", 0),
    int_row("PCB_pen_width_copper", 1500),
    int_row("PCB_pen_width_silk", 500),
    int_row("PCB_pen_width_paste", 500),
    int_row("PCB_pen_width_mask", 500),
    int_row("PCB_pen_width_board", 500),
    int_row("PCB_pen_width_help", 500),
    bool_row("PCB_fill_polygon", 0),
    int_row("PCB_font_height", 10),
    bool_row("PCB_font_bold", 0),
    bool_row("PCB_font_italic", 0),
    int_row("PCB_pad_shape", 0),
    int_row("PCB_pad_width", 5511),
    int_row("PCB_pad_height", 5511),
    int_row("PCB_pad_layer_from", layer_copper_top),
    int_row("PCB_pad_layer_to", layer_copper_bottom),
    int_row("PCB_pad_drill", 3149),
    int_row("PCB_via_width", 5511),
    int_row("PCB_via_layer_from", layer_copper_top),
    int_row("PCB_via_layer_to", layer_copper_bottom),
    int_row("PCB_via_drill", 3149),
    double_row("SCH_artistic_grid", 2500.0),
    bool_row("PCB_grid_visible", 1),
    double_row("PCB_grid_size", 50.0),
    bool_row("PCB_grid_thou", 1),
    int_row("PCB_grid_snap", 'I'),
    bool_row("PCB_pad_via_filled", 0),
};

// Default-constructed: names stay empty until fill_layer_and_colour_tables and colours stay
// invalid until settings_to_globals.
layer_entry layer_table[layer_count];
layer_entry colour_table[colour_item_count];

// Metric sizes are whole millimetres times 3937, imperial ones inches times 100000.
const paper_format paper_table[paper_format_count] = {
    {3311017, 2338578, QPagedPaintDevice::A1, "A1", false},
    {2338578, 1653540, QPagedPaintDevice::A2, "A2", false},
    {1653540, 1169289, QPagedPaintDevice::A3, "A3", false},
    {1169289, 826770, QPagedPaintDevice::A4, "A4", false},
    {826770, 582676, QPagedPaintDevice::A5, "A5", false},
    {582676, 413385, QPagedPaintDevice::A6, "A6", false},
    {413385, 291338, QPagedPaintDevice::A7, "A7", false},
    {2027555, 1433068, QPagedPaintDevice::B3, "B3", false},
    {1433068, 1011809, QPagedPaintDevice::B4, "B4", false},
    {1011809, 716534, QPagedPaintDevice::B5, "B5", false},
    {716534, 503936, QPagedPaintDevice::B6, "B6", false},
    {503936, 358267, QPagedPaintDevice::B7, "B7", false},
    {358267, 251968, QPagedPaintDevice::B8, "B8", false},
    {901573, 641731, QPagedPaintDevice::C5E, "C5E", false},
    {948817, 413385, QPagedPaintDevice::Comm10E, "Comm10E", false},
    {866140, 433070, QPagedPaintDevice::DLE, "DLE", false},
    {1000000, 750000, QPagedPaintDevice::Executive, "Executive", true},
    {1299210, 826770, QPagedPaintDevice::Folio, "Folio", false},
    {1700784, 1098423, QPagedPaintDevice::Ledger, "Ledger", false},
    {1400000, 850000, QPagedPaintDevice::Legal, "Legal", true},
    {1100000, 850000, QPagedPaintDevice::Letter, "Letter", true},
    {1700784, 1098423, QPagedPaintDevice::Tabloid, "Tabloid", false},
    {1169289, 826770, QPagedPaintDevice::Custom, "Custom (mm)", false},
    {1100000, 850000, QPagedPaintDevice::Custom, "Custom (inch)", true},
};

// Zero until settings_to_globals copies the checked rows in; zero_setting_variables puts these
// same values back.
int SCH_pen_width_normal = 0;
int SCH_pen_width_frame = 0;
int SCH_pen_width_wire = 0;
bool SCH_fill_polygon = false;
qint8 SCH_font_height = 0;
bool SCH_font_bold = false;
bool SCH_font_italic = false;
int PCB_pen_width_copper = 0;
int PCB_pen_width_silk = 0;
int PCB_pen_width_paste = 0;
int PCB_pen_width_mask = 0;
int PCB_pen_width_board = 0;
int PCB_pen_width_help = 0;
bool PCB_fill_polygon = false;
qint8 PCB_font_height = 0;
bool PCB_font_bold = false;
bool PCB_font_italic = false;
qint8 PCB_pad_shape = 0;
int PCB_pad_width = 0;
int PCB_pad_height = 0;
quint8 PCB_pad_layer_from = 0;
quint8 PCB_pad_layer_to = 0;
int PCB_pad_drill = 0;
int PCB_via_width = 0;
quint8 PCB_via_layer_from = 0;
quint8 PCB_via_layer_to = 0;
int PCB_via_drill = 0;
double SCH_artistic_grid = 0.0;
bool PCB_grid_visible = false;
double PCB_grid_size = 0.0;
bool PCB_grid_thou = false;
char snap_mode = 0;
bool PCB_pad_via_filled = false;

// Both length patterns take a comma or a dot as the separator, with at most six digits on each
// side; only the signed one allows a leading minus.
QRegExp rx_signed_length("(-?\\d{0,6})[.,](\\d{0,6})");
QRegExp rx_length("(\\d{0,6})[.,](\\d{0,6})");
QRegExp rx_zoom_percent("(\\d{1,7})");
QRegExp rx_converter_value("(\\d{0,10})[.,](\\d{0,10})");
// A pin number from 1 to 9999 with no leading zero.
QRegExp rx_pin_number("[1-9]\\d{0,3}");
// One list item: any run of characters other than the semicolon that separates items.
QRegExp rx_list_item("[^;]+");

namespace {

// A value that the reader would refuse in a project gets the row's factory value, so that a
// damaged settings store cannot reach the drawing code or a saved file. The board grid's
// step depends on its unit flag, a later row.
QVariant checked_value(int row, const QVariant& v)
{
  // An invalid QVariant, such as a stored number that did not parse, fails here before any range
  // check.
  bool usable = v.isValid() && setting_in_range(row, v);
  // Reads the thou flag's current row value, so that row must already hold its loaded value;
  // settings_load converts every row before it checks any.
  if (usable && row == row_PCB_grid_size)
    usable = board_grid_allowed(v.toDouble(), settings_table[row_PCB_grid_thou].value.toBool());
  return usable ? v : settings_table[row].factory;
}

// The stored text as the row's type; invalid when it is not a number.
QVariant stored_number(const QVariant& stored, int type)
{
  // For example the stored text "abc" leaves ok false, and the empty QVariant returned then makes
  // checked_value pick the factory value.
  bool ok = false;
  const QVariant v =
      type == QMetaType::Int ? QVariant(stored.toInt(&ok)) : QVariant(stored.toDouble(&ok));
  return ok ? v : QVariant();
}

QColor checked_colour(int row, const QVariant& v)
{
  // A stored text that names no colour gives an invalid QColor, which is replaced by the row's
  // factory colour.
  const QColor c = v.value<QColor>();
  return c.isValid() ? c : settings_table[row].factory.value<QColor>();
}

bool row_bool(int row)
{
  // Not checked against a range; an empty value reads as false.
  return settings_table[row].value.toBool();
}

int row_int(int row)
{
  // Checked again at each read, so a row set by settings_from_globals or by other code still
  // cannot hand an out-of-range value to a variable.
  return checked_value(row, settings_table[row].value).toInt();
}

double row_double(int row)
{
  return checked_value(row, settings_table[row].value).toDouble();
}

QColor row_colour(int row)
{
  return checked_colour(row, settings_table[row].value);
}

// The name is marked with QT_TRANSLATE_NOOP in the "win_main" context.
void set_item(layer_entry& e, const char* key, const char* name, bool schematic, bool copper)
{
  e.key = key;
  // Translated once, when the tables are filled, so a translator installed later does not change
  // names already set.
  e.name = QCoreApplication::translate("win_main", name);
  e.schematic = schematic;
  e.copper = copper;
}

// Puts back the initial values that the definitions above give.
void zero_setting_variables()
{
  SCH_pen_width_normal = SCH_pen_width_frame = SCH_pen_width_wire = 0;
  SCH_fill_polygon = SCH_font_bold = SCH_font_italic = false;
  SCH_font_height = 0;
  PCB_pen_width_copper = PCB_pen_width_silk = PCB_pen_width_paste = 0;
  PCB_pen_width_mask = PCB_pen_width_board = PCB_pen_width_help = 0;
  PCB_fill_polygon = PCB_font_bold = PCB_font_italic = false;
  PCB_font_height = 0;
  PCB_pad_shape = 0;
  PCB_pad_width = PCB_pad_height = PCB_pad_drill = 0;
  PCB_via_width = PCB_via_drill = 0;
  PCB_pad_layer_from = PCB_pad_layer_to = PCB_via_layer_from = PCB_via_layer_to = 0;
  SCH_artistic_grid = PCB_grid_size = 0.0;
  PCB_grid_visible = PCB_grid_thou = PCB_pad_via_filled = false;
  snap_mode = 0;
}

} // namespace

bool is_layer_row(int row)
{
  return row == row_PCB_pad_layer_from || row == row_PCB_pad_layer_to ||
         row == row_PCB_via_layer_from || row == row_PCB_via_layer_to;
}

void settings_keep_copper_spans()
{
  // Each "to" row directly follows its "from" row in the row enum, which from + 1 relies on.
  for (int from : {row_PCB_pad_layer_from, row_PCB_via_layer_from}) {
    setting_entry& first = settings_table[from];
    setting_entry& last = settings_table[from + 1];
    // Both rows take their factory values even when only one is at fault, so a pair never mixes a
    // stored layer with a factory one.
    if (copper_span_fault(first.value.toInt(), last.value.toInt())) {
      first.value = first.factory;
      last.value = last.factory;
    }
  }
}

void settings_restore_defaults()
{
  // Only the table changes; the variables and the colour and layer tables keep their values until
  // settings_to_globals.
  for (setting_entry& e : settings_table)
    e.value = e.factory;
}

void settings_save()
{
  // Without a settings store nothing is written, and settings_load likewise leaves every row
  // unchanged.
  if (!app_settings)
    return;
  for (const setting_entry& e : settings_table)
    app_settings->setValue(e.key, e.value);
}

void settings_load()
{
  if (!app_settings)
    return;
  for (int row = 0; row < settings_count; ++row) {
    setting_entry& e = settings_table[row];
    // A key missing from the store reads as the factory value.
    const QVariant stored = app_settings->value(e.key, e.factory);
    switch (e.type) {
    case QMetaType::Bool:
      e.value = stored.toBool();
      break;
    case QMetaType::Int:
    case QMetaType::Double:
      // Stored numbers can come back as text, so they are parsed by the row's type and left
      // invalid when they do not parse.
      e.value = stored_number(stored, e.type);
      break;
    case QMetaType::QColor:
      // Colour rows are checked here; the checking loop below starts at row_first_variable and
      // skips them.
      e.value = checked_colour(row, stored);
      break;
    default:
      break;
    }
  }
  // Checked once every row is read, for the board grid's unit flag.
  for (int row = row_first_variable; row < settings_count; ++row)
    settings_table[row].value = checked_value(row, settings_table[row].value);
  // Runs after the range checks, so it sees only values that passed them or that were replaced
  // with factory values.
  settings_keep_copper_spans();
}

void settings_to_globals()
{
  // Colour rows map by index, first onto colour_table and then onto layer_table, so the table
  // order must follow both enums.
  for (int i = 0; i < colour_item_count; ++i)
    colour_table[i].colour = row_colour(row_first_colour + i);
  for (int i = 0; i < layer_count; ++i)
    layer_table[i].colour = row_colour(row_first_layer_colour + i);
  SCH_pen_width_normal = row_int(row_SCH_pen_width_normal);
  SCH_pen_width_frame = row_int(row_SCH_pen_width_frame);
  SCH_pen_width_wire = row_int(row_SCH_pen_width_wire);
  SCH_fill_polygon = row_bool(row_SCH_fill_polygon);
  // Narrowed to the variable's 8-bit type; settings_from_globals widens it back.
  SCH_font_height = qint8(row_int(row_SCH_font_height));
  SCH_font_bold = row_bool(row_SCH_font_bold);
  SCH_font_italic = row_bool(row_SCH_font_italic);
  PCB_pen_width_copper = row_int(row_PCB_pen_width_copper);
  PCB_pen_width_silk = row_int(row_PCB_pen_width_silk);
  PCB_pen_width_paste = row_int(row_PCB_pen_width_paste);
  PCB_pen_width_mask = row_int(row_PCB_pen_width_mask);
  PCB_pen_width_board = row_int(row_PCB_pen_width_board);
  PCB_pen_width_help = row_int(row_PCB_pen_width_help);
  PCB_fill_polygon = row_bool(row_PCB_fill_polygon);
  PCB_font_height = qint8(row_int(row_PCB_font_height));
  PCB_font_bold = row_bool(row_PCB_font_bold);
  PCB_font_italic = row_bool(row_PCB_font_italic);
  PCB_pad_shape = qint8(row_int(row_PCB_pad_shape));
  PCB_pad_width = row_int(row_PCB_pad_width);
  PCB_pad_height = row_int(row_PCB_pad_height);
  PCB_pad_layer_from = quint8(row_int(row_PCB_pad_layer_from));
  PCB_pad_layer_to = quint8(row_int(row_PCB_pad_layer_to));
  PCB_pad_drill = row_int(row_PCB_pad_drill);
  PCB_via_width = row_int(row_PCB_via_width);
  PCB_via_layer_from = quint8(row_int(row_PCB_via_layer_from));
  PCB_via_layer_to = quint8(row_int(row_PCB_via_layer_to));
  PCB_via_drill = row_int(row_PCB_via_drill);
  SCH_artistic_grid = row_double(row_SCH_artistic_grid);
  PCB_grid_visible = row_bool(row_PCB_grid_visible);
  PCB_grid_size = row_double(row_PCB_grid_size);
  PCB_grid_thou = row_bool(row_PCB_grid_thou);
  // The row holds the snap mode as a character code, its factory value being 'I'.
  snap_mode = char(row_int(row_PCB_grid_snap));
  PCB_pad_via_filled = row_bool(row_PCB_pad_via_filled);
}

void settings_from_globals()
{
  // The exact reverse of settings_to_globals, with no range checks; those happen when the rows are
  // next read.
  for (int i = 0; i < colour_item_count; ++i)
    settings_table[row_first_colour + i].value = colour_table[i].colour;
  for (int i = 0; i < layer_count; ++i)
    settings_table[row_first_layer_colour + i].value = layer_table[i].colour;
  // The 8-bit variables widen as their kinds say: signed ones sign-extend, layers zero-extend.
  const QVariant values[settings_count - row_first_variable] = {
      SCH_pen_width_normal,    SCH_pen_width_frame,   SCH_pen_width_wire,   SCH_fill_polygon,
      int(SCH_font_height),    SCH_font_bold,         SCH_font_italic,      PCB_pen_width_copper,
      PCB_pen_width_silk,      PCB_pen_width_paste,   PCB_pen_width_mask,   PCB_pen_width_board,
      PCB_pen_width_help,      PCB_fill_polygon,      int(PCB_font_height), PCB_font_bold,
      PCB_font_italic,         int(PCB_pad_shape),    PCB_pad_width,        PCB_pad_height,
      int(PCB_pad_layer_from), int(PCB_pad_layer_to), PCB_pad_drill,        PCB_via_width,
      int(PCB_via_layer_from), int(PCB_via_layer_to), PCB_via_drill,        SCH_artistic_grid,
      PCB_grid_visible,        PCB_grid_size,         PCB_grid_thou,        int(qint8(snap_mode)),
      PCB_pad_via_filled,
  };
  // values must list the variables in row-enum order: its size is fixed by the enum, and the count
  // must match exactly, or rows get the wrong values or are left empty.
  for (int row = row_first_variable; row < settings_count; ++row)
    settings_table[row].value = values[row - row_first_variable];
}

void fill_layer_and_colour_tables()
{
  // The keys "Background", "Grid" and "Selection" each appear twice, once for the schematic and
  // once for the board; only the schematic flag tells the two apart.
  set_item(colour_table[colour_sch_background], "Background",
           QT_TRANSLATE_NOOP("win_main", "Background"), true, false);
  set_item(colour_table[colour_sch_page], "Page", QT_TRANSLATE_NOOP("win_main", "Page"), true,
           false);
  set_item(colour_table[colour_sch_grid], "Grid", QT_TRANSLATE_NOOP("win_main", "Grid"), true,
           false);
  set_item(colour_table[colour_sch_selection], "Selection",
           QT_TRANSLATE_NOOP("win_main", "Selection"), true, false);
  set_item(colour_table[colour_pcb_background], "Background",
           QT_TRANSLATE_NOOP("win_main", "Background"), false, false);
  set_item(colour_table[colour_pcb_grid], "Grid", QT_TRANSLATE_NOOP("win_main", "Grid"), false,
           false);
  set_item(colour_table[colour_pad_through], "PadThrough",
           QT_TRANSLATE_NOOP("win_main", "Pad Through"), false, false);
  set_item(colour_table[colour_pad_top], "PadTop", QT_TRANSLATE_NOOP("win_main", "Pad Top"), false,
           false);
  set_item(colour_table[colour_pad_bottom], "PadBottom",
           QT_TRANSLATE_NOOP("win_main", "Pad Bottom"), false, false);
  set_item(colour_table[colour_via], "Via", QT_TRANSLATE_NOOP("win_main", "Via"), false, false);
  set_item(colour_table[colour_buried_via], "ViaBuried",
           QT_TRANSLATE_NOOP("win_main", "Buried Via"), false, false);
  set_item(colour_table[colour_ratsnest], "Ratsnest", QT_TRANSLATE_NOOP("win_main", "Ratsnest"),
           false, false);
  set_item(colour_table[colour_dynamic_ratsnest], "Dynamic Ratsnest",
           QT_TRANSLATE_NOOP("win_main", "Dynamic Ratsnest"), false, false);
  set_item(colour_table[colour_pcb_selection], "Selection",
           QT_TRANSLATE_NOOP("win_main", "Selection"), false, false);

  // Wire is the one schematic layer that is also flagged as copper.
  set_item(layer_table[layer_normal], "Normal", QT_TRANSLATE_NOOP("win_main", "Normal"), true,
           false);
  set_item(layer_table[layer_frame], "Frame", QT_TRANSLATE_NOOP("win_main", "Frame"), true, false);
  set_item(layer_table[layer_wire], "Wire", QT_TRANSLATE_NOOP("win_main", "Wire"), true, true);
  // In this function, copper top and copper bottom are the only board layers flagged as copper.
  set_item(layer_table[layer_copper_top], "CopperTop",
           QT_TRANSLATE_NOOP("win_main", "1 Copper (Top)"), false, true);
  set_item(layer_table[layer_copper_bottom], "CopperBottom",
           QT_TRANSLATE_NOOP("win_main", "16 Copper (Bottom)"), false, true);
  set_item(layer_table[layer_silk_top], "SilkTop", QT_TRANSLATE_NOOP("win_main", "Top Silk"), false,
           false);
  set_item(layer_table[layer_silk_bottom], "SilkBottom",
           QT_TRANSLATE_NOOP("win_main", "Bottom Silk"), false, false);
  set_item(layer_table[layer_mask_top], "MaskTop", QT_TRANSLATE_NOOP("win_main", "Top Mask"), false,
           false);
  set_item(layer_table[layer_mask_bottom], "MaskBottom",
           QT_TRANSLATE_NOOP("win_main", "Bottom Mask"), false, false);
  set_item(layer_table[layer_paste_top], "PasteTop", QT_TRANSLATE_NOOP("win_main", "Top Paste"),
           false, false);
  set_item(layer_table[layer_paste_bottom], "PasteBottom",
           QT_TRANSLATE_NOOP("win_main", "Bottom Paste"), false, false);
  set_item(layer_table[layer_help], "Help", QT_TRANSLATE_NOOP("win_main", "Help"), false, false);
  set_item(layer_table[layer_board], "Board", QT_TRANSLATE_NOOP("win_main", "Board"), false, false);
}

// Leaves every row value empty rather than at its factory value, so settings_restore_defaults or
// settings_load must run before the rows are read.
void reset_settings_state()
{
  for (setting_entry& e : settings_table)
    e.value = QVariant();
  for (layer_entry& e : layer_table)
    e = layer_entry();
  for (layer_entry& e : colour_table)
    e = layer_entry();
  zero_setting_variables();
}
