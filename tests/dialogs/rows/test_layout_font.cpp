/*
 * Builds the font row on a host widget and checks the height it holds and shows. A height given to
 * the constructor or to set_height must end up between 8 and 100 and appear in the combo. The bold
 * and italic fields must follow both button clicks and their setters.
 */
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "dialogs/rows/layout_font.h"
#include "test_support.h"

// The font row: heights in and out of the combo's range, bold and italic.
class test_layout_font : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void init() { test_reset(); }
  void heights_data();
  void heights();
  void choosing_entries();
  void bold_and_italic();
};

void test_layout_font::heights_data()
{
  QTest::addColumn<int>("given");
  QTest::addColumn<int>("height");
  QTest::newRow("lowest") << 8 << 8;
  QTest::newRow("ten") << 10 << 10;
  QTest::newRow("highest") << 100 << 100;
  QTest::newRow("below range") << 3 << 8;
  QTest::newRow("above range") << 120 << 100;
}

void test_layout_font::heights()
{
  QFETCH(int, given);
  QFETCH(int, height);
  QWidget host;
  // The host takes ownership of the row through setLayout; heights are passed as a char.
  auto* built = new layout_font(char(given), false, false);
  host.setLayout(built);
  QCOMPARE(int(built->height), height);
  QCOMPARE(built->height_combo->currentText(), QString::number(height));

  // A row started at 50 shows that set_height clamps the same way the constructor does.
  auto* set = new layout_font(50, false, false);
  QWidget other;
  other.setLayout(set);
  set->set_height(char(given));
  QCOMPARE(int(set->height), height);
  QCOMPARE(set->height_combo->currentText(), QString::number(height));
}

void test_layout_font::choosing_entries()
{
  QWidget host;
  auto* row = new layout_font(10, false, false);
  host.setLayout(row);
  // 93 entries, one for each height from 8 to 100.
  QCOMPARE(row->height_combo->count(), 93);
  row->height_combo->setCurrentIndex(0);
  QCOMPARE(int(row->height), 8);
  // Clearing the selection leaves the last height in place.
  row->height_combo->setCurrentIndex(-1);
  QCOMPARE(int(row->height), 8);
}

void test_layout_font::bold_and_italic()
{
  QWidget host;
  auto* row = new layout_font(10, true, false);
  host.setLayout(row);
  QVERIFY(row->bold_button->isChecked());
  QVERIFY(!row->italic_button->isChecked());
  row->bold_button->click();
  row->italic_button->click();
  QVERIFY(!row->bold);
  QVERIFY(row->italic);
  row->set_bold(true);
  row->set_italic(false);
  QVERIFY(row->bold_button->isChecked() && row->bold);
  QVERIFY(!row->italic_button->isChecked() && !row->italic);
}

QTEST_MAIN(test_layout_font)
#include "test_layout_font.moc"
