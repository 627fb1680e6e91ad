#pragma once

#include <QPoint>
#include <QPolygon>

struct myObject;

// Planes of a finer grid are left empty: the fill's time grows with (size / grid)².
constexpr int smallest_fill_grid = 500;

// The width of a plane's fill lines, which the painter draws too: the grid step for style 0,
// half of it for style 1 and a quarter for style 2.
int fill_line_width(const myObject* plane);

// Whether copper of the given width drawn along a..b lies inside the outline (odd-even
// filling); copper that touches the outline counts as inside.
bool copper_inside_outline(const QPolygon& outline, QPoint a, QPoint b, int width);
