#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/copper_tracker.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

node_data* other_end(const myObject* wire, const node_data* n)
{
  return wire->node1 == n ? wire->node2 : wire->node1;
}

} // namespace

// An explicit stack, since a chain of tracks can be longer than the call stack allows. The
// nodes reached are those joined through passable nodes without a net yet, in any order.
void win_main::propagate_net(node_data* node, int net)
{
  node->net = net;
  // Most groups are small: their walk needs no allocation.
  QVarLengthArray<node_data*, 64> stack{node};
  while (!stack.empty()) {
    const node_data* n = stack.back();
    stack.pop_back();
    for (const myObject* wire : n->wires) {
      node_data* other = other_end(wire, n);
      if (other->net == 0 && passes_net(other)) {
        other->net = net;
        stack.push_back(other);
      }
    }
  }
}

void win_main::renumber_nets()
{
  if (!board_view)
    return;
  // The copper passes read the current document.
  const document_switch board(board_view, board_view->scene);
  board_view->nets_stale = false;
  for (node_data* n : board_view->nodes) {
    if (passes_net(n))
      n->net = 0;
    else if (n->owner->type == type_pad)
      settle_pad_net(n);
  }
  // Where pads of several nets meet, the last one in copper order wins, whatever the order
  // of the scene's list: walked from the last, each node takes the first net that reaches it.
  std::vector<myObject*> pads;
  for (myObject* o : board_view->scene->objects)
    if (o->type == type_pad && o->node1->net != 0)
      pads.push_back(o);
  sort_in_copper_order(pads);
  for (auto pad = pads.rbegin(); pad != pads.rend(); ++pad)
    propagate_net((*pad)->node1, (*pad)->node1->net);
  board_view->copper_nets.take(compute_copper_nets_and_islands());
  // Any pad may have another net now: the whole ratsnest is due.
  ratsnest_by_net_valid = false;
  board_view->ratsnest_dirty = true;
}

void win_main::renumber_stale_nets()
{
  if (!board_view)
    return;
  copper_tracker& tracker = board_view->copper_nets;
  // A board never numbered in full has nothing to follow on from.
  if (!tracker.in_sync()) {
    renumber_nets();
    return;
  }
  if (!board_view->nets_stale && !tracker.has_changes())
    return;
  const document_switch board(board_view, board_view->scene);
  board_view->nets_stale = false;
  update_ratsnest(tracker.update(board_view->scene->objects, board_view->retired_node_set()));
}

// The netlist's rows follow the order of this list, so the walk keeps the order of a
// recursive one: each node is appended when its end is reached, its own wires first.
void win_main::collect_connected(QList<node_data*>& list, node_data* node)
{
  struct frame {
    node_data* node;
    int wire;
    int end; // 0 the wire's first node, 1 its second
  };
  QSet<node_data*> listed(list.begin(), list.end());
  list.append(node);
  listed.insert(node);
  std::vector<frame> frames{{node, 0, 0}};
  while (!frames.empty()) {
    frame& f = frames.back();
    if (f.wire == f.node->wires.size()) {
      frames.pop_back();
      continue;
    }
    const myObject* wire = f.node->wires[f.wire];
    node_data* end = f.end == 0 ? wire->node1 : wire->node2;
    if (++f.end == 2) {
      f.end = 0;
      ++f.wire;
    }
    if (end == f.node || listed.contains(end))
      continue;
    list.append(end);
    listed.insert(end);
    frames.push_back({end, 0, 0});
  }
}
