/*
 * Drives the part-select dialog in both of its modes against a bare window fixture. In the
 * new-symbol mode it offers sixteen part counts, accepting writes the chosen count into the
 * window, and Escape leaves zero. In the add mode the combo is filled from the window's parallel
 * available-part lists, and two radio buttons switch it on and off.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "dialogs/win_part_select.h"
#include "window_fixture.h"

// The part-select dialog in its two modes and the part count it leaves behind.
class test_part_select : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void new_symbol_counts_data();
  void new_symbol_counts();
  void escape_gives_zero();
  void add_mode_lists_missing_parts();
  void add_mode_radio_enables_combo();
};

// The rows pick the first, second and last of the sixteen entries, so both ends of the letter
// range are checked: index 15 reads A-P.
void test_part_select::new_symbol_counts_data()
{
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("text");
  QTest::newRow("single body") << 0 << "Single Body";
  QTest::newRow("two parts") << 1 << "2 part (A-B)";
  QTest::newRow("sixteen parts") << 15 << "16 part (A-P)";
}

void test_part_select::new_symbol_counts()
{
  QFETCH(int, index);
  QFETCH(QString, text);
  window_fixture f;
  // The false third argument selects the new-symbol mode, which builds no radio buttons at all.
  win_part_select d(f.window, Qt::Dialog, false);
  QCOMPARE(d.windowTitle(), QString("New SSF"));
  QCOMPARE(d.parts_combo->count(), 16);
  QCOMPARE(d.parts_combo->currentIndex(), 0);
  QCOMPARE(d.parts_combo->itemText(index), text);
  QVERIFY(!d.available_radio && !d.new_radio);
  d.parts_combo->setCurrentIndex(index);
  d.accept();
  // The stored count is the combo index plus one, so index 15 gives 16 parts.
  QCOMPARE(f.window->symbol_part_count, index + 1);
  QCOMPARE(d.result(), int(QDialog::Accepted));
}

void test_part_select::escape_gives_zero()
{
  window_fixture f;
  win_part_select d(f.window, Qt::Dialog, false);
  // A non-zero index is chosen first, so a count of 0 afterwards shows that rejecting ignores the
  // combo; accepting would have stored 4.
  d.parts_combo->setCurrentIndex(3);
  d.show();
  QTest::keyClick(&d, Qt::Key_Escape);
  QCOMPARE(f.window->symbol_part_count, 0);
  QCOMPARE(d.result(), int(QDialog::Rejected));
}

void test_part_select::add_mode_lists_missing_parts()
{
  window_fixture f;
  // The three lists are parallel, one entry per row, and the duplicate name U3 still gets a row
  // for each of its part numbers.
  f.window->available_part_names = {"U3", "U3", "IC1"};
  f.window->available_part_idstamps = {4, 4, 9};
  f.window->available_part_numbers = {2, 4, 1};
  win_part_select d(f.window, Qt::Dialog, true);
  QCOMPARE(d.windowTitle(), QString("Add"));
  QCOMPARE(d.parts_combo->count(), 3);
  // Each part number becomes a letter after the name: 2 gives B, 4 gives D, and 1 gives A.
  QCOMPARE(d.parts_combo->itemText(0), QString("U3B"));
  QCOMPARE(d.parts_combo->itemText(1), QString("U3D"));
  QCOMPARE(d.parts_combo->itemText(2), QString("IC1A"));
  QVERIFY(d.available_radio->isChecked());
  QVERIFY(!d.new_radio->isChecked());
}

void test_part_select::add_mode_radio_enables_combo()
{
  window_fixture f;
  // Only names and numbers are filled here, and the dialog still builds a row for each of them.
  f.window->available_part_names = {"U3", "U3"};
  f.window->available_part_numbers = {2, 4};
  win_part_select d(f.window, Qt::Dialog, true);
  d.parts_combo->setCurrentIndex(1);
  d.new_radio->setChecked(true);
  // Checking the new radio turns the combo off, and switching back turns it on without moving its
  // selection.
  QVERIFY(!d.parts_combo->isEnabled());
  d.available_radio->setChecked(true);
  QVERIFY(d.parts_combo->isEnabled());
  QCOMPARE(d.parts_combo->currentIndex(), 1);
}

QTEST_MAIN(test_part_select)
#include "test_part_select.moc"
