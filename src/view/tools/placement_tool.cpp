#include "view/tools/placement_tool.h"

#include <QCoreApplication>

#include "state/editing_state.h"
#include "view/clipboard.h"
#include "view/commands/edit_scope.h"
#include "view/my_graphics_view.h"

namespace {

QString placement_macro(char kind)
{
  if (kind == 'D')
    return QCoreApplication::translate("win_main", "Duplicate");
  if (kind == 'P')
    return QCoreApplication::translate("win_main", "Paste");
  return QCoreApplication::translate("win_main", "Insert Component");
}

} // namespace

void placement_press(myGraphicsView* v)
{
  // Only a running placement has records to place; the tool is also set while the part
  // chooser is open.
  if (!operation_running)
    return;
  // Records restored from the backups are in the document now; the backups must not
  // hand them out again, whatever started the placement.
  const bool restored = clipboard_restored;
  {
    edit_scope scope(v, placement_macro(placement_kind));
    v->paste_clipboard();
    // The placed copy is the next one to place.
    v->copy_selection_to_clipboard();
    if (!v->multi_part_placement)
      v->renumber_clipboard();
    else if (!v->chosen_part_only)
      v->next_part();
    if (v->is_schematic)
      v->join_selected_nodes();
    v->deselect_all();
  }
  const bool updates = v->updatesEnabled();
  v->setUpdatesEnabled(false);
  if (placement_kind == 'P' || restored)
    clipboard_empty_backups();
  // Paste and Duplicate place once; a library part keeps placing copies.
  if (placement_kind != 'A' || (v->multi_part_placement && v->chosen_part_only))
    v->finish_operation();
  v->setUpdatesEnabled(updates);
}

void placement_move(myGraphicsView* v)
{
  if (!operation_running)
    return;
  const QPoint at = v->round_to_grid(end_point);
  v->move_clipboard_to(at.x(), at.y(), false);
  // The clipboard is drawn where it would be placed.
  v->viewport()->update();
  v->viewport()->setCursor(Qt::SizeAllCursor);
}
