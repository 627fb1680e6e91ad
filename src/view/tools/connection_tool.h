#pragma once

class myGraphicsView;
struct tool_click;

// Wires on sheets and tracks on boards, drawn segment by segment; the window adds each
// segment a later press ends.
void connection_press(myGraphicsView* view, const tool_click& click);
void connection_right_press(myGraphicsView* view, const tool_click& click);
// Repaints where the track being routed was and is, with its ratsnest line.
void connection_move(myGraphicsView* view);
