#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "view/commands/geometry_commands.h"
#include "view/commands/properties_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/paint_index.h"

namespace {

bool all_wires_selected(const node_data* n)
{
  for (const myObject* w : n->wires)
    if (!w->selected)
      return false;
  return true;
}

// A node goes with its owner, and a free node only when every wire on it goes.
bool node_follows(const node_data* n)
{
  return n->owner ? n->owner->moving : all_wires_selected(n);
}

bool stretches_in_move(const node_data* n)
{
  return n->owner && n->owner->type == type_via;
}

} // namespace

void myGraphicsView::set_moving(myObject* o)
{
  if (!o->moving) {
    o->moving = true;
    marked_moving.push_back(o);
  }
}

void myGraphicsView::set_moving(node_data* n)
{
  if (!n->moving) {
    n->moving = true;
    marked_moving_nodes.push_back(n);
  }
}

// The marks are set and cleared through the selection and what was marked, never by a walk
// of the board: the press of a move costs no more than its frame.
void myGraphicsView::mark_moving(char mode)
{
  for (myObject* o : marked_moving)
    o->moving = false;
  marked_moving.clear();
  for (node_data* n : marked_moving_nodes)
    n->moving = false;
  marked_moving_nodes.clear();
  if (mode == 'R') {
    drag_offset = QPoint(0, 0);
    drag_index.reset();
    return;
  }
  for (myObject* o : selected_objects)
    set_moving(o);
  // A component's objects are selected with it, or a label alone.
  for (myComponent* c : selected_components)
    for (myObject* o : c->objects)
      if (o->selected)
        set_moving(o);
  for (node_data* n : selected_nodes) {
    if (mode != 'D' || node_follows(n))
      set_moving(n);
    // Wires on a moving node stretch with it; a move keeps only a via's, as its release
    // carries the via's node and cuts the rest.
    if (n->moving && (mode == 'D' || stretches_in_move(n)))
      for (myObject* w : n->wires)
        set_moving(w);
  }
  drag_index = std::make_unique<paint_index>(scene->objects, nodes);
}

const paint_index* myGraphicsView::live_drag_index() const
{
  return drag_index && drag_index->built_for(scene->objects, nodes) ? drag_index.get() : nullptr;
}

bool myGraphicsView::commit_move(char mode)
{
  // The move handler may have opened the Move macro already, to detach what moves.
  const bool own_macro = mode == 'D' || !move_macro_open;
  if (own_macro)
    begin_macro(mode == 'D' ? tr("Drag") : tr("Move"));
  const int dx = drag_offset.x();
  const int dy = drag_offset.y();
  for (myObject* o : QList<myObject*>(selected_objects)) {
    if (o->type == type_wire) {
      push_command(new select_obj(o));
    } else if (o->type == type_via) {
      for (myObject* w : o->node1->wires)
        push_command(new select_obj(w));
    } else if (o->moving) {
      push_command(new move_obj(dx, dy, o));
    }
  }
  for (myComponent* c : QList<myComponent*>(selected_components))
    push_command(new move_comp(dx, dy, c));
  for (node_data* n : QList<node_data*>(selected_nodes))
    if (node_follows(n))
      push_command(new connection_move_node(dx, dy, n));
  if (is_schematic)
    join_selected_nodes();
  return own_macro ? end_macro() : end_operation_macro();
}
