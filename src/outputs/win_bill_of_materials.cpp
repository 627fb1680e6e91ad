/*
 * Builds the bill of materials dialog. collect_rows walks the components of every schematic tab of
 * the project and skips repeated parts of a multi-part component. It yields either one row per
 * component or one row per value with a count. load_bom puts these rows into a sortable table and
 * is rerun whenever the group box changes. make_text turns the table, in its current sort order,
 * into tab-separated lines; the copy and save buttons hand that text to the clipboard or to
 * write_bom_file.
 */
#include "outputs/win_bill_of_materials.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVector>

#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "data/my_component.h"
#include "dialogs/dialog_layout.h"
#include "outputs/bom_file.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

using bom_row = QVector<QString>;

// The project's schematic sheets in tab order; nothing for symbol and footprint files.
QList<myGraphicsView*> bom_sheets()
{
  QList<myGraphicsView*> sheets;
  // Without a main window there are no project tabs to read, so the list stays empty.
  if (file_type != file_project || !main_window)
    return sheets;
  const QTabWidget* tabs = main_window->project_tabs;
  for (int i = 0; i < tabs->count(); ++i) {
    auto* view = qobject_cast<myGraphicsView*>(tabs->widget(i));
    if (view && view->is_schematic)
      sheets.append(view);
  }
  return sheets;
}

// Rows in the order they were first made. Every placed part of a multi-part component is a
// component of its own with the same ident and id stamp, and it is one component to buy.
QVector<bom_row> collect_rows(bool grouped)
{
  QVector<bom_row> rows;
  QHash<QString, int> row_of_value;
  // The key is ident plus id stamp: the first placed part of a component counts, and every later
  // part with the same pair is skipped.
  QSet<QPair<QString, qint32>> met;
  for (const myGraphicsView* sheet : bom_sheets())
    for (const myComponent* c : sheet->components) {
      const QPair<QString, qint32> key(c->name, c->idstamp);
      if (met.contains(key))
        continue;
      met.insert(key);
      if (!grouped) {
        // Ungrouped rows hold ident, value and the sheet's name, in the column order load_bom
        // labels them.
        rows.append({c->name, c->value, sheet->name});
        continue;
      }
      // row_of_value maps a value to its row index. For R1 and R2 both "10k", R1 makes {"1", "R1",
      // "10k"} and R2 turns it into {"2", "R1, R2", "10k"}.
      const auto found = row_of_value.constFind(c->value);
      if (found == row_of_value.constEnd()) {
        row_of_value.insert(c->value, rows.size());
        rows.append({"1", c->name, c->value});
        continue;
      }
      bom_row& row = rows[*found];
      // The quantity is kept as text, so it is parsed, increased by one and written back.
      row[0] = QString::number(row[0].toInt() + 1);
      row[1] += ", " + c->name;
    }
  return rows;
}

// A quantity is held as a number, so that sorting by it counts rather than spells.
QTableWidgetItem* new_cell(const QString& text, bool quantity)
{
  auto* item = new QTableWidgetItem;
  if (quantity)
    item->setData(Qt::DisplayRole, text.toInt());
  else
    item->setText(text);
  return item;
}

} // namespace

win_bill_of_materials::win_bill_of_materials(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
  setWindowTitle(tr("Bill of Materials"));
  setModal(true);

  table = new QTableWidget(this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The table is half the primary screen's width, or 640 pixels when there is no screen.
  table->setFixedSize(screen ? screen->size().width() / 2 : 640, 600);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->setIconSize(QSize(24, 22));
  table->horizontalHeader()->setStretchLastSection(true);

  group_check = new QCheckBox(tr("Group by Value"), this);
  group_check->setChecked(true);
  // The slot takes no arguments, so the check state passed by the signal is dropped.
  connect(group_check, &QCheckBox::stateChanged, this, &win_bill_of_materials::load_bom);
  auto* save = new QPushButton(tr("Save"), this);
  save->setAutoDefault(true);
  connect(save, &QPushButton::clicked, this, &win_bill_of_materials::save_as_csv);
  auto* copy = new QPushButton(tr("Copy to Clipboard"), this);
  connect(copy, &QPushButton::clicked, this, &win_bill_of_materials::copy_to_clipboard);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new_button_row();
  buttons->insertWidget(0, group_check);
  buttons->addWidget(save);
  buttons->addWidget(copy);
  buttons->addWidget(cancel);
  auto* grid = new_dialog_grid(this);
  grid->addWidget(table, 0, 0);
  grid->addLayout(buttons, 1, 0);

  load_bom();
}

// Rows go in newest first, as inserting each at the top would leave them, so that the
// stable sort switched on at the end orders equal keys the same way.
void win_bill_of_materials::load_bom()
{
  const bool grouped = group_check->isChecked();
  // Sorting stays off while filling; otherwise each setItem could re-sort and move rows out from
  // under the loop's indices.
  table->setSortingEnabled(false);
  // clear also removes the header labels, which is why they are set again below.
  table->clear();
  table->setColumnCount(3);
  table->setRowCount(0);
  const int w = table->width();
  // The last column stretches, so only the first two widths are set: 1/8 and 1/4 of the table when
  // grouped, 1/4 and 7/16 otherwise.
  table->setColumnWidth(0, grouped ? w / 8 : w / 4);
  table->setColumnWidth(1, grouped ? w / 4 : 7 * w / 16);
  table->setHorizontalHeaderLabels(grouped ? QStringList{tr("Quantity"), tr("Ident"), tr("Value")}
                                           : QStringList{tr("Ident"), tr("Value"), tr("Document")});
  const QVector<bom_row> rows = collect_rows(grouped);
  table->setRowCount(rows.size());
  for (int i = 0; i < rows.size(); ++i)
    for (int column = 0; column < 3; ++column)
      table->setItem(rows.size() - 1 - i, column,
                     new_cell(rows[i][column], grouped && column == 0));
  table->setSortingEnabled(true);
}

// Reads the rows in the table's current order, so the text follows any sort the user chose. Each
// line ends in CRLF and relies on load_bom having filled all three cells of every row.
void win_bill_of_materials::make_text()
{
  text.clear();
  for (int row = 0; row < table->rowCount(); ++row)
    text += table->item(row, 0)->text() + "\t" + table->item(row, 1)->text() + "\t" +
            table->item(row, 2)->text() + "\r\n";
}

void win_bill_of_materials::copy_to_clipboard()
{
  make_text();
  QGuiApplication::clipboard()->setText(text);
}

void win_bill_of_materials::save_as_csv()
{
  // An empty path means the file dialog was cancelled, and nothing is written.
  const QString path = ask_bom_file(this);
  if (path.isEmpty())
    return;
  make_text();
  const QString error = write_bom_file(path, text);
  if (!error.isEmpty())
    prompt_message(main_window, QMessageBox::Warning, "Vimaro", error);
}
