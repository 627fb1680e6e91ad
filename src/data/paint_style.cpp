#include "data/paint_style.h"

QPen paint_pen;
QBrush paint_brush;

void reset_paint_style()
{
  paint_pen = QPen();
  paint_brush = QBrush();
}
