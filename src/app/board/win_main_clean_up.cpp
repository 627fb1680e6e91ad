/*
 * Takes the user through the clean-up candidates one connected group at a time. Each group is
 * selected and zoomed to, and a box offers Delete, Skip or Exit. Delete removes the selection as
 * one undo step and Skip deselects it. Either way the group leaves the list, so the loop ends once
 * every group has an answer. The list is not searched again after deletions.
 */
#include <QMessageBox>

#include <algorithm>

#include "app/board/clean_up_search.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/edit_scope.h"
#include "view/my_graphics_view.h"

namespace {

enum : int { answer_delete = 0, answer_skip = 1, answer_exit = 2 };

// Selects the connected group of candidates around the first one; the island ids serve as
// flood marks here and are numbered afresh by the next search.
void select_first_group(myGraphicsView* view, const QList<myObject*>& list)
{
  // Every candidate is reset to -1 first, so after the flood only the group around the first
  // candidate carries the mark 10.
  for (myObject* o : list)
    o->island = -1;
  list.first()->island = 10;
  flood_island_in_list(list, list.first());
  for (myObject* o : list)
    if (o->island == 10)
      o->set_selected(true);
  view->selection_dirty = true;
}

void drop_selected(QList<myObject*>& list)
{
  list.erase(
      std::remove_if(list.begin(), list.end(), [](const myObject* o) { return o->selected; }),
      list.end());
}

} // namespace

void win_main::board_clean_up()
{
  myGraphicsView* view = current_view;
  QList<myObject*> list = clean_up_candidates();
  view->deselect_all();
  // Each question opens where the user left the last one.
  QRect box_geometry;
  while (!list.isEmpty()) {
    // Updates stay off while the group is selected and zoomed to, so the view repaints once for
    // each question.
    view->setUpdatesEnabled(false);
    select_first_group(view, list);
    view->collect_selected_nodes();
    view->zoom_to_selection();
    view->zoom_by(0.1);
    view->setUpdatesEnabled(true);
    const int answer = prompt_choice(nullptr, QMessageBox::Warning, QString(), tr("Clean Up?"),
                                     {tr("&Delete"), tr("&Skip"), tr("&Exit")}, answer_delete,
                                     answer_exit, &box_geometry);
    if (answer == answer_exit)
      break;
    // The group leaves the list whatever the answer, so a skipped group is not offered again.
    drop_selected(list);
    if (answer == answer_delete) {
      const edit_scope scope(view, tr("Clean Up"));
      view->undo_stack.push(new delete_selection);
    } else {
      view->deselect_all();
    }
  }
  view->viewport()->update();
}

void win_main::documents_clean_up()
{
  if (!current_view)
    return;
  current_view->end_held_move();
  current_view->setUpdatesEnabled(false);
  board_clean_up();
  current_view->setUpdatesEnabled(true);
}
