#pragma once

#include <QPoint>

class myGraphicsView;
struct myObject;

// Polyline, polygon and ground plane (drawn vertex by vertex), circle and rectangle (drawn
// corner to corner).
void line_press(myGraphicsView* view);
void box_press(myGraphicsView* view);
void box_release(myGraphicsView* view);
void drawing_move(myGraphicsView* view);
// Commits the polyline, polygon or plane being drawn when it has enough points, else drops
// it; the point following the cursor is left out.
void finish_line(myGraphicsView* view);
// Drops the circle or rectangle not yet committed.
void discard_box(myGraphicsView* view);
// The circle or rectangle spanned by two corners, both inside it.
void fit_box(myObject* shape, QPoint a, QPoint b);
