#include <QLabel>

#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "view/tools/shape_tools.h"

void myGraphicsView::begin_operation_macro(const QString& text, bool move)
{
  end_operation_macro();
  begin_macro(text);
  operation_macro_open = true;
  move_macro_open = move;
}

bool myGraphicsView::end_operation_macro()
{
  if (!operation_macro_open)
    return true;
  operation_macro_open = false;
  move_macro_open = false;
  return end_macro();
}

void myGraphicsView::finish_operation()
{
  // Finishing a placement finishes again through set_tool; the outermost call reports.
  const bool nested = finishing;
  finishing = true;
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
  finishing = nested;
  emit operation_finished();
  if (!nested && refusal_waiting) {
    refusal_waiting = false;
    emit edit_refused();
  }
}

void myGraphicsView::end_held_move()
{
  if (tool == tool_select && operation_running)
    finish_operation();
}
