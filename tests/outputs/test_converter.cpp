/*
 * Tests the unit converter window by setting the global display unit, building the window, typing
 * into its edit field as a user would, and comparing the text of all nine result labels against
 * expected strings. Labels are read in the order of value_labels, which is the table order noted
 * above the class. A second test picks another unit in the combo and calls the recompute slot
 * itself, then checks two labels.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "data/units.h"
#include "outputs/win_converter.h"
#include "state/globals.h"
#include "test_support.h"

// Rows in table order: cm, dm, feet, inch, metre, micron, mm, thou, yards.
class test_converter : public QObject {
  Q_OBJECT

  static QStringList shown(const win_converter& w)
  {
    // The list order follows value_labels, so each expected list in the data rows must follow the
    // unit order given above the class.
    QStringList out;
    for (const QLabel* l : w.value_labels)
      out.append(l->text());
    return out;
  }

  static void type(win_converter& w, const QString& text)
  {
    // Selecting everything and pressing Backspace empties the field first, so the typed text
    // replaces the old value instead of being appended to it.
    w.value_edit->selectAll();
    QTest::keyClick(w.value_edit, Qt::Key_Backspace);
    QTest::keyClicks(w.value_edit, text);
  }

private slots:
  void init() { test_reset(); }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void converts_from_the_display_unit_data()
  {
    QTest::addColumn<QString>("display_unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    // Worked row: 1 mm is 0.1 cm, 1/25.4 = 0.0393701 inch and 1000 micron.
    QTest::newRow("1 mm") << "mm"
                          << "1" << QStringList{"0.1",  "0.01", "0.00328084", "0.0393701", "0.001",
                                                "1000", "1",    "39.3701",    "0.00109361"};
    QTest::newRow("1 inch") << "inch"
                            << "1"
                            << QStringList{"2.54",  "0.254", "0.0833333", "1",        "0.0254",
                                           "25400", "25.4",  "1000",      "0.0277778"};
    QTest::newRow("2.5 cm") << "cm"
                            << "2.5"
                            << QStringList{"2.5",   "0.25", "0.082021", "0.984252", "0.025",
                                           "25000", "25",   "984.252",  "0.0273403"};
    // The comma form must give the same values as the "2.5" row, and the edit field must keep the
    // comma exactly as typed.
    QTest::newRow("a comma is the decimal point")
        << "cm"
        << "2,5" << QStringList{"2.5",   "0.25", "0.082021", "0.984252", "0.025",
                                "25000", "25",   "984.252",  "0.0273403"};
    // An empty field counts as zero in every unit.
    QTest::newRow("nothing typed")
        << "thou"
        << "" << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"};
  }

  void converts_from_the_display_unit()
  {
    QFETCH(QString, display_unit);
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    // The window reads measure_unit when it is built, so this must be set before construction or
    // the combo check below fails.
    measure_unit = quint8(unit_index(display_unit));
    win_converter w(nullptr, {});
    QCOMPARE(w.unit_combo->currentText(), display_unit);
    type(w, text);
    QCOMPARE(w.value_edit->text(), text);
    QCOMPARE(shown(w), values);
  }

  void choosing_a_unit_recomputes()
  {
    measure_unit = quint8(unit_index("mm"));
    win_converter w(nullptr, {});
    w.resize(w.sizeHint());
    w.grab().save(test_build_dir() + "/converter.png");
    // Index 6 is mm, the display unit, which shows the starting value 1.
    QCOMPARE(w.value_labels[6]->text(), QString("1"));
    w.unit_combo->setCurrentIndex(w.unit_combo->findText("feet"));
    // The slot is called directly, so the result does not depend on a signal connection from the
    // combo. One foot is 304.8 mm and one third of a yard, which gives the 0.333333 checked at
    // index 8.
    w.U_change(w.unit_combo->currentIndex());
    QCOMPARE(w.value_labels[6]->text(), QString("304.8"));
    QCOMPARE(w.value_labels[8]->text(), QString("0.333333"));
  }
};

QTEST_MAIN(test_converter)
#include "test_converter.moc"
