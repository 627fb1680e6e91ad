/*
 * Implements the commands that delete the selection or wire chains and the undo of a clipboard
 * clear, and finds the wire chains that lead from selected pads. Deleting a via whose node keeps
 * bottom-layer wires and other wires splits that node: the bottom wires move to a new node for as
 * long as the deletion stands. After a deletion the nodes left free are retired. Revert restores
 * the records, selects them again and relinks the nodes.
 */
#include "view/commands/deletion_commands.h"

#include <QSet>

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "view/clipboard.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/pick_lists.h"

namespace {

void retire_free_nodes(myGraphicsView* v, const QList<node_data*>& nodes)
{
  // Only nodes that is_free_node reports free are retired; a node still in use stays in the view.
  QList<node_data*> free_nodes;
  for (node_data* n : nodes)
    if (myGraphicsView::is_free_node(n))
      free_nodes.append(n);
  v->retire_nodes(free_nodes);
}

void move_wire_ends(myGraphicsScene* scene, const QList<myObject*>& wires, node_data* from,
                    node_data* to)
{
  // Every wire's ends are refiled in the scene, even a wire with neither end on from.
  for (myObject* w : wires) {
    if (w->node1 == from)
      w->node1 = to;
    if (w->node2 == from)
      w->node2 = to;
    scene->refile_ends(w);
  }
}

// Adds the chain of `wire` to the chained wires, as a walk that marks them does: from the
// wire through each of its ends until a node is not free with two wires, or its next wire
// is in already.
void chain_on(myObject* wire, QSet<myObject*>& chained)
{
  chained.insert(wire);
  for (node_data* end : {wire->node1, wire->node2})
    walk_chain(wire, end, [&](myObject* next) {
      if (chained.contains(next))
        return false;
      chained.insert(next);
      return true;
    });
}

bool is_selected_pad(const myObject* o)
{
  return o->type == type_pad && o->selected && o->node1;
}

} // namespace

QList<myObject*> pad_chains(myGraphicsView* v, bool selected_wires_too)
{
  // The selected pads are free ones of the selection or those of its footprints; the chains
  // together are the same whichever pad comes first.
  QList<myObject*> pads;
  for (myObject* o : v->selected_objects)
    if (is_selected_pad(o))
      pads.append(o);
  for (const myComponent* c : v->selected_components)
    for (myObject* o : c->objects)
      if (is_selected_pad(o))
        pads.append(o);
  QSet<myObject*> chained;
  // A selected wire at a pad starts no chain unless selected_wires_too is set.
  for (const myObject* pad : pads)
    for (myObject* w : pad->node1->wires)
      if (selected_wires_too || !w->selected)
        chain_on(w, chained);
  // A set has no stable order; handing the list to the scene's records_index gives the returned
  // and marked list its order.
  std::vector<myObject*> in_order(chained.begin(), chained.end());
  v->scene->records_index.keep_listed_in_order(in_order);
  // The marks show a highlight, which loses them as a walk that marks the chains clears it.
  if (net_highlight_on) {
    v->clear_marks();
    for (myObject* w : in_order)
      w->mark = true;
  }
  return QList<myObject*>(in_order.begin(), in_order.end());
}

// The selection lists are copied at construction, so later changes to the selection do not change
// what this command deletes.
delete_selection::delete_selection()
    : objects(view->selected_objects), components(view->selected_components),
      nodes(view->selected_nodes)
{
  const QSet<myObject*> deleted(objects.begin(), objects.end());
  for (myObject* o : objects) {
    if (o->type != type_via || !o->node1)
      continue;
    QList<myObject*> top, bottom;
    // Wires that are being deleted themselves are ignored. Of the rest, bottom-layer wires go to
    // bottom and all others to top.
    for (myObject* w : o->node1->wires)
      if (!deleted.contains(w))
        (w->layer == layer_copper_bottom ? bottom : top).append(w);
    // With wires on only one side, the via's node stays whole.
    if (top.isEmpty() || bottom.isEmpty())
      continue;
    // The split node is made once, here, and reused on every redo.
    node_data* n = view->new_node();
    n->point = o->node1->point;
    splits.append({o->node1, n, bottom});
  }
}

void delete_selection::apply()
{
  view->retire_objects(objects);
  view->retire_components(components);
  // The via nodes and their split nodes are relinked along with the selected nodes, and any of
  // them left free are retired.
  QList<node_data*> relinked = nodes;
  for (const via_split& s : splits) {
    move_wire_ends(scene(), s.bottom_wires, s.via_node, s.bottom_node);
    view->restore_node(s.bottom_node);
    relinked << s.via_node << s.bottom_node;
  }
  view->relink_nodes(relinked);
  retire_free_nodes(view, relinked);
  flag_changes();
}

void delete_selection::revert()
{
  // The splits are undone first: the bottom wires go back to the via node, and the split node is
  // emptied and retired.
  for (const via_split& s : splits) {
    move_wire_ends(scene(), s.bottom_wires, s.bottom_node, s.via_node);
    // Its wire list is emptied because those wires now end on the via node again.
    s.bottom_node->wires.clear();
    view->retire_node(s.bottom_node);
  }
  view->restore_objects(objects);
  for (myObject* o : objects)
    o->set_selected(true);
  view->restore_components(components);
  for (myComponent* c : components)
    c->set_selected(true);
  // The split nodes are not relinked or restored here because they were retired just above.
  QList<node_data*> relinked = nodes;
  for (const via_split& s : splits)
    relinked << s.via_node;
  view->relink_nodes(relinked);
  view->restore_nodes(relinked);
  view->rebuild_selected_nodes = true;
  flag_changes();
}

delete_clean_up::delete_clean_up(const QList<myObject*>& list) : wires(list)
{
  QSet<node_data*> seen;
  // Each end node is listed once, in order of first sight, so two wires that meet at one node give
  // three nodes.
  for (myObject* o : wires)
    for (node_data* n : {o->node1, o->node2})
      if (!seen.contains(n)) {
        seen.insert(n);
        wire_nodes.append(n);
      }
}

void delete_clean_up::apply()
{
  view->retire_objects(wires);
  view->relink_nodes(wire_nodes);
  retire_free_nodes(view, wire_nodes);
  flag_changes();
}

void delete_clean_up::revert()
{
  view->restore_objects(wires);
  for (myObject* o : wires)
    o->set_selected(true);
  view->restore_nodes(wire_nodes);
  view->relink_nodes(wire_nodes);
  flag_changes();
}

// Undoing a clear empties the backups, freeing each record the clipboard lists do not also hold.
void clipboard_clear::revert()
{
  clipboard_empty_backups();
}
