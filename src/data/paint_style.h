#pragma once

#include <QBrush>
#include <QPen>

// The one pen and brush of all object painting: callers set the colour, painters the rest.
extern QPen paint_pen;
extern QBrush paint_brush;

// Gives the pen and brush one colour.
void set_paint_colour(const QColor& colour);

void reset_paint_style();
