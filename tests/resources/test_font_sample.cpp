#include <QImage>
#include <QMatrix>
#include <QPainter>
#include <QtTest>

#include "data/font_char.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "test_support.h"

// The stroke font the build converts: coverage, the character editor's grid, and a
// rendered sample (font_sample.png in the build folder) to look at.
class test_font_sample : public QObject {
  Q_OBJECT

  // Font units: texts rotate as boxes 12 units tall above the baseline; descenders
  // reach 3 below it.
  static constexpr int band_top = -12;
  static constexpr int band_bottom = 3;
  static constexpr int cap_height = 10;

private slots:
  void cleanup() { test_done(); }
  void initTestCase();
  void cleanupTestCase();
  void covers_data();
  void covers();
  void every_character_fits_the_editor_grid();
  void capitals_share_baseline_and_cap_line();
  void sample();
};

void test_font_sample::initTestCase()
{
  test_reset();
  test_load_font();
}

void test_font_sample::cleanupTestCase()
{
  test_reset();
}

void test_font_sample::covers_data()
{
  QTest::addColumn<int>("code");
  for (int code = 0x20; code <= 0x7e; ++code)
    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(code, 0, 16).arg(QChar(code)))) << code;
  // The characters the character picker inserts.
  for (int code : {0x03a9, 0x03bc, 0x00a9, 0x00ae, 0x00b2, 0x00b3})
    QTest::newRow(qPrintable(QStringLiteral("%1").arg(code, 0, 16))) << code;
}

void test_font_sample::covers()
{
  QFETCH(int, code);
  const font_char* c = vector_font.value(code);
  QVERIFY(c);
  QVERIFY(c->width > 0);
  if (code == ' ')
    QVERIFY(c->strokes.isEmpty() && c->dots.isEmpty());
  else
    QVERIFY(!c->strokes.isEmpty() || !c->dots.isEmpty());
}

// Columns 0..19, rows -14..5 and widths 1..20 are what the character editor can show and
// set; inside that, every element stays in the text band.
void test_font_sample::every_character_fits_the_editor_grid()
{
  QVERIFY(!vector_font.isEmpty());
  QStringList outside;
  auto check = [&](int code, int x, int y) {
    if (x < 0 || x > 19 || y < band_top || y > band_bottom)
      outside << QStringLiteral("%1: (%2, %3)").arg(code, 0, 16).arg(x).arg(y);
  };
  for (const font_char* c : qAsConst(vector_font)) {
    if (c->width < 1 || c->width > 20)
      outside << QStringLiteral("%1: width %2").arg(c->code, 0, 16).arg(c->width);
    for (const font_dot& d : c->dots)
      check(c->code, d.x, d.y);
    for (const font_stroke& s : c->strokes) {
      check(c->code, s.x1, s.y1);
      check(c->code, s.x2, s.y2);
    }
  }
  QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
}

void test_font_sample::capitals_share_baseline_and_cap_line()
{
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const font_char* c = vector_font.value(letter);
    QVERIFY(c);
    int top = 0, bottom = band_top;
    for (const font_stroke& s : c->strokes) {
      top = std::min({top, int(s.y1), int(s.y2)});
      bottom = std::max({bottom, int(s.y1), int(s.y2)});
    }
    const QByteArray name(1, letter);
    QVERIFY2(top == -cap_height, name);
    // Only the tail of "Q" goes below the baseline, and by less than a descender.
    QVERIFY2(bottom == 0 || (letter == 'Q' && bottom < band_bottom), name);
  }
}

// Draws the sample with the program's layout at 3 pixels per font unit.
void test_font_sample::sample()
{
  const QStringList lines = {
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"),
      QStringLiteral("abcdefghijklmnopqrstuvwxyz ?!.,:;"),
      QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
      QString::fromUtf8("R12 10k\u03a9 4.7\u03bcF 220nF \u00a9 \u00ae x\u00b2 y\u00b3"),
      QStringLiteral("The quick brown fox jumps over the lazy dog."),
  };
  myObject text(type_text);
  text.text_height = 8;
  text.textposition = 'R';
  const int unit = text.text_height * 60;
  const int pitch = 16 * unit;
  QMatrix matrix(3.0 / unit, 0, 0, 3.0 / unit, 10, 0);
  QImage image(1100, int(lines.size() * pitch * matrix.m11()) + 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  paint_pen.setColor(Qt::black);
  for (int i = 0; i < lines.size(); ++i) {
    const int baseline = (i + 1) * pitch - 4 * unit;
    text.bold = i == 2;
    text.italic = i == 3;
    text.draw_text(&painter, &matrix, lines[i], 0, baseline);
    const QRect r = text.text_bounds(lines[i]);
    QVERIFY2(r.top() >= band_top * unit && r.bottom() <= band_bottom * unit, qPrintable(lines[i]));
  }
  painter.end();
  QVERIFY(image.save(test_build_dir() + "/font_sample.png"));
}

QTEST_GUILESS_MAIN(test_font_sample)
#include "test_font_sample.moc"
