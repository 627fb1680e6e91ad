#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class myGraphicsView;
struct myComponent;

// Where new footprints go: the top-left corner of the board's objects, on the grid at or
// above them; (0, 0) for an empty board.
QPoint placement_origin(const myGraphicsView* board);
// Whether a footprint of these bounds can lie on the canvas at all.
bool fits_on_canvas(const QRect& bounds);
// The offsets that put new footprints of these bounds in rows above the origin, tallest
// first, in the order of the list. The first row's bottom is 5000 units above the origin and
// rows grow upwards; a row closes once it has passed 400000 units. When the rows would reach
// past the canvas, the whole block moves on the grid until it lies on it, even over the
// board's objects; rows taller than the canvas keep the first on it.
QList<QPoint> footprint_offsets(const myGraphicsView* board, QPoint origin,
                                const QList<QRect>& bounds);
// Moves a footprint's records directly (outside undo), before it is added to the board.
void move_footprint(myComponent* footprint, QPoint offset);
