/*
 * Helpers for seeded random edits: they pick a selection, push move commands for it and place the
 * clipboard, each working on the given view's selection lists.
 */
#include "random_edits.h"

#include <QRandomGenerator>

#include "data/my_component.h"
#include "data/my_object.h"
#include "view/commands/geometry_commands.h"
#include "view/my_graphics_scene.h"

bool select_random_records(myGraphicsView* v, QRandomGenerator& random)
{
  // A coin flip picks a component when there is one; on the other side, or with no components, one
  // object without an owner is picked.
  if (random.bounded(2) && !v->components.isEmpty()) {
    v->components[int(random.bounded(v->components.size()))]->set_selected(true);
  } else {
    QList<myObject*> free;
    for (myObject* o : v->scene->objects)
      if (!o->owner)
        free << o;
    if (free.isEmpty())
      return false;
    free[int(random.bounded(free.size()))]->set_selected(true);
  }
  // Refreshes selected_nodes so that a following move or turn also pushes commands for the nodes.
  v->collect_selected_nodes();
  return true;
}

void push_selection_move(myGraphicsView* v, QPoint d)
{
  for (node_data* n : v->selected_nodes)
    push_command(new connection_move_node(d.x(), d.y(), n));
  for (myObject* o : QList<myObject*>(v->selected_objects))
    push_command(new move_obj(d.x(), d.y(), o));
  for (myComponent* c : QList<myComponent*>(v->selected_components))
    push_command(new move_comp(d.x(), d.y(), c));
}

void place_clipboard_at(myGraphicsView* v, QPoint at)
{
  v->move_clipboard_to(at.x(), at.y(), true);
  v->paste_clipboard();
  v->copy_selection_to_clipboard();
  v->renumber_clipboard();
  if (v->is_schematic)
    v->join_selected_nodes();
  v->deselect_all();
}
