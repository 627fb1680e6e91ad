/*
 * Decides which editing actions are enabled, from the current view's selection. change_selection
 * counts the selected objects and components, derives flags such as one_wire and only_wires, and
 * then enables each action. selection_editable keeps properties disabled on ident and value texts
 * outside project files.
 */
#include <QAction>
#include <QMenu>

#include "app/win_main.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

bool win_main::selection_editable() const
{
  // In project files, or with no view, every selection counts as editable.
  if (file_type == file_project || !current_view)
    return true;
  for (const myObject* o : current_view->selected_objects)
    if (o->type == type_ident || o->type == type_value)
      return false;
  return true;
}

void win_main::change_selection()
{
  myGraphicsView* v = current_view;
  if (!v || !select_all_action)
    return;
  const int objs = v->selected_objects.size();
  const int comps = v->selected_components.size();
  const int all = objs + comps;
  const bool board = !v->is_schematic;
  const bool one_wire = comps == 0 && objs == 1 && v->selected_objects.first()->type == type_wire;
  // Starts true only when no components are selected, and stays true while every selected object
  // is a wire. An empty selection leaves it true, which is why the wire width rule also tests
  // objs.
  bool only_wires = comps == 0;
  for (const myObject* o : v->selected_objects)
    only_wires = only_wires && o->type == type_wire;

  select_all_action->setEnabled(v->scene && !v->scene->objects.isEmpty());
  // Properties needs exactly one selected item, and excludes a lone schematic wire.
  properties_action->setEnabled(all == 1 && selection_editable() && !(v->is_schematic && one_wire));
  for (QAction* a : {delete_action, duplicate_action, copy_action, cut_action})
    a->setEnabled(all > 0);
  paste_action->setEnabled(paste_available());
  change_side_action->setEnabled(board && objs == 0 && comps > 0);
  planes_sketch_action->setEnabled(board && !v->planes_stale);
  select_track_action->setEnabled(one_wire);
  select_connected_action->setEnabled(board && one_wire);
  select_net_action->setEnabled(board && one_wire);
  // With nothing selected the dialog would have no object to show.
  wire_width_action->setEnabled(board && objs > 0 && only_wires);
  mirror_h_action->setEnabled(v->is_schematic && all > 0);
  mirror_v_action->setEnabled(v->is_schematic && all > 0);
  rotate_r_action->setEnabled(all > 0);
  rotate_l_action->setEnabled(all > 0);
  position_action->setEnabled(board && all > 0);
  transform_menu->setEnabled(all > 0);
}
