/*
 * Copy, cut, duplicate and paste for the main window. On an info tab each one goes to the text
 * editor; otherwise it acts on the current graphics view. A copy fills the view's clipboard and
 * its backup, and records the document kind and file type it came from, so that paste_available
 * can refuse a paste into another kind. Duplicate and paste both arm the placement tool, renumber
 * the clipboard, and centre it under the cursor. They leave placement_kind set to tell a placed
 * duplicate from a placed paste.
 */
#include <QAction>
#include <QCursor>
#include <QTabWidget>
#include <QTextEdit>

#include "app/prompt.h"
#include "app/win_main.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/edit_scope.h"
#include "view/free_numbers.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_host.h"

namespace {

// The placement tool takes over from the select tool for one operation.
void arm_placement(QAction* select_action, myGraphicsView* v)
{
  v->finish_operation();
  select_action->setChecked(true);
  // Setting operation_running lets change_document finish this placement when the user switches
  // documents.
  v->tool = tool_placement;
  operation_running = true;
}

// Centres the clipboard under the cursor, on the grid. Both moves start from the origin,
// so the centre ends exactly on the grid point.
void centre_clipboard_under_cursor(myGraphicsView* v)
{
  // end_point is shared state: it holds the cursor's scene position, which is then rounded to the
  // grid for the second move.
  end_point = v->mapToScene(v->viewport()->mapFromGlobal(QCursor::pos())).toPoint();
  const QPoint to_origin = v->round_to_grid(-v->clipboard_centre());
  v->move_clipboard_to(to_origin.x(), to_origin.y(), true);
  const QPoint at = v->round_to_grid(end_point);
  v->move_clipboard_to(at.x(), at.y(), true);
}

// A copy whose pins or pads found no free number is not placed.
void refuse_placement(myGraphicsView* v)
{
  v->finish_operation();
  v->host->show_message(no_free_number_message());
}

} // namespace

// Inside a project the kind is that of the current tab. Outside one, a footprint file counts as a
// board and any other file as a sheet.
char win_main::current_document_kind() const
{
  if (file_type == file_project)
    return document_kind(project_tabs->currentWidget());
  return file_type == file_footprint ? document_board : document_sheet;
}

bool win_main::paste_available() const
{
  // Both the kind and the file type must match. A board copied in a project therefore cannot be
  // pasted into a footprint file, even though that is a board too.
  const bool filled = !backup_objects.isEmpty() || !backup_components.isEmpty();
  return filled && clipboard_source_kind == current_document_kind() &&
         clipboard_source_type == file_type;
}

bool win_main::check_editable(const QString& refusal)
{
  // Callers pass their own refusal text, and this warns with it whenever the selection is not
  // editable.
  if (selection_editable())
    return true;
  prompt_message(this, QMessageBox::Warning, tr("Error"), refusal);
  return false;
}

void win_main::copy_to_clipboard()
{
  myGraphicsView* v = current_view;
  v->finish_operation();
  select_action->setChecked(true);
  v->tool = tool_select;
  v->copy_selection_to_clipboard();
  // The backup is what a paste restores, since a duplicate refills the clipboard without touching
  // it.
  v->clipboard_backup();
  clipboard_source_kind = current_document_kind();
  clipboard_source_type = file_type;
  placement_kind = 'P';
  change_selection();
}

void win_main::edit_copy()
{
  if (info_tab_current()) {
    current_info_editor->copy();
    return;
  }
  if (current_view && check_editable(tr("Can't copy Ident or Value")))
    copy_to_clipboard();
}

void win_main::edit_cut()
{
  if (info_tab_current()) {
    current_info_editor->cut();
    return;
  }
  myGraphicsView* v = current_view;
  if (!v || !check_editable(tr("Can't cut Ident or Value")))
    return;
  // The copy runs before the edit scope opens, so the backup already holds the selection when it
  // is deleted.
  copy_to_clipboard();
  edit_scope scope(v, tr("Cut"));
  detach_selection();
  push_command(new delete_selection);
  push_command(new clipboard_clear);
}

void win_main::edit_duplicate()
{
  myGraphicsView* v = current_view;
  if (!v || !check_editable(tr("Can't duplicate Ident or Value")))
    return;
  arm_placement(select_action, v);
  // The earlier state is restored rather than forced on, so a view that was already frozen stays
  // frozen.
  const bool updates = v->updatesEnabled();
  v->setUpdatesEnabled(false);
  v->copy_selection_to_clipboard();
  const bool numbered = v->renumber_clipboard();
  v->setUpdatesEnabled(updates);
  if (!numbered) {
    refuse_placement(v);
    return;
  }
  v->setUpdatesEnabled(false);
  v->deselect_all();
  v->mark_moving('R');
  centre_clipboard_under_cursor(v);
  placement_kind = 'D';
  v->setUpdatesEnabled(updates);
}

void win_main::edit_paste()
{
  if (info_tab_current()) {
    current_info_editor->paste();
    return;
  }
  myGraphicsView* v = current_view;
  if (!v)
    return;
  arm_placement(select_action, v);
  const bool updates = v->updatesEnabled();
  v->setUpdatesEnabled(false);
  v->deselect_all();
  v->mark_moving('R');
  v->clipboard_restore();
  const bool numbered = v->renumber_clipboard();
  v->setUpdatesEnabled(updates);
  if (!numbered) {
    refuse_placement(v);
    return;
  }
  v->setUpdatesEnabled(false);
  centre_clipboard_under_cursor(v);
  // Only a paste empties the backups when it is placed.
  placement_kind = 'P';
  v->setUpdatesEnabled(updates);
}
