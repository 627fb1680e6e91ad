/*
 * Runs undo commands against the view current when they were made. redo and undo assert that this
 * view is still current and that they alternate, tracked by done. Each calls the subclass's apply
 * or revert while a watch_geometry on the view's board copper is in scope. push_command drops
 * no-ops and settles the step unless inside a macro.
 */
#include "view/commands/view_command.h"

#include "data/copper_tracker.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

// The view is captured here, so the asserts in redo and undo compare against the creating view.
view_command::view_command(const QString& text) : QUndoCommand(text), view(current_view) {}

void view_command::redo()
{
  Q_ASSERT_X(current_view == view, "view_command::redo", "run on another document's stack");
  Q_ASSERT_X(!done, "view_command::redo", "redone twice");
  const watch_geometry watch(view->board_copper());
  apply();
  done = true;
}

void view_command::undo()
{
  Q_ASSERT_X(current_view == view, "view_command::undo", "run on another document's stack");
  Q_ASSERT_X(done, "view_command::undo", "undone before it was done");
  const watch_geometry watch(view->board_copper());
  revert();
  done = false;
}

myGraphicsScene* view_command::scene() const
{
  return view->scene;
}

void view_command::flag_changes()
{
  view->selection_dirty = true;
  view->planes_stale = true;
  view->ratsnest_dirty = true;
  view->nets_stale = true;
}

bool push_command(view_command* command)
{
  // A no-op is deleted and never reaches the stack, yet it still counts as success.
  if (command->is_no_op()) {
    delete command;
    return true;
  }
  myGraphicsView* v = current_view;
  v->undo_stack.push(command);
  // Inside a macro (macro_depth > 0) the push succeeds outright; otherwise settle_step decides.
  return v->macro_depth > 0 || v->settle_step();
}
