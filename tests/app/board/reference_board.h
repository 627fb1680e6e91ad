#pragma once

// The board walks written as plain loops: recursive walks, a linear membership scan, one
// scene pass per net from 1 to the highest pad net and the all-pairs spanning-tree scan. The
// window's forms must give exactly the same nodes, lists and lines.

#include <QList>
#include <algorithm>

#include "data/connectivity.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace reference {

inline bool passes(const node_data* n)
{
  return !n->owner || n->owner->type == type_via;
}

inline void propagate_net(node_data* node, int net)
{
  node->net = net;
  const QList<myObject*> wires = node->wires;
  for (const myObject* w : wires) {
    node_data* other = w->node1 == node ? w->node2 : w->node1;
    if (other->net != net && passes(other))
      reference::propagate_net(other, net);
  }
}

// The node nets of a renumbering, without the copper nets that follow.
inline void renumber_node_nets(myGraphicsView* board)
{
  for (node_data* n : board->nodes) {
    const myObject* o = n->owner;
    if (passes(n) || (o->type == type_pad && (!o->owner || !o->owner->counterpart)))
      n->net = 0;
  }
  // Pads in copper order: where nets meet, the last one wins whatever the scene's order.
  QList<myObject*> pads = board->scene->objects;
  std::stable_sort(pads.begin(), pads.end(), copper_order);
  for (const myObject* o : pads)
    if (o->type == type_pad && o->node1->net != 0)
      reference::propagate_net(o->node1, o->node1->net);
}

inline void collect_connected(QList<node_data*>& list, node_data* node)
{
  list.append(node);
  for (const myObject* w : node->wires)
    for (node_data* end : {w->node1, w->node2})
      if (end != node && !list.contains(end))
        reference::collect_connected(list, end);
}

inline void ratsnest_net(int net)
{
  QList<myObject*> a;
  for (myObject* o : current_scene->objects)
    if (o->type == type_pad && o->node1->net == net)
      a.append(o);
  std::stable_sort(a.begin(), a.end(), copper_order);
  if (a.isEmpty())
    return;
  QList<myObject*> b;
  const int first_island = a[0]->island;
  for (int i = 0; i < a.size();)
    if (a[i]->island == first_island)
      b.append(a.takeAt(i));
    else
      ++i;
  while (!a.isEmpty()) {
    qint64 best = 9000000000000000000;
    myObject* from = nullptr;
    myObject* to = nullptr;
    for (myObject* pa : a)
      for (myObject* pb : b) {
        const qint64 dx = qint64(pa->node1->point.x()) - pb->node1->point.x();
        const qint64 dy = qint64(pa->node1->point.y()) - pb->node1->point.y();
        const qint64 d = dx * dx + dy * dy;
        if (d < best) {
          best = d;
          from = pa;
          to = pb;
        }
      }
    ratsnest.append({net, from->node1, to->node1});
    const int island = from->island;
    for (int i = 0; i < a.size();)
      if (a[i]->island == island)
        b.append(a.takeAt(i));
      else
        ++i;
  }
}

inline void rebuild_ratsnest()
{
  ratsnest.clear();
  int count = 0;
  for (const node_data* n : current_view->nodes)
    if (n->owner && n->owner->type == type_pad)
      count = qMax(count, n->net);
  number_copper_islands();
  for (int net = 1; net <= count; ++net)
    reference::ratsnest_net(net);
}

// The clean-up search: for each free track or via a fresh working list of its island, less
// the candidates so far, flooded from the island's last pad.
inline QList<myObject*> clean_up_candidates()
{
  number_copper_islands();
  QList<myObject*> list;
  const QList<myObject*>& objects = current_scene->objects;
  for (myObject* o : objects) {
    if (o->owner || (o->type != type_wire && o->type != type_via))
      continue;
    const int island = o->island;
    if (island == -1) {
      list.append(o);
      continue;
    }
    QList<myObject*> working;
    int pads = 0;
    myObject* last_pad = nullptr;
    for (myObject* r : objects)
      if (!list.contains(r) && r->island == island) {
        working.append(r);
        if (r->type == type_pad) {
          ++pads;
          last_pad = r;
        }
      }
    if (pads < 2) {
      list.append(o);
      continue;
    }
    working.removeAll(o);
    for (myObject* r : working)
      r->island = -1;
    last_pad->island = island;
    ::flood_island_in_list(working, last_pad);
    bool needed = false;
    for (const myObject* r : working)
      needed = needed || (r->type == type_pad && r->island != island);
    if (!needed)
      list.append(o);
    for (myObject* r : working)
      r->island = island;
  }
  return list;
}

} // namespace reference
