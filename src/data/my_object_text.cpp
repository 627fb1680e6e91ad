/*
 * Lays out, measures and draws text in a stroke font. text_strokes walks the string glyph by glyph
 * and scales font units by text_height * 60. It slants italic text and orients it through
 * label_offset, producing dot points and pairs of stroke endpoints. text_bounds and draw_text lay
 * out into file-level scratch polygons that the next call overwrites. text_extent and text_width
 * sum only the glyph advances.
 */
#include <QMatrix>
#include <QPainter>
#include <algorithm>

#include "data/font_char.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "state/editing_state.h"

namespace {

// Scratch layout of the text being measured or drawn, reused by every call.
QPolygon scratch_dots;
QPolygon scratch_lines;
QPolygon scratch_device_dots;
QVector<QLine> scratch_device_lines;

// A default glyph with no dots or strokes, returned when neither the character nor "?" is in the
// font.
const font_char empty_glyph;

// 2^29 is a quarter of the 2^31 int range. held_extent clamps to plus or minus that much.
constexpr qint64 widest_text = qint64(1) << 29;

int held_extent(double units)
{
  return int(qBound(-double(widest_text), units, double(widest_text)));
}

// A character missing from the font lays out as "?", and as nothing when "?" is missing too.
const font_char* glyph_for(ushort code)
{
  auto it = vector_font.constFind(code);
  if (it != vector_font.constEnd() && it.value())
    return it.value();
  it = vector_font.constFind('?');
  if (it != vector_font.constEnd() && it.value())
    return it.value();
  return &empty_glyph;
}

} // namespace

void myObject::text_strokes(const QString& s, int x, int y, QPolygon& dots, QPolygon& strokes) const
{
  dots.clear();
  strokes.clear();
  // Each font unit is text_height * 60 scene units: a height of 10 gives 600. Italic shifts each
  // point left by a quarter of its height.
  const double scale = text_height * 60.0;
  auto place = [&](const QPoint& pen, int fx, int fy) {
    int px = int(fx * scale);
    const int py = int(fy * scale);
    if (italic)
      px -= py / 4;
    return pen + label_offset(px, py);
  };
  QPoint pen(x, y);
  qint64 advance = 0;
  for (const QChar c : s) {
    const font_char* g = glyph_for(c.unicode());
    for (const font_dot& d : g->dots)
      dots.append(place(pen, d.x, d.y));
    for (const font_stroke& k : g->strokes) {
      strokes.append(place(pen, k.x1, k.y1));
      strokes.append(place(pen, k.x2, k.y2));
    }
    advance += g->width;
    // The pen is recomputed from the origin using the total advance, so rounding does not build up
    // from glyph to glyph.
    pen = QPoint(x, y) + label_offset(held_extent(advance * scale), 0);
  }
}

qint64 myObject::text_extent(const QString& s) const
{
  qint64 advance = 0;
  for (const QChar c : s)
    advance += glyph_for(c.unicode())->width;
  // The sum is scaled once, in double: advances of 30 at height 10 give 18000.
  return qint64(double(advance) * (text_height * 60.0));
}

int myObject::text_width(const QString& s) const
{
  return held_extent(double(text_extent(s)));
}

QRect myObject::text_bounds(const QString& s) const
{
  text_strokes(s, 0, 0, scratch_dots, scratch_lines);
  // The box covers each dot and stroke end of the text laid out at the origin. top, right and
  // bottom start at 0, so on those sides it always reaches the origin.
  int left = 10000, top = 0, right = 0, bottom = 0;
  for (const QPolygon* list : {&scratch_dots, &scratch_lines})
    for (const QPoint& p : *list) {
      left = std::min(left, p.x());
      top = std::min(top, p.y());
      right = std::max(right, p.x());
      bottom = std::max(bottom, p.y());
    }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

void myObject::draw_text(QPainter* painter, QMatrix* matrix, const QString& s, int x, int y) const
{
  if (moving) {
    x += drag_offset.x();
    y += drag_offset.y();
  }
  text_strokes(s, x, y, scratch_dots, scratch_lines);
  // The stroke width is 1.8 font units, or 2.6 when bold, in device pixels. Height 10 at scale
  // 0.003 gives int(3.24) = 3. Widths of 2 pixels or less fall back to the cosmetic one-pixel pen.
  int w = bold ? int(text_height * 60 * matrix->m11() * 2.6)
               : int(text_height * 60 * matrix->m11() * 1.8);
  if (w <= 2)
    w = 0;
  paint_pen.setWidth(w);
  painter->setPen(paint_pen);
  // One call per list: the painter strokes each line and point on its own either way, and a
  // text is many short strokes.
  scratch_device_dots.clear();
  for (const QPoint& p : scratch_dots)
    scratch_device_dots.append(matrix->map(p));
  scratch_device_lines.clear();
  for (int i = 0; i + 1 < scratch_lines.size(); i += 2)
    scratch_device_lines.append(
        QLine(matrix->map(scratch_lines[i]), matrix->map(scratch_lines[i + 1])));
  painter->drawPoints(scratch_device_dots);
  painter->drawLines(scratch_device_lines);
}
