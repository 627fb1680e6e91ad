/*
 * Checks the natural ident order and the component finder dialog. The order tests push idents
 * through insert_ident and read back the list. They also test ident_number_start and
 * ident_number_value, which find an ident's trailing digit run and that run's value. The dialog
 * tests fill sheets and the board with record_builder, then check the combos' order, the tab
 * switch and zoom a find causes, and the empty-board case.
 */
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <climits>

#include "app/prompt.h"
#include "dialogs/win_find_comp.h"
#include "fixtures.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

QStringList combo_texts(const QComboBox* combo)
{
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i)
    texts << combo->itemText(i);
  return texts;
}

// Inserts each ident in turn, so the result shows the sort rule and also where ties go: after the
// entries already held.
QStringList ordered(const QStringList& idents)
{
  QList<ident_key> keys;
  for (const QString& ident : idents)
    insert_ident(keys, ident);
  QStringList texts;
  for (const ident_key& k : keys)
    texts << k.text;
  return texts;
}

// The scene rectangle the view currently shows, from the viewport's corners mapped into scene
// coordinates.
QRectF visible_area(myGraphicsView* view)
{
  return view->mapToScene(view->viewport()->rect()).boundingRect();
}

} // namespace

// The natural ident order of the combos and finding a component's document.
class test_find_comp : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void natural_order_data();
  void natural_order();
  void number_value_data();
  void number_value();
  void combos_list_sheets_and_board();
  void find_shows_last_match();
  void find_on_board_zooms_to_grown_bounds();
  void empty_board_combo_finds_nothing();
};

void test_find_comp::natural_order_data()
{
  QTest::addColumn<QStringList>("inserted");
  QTest::addColumn<QStringList>("shown");
  // Prefixes are compared first, so "C5" comes before every "R". "R" has no digits, so its number
  // counts as 0 and it comes before "R1".
  QTest::newRow("no digits before its numbered prefix")
      << QStringList{"R1", "R10", "R2", "C5", "R"} << QStringList{"C5", "R", "R1", "R2", "R10"};
  QTest::newRow("equal numbers keep insertion order")
      << QStringList{"U1", "U01"} << QStringList{"U1", "U01"};
  QTest::newRow("equal numbers, other way round")
      << QStringList{"U01", "U1"} << QStringList{"U01", "U1"};
  QTest::newRow("duplicates stay")
      << QStringList{"U3", "U3", "U2"} << QStringList{"U2", "U3", "U3"};
  // "R" is a prefix of "Ra" and so sorts first, and lower-case "r" has a higher code unit than
  // both capitals.
  QTest::newRow("other prefixes by code units")
      << QStringList{"Ra1", "R2", "r1"} << QStringList{"R2", "Ra1", "r1"};
  QTest::newRow("digits only") << QStringList{"10", "9", "100"} << QStringList{"9", "10", "100"};
  // Both overlong numbers saturate to INT_MAX, which makes them equal, so they keep their
  // insertion order behind "R5".
  QTest::newRow("overlong numbers saturate and stay last")
      << QStringList{"R99999999999", "R5", "R2147483647"}
      << QStringList{"R5", "R99999999999", "R2147483647"};
}

void test_find_comp::natural_order()
{
  QFETCH(QStringList, inserted);
  QFETCH(QStringList, shown);
  QCOMPARE(ordered(inserted), shown);
}

void test_find_comp::number_value_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("value");
  QTest::newRow("prefix and number") << "R10" << 1 << 10;
  QTest::newRow("no digits") << "R" << 1 << 0;
  QTest::newRow("leading zero") << "U01" << 1 << 1;
  QTest::newRow("digits only") << "123" << 0 << 123;
  // The start is where the trailing digit run begins. "R1A" ends in a letter, so the start is its
  // length, 3, and no digits are read.
  QTest::newRow("digits inside only") << "R1A" << 3 << 0;
  QTest::newRow("empty") << "" << 0 << 0;
  QTest::newRow("largest int") << "C2147483647" << 1 << INT_MAX;
  // Values above INT_MAX are clamped to it rather than wrapping, even with 23 digits.
  QTest::newRow("beyond int") << "C2147483648" << 1 << INT_MAX;
  QTest::newRow("far beyond 64 bits") << "C99999999999999999999999" << 1 << INT_MAX;
  // U+00B2 has the Unicode digit value 2, so "1²" is read as the digits 1 and 2, giving 12.
  QTest::newRow("superscript digit") << QString("X1\u00b2") << 1 << 12;
}

void test_find_comp::number_value()
{
  QFETCH(QString, text);
  QFETCH(int, start);
  QFETCH(int, value);
  QCOMPARE(ident_number_start(text), start);
  QCOMPARE(ident_number_value(text, start), value);
}

void test_find_comp::combos_list_sheets_and_board()
{
  window_fixture f;
  f.window->file_new_prj();
  f.window->add_document(document_sheet, "Schematic 2");
  record_builder(*sheet_views[0]).component("R10");
  record_builder(*sheet_views[0]).component("C1");
  record_builder(*sheet_views[1]).component("R2");
  record_builder(*board_view).component("U2");
  record_builder(*board_view).component("U10");
  win_find_comp d(f.window, Qt::Dialog);
  QCOMPARE(d.windowTitle(), QString("Find Component"));
  // Components from both sheets go into the one sheet combo, sorted naturally, with the first
  // entry selected.
  QCOMPARE(combo_texts(d.sch_combo), (QStringList{"C1", "R2", "R10"}));
  QCOMPARE(combo_texts(d.pcb_combo), (QStringList{"U2", "U10"}));
  QCOMPARE(d.sch_combo->currentIndex(), 0);
  QCOMPARE(d.pcb_combo->currentIndex(), 0);
}

// The sheets lie on both sides of the info tab; the part found last wins.
void test_find_comp::find_shows_last_match()
{
  window_fixture f;
  f.window->file_new_prj();
  f.window->add_document(document_sheet, "Schematic 2");
  record_builder(*sheet_views[0]).component("U1")->bounds = QRect(0, 0, 2000, 1000);
  record_builder(*sheet_views[1]).component("U1")->bounds = QRect(5000, 5000, 2000, 1000);
  record_builder(*sheet_views[1]).component("R1")->bounds = QRect(0, 0, 100, 100);
  f.window->project_tabs->setCurrentIndex(0);
  win_find_comp d(f.window, Qt::Dialog);
  d.show();
  d.sch_combo->setCurrentIndex(d.sch_combo->findText("U1"));
  d.find_sch_comp();
  // Starting from tab 0, the find moved to the second sheet, where the matching U1 also lies.
  QCOMPARE(f.window->project_tabs->currentWidget(), sheet_views[1]);
  QCOMPARE(current_view, sheet_views[1]);
  QCOMPARE(d.result(), int(QDialog::Rejected));
  QVERIFY(!d.isVisible());
}

void test_find_comp::find_on_board_zooms_to_grown_bounds()
{
  window_fixture f;
  f.window->resize(800, 600);
  f.window->show();
  f.window->file_new_prj();
  const QRect bounds(100000, 200000, 40000, 20000);
  record_builder(*board_view).component("U7")->bounds = bounds;
  win_find_comp d(f.window, Qt::Dialog);
  d.find_pcb_comp();
  QCOMPARE(current_view, board_view);
  const QRectF seen = visible_area(board_view);
  // The bounds are grown by half their width and height on each side: 40000 by 20000 at (100000,
  // 200000) becomes 80000 by 40000 at (80000, 190000), twice the size around the same centre.
  const QRectF grown = QRectF(bounds.adjusted(-20000, -10000, 20000, 10000));
  QVERIFY2(seen.contains(grown.adjusted(1, 1, -1, -1)), "the grown bounds are all in view");
  // Staying under twice the grown size in at least one direction shows that the view zoomed in and
  // did not just pan.
  QVERIFY2(seen.width() < 2 * grown.width() || seen.height() < 2 * grown.height(),
           "zoomed in to them");
  QVERIFY(qAbs(seen.center().x() - grown.center().x()) < 100);
  QVERIFY(qAbs(seen.center().y() - grown.center().y()) < 100);
}

void test_find_comp::empty_board_combo_finds_nothing()
{
  window_fixture f;
  f.window->file_new_prj();
  record_builder(*sheet_views[0]).component("R1");
  win_find_comp d(f.window, Qt::Dialog);
  // Only a sheet component exists, so the board combo is empty; finding on it must change nothing
  // and leave the dialog open.
  QCOMPARE(d.pcb_combo->count(), 0);
  d.show();
  const QWidget* before = f.window->project_tabs->currentWidget();
  d.find_pcb_comp();
  QCOMPARE(f.window->project_tabs->currentWidget(), before);
  QVERIFY(d.isVisible());
}

QTEST_MAIN(test_find_comp)
#include "test_find_comp.moc"
