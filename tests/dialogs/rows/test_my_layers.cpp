/*
 * Qt Test cases for the My_Layers table, a ten-row list of board layers whose columns depend on
 * mode: 'V' has three, 'P' and 'G' two, any other mode none. Each test makes a board view current
 * and shown, counts its viewport paints, sets flags on current_view, reloads the table and clicks
 * cells. It then checks the active layer, the visible, printable and gerber arrays, the icons that
 * mark set flags and whether the board was repainted. mode must be set before load_layers, which
 * builds the columns from it.
 */
#include <QEvent>
#include <QTest>

#include "data/settings_tables.h"
#include "dialogs/rows/my_layers.h"
#include "fixtures.h"
#include "paint_counter.h"
#include "state/globals.h"
#include "test_support.h"

// The layer table's rows and clicks in its three modes, on the current board's flags.
class test_my_layers : public QObject {
  Q_OBJECT

private slots:
  // The layer and colour tables are filled after the reset because load_layers reads them for the
  // rows' names and icons.
  void init()
  {
    test_reset();
    fill_layer_and_colour_tables();
  }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void rows_by_mode_data();
  void rows_by_mode();
  void making_a_hidden_layer_active();
  void active_layer_cannot_be_hidden();
  void ignored_presses_data();
  void ignored_presses();
  void flag_columns_data();
  void flag_columns();
};

namespace {

// A board made current and shown, with a layer table of one mode beside it.
struct layers_fixture {
  view_fixture board{false};
  My_Layers table;
  paint_counter counter;

  // Order matters: the counter is installed before any test click, the mode is set before
  // load_layers, and the waits let both windows finish their first paints before the count is
  // cleared.
  explicit layers_fixture(char mode)
  {
    board.view.resize(200, 200);
    board.view.show();
    board.view.viewport()->installEventFilter(&counter);
    table.mode = mode;
    table.resize(240, 400);
    table.show();
    table.load_layers();
    QVERIFY(QTest::qWaitForWindowExposed(&board.view));
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTest::qWait(100);
    // Zeroing here means a later count holds only paints caused by the test itself.
    counter.paints = 0;
  }
  // Scans all ten rows; returns -1 for a layer not shown, which item() turns into a null item.
  int row_of(int layer) const
  {
    for (int r = 0; r < 10; ++r)
      if (table.row_layer[r] == layer)
        return r;
    return -1;
  }
  void click(int layer, int column, Qt::MouseButton button = Qt::LeftButton)
  {
    // Clicks the centre of the cell's visual rectangle in the viewport, so the press goes through
    // the table's own mouse handling.
    const QRect cell = table.visualItemRect(table.item(row_of(layer), column));
    QTest::mouseClick(table.viewport(), button, {}, cell.center());
  }
  bool has_icon(int layer, int column) const
  {
    // A set flag is shown as an icon in its column, so a null icon means the flag is off.
    return !table.item(row_of(layer), column)->icon().isNull();
  }
  int paints_after_events()
  {
    // Waits so that repaints queued by the click reach the counter before it is read.
    QTest::qWait(20);
    return counter.paints;
  }
};

} // namespace

void test_my_layers::rows_by_mode_data()
{
  QTest::addColumn<char>("mode");
  QTest::addColumn<int>("columns");
  QTest::newRow("view") << 'V' << 3;
  QTest::newRow("print") << 'P' << 2;
  QTest::newRow("gerber") << 'G' << 2;
  QTest::newRow("other") << 'X' << 0;
}

void test_my_layers::rows_by_mode()
{
  QFETCH(char, mode);
  QFETCH(int, columns);
  layers_fixture f(mode);
  QCOMPARE(f.table.rowCount(), 10);
  QCOMPARE(f.table.columnCount(), columns);
  // An unknown mode still gives ten rows but no columns, so the rest of the test is skipped for
  // it.
  if (!columns)
    return;
  const QStringList keys{"Board",        "PasteTop",   "SilkTop",    "MaskTop",     "CopperTop",
                         "CopperBottom", "MaskBottom", "SilkBottom", "PasteBottom", "Help"};
  for (int r = 0; r < 10; ++r) {
    // Rows list layers 3 to 12 in order, e.g. row 0 is layer 3 named Board, each with an icon in
    // the name column and empty flag cells.
    QCOMPARE(f.table.row_layer[r], r + 3);
    QCOMPARE(f.table.item(r, 0)->text(), keys[r]);
    QVERIFY(!f.table.item(r, 0)->icon().isNull());
    for (int c = 1; c < columns; ++c)
      QVERIFY(f.table.item(r, c)->text().isEmpty());
  }
  QCOMPARE(f.table.columnWidth(1), 30);
  // Flag columns are 30 pixels wide and the name column takes the rest; in view mode with a
  // viewport of width w it is w - 60.
  QCOMPARE(f.table.columnWidth(0), f.table.viewport()->width() - 30 * (columns - 1));
  // table_extent's y lies 4 pixels below the last row, which is how a point below the rows is
  // found in ignored_presses.
  QCOMPARE(f.table.table_extent().y(), f.table.visualItemRect(f.table.item(9, 0)).bottom() + 4);
}

void test_my_layers::making_a_hidden_layer_active()
{
  layers_fixture f('V');
  current_view->active_layer = layer_copper_top;
  current_view->layer_visible[layer_silk_top] = false;
  f.table.load_layers();
  // Column 1 marks the active layer and column 2 visibility; silk top starts hidden.
  QVERIFY(f.has_icon(layer_copper_top, 1));
  QVERIFY(!f.has_icon(layer_silk_top, 2));
  // Making a hidden layer active also makes it visible, moves the active icon off copper top and
  // repaints the board.
  f.click(layer_silk_top, 1);
  QCOMPARE(int(current_view->active_layer), int(layer_silk_top));
  QVERIFY(current_view->layer_visible[layer_silk_top]);
  QVERIFY(f.has_icon(layer_silk_top, 1));
  QVERIFY(f.has_icon(layer_silk_top, 2));
  QVERIFY(!f.has_icon(layer_copper_top, 1));
  QVERIFY(f.paints_after_events() > 0);
}

void test_my_layers::active_layer_cannot_be_hidden()
{
  layers_fixture f('V');
  current_view->active_layer = layer_copper_top;
  current_view->layer_visible[layer_copper_top] = true;
  current_view->layer_visible[layer_help] = true;
  f.table.load_layers();
  // A click on the active layer's visibility cell is refused, so it stays visible with its icon;
  // another layer's cell toggles on each click.
  f.click(layer_copper_top, 2);
  QVERIFY(current_view->layer_visible[layer_copper_top]);
  QVERIFY(f.has_icon(layer_copper_top, 2));
  f.click(layer_help, 2);
  QVERIFY(!current_view->layer_visible[layer_help]);
  QVERIFY(!f.has_icon(layer_help, 2));
  QVERIFY(f.paints_after_events() > 0);
  f.click(layer_help, 2);
  QVERIFY(current_view->layer_visible[layer_help]);
}

void test_my_layers::ignored_presses_data()
{
  QTest::addColumn<char>("mode");
  QTest::addColumn<QString>("press");
  // Three presses for each of the three modes: a right click, a click below the rows and a click
  // in the name column.
  for (char mode : {'V', 'P', 'G'}) {
    const QString m(mode);
    QTest::addRow("%s right button", qPrintable(m)) << mode << "right";
    QTest::addRow("%s below the rows", qPrintable(m)) << mode << "below";
    QTest::addRow("%s name column", qPrintable(m)) << mode << "name";
  }
}

void test_my_layers::ignored_presses()
{
  QFETCH(char, mode);
  QFETCH(QString, press);
  layers_fixture f(mode);
  current_view->active_layer = layer_copper_top;
  f.table.load_layers();
  // Copies of all three flag arrays taken before the press, so a change to any layer's flag is
  // caught.
  bool visible[layer_count], printable[layer_count], gerber[layer_count];
  std::copy(current_view->layer_visible, current_view->layer_visible + layer_count, visible);
  std::copy(current_view->layer_printable, current_view->layer_printable + layer_count, printable);
  std::copy(current_view->layer_gerber, current_view->layer_gerber + layer_count, gerber);
  if (press == "right") {
    f.click(layer_silk_top, 1, Qt::RightButton);
  } else if (press == "below") {
    // x of a flag column, y 10 pixels past the table extent, so the press lands on no row.
    const int x = f.table.visualItemRect(f.table.item(9, 1)).center().x();
    QTest::mouseClick(f.table.viewport(), Qt::LeftButton, {},
                      QPoint(x, f.table.table_extent().y() + 10));
  } else {
    f.click(layer_silk_top, 0);
  }
  QCOMPARE(int(current_view->active_layer), int(layer_copper_top));
  QVERIFY(std::equal(visible, visible + layer_count, current_view->layer_visible));
  QVERIFY(std::equal(printable, printable + layer_count, current_view->layer_printable));
  QVERIFY(std::equal(gerber, gerber + layer_count, current_view->layer_gerber));
  // None of these presses may repaint the board.
  QCOMPARE(f.paints_after_events(), 0);
}

void test_my_layers::flag_columns_data()
{
  QTest::addColumn<char>("mode");
  QTest::newRow("print") << 'P';
  QTest::newRow("gerber") << 'G';
}

void test_my_layers::flag_columns()
{
  QFETCH(char, mode);
  layers_fixture f(mode);
  // flags is the array this mode edits, others the other mode's array, which the clicks here must
  // leave as it was.
  bool* flags = mode == 'P' ? current_view->layer_printable : current_view->layer_gerber;
  const bool* others = mode == 'P' ? current_view->layer_gerber : current_view->layer_printable;
  bool others_before[layer_count];
  std::copy(others, others + layer_count, others_before);
  // A known start: mask bottom set and board cleared, reloaded so the icons match before the
  // clicks toggle both.
  flags[layer_mask_bottom] = true;
  flags[layer_board] = false;
  f.table.load_layers();
  QVERIFY(f.has_icon(layer_mask_bottom, 1));
  QVERIFY(!f.has_icon(layer_board, 1));
  f.click(layer_mask_bottom, 1);
  f.click(layer_board, 1);
  QVERIFY(!flags[layer_mask_bottom]);
  QVERIFY(flags[layer_board]);
  QVERIFY(!f.has_icon(layer_mask_bottom, 1));
  QVERIFY(f.has_icon(layer_board, 1));
  // Only the flag changes: the board is not repainted and the other mode's flags stay.
  QCOMPARE(f.paints_after_events(), 0);
  QVERIFY(std::equal(others, others + layer_count, others_before));
}

QTEST_MAIN(test_my_layers)
#include "test_my_layers.moc"
