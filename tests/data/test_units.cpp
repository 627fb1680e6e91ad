/*
 * Table-driven checks of the unit helpers: unit names to indices, and lengths to and from text in
 * each unit. Also covered are rounding to whole numbers and decimals, rectangles from corners,
 * quarter turns and mirrors about a centre, and points read from comma-separated text. The rows
 * imply the internal scale: 100000 per inch, 100 per thou and 3937 per millimetre, so 12345 is
 * about 3.1356 mm. Each test resets shared state in init and calls test_done in cleanup.
 */
#include <QtTest>
#include <climits>

#include "data/units.h"
#include "test_support.h"

// Lets data rows build a QPolygon from a braced list of points.
QPolygon polygon(const QVector<QPoint>& points)
{
  return QPolygon(points);
}

// The indices the rows expect from unit_index and pass to the length functions; mm is 0, which is
// also what an unknown name gives.
enum unit : int { mm = 0, inch = 1, thou = 2, metre = 3, cm = 4, micron = 5 };

class test_units : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void init() { test_reset(); }

  void unit_by_name_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("inch") << "inch" << int(inch);
    QTest::newRow("micron") << "micron" << int(micron);
    QTest::newRow("metre") << "metre" << int(metre);
    // Matching is exact, so a name in a different case, an empty name or a trailing blank all fall
    // back to index 0, mm.
    QTest::newRow("case matters") << "Inch" << int(mm);
    QTest::newRow("empty") << "" << int(mm);
    QTest::newRow("trailing blank") << "cm " << int(mm);
  }

  void unit_by_name()
  {
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(unit_index(name), index);
  }

  void length_as_text_data()
  {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    // 12345 / 3937 = 3.1356, shown with three decimals as 3.136.
    QTest::newRow("mm 3 decimals") << 12345 << int(mm) << "3.136";
    QTest::newRow("one inch") << 100000 << int(inch) << "1";
    QTest::newRow("micron whole") << 12345 << int(micron) << "3135";
    QTest::newRow("negative keeps sign") << -3937 << int(mm) << "-1";
    QTest::newRow("zero") << 0 << int(thou) << "0";
    // 5511 / 3937 = 1.3998, which rounds to 1.400; trailing zeros are dropped, leaving 1.4.
    QTest::newRow("pad width") << 5511 << int(mm) << "1.4";
    // 1234567 / 100 = 12345.67, cut to six significant digits.
    QTest::newRow("six significant digits") << 1234567 << int(thou) << "12345.7";
    QTest::newRow("one metre") << 3937000 << int(metre) << "1";
    QTest::newRow("cm") << 12345 << int(cm) << "0.3136";
  }

  void length_as_text()
  {
    QFETCH(int, length);
    QFETCH(int, unit);
    QFETCH(QString, text);
    QCOMPARE(length_text(length, unit), text);
  }

  void length_from_typed_text_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("length");
    // 1.4 × 3937 = 5511.8, which rounds to 5512.
    QTest::newRow("1.4 mm rounds up") << "1.4" << int(mm) << 5512;
    QTest::newRow("1.27 mm") << "1.27" << int(mm) << 5000;
    // 1.5 × 3937 = 5905.5; the half goes away from zero, to 5906, or to -5906 when negative.
    QTest::newRow("half rounds away from zero") << "1.5" << int(mm) << 5906;
    QTest::newRow("negative half") << "-1.5" << int(mm) << -5906;
    QTest::newRow("inch") << "1" << int(inch) << 100000;
    // -2.5 micron is about -9.84 units, and the nearest whole number is -10.
    QTest::newRow("negative rounds to nearest") << "-2.5" << int(micron) << -10;
    QTest::newRow("single-precision product") << "0.9" << int(thou) << 90;
    // Text that does not parse reads as 0, as does nan; results beyond the int range, inf
    // included, stick at INT_MAX or INT_MIN.
    QTest::newRow("unreadable") << "abc" << int(mm) << 0;
    QTest::newRow("empty") << "" << int(inch) << 0;
    QTest::newRow("huge mm saturates") << "999999" << int(mm) << INT_MAX;
    QTest::newRow("huge negative saturates") << "-999999" << int(mm) << INT_MIN;
    QTest::newRow("1e30") << "1e30" << int(metre) << INT_MAX;
    QTest::newRow("-1e30") << "-1e30" << int(micron) << INT_MIN;
    QTest::newRow("inf") << "inf" << int(inch) << INT_MAX;
    QTest::newRow("nan") << "nan" << int(inch) << 0;
  }

  void length_from_typed_text()
  {
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(int, length);
    QCOMPARE(length_from_text(text, unit), length);
  }

  void whole_number_rounding_data()
  {
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("result");
    // The cut between rounding down and rounding up sits near .95, not .5: 0.949 gives 0 and 0.951
    // gives 1, and negative values mirror this.
    QTest::newRow("0.949") << 0.949 << 0;
    QTest::newRow("0.951") << 0.951 << 1;
    QTest::newRow("2.94") << 2.94 << 2;
    QTest::newRow("2.96") << 2.96 << 3;
    QTest::newRow("-2.96") << -2.96 << -3;
    QTest::newRow("-7.96") << -7.96 << -8;
    QTest::newRow("too large saturates") << 1e300 << INT_MAX;
    QTest::newRow("too small saturates") << -1e300 << INT_MIN;
  }

  void whole_number_rounding()
  {
    QFETCH(double, v);
    QFETCH(int, result);
    QCOMPARE(round_to_int(v), result);
    // round_to_whole returns a double and does not saturate, so it is compared only where the int
    // result is not clamped.
    if (qAbs(v) < 1e9)
      QCOMPARE(round_to_whole(v), double(result));
  }

  void decimal_rounding_data()
  {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("v");
    QTest::addColumn<float>("result");
    QTest::newRow("2.44 to 1") << 1 << 2.44 << 2.4f;
    QTest::newRow("-2.46 to 1") << 1 << -2.46 << -2.5f;
    QTest::newRow("-1.234 to 2") << 2 << -1.234 << -1.23f;
    QTest::newRow("3.1356 to 3") << 3 << 3.1356 << 3.136f;
    QTest::newRow("2.71828 to 4") << 4 << 2.71828 << 2.7183f;
    QTest::newRow("0.123456 to 5") << 5 << 0.123456 << 0.12346f;
    // 4e-7 rounds to 0 at six decimals, while 1.6e-6 rounds up to 2e-6.
    QTest::newRow("0.0000004 to 6") << 6 << 0.0000004 << 0.0f;
    QTest::newRow("0.0000016 to 6") << 6 << 0.0000016 << 0.000002f;
  }

  void decimal_rounding()
  {
    QFETCH(int, decimals);
    QFETCH(double, v);
    QFETCH(float, result);
    // A table of the six rounding functions indexed by decimals - 1, so decimals must be from 1 to
    // 6.
    float (*const round[])(double) = {round_to_1_decimal,  round_to_2_decimals,
                                      round_to_3_decimals, round_to_4_decimals,
                                      round_to_5_decimals, round_to_6_decimals};
    QCOMPARE(round[decimals - 1](v), result);
  }

  void corners_to_rect_data()
  {
    QTest::addColumn<QList<int>>("corners");
    QTest::addColumn<QRect>("rect");
    // Width and height are the corner differences with no extra unit added, and the corners may
    // come in either order.
    QTest::newRow("no extra unit") << QList<int>{0, 0, 10, 10} << QRect(0, 0, 10, 10);
    QTest::newRow("swapped") << QList<int>{10, 5, 0, 0} << QRect(0, 0, 10, 5);
    QTest::newRow("crossing zero") << QList<int>{-3, 4, 2, -1} << QRect(-3, -1, 5, 5);
  }

  void corners_to_rect()
  {
    QFETCH(QList<int>, corners);
    QFETCH(QRect, rect);
    const QRect r = rect_from_corners(corners[0], corners[1], corners[2], corners[3]);
    QCOMPARE(r, rect);
    // Under QRect's convention right is left + width - 1, so the rectangle ends one short of the
    // far corner's x.
    QCOMPARE(r.right(), rect.left() + rect.width() - 1);
  }

  void quarter_turns_data()
  {
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPoint>("clockwise");
    QTest::addColumn<QPoint>("anticlockwise");
    // Clockwise takes the offset (dx, dy) from the centre to (-dy, dx); in the off-axis row (5,
    // -11) becomes (11, 5), and adding the centre (-2, 4) gives (9, 9).
    QTest::newRow("about origin") << QPoint(10, 0) << QPoint(0, 0) << QPoint(0, 10)
                                  << QPoint(0, -10);
    QTest::newRow("about (5, 5)") << QPoint(10, 5) << QPoint(5, 5) << QPoint(5, 10) << QPoint(5, 0);
    QTest::newRow("off-axis") << QPoint(3, -7) << QPoint(-2, 4) << QPoint(9, 9) << QPoint(-13, -1);
  }

  void quarter_turns()
  {
    QFETCH(QPoint, p);
    QFETCH(QPoint, centre);
    QFETCH(QPoint, clockwise);
    QFETCH(QPoint, anticlockwise);
    QCOMPARE(rotate_point(p.x(), p.y(), centre.x(), centre.y(), true), clockwise);
    QCOMPARE(rotate_point(p.x(), p.y(), centre.x(), centre.y(), false), anticlockwise);
    // Four quarter turns in either direction must bring the point back to where it started.
    for (bool sense : {true, false}) {
      QPoint q = p;
      for (int i = 0; i < 4; ++i)
        q = rotate_point(q.x(), q.y(), centre.x(), centre.y(), sense);
      QCOMPARE(q, p);
    }
  }

  void mirrors()
  {
    // With the flag true, x is reflected about the centre's x, 2 × 10 - 3 = 17; with it false, y
    // is reflected about the centre's y, 2 × 20 - 4 = 36.
    QCOMPARE(mirror_point(3, 4, 10, 20, true), QPoint(17, 4));
    QCOMPARE(mirror_point(3, 4, 10, 20, false), QPoint(3, 36));
  }

  void point_text_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("pair") << "12,-34" << QPoint(12, -34);
    // A missing or unreadable coordinate reads as 0.
    QTest::newRow("missing y") << "7" << QPoint(7, 0);
    QTest::newRow("empty") << "" << QPoint(0, 0);
    QTest::newRow("unreadable x") << "a,5" << QPoint(0, 5);
  }

  void point_text()
  {
    QFETCH(QString, text);
    QFETCH(QPoint, point);
    QCOMPARE(point_from_text(text), point);
  }

  void point_list_text_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPolygon>("added");
    // Items are taken in x, y pairs; a trailing unpaired item is dropped, and an empty item reads
    // as 0.
    QTest::newRow("odd last item ignored") << "1,2,3" << polygon({QPoint(1, 2)});
    QTest::newRow("empty") << "" << QPolygon();
    QTest::newRow("two points") << "1,2,-3,4" << polygon({QPoint(1, 2), QPoint(-3, 4)});
    QTest::newRow("empty item") << ",5" << polygon({QPoint(0, 5)});
  }

  // The list is appended to, not replaced.
  void point_list_text()
  {
    QFETCH(QString, text);
    QFETCH(QPolygon, added);
    QPolygon out;
    out << QPoint(9, 9);
    QPolygon expected = out;
    expected += added;
    points_from_text(text, out);
    QCOMPARE(out, expected);
  }
};

QTEST_MAIN(test_units)
#include "test_units.moc"
