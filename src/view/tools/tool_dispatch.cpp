/*
 * Routes each mouse event from the view to the handler of the current tool, with one switch per
 * kind of event. A tool that has no case for an event ignores it. The hand tool never sees moves,
 * and only the select, edit node, zoom, hand, circle, rectangle and edit component tools react to
 * a left release, so the line tools work by presses alone. The handlers share the editing globals:
 * the box tools set operation_running on the press and check it on moves and on release.
 */
#include "view/tools/tool_dispatch.h"

#include "state/editing_state.h"
#include "view/my_graphics_view.h"
#include "view/tools/connection_tool.h"
#include "view/tools/edit_tools.h"
#include "view/tools/object_tools.h"
#include "view/tools/placement_tool.h"
#include "view/tools/select_tool.h"
#include "view/tools/shape_tools.h"
#include "view/tools/view_tools.h"

void tool_left_press(myGraphicsView* v, const tool_click& click)
{
  switch (v->tool) {
  case tool_select:
    select_press(v, click);
    break;
  case tool_edit_node:
    edit_node_press(v);
    break;
  case tool_zoom:
    zoom_press(v, click);
    break;
  case tool_hand:
    hand_press(v, click);
    break;
  case tool_connection:
    connection_press(v, click);
    break;
  case tool_polyline:
  case tool_polygon:
  case tool_ground_plane:
    // Ground planes are drawn vertex by vertex like polygons.
    line_press(v);
    break;
  case tool_circle:
  case tool_rectangle:
    box_press(v);
    break;
  case tool_text:
  case tool_pin:
  case tool_pad_via:
  case tool_port:
  case tool_power:
    // One handler serves every tool that drops a single object.
    object_press(v);
    break;
  case tool_set_origin:
    origin_press(v);
    break;
  case tool_ruler:
    ruler_press();
    break;
  case tool_edit_component:
    edit_component_press(v, click);
    break;
  case tool_placement:
    placement_press(v);
    break;
  default:
    break;
  }
}

void tool_right_press(myGraphicsView* v, const tool_click& click)
{
  switch (v->tool) {
  case tool_select:
    select_right_press(v, click);
    break;
  case tool_edit_node:
    edit_node_right_press(v, click);
    break;
  case tool_zoom:
    zoom_right_press(v);
    break;
  case tool_connection:
    connection_right_press(v, click);
    break;
  case tool_polyline:
  case tool_polygon:
  case tool_ground_plane:
    // The right button completes the shape.
    if (operation_running)
      v->finish_operation();
    break;
  case tool_ruler:
    ruler_right_press(v);
    break;
  case tool_edit_component:
    edit_component_right_press(v, click);
    break;
  default:
    break;
  }
}

void tool_move(myGraphicsView* v, const tool_click& click)
{
  switch (v->tool) {
  case tool_select:
    select_move(v, click);
    break;
  case tool_edit_node:
    edit_node_move(v, click);
    break;
  case tool_connection:
    connection_move(v);
    break;
  case tool_polyline:
  case tool_polygon:
  case tool_circle:
  case tool_rectangle:
  case tool_ground_plane:
    // The vertex-by-vertex tools and the box tools share one move handler, which only repaints
    // while a shape is in progress.
    drawing_move(v);
    break;
  case tool_ruler:
    ruler_move(v, click);
    break;
  case tool_edit_component:
    edit_component_move(v, click);
    break;
  case tool_placement:
    placement_move(v);
    break;
  default:
    break;
  }
}

void tool_left_release(myGraphicsView* v, const tool_click& click)
{
  switch (v->tool) {
  case tool_select:
    select_release(v, click);
    break;
  case tool_edit_node:
    edit_node_release(v);
    break;
  case tool_zoom:
    zoom_release(v, click);
    break;
  case tool_hand:
    hand_release(v, click);
    break;
  // Only boxes finish on release; the line tools finish on a right press.
  case tool_circle:
  case tool_rectangle:
    box_release(v);
    break;
  case tool_edit_component:
    edit_component_release(v);
    break;
  default:
    break;
  }
}
