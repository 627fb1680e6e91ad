#pragma once

#include <QList>
#include <QPoint>

class myGraphicsView;
struct myComponent;

// Where new footprints go: the top-left corner of the board's objects, on the grid at or
// above them; (0, 0) for an empty board.
QPoint placement_origin(const myGraphicsView* board);
// Places new footprints in rows above the origin, tallest first, moving their records
// directly (outside undo). The first row's bottom is 5000 units above the origin and rows
// grow upwards; a row closes once it has passed 400000 units.
void place_footprint_rows(const myGraphicsView* board, QPoint origin,
                          QList<myComponent*> footprints);
