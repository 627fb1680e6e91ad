#include "view/pick_lists.h"

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/units.h"
#include "view/my_graphics_view.h"

QList<myObject*> picked_objects;
QList<myComponent*> picked_components;
// An int, so more than 255 candidates at one spot are all reached.
int pick_counter = 0;

namespace {

QRect wire_extent(const myObject* wire)
{
  const QPoint a = wire->node1->point;
  const QPoint b = wire->node2->point;
  return rect_from_corners(a.x(), a.y(), b.x(), b.y());
}

// Follows the chain away from `wire` through `node`. A wire already marked ends it, so a
// closed ring of wires is walked once.
void follow_chain(myObject* wire, node_data* node, QRect& bounds)
{
  walk_chain(wire, node, [&](myObject* next) {
    if (next->mark)
      return false;
    next->mark = true;
    bounds |= wire_extent(next);
    return true;
  });
}

void toggle(myObject* o)
{
  o->set_selected(!o->selected);
}

void toggle(myComponent* c)
{
  c->set_selected(!c->selected);
}

} // namespace

void wire_chain_bounds(myObject* wire, QRect& bounds)
{
  bounds = wire_extent(wire);
  wire->mark = true;
  follow_chain(wire, wire->node1, bounds);
  follow_chain(wire, wire->node2, bounds);
}

void pick_add(myObject* object)
{
  if (object->owner) {
    if (!picked_components.contains(object->owner))
      picked_components.append(object->owner);
    return;
  }
  if (object->type == type_wire) {
    // A chain under the cursor counts once.
    if (object->mark)
      return;
    QRect bounds;
    wire_chain_bounds(object, bounds);
  }
  picked_objects.append(object);
}

void pick_clear()
{
  picked_objects.clear();
  picked_components.clear();
}

void pick_toggle_single()
{
  if (!picked_objects.isEmpty())
    toggle(picked_objects.first());
  else if (!picked_components.isEmpty())
    toggle(picked_components.first());
}

void pick_cycle_next()
{
  const int objects = picked_objects.size();
  const int n = objects + picked_components.size();
  if (n == 1) {
    pick_toggle_single();
    return;
  }
  if (n == 0)
    return;
  if (pick_counter >= n)
    pick_counter = 0;
  if (pick_counter < objects)
    toggle(picked_objects[pick_counter]);
  else
    toggle(picked_components[pick_counter - objects]);
  ++pick_counter;
}

void reset_selection_state()
{
  pick_clear();
  pick_counter = 0;
  myGraphicsView::selection_cache = QRect();
}
