#pragma once

class myGraphicsView;
struct tool_click;

// Zoom, hand, set origin and ruler: tools that look at the document without changing it.
void zoom_press(myGraphicsView* view, const tool_click& click);
void zoom_right_press(myGraphicsView* view);
void zoom_release(myGraphicsView* view, const tool_click& click);
void hand_press(myGraphicsView* view, const tool_click& click);
void hand_release(myGraphicsView* view, const tool_click& click);
void origin_press(myGraphicsView* view);
void ruler_press();
void ruler_right_press(myGraphicsView* view);
void ruler_move(myGraphicsView* view, const tool_click& click);
