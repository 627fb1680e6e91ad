#pragma once

#include <QList>
#include <QRect>

struct myComponent;
struct myObject;

// The candidates under the cursor that the select tool toggles, process-wide like the
// editing state: only the current view picks.
extern QList<myObject*> picked_objects;
extern QList<myComponent*> picked_components;
extern int pick_counter;

void pick_add(myObject* object);
void pick_clear();
void pick_toggle_single();
void pick_cycle_next();
// Marks the chain of free wires that the wire belongs to, up to a branch or an owner, and
// unites their extents into bounds.
void wire_chain_bounds(myObject* wire, QRect& bounds);
// Empties the pick lists and the selection bounds cache.
void reset_selection_state();
