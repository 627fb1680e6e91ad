#pragma once

#include <QPoint>

class QMouseEvent;
class myGraphicsView;

// One mouse event as the tools see it, worked out once by the view's handlers.
struct tool_click {
  QMouseEvent* event;
  // The position in the scene, rounded to internal units.
  QPoint scene_point;
  QPoint global_point;
};

// Each passes the event on to the current tool's family.
void tool_left_press(myGraphicsView* view, const tool_click& click);
void tool_right_press(myGraphicsView* view, const tool_click& click);
void tool_move(myGraphicsView* view, const tool_click& click);
void tool_left_release(myGraphicsView* view, const tool_click& click);
