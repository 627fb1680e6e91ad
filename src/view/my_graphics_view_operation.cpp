#include <QLabel>

#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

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
    if (tool == tool_connection) {
      dynamic_ratsnest_on = false;
      ratsnest_dirty = true;
      net_highlight_on = false;
      // The segment being drawn was never pushed, so nothing else owns it.
      delete new_wire;
      new_wire = nullptr;
    } else if (tool == tool_ruler) {
      ruler_label->hide();
    }
    setUpdatesEnabled(updates);
  }
  multi_part_placement = false;
  emit operation_finished();
}
