/*
 * Qt Test cases for the paper-format row, which pairs a format combo with width and height length
 * rows and portrait and landscape buttons. Each test builds the row in a host widget that owns it
 * as its layout, then drives it through change_page_size or the buttons and checks paper_index,
 * the length rows' values, units and enabled state, and the orientation. One test sets the global
 * measure_unit, and init, cleanup and cleanupTestCase reset the shared state around the slots.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "data/settings_tables.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_size.h"
#include "state/globals.h"
#include "test_support.h"

// The paper-format row: standard, custom and unmatched sizes, units and orientation.
class test_layout_size : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void sizes_as_built_data();
  void sizes_as_built();
  void custom_format_enables_rows();
  void imperial_format_switches_to_inches();
  void orientation_exchanges_sizes();
  void orientation_box_hidden_without_choice();
};

namespace {

struct size_host {
  QWidget widget;
  layout_size* size;

  // with_orientation decides whether the portrait and landscape buttons are shown; the sizes are
  // passed in the row's internal units.
  size_host(int index, int width, int height, bool with_orientation = true)
      : size(new layout_size(index, width, height, with_orientation))
  {
    widget.setLayout(size);
  }
};

} // namespace

void test_layout_size::sizes_as_built_data()
{
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("combo");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<int>("unit");
  QTest::addColumn<bool>("landscape");
  // In every row landscape is expected exactly where width exceeds height, e.g. A3 with 1653540 by
  // 1169289. Index 30 and -1 match no combo entry (-1), yet paper_index keeps them and the entries
  // stay editable as a custom size; only index 20 expects unit 1.
  QTest::newRow("A4 portrait") << 3 << 826770 << 1169289 << 3 << false << 0 << false;
  QTest::newRow("A3 landscape") << 2 << 1653540 << 1169289 << 2 << false << 0 << true;
  QTest::newRow("Letter") << 20 << 850000 << 1100000 << 20 << false << 1 << false;
  QTest::newRow("custom mm") << 22 << 1000001 << 700001 << 22 << true << 0 << true;
  QTest::newRow("no format") << 30 << 1000000 << 700000 << -1 << true << 0 << true;
  QTest::newRow("negative index") << -1 << 5000 << 9000 << -1 << true << 0 << false;
}

void test_layout_size::sizes_as_built()
{
  QFETCH(int, index);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, combo);
  QFETCH(bool, enabled);
  QFETCH(int, unit);
  QFETCH(bool, landscape);
  // No row expects unit 2, so the rows' unit comes from the format chosen and not from this
  // global.
  measure_unit = 2;
  size_host h(index, width, height);
  // The combo always lists every format, whatever index the row was built with.
  QCOMPARE(h.size->paper_combo->count(), paper_format_count);
  QCOMPARE(h.size->paper_combo->currentIndex(), combo);
  QCOMPARE(h.size->paper_index, index);
  QCOMPARE(h.size->width_row->value, width);
  QCOMPARE(h.size->height_row->value, height);
  QCOMPARE(h.size->width_row->edit->isEnabled(), enabled);
  QCOMPARE(h.size->height_row->edit->isEnabled(), enabled);
  QCOMPARE(int(h.size->width_row->unit), unit);
  QCOMPARE(int(h.size->height_row->unit), unit);
  QCOMPARE(h.size->landscape_button->isChecked(), landscape);
  QCOMPARE(h.size->portrait_button->isChecked(), !landscape);
  QCOMPARE(h.size->landscape, landscape);
}

void test_layout_size::custom_format_enables_rows()
{
  size_host portrait(3, 826770, 1169289);
  // Switching to index 22 keeps the current sizes as they are and makes them editable.
  portrait.size->change_page_size(22);
  QCOMPARE(portrait.size->paper_index, 22);
  QVERIFY(portrait.size->width_row->edit->isEnabled());
  QCOMPARE(portrait.size->width_row->value, 826770);
  QCOMPARE(portrait.size->height_row->value, 1169289);

  // Built with width above height, the row keeps that order through the custom switch.
  size_host wide(3, 1169289, 826770);
  wide.size->change_page_size(22);
  QCOMPARE(wide.size->width_row->value, 1169289);
  QCOMPARE(wide.size->height_row->value, 826770);
  // Index 0 is a fixed format again: the entries grey out and the width is replaced by that
  // format's 3311017.
  wide.size->change_page_size(0);
  QVERIFY(!wide.size->width_row->edit->isEnabled());
  QCOMPARE(wide.size->width_row->value, 3311017);
}

void test_layout_size::imperial_format_switches_to_inches()
{
  size_host h(3, 826770, 1169289);
  // Index 20 moves both rows to unit 1 and shows the width as "8.5"; index 23 then enables the
  // rows without changing the values.
  h.size->change_page_size(20);
  QCOMPARE(int(h.size->width_row->unit), 1);
  QCOMPARE(int(h.size->height_row->unit), 1);
  QCOMPARE(h.size->width_row->edit->text(), QString("8.5"));
  QCOMPARE(h.size->height_row->value, 1100000);
  h.size->change_page_size(23);
  QVERIFY(h.size->height_row->edit->isEnabled());
  QCOMPARE(h.size->height_row->value, 1100000);
}

void test_layout_size::orientation_exchanges_sizes()
{
  size_host h(22, 1169289, 826770);
  QVERIFY(h.size->landscape_button->isChecked());
  // Clicking the other orientation swaps width and height, and clicking back swaps them again.
  h.size->portrait_button->click();
  QVERIFY(!h.size->landscape);
  QCOMPARE(h.size->width_row->value, 826770);
  QCOMPARE(h.size->height_row->value, 1169289);
  h.size->landscape_button->click();
  QVERIFY(h.size->landscape);
  QCOMPARE(h.size->width_row->value, 1169289);
  QCOMPARE(h.size->height_row->value, 826770);
}

void test_layout_size::orientation_box_hidden_without_choice()
{
  size_host with(3, 826770, 1169289, true);
  size_host without(3, 826770, 1169289, false);
  with.widget.show();
  without.widget.show();
  QVERIFY(with.size->portrait_button->isVisible());
  // Writes a picture of the shown row to paper_size.png in the build directory; nothing here
  // compares it.
  with.widget.grab().save(test_build_dir() + "/paper_size.png");
  // Built with with_orientation false, the buttons exist but are not visible, so their pointers
  // can still be used below.
  QVERIFY(!without.size->portrait_button->isVisible());
  // The hidden choice still keeps the sizes in order.
  without.size->landscape_button->setChecked(true);
  QCOMPARE(without.size->width_row->value, 1169289);
}

QTEST_MAIN(test_layout_size)
#include "test_layout_size.moc"
