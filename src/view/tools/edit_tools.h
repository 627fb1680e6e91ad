#pragma once

class myGraphicsView;
struct tool_click;

// Node Edit: hover a wire end or a shape vertex, drag it, and its popup.
void edit_node_press(myGraphicsView* view);
void edit_node_right_press(myGraphicsView* view, const tool_click& click);
void edit_node_move(myGraphicsView* view, const tool_click& click);
void edit_node_release(myGraphicsView* view);

// Component Edit: hover an ident, value or pad of a component, drag the texts, and its popup.
void edit_component_press(myGraphicsView* view, const tool_click& click);
void edit_component_right_press(myGraphicsView* view, const tool_click& click);
void edit_component_move(myGraphicsView* view, const tool_click& click);
void edit_component_release(myGraphicsView* view);
// The ident or value under the cursor that a press would drag, else null.
struct myObject* component_text_target(myGraphicsView* view);
