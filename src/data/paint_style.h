#pragma once

#include <QBrush>
#include <QPen>

// The one pen and brush of all object painting: callers set the colour, painters the rest.
extern QPen paint_pen;
extern QBrush paint_brush;

void reset_paint_style();
