/*
 * Shows the board layers of the current view in a table. Column 0 holds each layer's colour icon
 * and key, and one or two icon columns hold the flags that mode selects. load_layers fills the
 * rows, skipping schematic layers and recording in row_layer which layer each row shows. Mouse
 * presses map back through row_layer and flip the view's flags directly. Column widths are
 * recomputed on each load and resize, so the icon columns stay at 30 pixels and column 0 takes the
 * rest.
 */
#include "dialogs/rows/my_layers.h"

#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>

#include "app/win_main.h"
#include "data/settings_tables.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int board_layer_rows = 10;
constexpr int icon_column_width = 30;
constexpr int icon_size = 20;

// The icon a switched-on flag shows in a column, by mode.
QString flag_icon(char mode, int column)
{
  // In mode 'V', column 1 marks the active layer and column 2 visibility; 'P' and 'G' have a
  // single flag column.
  if (mode == 'V')
    return column == 1 ? ":/Resources/pen.png" : ":/Resources/eye.png";
  return mode == 'P' ? ":/Resources/printer.png" : ":/Resources/cog.png";
}

} // namespace

My_Layers::My_Layers()
{
  setShowGrid(true);
  horizontalHeader()->hide();
  // The style's minimum would widen the 30-pixel icon columns.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->hide();
  setFocusPolicy(Qt::NoFocus);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(icon_size, icon_size));
}

void My_Layers::load_layers()
{
  clear();
  // The row count is set before the mode check, so an unknown mode still leaves ten empty rows.
  setRowCount(board_layer_rows);
  if (mode != 'V' && mode != 'P' && mode != 'G')
    return;
  setColumnCount(mode == 'V' ? 3 : 2);
  int row = 0;
  // The loop stops after ten rows, and row_layer maps only the rows filled here.
  for (int layer = 0; layer < layer_count && row < board_layer_rows; ++layer) {
    if (layer_table[layer].schematic)
      continue;
    row_layer[row] = layer;
    setItem(row, 0,
            new QTableWidgetItem(myGraphicsView::layer_colour_icon(layer, icon_size),
                                 layer_table[layer].key));
    if (mode == 'V') {
      set_icon(row, 1, current_view->active_layer == layer);
      set_icon(row, 2, current_view->layer_visible[layer]);
    } else {
      // Both arrays are indexed by layer, not by row.
      const bool* flags = mode == 'P' ? current_view->layer_printable : current_view->layer_gerber;
      set_icon(row, 1, flags[layer]);
    }
    ++row;
  }
  set_column_widths();
  if (main_window)
    main_window->sb_refresh();
}

QPoint My_Layers::table_extent() const
{
  // The last row's rectangle marks where the rows end; mousePressEvent takes the 4 pixels of slack
  // back.
  const QRect r = visualItemRect(item(board_layer_rows - 1, 0));
  return QPoint(r.left(), r.bottom() + 4);
}

void My_Layers::resizeEvent(QResizeEvent* event)
{
  QTableWidget::resizeEvent(event);
  set_column_widths();
}

void My_Layers::mousePressEvent(QMouseEvent* event)
{
  const QPoint p = event->pos();
  // Only left presses on or above the last row's bottom edge count, because table_extent adds 4
  // and this test subtracts it.
  if (event->button() != Qt::LeftButton || p.y() > table_extent().y() - 4)
    return;
  // The row and column under the press, not the item: a cell may hold none.
  const int row = rowAt(p.y());
  const int column = columnAt(p.x());
  if (row < 0 || column < 0)
    return;
  const int layer = row_layer[row];
  // In mode 'V', column 1 makes the row's layer active even when it already is.
  if (mode == 'V' && column == 1) {
    make_active(row);
  } else if (mode == 'V' && column == 2) {
    // The active layer cannot be hidden, so a click on its visibility icon is ignored.
    if (layer == current_view->active_layer)
      return;
    current_view->layer_visible[layer] = !current_view->layer_visible[layer];
    set_icon(row, 2, current_view->layer_visible[layer]);
    refresh_after_click(true);
  } else if ((mode == 'P' || mode == 'G') && column == 1) {
    bool* flags = mode == 'P' ? current_view->layer_printable : current_view->layer_gerber;
    flags[layer] = !flags[layer];
    set_icon(row, 1, flags[layer]);
    refresh_after_click(false);
  }
}

void My_Layers::set_column_widths()
{
  const int icon_columns = columnCount() - 1;
  // With no icon column, as before any mode has set the columns, the widths are left alone.
  if (icon_columns < 1)
    return;
  for (int c = 1; c <= icon_columns; ++c)
    setColumnWidth(c, icon_column_width);
  // Column 0 gets what the icon columns leave: a 200-pixel viewport with three columns gives 200 -
  // 2*30 = 140.
  setColumnWidth(0, viewport()->width() - icon_columns * icon_column_width);
}

void My_Layers::set_icon(int row, int column, bool on)
{
  QTableWidgetItem* cell = item(row, column);
  // Cells never flagged have no item yet, so one is made on demand.
  if (!cell) {
    cell = new QTableWidgetItem;
    setItem(row, column, cell);
  }
  // A cleared flag shows no icon at all rather than a dimmed one.
  cell->setIcon(on ? QIcon(flag_icon(mode, column)) : QIcon());
}

void My_Layers::refresh_after_click(bool repaint_view)
{
  reset();
  if (!repaint_view)
    return;
  current_view->setUpdatesEnabled(false);
  // Re-enabling updates schedules a repaint of the whole view, which then draws the changed layer
  // flags.
  current_view->setUpdatesEnabled(true);
}

void My_Layers::make_active(int row)
{
  const int layer = row_layer[row];
  // The pen is cleared from every row first, so only one row shows the active mark.
  for (int r = 0; r < rowCount(); ++r)
    set_icon(r, 1, false);
  // The new active layer is made visible too, and the visibility click then refuses to hide it.
  current_view->layer_visible[layer] = true;
  set_icon(row, 2, true);
  set_icon(row, 1, true);
  current_view->active_layer = quint8(layer);
  refresh_after_click(true);
  // The status bar's layer selector shows the new active layer.
  if (main_window)
    main_window->sb_refresh();
}
