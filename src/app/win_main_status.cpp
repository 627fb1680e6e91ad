/*
 * Builds and updates the status bar: a layer combo, grid and style buttons, a zoom box, four
 * coordinate labels and a unit combo. create_status_bar must run first, and several handlers
 * return early while status_bar or their widget is still null. sb_refresh then shows or hides the
 * widgets for the current tab and view. The tooltips and coordinate labels read globals such as
 * measure_unit and the grid and pen settings, so changing the unit rebuilds both tooltips.
 */
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "app/win_main.h"
#include "app/zoom.h"
#include "data/file_vocabulary.h"
#include "data/layers.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

// The status bar: active layer, grid and style buttons, zoom box, coordinates and unit.

namespace {

QToolButton* new_status_button(QWidget* parent, const QString& icon)
{
  auto* b = new QToolButton(parent);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setIcon(QIcon(":/Resources/" + icon));
  b->setAutoRaise(true);
  // Buttons start disabled; set_status_widgets_enabled turns them on when a file opens.
  b->setEnabled(false);
  return b;
}

constexpr int status_bar_height = 25;
// The height the status bar gives its widgets: it keeps 3 pixels above them and 2 below.
constexpr int status_row_height = status_bar_height - 5;

QLabel* new_coordinate_label(QWidget* parent)
{
  auto* l = new QLabel(parent);
  // Of a fixed size both ways, a label's new text lays out nothing; otherwise every mouse
  // move would lay out the whole status bar again.
  l->setFixedSize(125, status_row_height);
  l->setFrameStyle(QFrame::StyledPanel);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  l->setMargin(0);
  return l;
}

QString width_line(const QString& label, int width)
{
  // The label holds two placeholders: the length in the current unit, then that unit's name.
  return label.arg(length_text(width, measure_unit), length_unit_table[measure_unit].name);
}

bool drawing_tool(char tool)
{
  // Relies on the tool values from connection to rectangle being contiguous; the ground plane lies
  // outside that range and is tested separately.
  return (tool >= tool_connection && tool <= tool_rectangle) || tool == tool_ground_plane;
}

} // namespace

void win_main::create_status_bar()
{
  status_bar = statusBar();
  status_bar->setFixedHeight(status_bar_height);
  layer_combo = new QComboBox(status_bar);
  layer_combo->setFocusPolicy(Qt::NoFocus);
  // Hidden until sb_refresh shows it for a board view.
  layer_combo->hide();
  connect(layer_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &win_main::sb_layer_changed);
  grid_button = new_status_button(status_bar, "grid.png");
  connect(grid_button, &QToolButton::pressed, this, &win_main::sb_grid_pressed);
  style_button = new_status_button(status_bar, "style_edit.png");
  connect(style_button, &QToolButton::pressed, this, &win_main::sb_style_pressed);
  zoom_box = new Zoom(status_bar);
  zoom_box->setEnabled(false);
  x_label = new_coordinate_label(status_bar);
  y_label = new_coordinate_label(status_bar);
  dx_label = new_coordinate_label(status_bar);
  dy_label = new_coordinate_label(status_bar);
  unit_combo = new QComboBox(status_bar);
  // Each combo index equals its index in length_unit_table, and sb_um_change relies on this.
  for (const length_unit& u : length_unit_table)
    unit_combo->addItem(u.name);
  unit_combo->setCurrentIndex(measure_unit);
  // activated fires only when the user picks an item, so setting the index above does not call
  // sb_um_change.
  connect(unit_combo, QOverload<int>::of(&QComboBox::activated), this, &win_main::sb_um_change);
  unit_combo->setEnabled(false);
  // Permanent widgets sit on the right and are not covered by messages from showMessage.
  for (QWidget* w : {static_cast<QWidget*>(layer_combo), static_cast<QWidget*>(grid_button),
                     static_cast<QWidget*>(style_button), static_cast<QWidget*>(zoom_box),
                     static_cast<QWidget*>(x_label), static_cast<QWidget*>(y_label),
                     static_cast<QWidget*>(dx_label), static_cast<QWidget*>(dy_label),
                     static_cast<QWidget*>(unit_combo)})
    status_bar->addPermanentWidget(w);
}

void win_main::sb_refresh()
{
  if (!status_bar)
    return;
  // With no view, the bar is treated like an info tab and every graphic widget is hidden.
  const bool info = info_tab_current() || !current_view;
  const QList<QWidget*> graphic = {grid_button, zoom_box, x_label,   y_label,
                                   dx_label,    dy_label, unit_combo};
  if (info) {
    layer_combo->hide();
    style_button->hide();
    for (QWidget* w : graphic)
      w->hide();
    return;
  }
  style_button->show();
  if (current_view->is_schematic) {
    layer_combo->hide();
  } else {
    layer_combo->show();
    // Refilling must not reach sb_layer_changed: that would end a running operation.
    const QSignalBlocker blocker(layer_combo);
    layer_combo->clear();
    // Layer icons are three quarters of the combo's height.
    const int size = layer_combo->height() * 3 / 4;
    for (int layer = 0; layer < layer_count; ++layer)
      if (!layer_table[layer].schematic)
        layer_combo->addItem(myGraphicsView::layer_colour_icon(layer, size),
                             layer_table[layer].key);
    // Rows hold the non-schematic layers in table order, starting from layer_board.
    // sb_layer_changed adds layer_board back to a row index, so the two mappings must agree.
    layer_combo->setCurrentIndex(current_view->active_layer - layer_board);
  }
  for (QWidget* w : graphic)
    w->show();
}

void win_main::sb_grid_tooltip()
{
  if (!grid_button || !current_view)
    return;
  QString tip;
  if (current_view->is_schematic) {
    // The stored value is divided by 100 for display, so 5000 shows as "50 thou" with no trailing
    // zeros.
    const QString grid =
        QString::number(SCH_artistic_grid / 100.0, 'g', QLocale::FloatingPointShortest);
    tip = "Artistic Grid\n" + tr("  %1 thou").arg(grid);
  } else {
    tip = tr("Grid\n  Visible = %1").arg(PCB_grid_visible ? "Y" : "N");
    tip += tr("\n  Size = %1").arg(number_text(PCB_grid_size));
    tip += PCB_grid_thou ? " thou" : " mm";
    // Any other snap_mode adds no snap line.
    if (snap_mode == 'G')
      tip += tr("\n  Snap = Grid");
    else if (snap_mode == 'I')
      tip += tr("\n  Snap = Nodes and Grid");
    else if (snap_mode == 'N')
      tip += tr("\n  Snap = None");
  }
  grid_button->setToolTip(tip);
}

void win_main::sb_style_tooltip()
{
  if (!style_button || !current_view)
    return;
  QString tip;
  if (current_view->is_schematic) {
    tip = tr("Pen Style:\n  Width = ") + pen_width_text(SCH_pen_width_wire, true) + "\n";
    tip += tr("\nText Style:\n  Height = %1").arg(int(SCH_font_height));
    if (SCH_font_bold)
      tip += tr(", bold");
    if (SCH_font_italic)
      tip += tr(", italic");
  } else {
    tip = width_line(tr("Lines Style:\n  Copper Pen Width = %1 %2"), PCB_pen_width_copper) + "\n";
    tip += width_line(tr("  Silk Pen Width = %1 %2"), PCB_pen_width_silk) + "\n";
    tip += width_line(tr("  Paste Pen Width = %1 %2"), PCB_pen_width_paste) + "\n";
    tip += width_line(tr("  Mask Pen Width = %1 %2"), PCB_pen_width_mask) + "\n";
    tip += width_line(tr("  Board Pen Width = %1 %2"), PCB_pen_width_board) + "\n";
    tip += width_line(tr("  Help Pen Width = %1 %2"), PCB_pen_width_help);
    tip += tr("\n\nText Style:\n  Height = %1").arg(int(PCB_font_height));
    if (PCB_font_bold)
      tip += tr(", bold");
    if (PCB_font_italic)
      tip += tr(", italic");
  }
  style_button->setToolTip(tip);
}

void win_main::focus_current_view()
{
  if (current_view && !info_tab_current())
    current_view->setFocus();
}

void win_main::sb_layer_changed(int index)
{
  myGraphicsView* v = current_view;
  if (!v || v->is_schematic || index < 0)
    return;
  v->finish_operation();
  // The chosen layer is also made visible.
  v->active_layer = quint8(index + layer_board);
  v->layer_visible[v->active_layer] = true;
  update_layer_tools();
  // Re-enabling updates makes Qt schedule a repaint of the view.
  v->setUpdatesEnabled(false);
  v->setUpdatesEnabled(true);
}

// The settings dialog joins here when it is built.
void win_main::sb_grid_pressed()
{
  if (current_view)
    current_view->is_schematic ? documents_artistic_grid() : documents_grid();
  // The button is released by hand after its dialog closes, and focus returns to the view.
  grid_button->setDown(false);
  focus_current_view();
}

void win_main::sb_style_pressed()
{
  documents_style();
  style_button->setDown(false);
  focus_current_view();
}

void win_main::sb_um_change(int index)
{
  // Negative or out-of-range indexes are ignored.
  if (index < 0 || index >= length_unit_count)
    return;
  measure_unit = quint8(index);
  sb_grid_tooltip();
  sb_style_tooltip();
  focus_current_view();
  // The unit is stored by its name, not its index.
  if (app_settings)
    app_settings->setValue("measure_unit", length_unit_table[index].name);
}

void win_main::sb_show_position(QPoint at)
{
  const myGraphicsView* v = current_view;
  if (!v || !x_label)
    return;
  // Positions are shown relative to the view's origin. With y_axis_is_up the Y difference is
  // reversed, so a point 100 units above the origin shows Y = 100 rather than -100.
  const int x = at.x() - v->origin.x();
  const int y = y_axis_is_up ? v->origin.y() - at.y() : at.y() - v->origin.y();
  x_label->setText(QString("X = %1").arg(length_text(x, measure_unit)));
  y_label->setText(QString("Y = %1").arg(length_text(y, measure_unit)));
  // Without a running operation the delta labels are blanked. During one, they update only for
  // drawing tools and otherwise keep their last text.
  if (!operation_running) {
    dx_label->clear();
    dy_label->clear();
    return;
  }
  if (!drawing_tool(v->tool))
    return;
  // The deltas run from the operation's start point to its current end point, with the same Y
  // reversal.
  const int dx = end_point.x() - start_point.x();
  const int dy = y_axis_is_up ? start_point.y() - end_point.y() : end_point.y() - start_point.y();
  dx_label->setText(QString("DX = %1").arg(length_text(dx, measure_unit)));
  dy_label->setText(QString("DY = %1").arg(length_text(dy, measure_unit)));
}
