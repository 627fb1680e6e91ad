/*
 * Opens the page and move-to dialogs for the current view, each only after any running operation
 * has been finished.
 */
#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_move_to.h"
#include "dialogs/win_page.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

// The page dialog pushes its own command.
void win_main::documents_page()
{
  // Only a schematic view inside a project file gets the page dialog.
  if (!current_view || !current_view->is_schematic || file_type != file_project)
    return;
  current_view->finish_operation();
  win_page dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

void win_main::edit_position()
{
  if (!current_view)
    return;
  current_view->finish_operation();
  win_move_to dialog(this, dialog_flags);
  prompt_exec(&dialog);
}
