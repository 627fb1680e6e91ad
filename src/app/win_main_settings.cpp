/*
 * Opens the settings, options and DRC dialogs, and connects their actions to the handlers. The
 * document pages go through settings_page_open, which picks the schematic or board page number for
 * the current view and ends any running operation first. The document handlers and the insulation
 * check skip info tabs; the options, default settings and realtime DRC dialogs open without that
 * test.
 */
#include <QAction>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_drc.h"
#include "dialogs/win_options.h"
#include "dialogs/win_settings.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// The page of the current document's settings: the schematic one or its board twin.
void settings_page_open(win_main* window, char schematic_page, char board_page)
{
  // With no file or no view, no dialog opens.
  if (file_type == file_none || !current_view)
    return;
  current_view->finish_operation();
  // For example, Colours passes pages 3 and 7, so a schematic opens page 3 and a board opens page
  // 7. The artistic grid and the grid each pass the same page twice.
  win_settings dialog(window, dialog_flags,
                      current_view->is_schematic ? schematic_page : board_page);
  prompt_exec(&dialog);
}

} // namespace

void win_main::documents_colours()
{
  if (!info_tab_current())
    settings_page_open(this, 3, 7);
}

void win_main::documents_workspace()
{
  if (!info_tab_current())
    settings_page_open(this, 4, 8);
}

void win_main::documents_style()
{
  if (!info_tab_current())
    settings_page_open(this, 1, 5);
}

void win_main::documents_artistic_grid()
{
  if (!info_tab_current())
    settings_page_open(this, 2, 2);
}

void win_main::documents_grid()
{
  if (!info_tab_current())
    settings_page_open(this, 6, 6);
}

// The stored defaults can be edited with no file open.
void win_main::tools_general_default_settings()
{
  // Only ending the operation needs a graphic view; the dialog itself opens on page 0 even with no
  // file.
  if (file_type != file_none && current_view && !info_tab_current())
    current_view->finish_operation();
  win_settings dialog(this, dialog_flags, 0);
  prompt_exec(&dialog);
}

void win_main::tools_options()
{
  win_options dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

void win_main::documents_realtime_drc()
{
  // Opens without testing for a view, a file or an info tab.
  win_drc dialog(this, dialog_flags, false);
  prompt_exec(&dialog);
}

// The check marks the current board's copper.
void win_main::documents_insulation_check()
{
  // Schematic views and info tabs return before the dialog is built.
  if (!current_view || current_view->is_schematic || info_tab_current())
    return;
  win_drc dialog(this, dialog_flags, true);
  prompt_exec(&dialog);
}

void win_main::connect_settings_actions()
{
  connect(options_action, &QAction::triggered, this, &win_main::tools_options);
  connect(colours_action, &QAction::triggered, this, &win_main::documents_colours);
  connect(workspace_action, &QAction::triggered, this, &win_main::documents_workspace);
  connect(style_action, &QAction::triggered, this, &win_main::documents_style);
  connect(artistic_grid_action, &QAction::triggered, this, &win_main::documents_artistic_grid);
  connect(grid_action, &QAction::triggered, this, &win_main::documents_grid);
  connect(default_settings_action, &QAction::triggered, this,
          &win_main::tools_general_default_settings);
  connect(realtime_drc_action, &QAction::triggered, this, &win_main::documents_realtime_drc);
  connect(insulation_check_action, &QAction::triggered, this,
          &win_main::documents_insulation_check);
  connect(documents_manager_action, &QAction::triggered, this,
          &win_main::project_documents_manager);
  connect(undo_history_action, &QAction::triggered, this, &win_main::edit_undo_redo_history);
}
