#pragma once

#include <QList>
#include <QRect>

#include "data/my_component.h"
#include "data/my_object.h"

// The candidates under the cursor that the select tool toggles, process-wide like the
// editing state: only the current view picks.
extern QList<myObject*> picked_objects;
extern QList<myComponent*> picked_components;
extern int pick_counter;

void pick_add(myObject* object);
void pick_clear();
void pick_toggle_single();
void pick_cycle_next();
// Walks the chain of free wires away from `wire` through `node`, up to a branch or an owner;
// `enter(next)` says whether the walk goes on through the next wire.
template <typename Enter> void walk_chain(const myObject* wire, node_data* node, Enter enter)
{
  while (node && !node->owner && node->wires.size() == 2) {
    myObject* next = node->wires[0] == wire ? node->wires[1] : node->wires[0];
    if (!enter(next))
      return;
    node = next->node1 == node ? next->node2 : next->node1;
    wire = next;
  }
}
// Marks the chain of free wires that the wire belongs to, up to a branch or an owner, and
// unites their extents into bounds.
void wire_chain_bounds(myObject* wire, QRect& bounds);
// Empties the pick lists and the selection bounds cache.
void reset_selection_state();
