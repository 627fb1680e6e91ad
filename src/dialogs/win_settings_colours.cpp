/*
 * Builds the colour tables of the settings dialog, moves their colours to and from settings_table,
 * and highlights the name under the mouse. colour_group collects the layer_table or colour_table
 * entries of one side (schematic or PCB) into a two-column table, with a swatch in column 0 and
 * the name in column 1, and sends its clicks to change_color. load_colours and read_colours walk
 * every table that was built and map table row i to settings_table[first_settings_row(table) + i].
 * timeout selects the name cell under the cursor and remembers it in highlighted_table and
 * highlighted_row, so that it can clear the previous one.
 */
#include <QColorDialog>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

#include "app/prompt.h"
#include "data/settings_tables.h"
#include "dialogs/win_settings.h"

namespace {

// The swatch column is set to this width after the name column has been sized, so the swatch keeps
// a fixed width.
constexpr int swatch_width = 24;
// change_color starts hover_timer again with this interval once the colour chooser has closed.
constexpr int hover_interval = 200; // ms

// Builds one row per entry. The two-blank swatch text gives column 0 a row height, and the table
// takes no focus, selection or edits, so the only selection it shows is the one timeout sets.
QTableWidget* new_colour_table(QWidget* parent, const QList<const layer_entry*>& items)
{
  auto* table = new QTableWidget(items.size(), 2, parent);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setFocusPolicy(Qt::NoFocus);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int i = 0; i < items.size(); ++i) {
    table->setItem(i, 0, new QTableWidgetItem("  "));
    table->setItem(i, 1, new QTableWidgetItem(items[i]->name));
  }
  // The rows and the name column are sized first; the swatch column is then fixed and the last
  // column stretches to fill the table.
  table->resizeRowsToContents();
  table->resizeColumnToContents(1);
  table->setColumnWidth(0, swatch_width);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

} // namespace

QTableWidget* win_settings::colour_group(QWidget* page, QGridLayout* grid, int column,
                                         const QString& title, bool layers, bool schematic)
{
  // Entries keep their order in the source table, and first_settings_row depends on that order.
  QList<const layer_entry*> items;
  if (layers) {
    for (const layer_entry& e : layer_table)
      if (e.schematic == schematic)
        items.append(&e);
  } else {
    for (const layer_entry& e : colour_table)
      if (e.schematic == schematic)
        items.append(&e);
  }
  auto* group = new QGroupBox(title, page);
  auto* group_grid = new QGridLayout(group);
  QTableWidget* table = new_colour_table(group, items);
  group_grid->addWidget(table, 0, 0);
  grid->addWidget(group, 0, column);
  connect(table, &QTableWidget::itemClicked, this, &win_settings::change_color);
  return table;
}

// Gathers only the tables that are not null: a dialog showing a single page builds only that
// page's tables. The order is SCH workspace, PCB workspace, SCH layers, PCB layers.
QList<QTableWidget*> win_settings::colour_tables() const
{
  QList<QTableWidget*> tables;
  for (QTableWidget* t :
       {sch_workspace_table, pcb_workspace_table, sch_layers_table, pcb_layers_table})
    if (t)
      tables.append(t);
  return tables;
}

// The tables list their items in table order, so a table row is an offset from its first.
int win_settings::first_settings_row(const QTableWidget* table) const
{
  if (table == sch_workspace_table)
    return row_first_colour + colour_sch_background;
  if (table == pcb_workspace_table)
    return row_first_colour + colour_pcb_background;
  if (table == sch_layers_table)
    return row_first_layer_colour + layer_normal;
  // Any table other than the first three maps to the PCB layer rows.
  return row_first_layer_colour + layer_board;
}

void win_settings::load_colours()
{
  for (QTableWidget* t : colour_tables()) {
    const int first = first_settings_row(t);
    for (int i = 0; i < t->rowCount(); ++i)
      t->item(i, 0)->setBackground(settings_table[first + i].value.value<QColor>());
  }
}

void win_settings::read_colours()
{
  for (QTableWidget* t : colour_tables()) {
    const int first = first_settings_row(t);
    for (int i = 0; i < t->rowCount(); ++i)
      settings_table[first + i].value = t->item(i, 0)->background().color();
  }
}

void win_settings::change_color(QTableWidgetItem* item)
{
  if (!item)
    return;
  // Stops the hover and runs timeout once, so the highlight matches the clicked row while the
  // modal chooser is open.
  hover_timer->stop();
  timeout();
  // The click can land on the name or on the swatch; both resolve to column 0 of the same row.
  QTableWidgetItem* swatch = item->tableWidget()->item(item->row(), 0);
  QColorDialog chooser(swatch->background().color());
  // The swatch changes only when the chooser is accepted with a valid colour. A cancel leaves it
  // as it was.
  if (prompt_exec(&chooser) == QDialog::Accepted && chooser.selectedColor().isValid())
    swatch->setBackground(chooser.selectedColor());
  hover_timer->start(hover_interval);
}

// When several tables report underMouse, the last one that has an item at the cursor wins. When no
// table has one, table stays null and the highlight is cleared.
void win_settings::timeout()
{
  QTableWidget* table = nullptr;
  int row = 0;
  for (QTableWidget* t : colour_tables()) {
    if (!t->underMouse())
      continue;
    if (QTableWidgetItem* item = t->itemAt(t->viewport()->mapFromGlobal(QCursor::pos()))) {
      table = t;
      row = item->row();
    }
  }
  // Returns early when the highlight has not moved, so the selection is not reset on every tick.
  if (table == highlighted_table && row == highlighted_row)
    return;
  if (highlighted_table)
    highlighted_table->item(highlighted_row, 1)->setSelected(false);
  if (table)
    table->item(row, 1)->setSelected(true);
  highlighted_table = table;
  highlighted_row = row;
}
