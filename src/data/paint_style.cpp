#include "data/paint_style.h"

namespace {

// Round ends and corners, as a round aperture plots them and the clearance tests measure.
QPen round_pen()
{
  return QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QPen paint_pen = round_pen();
QBrush paint_brush;

void set_paint_colour(const QColor& colour)
{
  // Setting a pen's colour always copies the pen, as the painter shares it: only on a change.
  if (paint_pen.color() != colour)
    paint_pen.setColor(colour);
  paint_brush.setColor(colour);
}

void reset_paint_style()
{
  paint_pen = round_pen();
  paint_brush = QBrush();
}
