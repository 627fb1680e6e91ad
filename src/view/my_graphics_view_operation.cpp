#include <QLabel>

#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "view/tools/shape_tools.h"

void myGraphicsView::begin_operation_macro(const QString& text, bool move)
{
  end_operation_macro();
  undo_stack.beginMacro(text);
  operation_macro_open = true;
  move_macro_open = move;
}

void myGraphicsView::end_operation_macro()
{
  if (!operation_macro_open)
    return;
  undo_stack.endMacro();
  operation_macro_open = false;
  move_macro_open = false;
}

void myGraphicsView::finish_operation()
{
  // Whatever ends the operation, its macro ends with it.
  end_operation_macro();
  if (operation_running) {
    operation_running = false;
    click_count = 0;
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    switch (tool) {
    case tool_select:
    case tool_edit_node:
    case tool_edit_component:
      mark_moving('R');
      break;
    case tool_connection:
      dynamic_ratsnest_on = false;
      ratsnest_dirty = true;
      net_highlight_on = false;
      // The segment being drawn was never pushed, so nothing else owns it.
      delete new_wire;
      new_wire = nullptr;
      break;
    case tool_polyline:
    case tool_polygon:
    case tool_ground_plane:
      finish_line(this);
      break;
    case tool_circle:
    case tool_rectangle:
      discard_box(this);
      break;
    case tool_ruler:
      ruler_label->hide();
      break;
    case tool_placement:
      mark_moving('R');
      // The placement only borrowed the canvas: the select tool comes back, and is the one
      // remembered for this kind of document.
      set_tool(tool_select);
      break;
    default:
      break;
    }
    setUpdatesEnabled(updates);
  }
  multi_part_placement = false;
  emit operation_finished();
}
