#include <QSet>

#include <vector>

#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Junctions and vias hand a net on; pads and pins keep their own.
bool passes_net(const node_data* n)
{
  return !n->owner || n->owner->type == type_via;
}

// A pad's net comes from the netlist only through a paired component; a pad without a
// component (a free pad of a hand-edited file) counts as unpaired. While unpaired, the pad
// keeps the net parked, so that pairing again (an Undo on a sheet) gives it back.
void settle_pad_net(node_data* n)
{
  myObject* pad = n->owner;
  if (!pad->owner || !pad->owner->counterpart) {
    if (n->net != 0)
      pad->parked_net = n->net;
    n->net = 0;
    return;
  }
  if (n->net == 0)
    n->net = pad->parked_net;
  pad->parked_net = 0;
}

node_data* other_end(const myObject* wire, const node_data* n)
{
  return wire->node1 == n ? wire->node2 : wire->node1;
}

} // namespace

// An explicit stack, since a chain of tracks can be longer than the call stack allows. The
// nodes reached are those joined through passable nodes whose net differs, in any order.
void win_main::propagate_net(node_data* node, int net)
{
  node->net = net;
  std::vector<node_data*> stack{node};
  while (!stack.empty()) {
    const node_data* n = stack.back();
    stack.pop_back();
    for (const myObject* wire : n->wires) {
      node_data* other = other_end(wire, n);
      if (other->net != net && passes_net(other)) {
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
  for (const myObject* o : board_view->scene->objects)
    if (o->type == type_pad && o->node1->net != 0)
      propagate_net(o->node1, o->node1->net);
  compute_copper_nets();
}

void win_main::renumber_stale_nets()
{
  if (board_view && board_view->nets_stale)
    renumber_nets();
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
