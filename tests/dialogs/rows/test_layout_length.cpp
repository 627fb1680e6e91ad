/*
 * Exercises the length row, which shows a length in the global measure_unit as editable text, or
 * in pen mode as a three-entry weight combo. Keystrokes typed into the edit update value and valid
 * at once. The value is clamped to the row's range, an out-of-range entry turns the text red, and
 * warn_if_invalid later raises a prompt. Tests set measure_unit before building a row, because the
 * row takes its unit from it when it is built. Prompt answers are scripted so that warnings can be
 * checked without a dialog.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "app/prompt.h"
#include "data/units.h"
#include "dialogs/rows/layout_length.h"
#include "state/globals.h"
#include "test_support.h"

// The length and pen-width row: values kept by setters, typed text, clamping and warnings.
class test_layout_length : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void setters_keep_values_data();
  void setters_keep_values();
  void typed_text_data();
  void typed_text();
  void out_of_range_is_clamped_and_warned();
  void construction_never_validates();
  void rejected_text_gives_min_without_red();
  void minus_sign_only_in_signed_rows();
  void pen_row_keeps_odd_widths();
  void disabling_covers_every_widget();
};

namespace {

// A row installed on a widget that owns it and its widgets.
struct row_host {
  // Declared before row, so the widget exists before the constructor body installs the layout on
  // it; from then on the widget owns the row.
  QWidget widget;
  layout_length* row;

  row_host(int value, int min, int max, bool pen = false, QString caption = QString())
      : row(new layout_length(caption, value, min, max, pen))
  {
    widget.setLayout(row);
  }
};

void type_text(QLineEdit* edit, const QString& text)
{
  // Types the text key by key, so the row reacts as it would to a user typing.
  edit->clear();
  QTest::keyClicks(edit, text);
}

bool shows_red(const layout_length* row)
{
  // Pure red text is how the row marks an out-of-range entry.
  return row->edit->palette().color(QPalette::Active, QPalette::Text) == QColor(255, 0, 0);
}

} // namespace

void test_layout_length::setters_keep_values_data()
{
  QTest::addColumn<int>("unit");
  QTest::addColumn<int>("value");
  // Each sample is tried in every unit, and each data row is named after its unit.
  const int samples[] = {1000, 1500, 500, 1000000, 1234567, 5511, 1};
  for (int unit = 0; unit < length_unit_count; ++unit)
    for (int v : samples)
      QTest::addRow("%s %d", qPrintable(length_unit_table[unit].name), v) << unit << v;
}

void test_layout_length::setters_keep_values()
{
  QFETCH(int, unit);
  QFETCH(int, value);
  measure_unit = quint8(unit);
  row_host h(10, 0, 10000000);
  QCOMPARE(h.row->unit, quint8(unit));
  h.row->set_value(value);
  QCOMPARE(h.row->value, value);
  QCOMPARE(h.row->edit->text(), length_text(value, unit));
  QVERIFY(h.row->valid);
  // Switching the unit and back shows the value anew without reading it back.
  const int other = (unit + 1) % length_unit_count;
  h.row->set_unit(other);
  QCOMPARE(h.row->value, value);
  QCOMPARE(h.row->unit_label->text(), length_unit_table[other].name);
  h.row->set_unit(unit);
  QCOMPARE(h.row->value, value);
  QVERIFY(!shows_red(h.row));
}

void test_layout_length::typed_text_data()
{
  QTest::addColumn<int>("unit");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::newRow("mm 1.27") << 0 << "1.27" << 5000;
  QTest::newRow("mm 2.54") << 0 << "2.54" << 10000;
  QTest::newRow("mm 0.254") << 0 << "0.254" << 1000;
  QTest::newRow("mm -1.27") << 0 << "-1.27" << -5000;
  // A comma is read as the decimal separator, just as a point is.
  QTest::newRow("mm 1,27") << 0 << "1,27" << 5000;
  QTest::newRow("thou 50") << 2 << "50" << 5000;
  QTest::newRow("inch 0.05") << 1 << "0.05" << 5000;
  QTest::newRow("mm half rounds away from zero") << 0 << "1.5" << 5906;
  QTest::newRow("mm negative half") << 0 << "-1,5" << -5906;
  // 12 × 3937 = 47244.
  QTest::newRow("mm no separator") << 0 << "12" << 47244;
  QTest::newRow("inch comma") << 1 << "0,25" << 25000;
  QTest::newRow("thou point") << 2 << "12.5" << 1250;
  // Empty text or a lone separator reads as 0, which is in range here and therefore valid.
  QTest::newRow("empty reads as zero") << 0 << "" << 0;
  QTest::newRow("separator only") << 0 << "," << 0;
}

void test_layout_length::typed_text()
{
  QFETCH(int, unit);
  QFETCH(QString, text);
  QFETCH(int, value);
  measure_unit = quint8(unit);
  row_host h(1, -10000000, 10000000);
  type_text(h.row->edit, text);
  QCOMPARE(h.row->edit->text(), text);
  QCOMPARE(h.row->value, value);
  QVERIFY(h.row->valid);
}

void test_layout_length::out_of_range_is_clamped_and_warned()
{
  row_host h(1000, 0, 1000000);
  // 300 mm is 300 × 3937 = 1181100, past the maximum, so value sticks at 1000000 while the typed
  // text stays as it was.
  type_text(h.row->edit, "300");
  QCOMPARE(h.row->value, 1000000);
  QVERIFY(!h.row->valid);
  QVERIFY(shows_red(h.row));
  QCOMPARE(h.row->edit->text(), QString("300"));
  prompt_script_begin();
  // The scripted answer lets warn_if_invalid run its prompt without a dialog; it returns true and
  // logs one warning that names the caption it was given.
  prompt_script_answer(int(QMessageBox::Ok));
  QVERIFY(h.row->warn_if_invalid("Pen width"));
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
  QCOMPARE(prompt_script_log()[0].text, QString("Pen width parameter is not valid."));

  // A metre figure far past the int range clamps instead of wrapping into range.
  measure_unit = 3;
  row_host huge(1000, 0, 1000000);
  type_text(huge.row->edit, "999999");
  QCOMPARE(huge.row->value, 1000000);
  QVERIFY(!huge.row->valid);

  // 3 mm = 11811 is in range, so the row becomes valid, drops the red, and warn_if_invalid returns
  // false without a new prompt.
  type_text(h.row->edit, "3");
  QCOMPARE(h.row->value, 11811);
  QVERIFY(h.row->valid);
  QVERIFY(!shows_red(h.row));
  QVERIFY(!h.row->warn_if_invalid("Pen width"));
  QCOMPARE(prompt_script_log().size(), 1);

  // A setter clamps and flags too, with the text it was given.
  h.row->set_value(-5);
  QCOMPARE(h.row->value, 0);
  QVERIFY(!h.row->valid);
  QVERIFY(shows_red(h.row));
}

void test_layout_length::construction_never_validates()
{
  // The starting value 0 is below min 1, yet the row counts as valid until its text changes;
  // clearing the text then gives min and red.
  row_host h(0, 1, 1000);
  QVERIFY(h.row->valid);
  QCOMPARE(h.row->value, 0);
  QCOMPARE(h.row->edit->text(), QString("0"));
  h.row->edit->clear();
  QCOMPARE(h.row->value, 1);
  QVERIFY(!h.row->valid);
  QVERIFY(shows_red(h.row));
}

void test_layout_length::rejected_text_gives_min_without_red()
{
  row_host h(500, 20, 1000);
  // setText with "1e+06" leaves value at min and the row invalid, yet the text is not red.
  h.row->edit->setText("1e+06");
  QCOMPARE(h.row->value, 20);
  QVERIFY(!h.row->valid);
  QVERIFY(!shows_red(h.row));
}

void test_layout_length::minus_sign_only_in_signed_rows()
{
  row_host unsigned_row(0, 0, 100000);
  // A row whose min is 0 drops a typed minus, so the text becomes 0.5, and 0.5 × 3937 = 1968.5
  // rounds to 1969.
  type_text(unsigned_row.row->edit, "-0.5");
  QCOMPARE(unsigned_row.row->edit->text(), QString("0.5"));
  QCOMPARE(unsigned_row.row->value, 1969);

  row_host signed_row(0, -100000, 100000);
  type_text(signed_row.row->edit, "-0.5");
  QCOMPARE(signed_row.row->edit->text(), QString("-0.5"));
  QCOMPARE(signed_row.row->value, -1969);
  QVERIFY(signed_row.row->valid);
}

void test_layout_length::pen_row_keeps_odd_widths()
{
  row_host h(1200, 0, 1000000, true);
  // Pen mode builds no edit and no unit label, only the combo.
  QVERIFY(!h.row->edit && !h.row->unit_label);
  QCOMPARE(h.row->pen_combo->count(), 3);
  QCOMPARE(h.row->pen_combo->currentText(), QString("SemiBold"));
  QCOMPARE(h.row->value, 1200);
  // Choosing an entry replaces value with that entry's width: index 2 gives 2200 and index 0 gives
  // 1000.
  h.row->pen_combo->setCurrentIndex(2);
  QCOMPARE(h.row->value, 2200);
  h.row->pen_combo->setCurrentIndex(0);
  QCOMPARE(h.row->value, 1000);
  // A setter shows the nearest weight and keeps the width it was given.
  h.row->set_pen_width(1700);
  QCOMPARE(h.row->pen_combo->currentText(), QString("Bold"));
  QCOMPARE(h.row->value, 1700);
  h.row->set_pen_width(1600);
  QCOMPARE(h.row->pen_combo->currentText(), QString("SemiBold"));
  QCOMPARE(h.row->value, 1600);
}

void test_layout_length::disabling_covers_every_widget()
{
  row_host length(10, 0, 100, false, "Width:");
  QCOMPARE(length.row->label->text(), QString("Width:"));
  // set_disabled and set_enabled switch the caption label, the edit and the unit label together.
  length.row->set_disabled(true);
  QVERIFY(!length.row->label->isEnabled());
  QVERIFY(!length.row->edit->isEnabled());
  QVERIFY(!length.row->unit_label->isEnabled());
  length.row->set_enabled(true);
  QVERIFY(length.row->label->isEnabled() && length.row->edit->isEnabled() &&
          length.row->unit_label->isEnabled());

  row_host pen(1000, 0, 100, true);
  // Without a caption no label is created, and disabling a pen row reaches its combo.
  QVERIFY(!pen.row->label);
  pen.row->set_enabled(false);
  QVERIFY(!pen.row->pen_combo->isEnabled());
}

QTEST_MAIN(test_layout_length)
#include "test_layout_length.moc"
