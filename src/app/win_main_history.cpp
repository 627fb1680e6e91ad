/*
 * Shows the undo and redo history dialog for the current drawing after its running operation ends;
 * info tabs get nothing.
 */
#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_undo_redo_history.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

void win_main::edit_undo_redo_history()
{
  if (!current_view || info_tab_current())
    return;
  current_view->finish_operation();
  win_undo_redo_history dialog(this, dialog_flags);
  prompt_exec(&dialog);
}
