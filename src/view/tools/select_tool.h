#pragma once

class myGraphicsView;
struct tool_click;

// Picking, the rubber band, and moving or dragging the selection.
void select_press(myGraphicsView* view, const tool_click& click);
void select_right_press(myGraphicsView* view, const tool_click& click);
void select_move(myGraphicsView* view, const tool_click& click);
void select_release(myGraphicsView* view, const tool_click& click);
