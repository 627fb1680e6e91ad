#include "view/tools/placement_tool.h"

#include <QCoreApplication>

#include "state/editing_state.h"
#include "state/globals.h"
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

// What a placement click changes besides the document: the clipboard, its backups, the
// idstamp counter and the next part's idstamp. A refused click puts them back, so that the
// next click places what this one would have placed.
class placement_state {
public:
  explicit placement_state(const myGraphicsView* v)
      : serial(component_serial), next_part_idstamp(v->next_part_idstamp)
  {}

  void put_back(myGraphicsView* v)
  {
    clipboard.put_back();
    component_serial = serial;
    v->next_part_idstamp = next_part_idstamp;
  }

private:
  clipboard_snapshot clipboard;
  int serial;
  int next_part_idstamp;
};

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
  placement_state before(v);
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
    // The placement goes on with what it had.
    if (!scope.end()) {
      before.put_back(v);
      return;
    }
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
