#include "state/editing_state.h"
#include "view/canvas_check.h"
#include "view/my_graphics_view.h"

void myGraphicsView::begin_macro(const QString& text)
{
  undo_stack.beginMacro(text);
  ++macro_depth;
}

bool myGraphicsView::end_macro()
{
  undo_stack.endMacro();
  --macro_depth;
  return macro_depth > 0 || settle_step();
}

bool myGraphicsView::settle_step()
{
  const int index = undo_stack.index();
  if (index == 0 || step_on_canvas(undo_stack.command(index - 1)))
    return true;
  // The stack hands out its steps read-only. An obsolete step is dropped by the stack's undo
  // without running it, so it is taken back first.
  auto* step = const_cast<QUndoCommand*>(undo_stack.command(index - 1));
  step->undo();
  step->setObsolete(true);
  undo_stack.undo();
  report_refusal();
  return false;
}

void myGraphicsView::refuse_click()
{
  start_point = prev_point;
  start_node = prev_node;
  --click_count;
  report_refusal();
}

QString myGraphicsView::off_canvas_message()
{
  return tr("The result would lie outside the drawing area.");
}

void myGraphicsView::report_refusal()
{
  emit edit_refused();
  // The end of the operation clears the status bar; the refusal is told again after it,
  // unless the user pressed the mouse since.
  if (operation_running || finishing)
    refusal_waiting = true;
}
