/*
 * Plain versions of the copper connectivity passes, working on the global current scene and view:
 * net assignment with short detection, island numbering, per-object clearance tests and the
 * clearance DRC. Most passes hold a zero_clearances guard, so objects_clear reports only actual
 * contact and the global rules come back when the guard leaves scope. flood_island and
 * object_is_clear use whatever clearances are set at the time. Floods recurse once per newly
 * reached object, so the depth grows with the size of a connected group.
 */
#pragma once

// The connectivity passes written plainly: every flood step and every per-object test loops
// over the whole object list and floods recurse. The indexed passes must agree with these
// exactly; the differential test and the benchmark compare the two.

#include <QList>
#include <algorithm>

#include "data/connectivity.h"
#include "data/copper_clearance.h"
#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace reference {

// Saves the three global clearance rules, zeroes them, and puts the saved values back on
// destruction, so a pass holding one sees only touching copper.
struct zero_clearances {
  int saved[3] = {clearance_line_to_line, clearance_line_to_via, clearance_via_to_via};
  zero_clearances() { clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = 0; }
  ~zero_clearances()
  {
    clearance_line_to_line = saved[0];
    clearance_line_to_via = saved[1];
    clearance_via_to_via = saved[2];
  }
};

// The flood through the records of a list in its order.
inline void flood_net_through(const QList<myObject*>& list, myObject* o)
{
  // Only a positive net spreads: 0 means no net yet and -1 marks a short.
  if (o->net <= 0)
    return;
  for (myObject* r : list) {
    if (!is_copper(r) || r->net == o->net || objects_clear(o, r))
      continue;
    // An object with no net joins o's net and floods on from itself.
    if (r->net == 0) {
      r->net = o->net;
      reference::flood_net_through(list, r);
    } else if (r->net > 0) {
      // Touching copper of another positive net is a short. When r is owned, o becomes -1 and its
      // flood stops, and r is marked as well only if o is owned too; otherwise only r is marked.
      if (r->owner) {
        if (o->owner)
          r->net = -1;
        o->net = -1;
        return;
      }
      r->net = -1;
    }
  }
}

inline void flood_net(myObject* o)
{
  flood_net_through(current_scene->objects, o);
}

inline void set_start_nets()
{
  for (myObject* o : current_scene->objects) {
    // A wire whose nodes disagree starts shorted, e.g. node nets 3 and 5 give -1. Objects other
    // than wires, pads and vias start at 0 and get a net only by flooding.
    if (o->type == type_wire)
      o->net = o->node2->net != o->node1->net ? -1 : o->node1->net;
    else if (o->type == type_pad || o->type == type_via)
      o->net = o->node1->net;
    else
      o->net = 0;
  }
}

inline void compute_copper_nets()
{
  zero_clearances touching;
  set_start_nets();
  // The records in copper order, whatever the order of the scene's list.
  QList<myObject*> ordered = current_scene->objects;
  // Which member of a shorted pair ends up -1 depends on the order of the floods, so the list goes
  // into copper_order; stable_sort keeps scene order among equals.
  std::stable_sort(ordered.begin(), ordered.end(), copper_order);
  for (myObject* o : ordered)
    if (is_copper(o) && o->net > 0)
      reference::flood_net_through(ordered, o);
}

inline void flood_island_through(const QList<myObject*>& list, myObject* o)
{
  // Objects that already have a number are skipped, which also keeps the flood from going back
  // into o.
  for (myObject* r : list)
    if (is_copper(r) && r->island <= 0 && !objects_clear(o, r)) {
      r->island = o->island;
      flood_island_through(list, r);
    }
}

inline void number_copper_islands()
{
  zero_clearances touching;
  for (myObject* o : current_scene->objects)
    o->island = -1;
  // Islands are numbered from 1, one per unvisited copper object. Non-copper objects keep -1.
  int counter = 1;
  for (myObject* o : current_scene->objects)
    if (is_copper(o) && o->island <= 0) {
      o->island = counter;
      flood_island_through(current_scene->objects, o);
      ++counter;
    }
}

inline void flood_island(myObject* o)
{
  flood_island_through(current_scene->objects, o);
}

inline void flood_island_in_list(const QList<myObject*>& list, myObject* o)
{
  zero_clearances touching;
  flood_island_through(list, o);
}

inline bool object_is_clear(const myObject* o)
{
  // Copper of o's own net is ignored; any other copper within the current clearances fails.
  for (const myObject* r : current_scene->objects)
    if (is_copper(r) && r->net != o->net && !objects_clear(o, r))
      return false;
  return true;
}

inline bool object_is_isolated(const myObject* o)
{
  zero_clearances touching;
  return reference::object_is_clear(o);
}

inline bool touches_same_net_copper(const myObject* o)
{
  zero_clearances touching;
  for (const myObject* r : current_scene->objects)
    if (is_copper(r) && r->net == o->net && !objects_clear(o, r))
      return true;
  return false;
}

inline void drc_mark_clearance_errors()
{
  current_view->deselect_all();
  net_highlight_on = true;
  current_view->clear_marks();
  const QList<myObject*>& list = current_scene->objects;
  // Each unordered pair is tested once because j starts after i, and both members of a conflicting
  // pair are marked.
  for (int i = 0; i < list.size(); ++i) {
    if (!is_copper(list[i]))
      continue;
    for (int j = i + 1; j < list.size(); ++j)
      if (is_copper(list[j]) && list[j]->net != list[i]->net && !objects_clear(list[i], list[j]))
        list[i]->mark = list[j]->mark = true;
  }
}

} // namespace reference
