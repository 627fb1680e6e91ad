/*
 * Undoable commands that change which node each wire end sits on: detaching a pin's wires,
 * splitting a dragged node from what stays behind, joining two nodes, and cutting a wire in two at
 * a node. Every change of a wire end is followed by refile_ends on the scene. Nodes and wires
 * taken out of the view are retired and restored on undo rather than deleted, so the same pointers
 * serve both directions, and any node or wire a command creates is made once in its constructor
 * and reused by every apply.
 */
#include "view/commands/rewiring_commands.h"

#include "data/my_component.h"
#include "data/my_object.h"
#include "view/canvas_check.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

void move_end(myGraphicsScene* scene, myObject* wire, node_data* from, node_data* to)
{
  // Both ends are checked, so a wire with both ends on from moves both to to.
  if (wire->node1 == from)
    wire->node1 = to;
  if (wire->node2 == from)
    wire->node2 = to;
  scene->refile_ends(wire);
}

void replace_wire(node_data* node, myObject* old_wire, myObject* new_wire)
{
  // new_wire takes old_wire's position in the node's list; if old_wire is not listed, new_wire is
  // appended instead.
  const int at = node->wires.indexOf(old_wire);
  if (at >= 0)
    node->wires[at] = new_wire;
  else
    node->wires.append(new_wire);
}

myObject* new_half(const myObject* old, node_data* from, node_data* to)
{
  // Only layer, layerto and pen width are copied from the old wire; the new one runs from from to
  // to.
  myObject* w = new myObject(type_wire);
  w->layer = old->layer;
  w->layerto = old->layerto;
  w->penwidth = old->penwidth;
  w->node1 = from;
  w->node2 = to;
  w->update_geometry();
  return w;
}

} // namespace

disconnect_pin::disconnect_pin(myObject* p) : pin(p), new_node(view->new_node())
{
  // The new node starts at the pin's node point and lists every wire whose selection differs from
  // the pin's, e.g. the unselected wires of a selected pin.
  new_node->point = pin->node1->point;
  for (myObject* w : pin->node1->wires)
    if (w->selected != pin->selected)
      new_node->wires.append(w);
}

void disconnect_pin::apply()
{
  // The new node's wire list is filled once in the constructor, so apply and revert only move the
  // ends and the pin node's list.
  view->restore_node(new_node);
  for (myObject* w : new_node->wires) {
    move_end(scene(), w, pin->node1, new_node);
    pin->node1->wires.removeAll(w);
  }
  flag_changes();
}

void disconnect_pin::revert()
{
  view->retire_node(new_node);
  for (myObject* w : new_node->wires) {
    move_end(scene(), w, new_node, pin->node1);
    pin->node1->wires.append(w);
  }
  flag_changes();
}

split_node::split_node(node_data* node) : new_node(view->new_node()), old_node(node)
{
  new_node->point = node->point;
  // Wires not flagged as moving, and an owner that is not moving, are chosen once here to stay
  // behind.
  for (myObject* w : node->wires)
    if (!w->moving)
      still_wires.append(w);
  owner_stays = node->owner && !node->owner->moving;
}

void split_node::apply()
{
  for (myObject* w : still_wires) {
    old_node->wires.removeAll(w);
    new_node->wires.append(w);
    move_end(scene(), w, old_node, new_node);
  }
  if (owner_stays) {
    new_node->owner = old_node->owner;
    old_node->owner = nullptr;
    // The owner's node1 follows it to the new node so the staying owner and its node agree.
    new_node->owner->node1 = new_node;
    scene()->refile_ends(new_node->owner);
    // The net belongs to the pad that stays, not to the wire end dragged away.
    new_node->net = old_node->net;
  }
  view->restore_node(new_node);
  view->report_nodes({old_node});
  flag_changes();
}

void split_node::revert()
{
  for (myObject* w : still_wires) {
    new_node->wires.removeAll(w);
    old_node->wires.append(w);
    move_end(scene(), w, new_node, old_node);
  }
  if (owner_stays) {
    old_node->owner = new_node->owner;
    new_node->owner = nullptr;
    old_node->owner->node1 = old_node;
    scene()->refile_ends(old_node->owner);
    // Renumbering may have changed the net of the dragged node meanwhile; the owner's is
    // the one to come back.
    old_node->net = new_node->net;
  }
  view->retire_node(new_node);
  view->report_nodes({old_node});
  flag_changes();
}

join_node::join_node(node_data* a, node_data* b)
    : kept_node(a->owner ? a : b), absorbed_node(a->owner ? b : a)
{
  // A wire running directly between the two nodes becomes the bridge that the join removes; if
  // several do, the last one found is taken.
  for (myObject* w : absorbed_node->wires)
    if ((w->node1 == kept_node && w->node2 == absorbed_node) ||
        (w->node2 == kept_node && w->node1 == absorbed_node))
      bridge_wire = w;
}

void join_node::apply()
{
  if (bridge_wire) {
    view->retire_object(bridge_wire);
    kept_node->wires.removeAll(bridge_wire);
    absorbed_node->wires.removeAll(bridge_wire);
  }
  // moved is rebuilt on each apply so revert undoes exactly the ends that this apply changed.
  moved.clear();
  for (myObject* w : absorbed_node->wires) {
    // A wire parallel to the bridge is listed on the kept node already.
    const wire_move m{w, w->node1 == absorbed_node, w->node2 == absorbed_node,
                      !kept_node->wires.contains(w)};
    if (m.listed)
      kept_node->wires.append(w);
    if (m.end1)
      w->node1 = kept_node;
    if (m.end2)
      w->node2 = kept_node;
    scene()->refile_ends(w);
    w->update_geometry();
    moved.append(m);
  }
  // The absorbed node keeps its wire list while retired, so revert only restores it and sets the
  // ends back from moved.
  view->retire_node(absorbed_node);
  view->report_nodes({kept_node});
  flag_changes();
}

void join_node::revert()
{
  view->restore_node(absorbed_node);
  for (const wire_move& m : moved) {
    if (m.listed)
      kept_node->wires.removeAll(m.wire);
    if (m.end1)
      m.wire->node1 = absorbed_node;
    if (m.end2)
      m.wire->node2 = absorbed_node;
    scene()->refile_ends(m.wire);
    m.wire->update_geometry();
  }
  // The bridge comes back after the other ends are restored, and is listed again on both nodes.
  if (bridge_wire) {
    view->restore_object(bridge_wire);
    kept_node->wires.append(bridge_wire);
    absorbed_node->wires.append(bridge_wire);
    bridge_wire->update_geometry();
  }
  view->report_nodes({kept_node});
  flag_changes();
}

connection_insert_node::connection_insert_node(myObject* wire, node_data* n)
    : old_wire(wire), first_new_wire(new_half(wire, wire->node1, n)),
      second_new_wire(new_half(wire, n, wire->node2)), node(n)
{
  node->wires << first_new_wire << second_new_wire;
}

void connection_insert_node::apply()
{
  first_new_wire->set_selected(false);
  second_new_wire->set_selected(false);
  view->restore_objects({first_new_wire, second_new_wire});
  // The check runs at each apply, so only a node this command listed is retired on revert.
  listed_node = !view->nodes.contains(node);
  if (listed_node)
    view->restore_node(node);
  view->retire_object(old_wire);
  // Each end node of the old wire gets the matching half in the old wire's list position.
  replace_wire(old_wire->node1, old_wire, first_new_wire);
  replace_wire(old_wire->node2, old_wire, second_new_wire);
  view->edit_wire = nullptr;
  flag_changes();
}

void connection_insert_node::revert()
{
  old_wire->set_selected(false);
  view->restore_object(old_wire);
  view->retire_objects({first_new_wire, second_new_wire});
  if (listed_node)
    view->retire_node(node);
  // The same helper swaps the halves back for the old wire at each end node.
  replace_wire(old_wire->node1, first_new_wire, old_wire);
  replace_wire(old_wire->node2, second_new_wire, old_wire);
  view->edit_wire = nullptr;
  flag_changes();
}

bool connection_insert_node::records_on_canvas() const
{
  // The inserted node decides whether this command's record is on the canvas.
  return node_on_canvas(node);
}
