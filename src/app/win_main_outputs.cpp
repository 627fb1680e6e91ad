/*
 * Opens the drill and Gerber export dialogs for the current drawing. Each ends the running
 * operation first and gives focus back to the view after the modal dialog; the board-and-drills
 * output is the Gerber dialog with its flag set.
 */
#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "outputs/win_drill.h"
#include "outputs/win_gerber.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

void win_main::output_drill()
{
  if (!current_view || !current_scene)
    return;
  current_view->finish_operation();
  win_drill dialog(this, dialog_flags);
  prompt_exec(&dialog);
  current_view->setFocus();
}

void win_main::output_gerber()
{
  run_gerber_dialog(false);
}

void win_main::output_board_and_drills()
{
  run_gerber_dialog(true);
}

void win_main::run_gerber_dialog(bool board_and_drills)
{
  if (!current_view || !current_scene)
    return;
  current_view->finish_operation();
  win_gerber dialog(this, dialog_flags, board_and_drills);
  prompt_exec(&dialog);
  current_view->setFocus();
}
