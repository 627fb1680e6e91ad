/*
 * Builds the default-settings dialog either as eight tabbed pages (mode 0) or as the single page
 * numbered by mode 1 to 8. Mode 0 first loads stored settings, while other modes copy them from
 * the globals; each page then builds its length and font rows from settings_table. load_widgets
 * runs once every page and the button row exist. Modes 0, 3 and 7, which show a colour page, also
 * start a timer that calls timeout every 200 ms. Mode 0 also offers a factory-settings button.
 */
#include "dialogs/win_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QTabWidget>
#include <QTimer>

#include "data/settings_tables.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/layout_font.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_pad_via.h"
#include "dialogs/rows/row_label.h"
#include "dialogs/settings_choices.h"

namespace {

constexpr int largest_pen = 100000; // one inch
constexpr int hover_interval = 200; // ms

// The window title drops the SCH or PCB prefix that the tab caption carries.
struct page_names {
  const char* tab;
  const char* window;
};

// By page number, 1 to 8.
const page_names page_table[8] = {
    {QT_TR_NOOP("SCH Drawing Style"), QT_TR_NOOP("Drawing Style")},
    {QT_TR_NOOP("SCH Artistic Grid"), QT_TR_NOOP("Artistic Grid")},
    {QT_TR_NOOP("SCH Colours"), QT_TR_NOOP("Colours")},
    {QT_TR_NOOP("SCH Workspace"), QT_TR_NOOP("Workspace")},
    {QT_TR_NOOP("PCB Drawing Style"), QT_TR_NOOP("Drawing Style")},
    {QT_TR_NOOP("PCB Grid"), QT_TR_NOOP("Grid")},
    {QT_TR_NOOP("PCB Colours"), QT_TR_NOOP("Colours")},
    {QT_TR_NOOP("PCB Workspace"), QT_TR_NOOP("Workspace")},
};

// row is one of the settings table's row constants; the stored value is converted on each read.
int row_int(int row)
{
  return settings_table[row].value.toInt();
}

bool row_bool(int row)
{
  return settings_table[row].value.toBool();
}

// A row is built on its table value, so that showing it again cannot change it.
layout_length* length_row(int row, bool pen_mode)
{
  // Every length row takes 0 to largest_pen; pen_mode is passed through from the page.
  return new layout_length(QString(), row_int(row), 0, largest_pen, pen_mode);
}

layout_font* font_row(int first_row)
{
  // Reads three consecutive table rows, height, then bold, then italic, so the table must keep
  // them in that order.
  return new layout_font(char(row_int(first_row)), row_bool(first_row + 1),
                         row_bool(first_row + 2));
}

// Owns the rows installed on it.
QWidget* new_page(QGridLayout*& grid, bool alone)
{
  auto* page = new QWidget;
  grid = new QGridLayout(page);
  // A page put straight on the dialog drops its own margins; inside a tab it keeps them to stand
  // off the tab frame.
  if (alone)
    grid->setContentsMargins(0, 0, 0, 0);
  return page;
}

QGroupBox* new_group(const QString& title, QWidget* page, QGridLayout*& grid)
{
  // grid returns the group's own layout, into which callers place the group's rows.
  auto* group = new QGroupBox(title, page);
  grid = new QGridLayout(group);
  return group;
}

} // namespace

win_settings::win_settings(QWidget* parent, Qt::WindowFlags flags, char m)
    : QDialog(parent, flags), mode(m)
{
  // mode is 0 or a page number 1 to 8, which also indexes page_table after subtracting 1.
  if (mode == 0) {
    settings_load();
    setWindowTitle(tr("New Document Default Settings"));
  } else {
    settings_from_globals();
    setWindowTitle(tr(page_table[mode - 1].window));
  }
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  if (mode == 0) {
    tabs = new QTabWidget(this);
    tabs->setUsesScrollButtons(false);
    // Pages are added in number order, so tab index p - 1 holds page p.
    for (char p = 1; p <= 8; ++p)
      tabs->addTab(page(p), tr(page_table[p - 1].tab));
    grid->addWidget(tabs, 0, 0);
  } else {
    grid->addWidget(page(mode), 0, 0);
  }
  button_row(grid);
  load_widgets();
  // Pages 3 and 7 are the colour pages, and mode 0 includes both.
  if (mode == 0 || mode == 3 || mode == 7) {
    hover_timer = new QTimer(this);
    connect(hover_timer, &QTimer::timeout, this, &win_settings::timeout);
    hover_timer->start(hover_interval);
  }
}

win_settings::~win_settings()
{
  // Stops the timer before the dialog, its parent, deletes it.
  if (hover_timer)
    hover_timer->stop();
}

bool win_settings::shows(char p) const
{
  return mode == 0 || mode == p;
}

// Short pages keep their groups at the top of a tab sized for the tallest.
QWidget* win_settings::page(char number)
{
  QWidget* p = page_contents(number);
  auto* grid = static_cast<QGridLayout*>(p->layout());
  // rowCount is one past the last used row: sch_style_page fills rows 0 and 1, so row 2 takes the
  // stretch.
  grid->setRowStretch(grid->rowCount(), 1);
  return p;
}

QWidget* win_settings::page_contents(char number)
{
  switch (number) {
  case 1:
    return sch_style_page();
  case 2:
    return sch_artistic_grid_page();
  case 3:
    return sch_colours_page();
  case 4:
    return sch_workspace_page();
  case 5:
    return pcb_style_page();
  case 6:
    return pcb_grid_page();
  case 7:
    return pcb_colours_page();
  // Page 8 and any other number build the PCB workspace page.
  default:
    return pcb_workspace_page();
  }
}

void win_settings::button_row(QGridLayout* grid)
{
  QHBoxLayout* row = new_ok_cancel_row(this, tr("Ok"));
  if (mode == 0) {
    auto* factory = new QPushButton(tr("Load Factory Settings"), this);
    // Not auto-default, so Enter does not load factory settings by accident.
    factory->setAutoDefault(false);
    connect(factory, &QPushButton::clicked, this, &win_settings::load_factory_settings);
    // Before the spacer that pushes OK and Cancel to the right.
    row->insertWidget(0, factory);
  }
  grid->addLayout(row, 1, 0);
}

QWidget* win_settings::sch_style_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  // Each new_group call points g at the layout of the group just made.
  QGridLayout* g = nullptr;
  QGroupBox* pen = new_group(tr("Pen"), p, g);
  g->addWidget(row_label(tr("Width:"), pen), 0, 0);
  sch_pen = length_row(row_SCH_pen_width_normal, true);
  g->addLayout(sch_pen, 0, 1);
  // The pen group spans both columns above the text and polygon groups.
  grid->addWidget(pen, 0, 0, 1, 2);
  QGroupBox* text = new_group(tr("Text"), p, g);
  sch_font = font_row(row_SCH_font_height);
  g->addLayout(sch_font, 0, 0);
  grid->addWidget(text, 1, 0);
  QGroupBox* polygon = new_group(tr("Polygon"), p, g);
  sch_fill = new QCheckBox(tr("Fill polygon?"), polygon);
  g->addWidget(sch_fill, 0, 0);
  grid->addWidget(polygon, 1, 1);
  return p;
}

QWidget* win_settings::sch_artistic_grid_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  QGridLayout* g = nullptr;
  QGroupBox* group = new_group(tr("Artistic Grid"), p, g);
  artistic_combo = new QComboBox(group);
  // Entries follow the order of artistic_grid_entries, so combo index i is table entry i.
  for (const artistic_entry& e : artistic_grid_entries)
    artistic_combo->addItem(e.text);
  g->addWidget(artistic_combo, 0, 0);
  g->addWidget(new QLabel(tr("Pin grid is fixed at 100 thou (0.1\")."), group), 1, 0);
  grid->addWidget(group, 0, 0);
  return p;
}

QWidget* win_settings::sch_colours_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  // Workspace colours go in grid row 0 and layer colours in row 1.
  sch_workspace_table = colour_group(p, grid, 0, tr("SCH workspace"), false, true);
  sch_layers_table = colour_group(p, grid, 1, tr("SCH layers"), true, true);
  return p;
}

QWidget* win_settings::sch_workspace_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  QGridLayout* g = nullptr;
  QGroupBox* group = new_group(tr("General"), p, g);
  g->addWidget(row_label(tr("Wire Pen Width:"), group), 0, 0);
  wire_pen = length_row(row_SCH_pen_width_wire, true);
  g->addLayout(wire_pen, 0, 1);
  g->addWidget(row_label(tr("Frame Pen Width:"), group), 1, 0);
  frame_pen = length_row(row_SCH_pen_width_frame, true);
  g->addLayout(frame_pen, 1, 1);
  grid->addWidget(group, 0, 0);
  return p;
}

QWidget* win_settings::pcb_style_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  QGridLayout* g = nullptr;
  QGroupBox* pens = new_group(tr("Pen Width"), p, g);
  const QString captions[6] = {tr("Copper Pen Width:"), tr("Silk Pen Width:"),
                               tr("Paste Pen Width:"),  tr("Mask Pen Width:"),
                               tr("Board Pen Width:"),  tr("Help Pen Width:")};
  for (int i = 0; i < 6; ++i) {
    g->addWidget(row_label(captions[i], pens), i, 0);
    // The six pen rows follow row_PCB_pen_width_copper in caption order: copper, silk, paste,
    // mask, board, help.
    pcb_pens[i] = length_row(row_PCB_pen_width_copper + i, false);
    g->addLayout(pcb_pens[i], i, 1);
  }
  // The pens span rows 0 and 1 of column 0, beside the pad and via groups; polygon and text share
  // row 2.
  grid->addWidget(pens, 0, 0, 2, 1);
  QGroupBox* pad = new_group(tr("Pad"), p, g);
  pad_panel = new layout_pad_via(true, char(row_int(row_PCB_pad_shape)), row_int(row_PCB_pad_width),
                                 row_int(row_PCB_pad_height), char(row_int(row_PCB_pad_layer_from)),
                                 char(row_int(row_PCB_pad_layer_to)), row_int(row_PCB_pad_drill));
  g->addLayout(pad_panel, 0, 0);
  grid->addWidget(pad, 0, 1);
  QGroupBox* via = new_group(tr("Via"), p, g);
  // A via has one width, used for both the panel's width and height, and shape 0.
  const int via_width = row_int(row_PCB_via_width);
  via_panel =
      new layout_pad_via(false, 0, via_width, via_width, char(row_int(row_PCB_via_layer_from)),
                         char(row_int(row_PCB_via_layer_to)), row_int(row_PCB_via_drill));
  g->addLayout(via_panel, 0, 0);
  grid->addWidget(via, 1, 1);
  QGroupBox* polygon = new_group(tr("Polygon"), p, g);
  pcb_fill = new QCheckBox(tr("Fill polygon?"), polygon);
  g->addWidget(pcb_fill, 0, 0);
  grid->addWidget(polygon, 2, 0);
  QGroupBox* text = new_group(tr("Text"), p, g);
  pcb_font = font_row(row_PCB_font_height);
  g->addLayout(pcb_font, 0, 0);
  grid->addWidget(text, 2, 1);
  return p;
}

QWidget* win_settings::pcb_grid_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  QGridLayout* g = nullptr;
  QGroupBox* group = new_group(tr("Grid"), p, g);
  grid_visible = new QCheckBox(tr("Visible"), group);
  g->addWidget(grid_visible, 0, 0);
  grid_size_combo = new QComboBox(group);
  grid_size_combo->setEditable(true);
  // The size combo is editable, so typed sizes are limited by rx_signed_length.
  grid_size_combo->setValidator(new QRegExpValidator(rx_signed_length, grid_size_combo));
  g->addWidget(grid_size_combo, 1, 0);
  grid_unit_combo = new QComboBox(group);
  grid_unit_combo->addItems({tr("thou"), tr("mm")});
  g->addWidget(grid_unit_combo, 1, 1);
  grid->addWidget(group, 0, 0);
  // The presets of the table's unit, on the table's size, before the unit may change.
  const bool thou = row_bool(row_PCB_grid_thou);
  grid_unit_combo->setCurrentIndex(thou ? 0 : 1);
  for (double size : grid_presets(thou))
    grid_size_combo->addItem(grid_size_text(size));
  // A table size that matches no preset text leaves no entry selected.
  grid_size_combo->setCurrentIndex(grid_size_combo->findText(
      grid_size_text(settings_table[row_PCB_grid_size].value.toDouble())));
  // Connected only after the unit index is set, so building the page does not call
  // grid_UM_changed.
  connect(grid_unit_combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &win_settings::grid_UM_changed);
  QGroupBox* snap = new_group(tr("Snap"), p, g);
  const QString names[3] = {tr("None"), tr("Grid"), tr("Objects or Grid")};
  for (int i = 0; i < 3; ++i) {
    // The three snap buttons share one group and so are mutually exclusive; none is checked here.
    snap_radios[i] = new QRadioButton(names[i], snap);
    g->addWidget(snap_radios[i], i, 0);
  }
  grid->addWidget(snap, 1, 0);
  return p;
}

QWidget* win_settings::pcb_colours_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  pcb_workspace_table = colour_group(p, grid, 0, tr("PCB workspace"), false, false);
  pcb_layers_table = colour_group(p, grid, 1, tr("PCB layers"), true, false);
  return p;
}

QWidget* win_settings::pcb_workspace_page()
{
  QGridLayout* grid = nullptr;
  QWidget* p = new_page(grid, mode != 0);
  QGridLayout* g = nullptr;
  QGroupBox* group = new_group(tr("Draw Mode"), p, g);
  gerber_radio = new QRadioButton(tr("Gerber Mode:\n- Like Gerber View"), group);
  draft_radio = new QRadioButton(tr("Draft Mode:\n- Transparency in copper layers\n- Pads and "
                                    "Vias are sketched\n- Requires more graphics resources"),
                                 group);
  // Both draw modes share the group, so only one can be checked.
  g->addWidget(gerber_radio, 0, 0);
  g->addWidget(draft_radio, 1, 0);
  grid->addWidget(group, 0, 0);
  return p;
}
