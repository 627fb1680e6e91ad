/*
 * Checks how a text object turns a string into stroke and dot polygons, a width and a bounding
 * rectangle, and how it draws them. Each test resets global state and installs the test font plus
 * an "i" glyph in init. Objects come from styled, which fixes text_height at 10 and picks the
 * orientation letter, italic and mirroring. At that height one glyph unit comes out as 600 layout
 * units, so "A" advances 3600. The view_fixture flag selects a board or a sheet document.
 */
#include <QImage>
#include <QMatrix>
#include <QPainter>
#include <QtTest>

#include "data/font_char.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "test_support.h"

// Glyphs of a test font: "A" advances 6 with one stroke, "?" advances 8 with one dot,
// "i" advances 2 with the dot at (0, -10).
class test_text_layout : public QObject {
  Q_OBJECT

  myObject styled(char letter, bool italic = false, bool mirrored = false)
  {
    // Only these five fields are set; every other field keeps what the type_text constructor gives
    // it.
    myObject t(type_text);
    t.text_height = 10;
    t.textposition = letter;
    t.italic = italic;
    t.textmirror = mirrored;
    return t;
  }

private slots:
  // Runs once after the last test so the font and globals it added do not outlast the suite.
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init()
  {
    test_reset();
    add_test_font();
    // Only these tests use "i"; its single dot is what italic_slant and pen_advance measure.
    add_test_glyph('i', 2, {}, {{0, -10}});
  }

  void empty_text()
  {
    view_fixture f(false);
    const myObject t = styled('R');
    QPolygon dots, lines;
    t.text_strokes(QString(), 5, 5, dots, lines);
    QVERIFY(dots.isEmpty() && lines.isEmpty());
    QCOMPARE(t.text_width(QString()), 0);
    // The expected rectangle has its left, 10000, past its right, 0, so isEmpty holds for an empty
    // string.
    const QRect r = t.text_bounds(QString());
    QCOMPARE(r.topLeft(), QPoint(10000, 0));
    QCOMPARE(r.bottomRight(), QPoint(0, 0));
    QVERIFY(r.isEmpty());
  }

  void italic_slant()
  {
    view_fixture f(false);
    QPolygon dots, lines;
    // Italic shears x by a quarter of the height above the baseline: the dot at y -6000 moves 1500
    // to the right.
    styled('R', true).text_strokes("i", 0, 0, dots, lines);
    QCOMPARE(dots, QPolygon() << QPoint(1500, -6000));
    // Reusing dots shows that text_strokes replaces the polygons' contents rather than appending
    // to them.
    styled('R', false).text_strokes("i", 0, 0, dots, lines);
    QCOMPARE(dots, QPolygon() << QPoint(0, -6000));
  }

  void missing_character_lays_out_as_question_mark()
  {
    view_fixture f(false);
    const myObject t = styled('R');
    QPolygon dots1, lines1, dots2, lines2;
    // U+4E2D is absent from the test font, so it must give exactly the strokes, dots and width of
    // "?", which is 8 glyph units times 600.
    t.text_strokes(QString(QChar(0x4e2d)), 100, 200, dots1, lines1);
    t.text_strokes("?", 100, 200, dots2, lines2);
    QCOMPARE(dots1, dots2);
    QCOMPARE(lines1, lines2);
    QCOMPARE(t.text_width(QString(QChar(0x4e2d))), 8 * 600);
  }

  void font_without_question_mark_gives_empty_glyphs()
  {
    view_fixture f(false);
    // Removing "?" from the global font leaves unknown characters with nothing to fall back on;
    // take hands back the glyph, which is deleted here.
    delete vector_font.take('?');
    const myObject t = styled('R');
    QPolygon dots, lines;
    // Each "x" adds no strokes and no advance, so "A" starts at the origin and the width is its
    // 3600 alone.
    t.text_strokes("xAx", 0, 0, dots, lines);
    QCOMPARE(lines, QPolygon() << QPoint(0, 0) << QPoint(3600, -6000));
    QCOMPARE(t.text_width("xAx"), 3600);
  }

  // The pen position of the character after "A", for each letter and document kind.
  void pen_advance_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QPoint>("second_dot");
    QTest::addColumn<QPoint>("stroke_end");
    // "Ai": the dot of "i" sits at pen + turned (0, -6000); "A"'s stroke ends at turned (3600,
    // -6000).
    QTest::newRow("board R") << false << "R" << false << QPoint(3600, -6000) << QPoint(3600, -6000);
    // T maps (x, y) to (y, -x), so the stroke end (3600, -6000) becomes (-6000, -3600).
    QTest::newRow("board T goes up")
        << false << "T" << false << QPoint(-6000, -3600) << QPoint(-6000, -3600);
    // L negates both coordinates.
    QTest::newRow("board L upside down")
        << false << "L" << false << QPoint(-3600, 6000) << QPoint(-3600, 6000);
    // On a sheet, the letter L gives the same layout as R.
    QTest::newRow("sheet L as R") << true << "L" << false << QPoint(3600, -6000)
                                  << QPoint(3600, -6000);
    // Mirroring negates x only.
    QTest::newRow("board R mirrored")
        << false << "R" << true << QPoint(-3600, -6000) << QPoint(-3600, -6000);
  }

  void pen_advance()
  {
    QFETCH(bool, schematic);
    QFETCH(QString, letter);
    QFETCH(bool, mirrored);
    QFETCH(QPoint, second_dot);
    QFETCH(QPoint, stroke_end);
    view_fixture f(schematic);
    QPolygon dots, lines;
    // Only the first character of the letter column is used; "A" gives the two-point line and "i"
    // the single dot after the advance.
    styled(letter[0].toLatin1(), false, mirrored).text_strokes("Ai", 0, 0, dots, lines);
    QCOMPARE(dots.size(), 1);
    QCOMPARE(dots[0], second_dot);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QPoint(0, 0));
    QCOMPARE(lines[1], stroke_end);
  }

  void bounds_extent()
  {
    view_fixture f(false);
    // Two "A"s advance 2 × 3600, and the box reaches from the baseline up to the stroke top at
    // -6000.
    const QRect r = styled('R').text_bounds("AA");
    QCOMPARE(r.topLeft(), QPoint(0, -6000));
    QCOMPARE(r.bottomRight(), QPoint(7200, 0));
    QCOMPARE(styled('R').text_width("AA"), 7200);
  }

  void pen_width_data()
  {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    // Bold gives 15 against 10 for plain at scale 0.01; at the two smaller scales both rows expect
    // width 0.
    QTest::newRow("bold at 0.01") << true << 0.01 << 15;
    QTest::newRow("plain at 0.01") << false << 0.01 << 10;
    QTest::newRow("bold at 0.001 is cosmetic") << true << 0.001 << 0;
    QTest::newRow("plain at 0.0025 is cosmetic") << false << 0.0025 << 0;
  }

  void pen_width()
  {
    QFETCH(bool, bold);
    QFETCH(double, scale);
    QFETCH(int, width);
    view_fixture f(false);
    myObject t = styled('R');
    t.bold = bold;
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    QMatrix matrix(scale, 0, 0, scale, 0, 0);
    // The width is read from the global paint_pen after draw_text has run.
    t.draw_text(&painter, &matrix, "A", 0, 0);
    QCOMPARE(paint_pen.width(), width);
  }

  void drawing_follows_drag_offset()
  {
    view_fixture f(false);
    myObject t = styled('R');
    add_test_glyph('.', 2, {}, {{0, 0}});
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_pen.setColor(Qt::black);
    QMatrix matrix(0.001, 0, 0, 0.001, 0, 0);
    // With moving set, the glyph is drawn shifted by drag_offset; at scale 0.001 the offset
    // (20000, 10000) lands on pixel (20, 10).
    drag_offset = QPoint(20000, 10000);
    t.moving = true;
    t.draw_text(&painter, &matrix, ".", 0, 0);
    painter.end();
    // The "." glyph's one dot at its origin appears only at the shifted pixel, and the unshifted
    // origin stays white.
    QCOMPARE(image.pixelColor(20, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
  }
};

QTEST_MAIN(test_text_layout)
#include "test_text_layout.moc"
