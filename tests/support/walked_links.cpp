/*
 * Cross-checks the scene's records index against plain walks of the scene: node links, wire chains
 * from selected pads, and nodes whose owners meet an area. The fault functions return an empty
 * string when the index agrees, and a message naming the first difference otherwise.
 */
#include "walked_links.h"

#include <QSet>

#include "data/design_limits.h"
#include "data/grid_cells.h"
#include "data/my_object.h"
#include "state/document_switch.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/pick_lists.h"

namespace {

QString where(const node_data* n)
{
  return QString("node at %1,%2").arg(n->point.x()).arg(n->point.y());
}

} // namespace

QString node_links_fault(const myGraphicsView* v)
{
  // Nodes come from the view's list and from every object's ends; seen skips a node met twice.
  QList<node_data*> nodes = v->nodes;
  for (const myObject* o : v->scene->objects)
    for (node_data* n : {o->node1, o->node2})
      if (n)
        nodes.append(n);
  const node_links& links = v->scene->records_index.links;
  QSet<const node_data*> seen;
  for (const node_data* n : nodes) {
    if (seen.contains(n))
      continue;
    seen.insert(n);
    QList<myObject*> wires;
    myObject* owner = nullptr;
    // Wires are gathered in scene order, so the index must list them in that order too; for
    // owners, the last standing object in the scan wins.
    for (myObject* o : v->scene->objects)
      if (o->type == type_wire) {
        if (o->node1 == n || o->node2 == n)
          wires.append(o);
      } else if (stands_on_node(o->type) && o->node1 == n) {
        owner = o;
      }
    if (links.wires_of(n) != wires)
      return where(n) + ": its wires differ from a walk";
    if (links.owner_of(n) != owner)
      return where(n) + ": its owner differs from a walk";
  }
  return QString();
}

QList<myObject*> walked_pad_chains(myGraphicsView* v, bool selected_wires_too)
{
  const document_switch own(v, v->scene);
  // Old marks are cleared first, so only wires marked during the walks below from selected pads
  // are returned.
  v->clear_marks();
  for (myObject* pad : v->scene->objects) {
    if (pad->type != type_pad || !pad->selected || !pad->node1)
      continue;
    for (myObject* w : pad->node1->wires)
      if (selected_wires_too || !w->selected) {
        QRect bounds;
        wire_chain_bounds(w, bounds);
      }
  }
  QList<myObject*> out;
  for (myObject* o : v->scene->objects)
    if (o->type == type_wire && o->mark)
      out.append(o);
  return out;
}

std::vector<int> walked_owned_nodes(const QList<node_data*>& nodes, const QRect& area)
{
  const QRect a = normal_rect(area);
  // The edges are inclusive: rects that share only a border line still meet.
  auto meets = [&a](const QRect& r) {
    return a.left() <= r.right() && r.left() <= a.right() && a.top() <= r.bottom() &&
           r.top() <= a.bottom();
  };
  std::vector<int> out;
  for (int i = 0; i < nodes.size(); ++i)
    if (nodes[i]->owner && meets(normal_rect(nodes[i]->owner->bounds)))
      out.push_back(i);
  return out;
}

QString owned_nodes_fault(const myGraphicsView* v)
{
  QRect all;
  for (const myObject* o : v->scene->objects)
    all |= normal_rect(o->bounds);
  QList<QRect> areas{all.adjusted(-1, -1, 1, 1)};
  // Besides the whole-scene area, about eight object bounds are sampled: with 20 objects the step
  // is 1 + 20 / 8 = 3, taking indices 0, 3, ..., 18, seven areas.
  for (int i = 0; i < v->scene->objects.size(); i += 1 + v->scene->objects.size() / 8)
    areas << v->scene->objects[i]->bounds;
  for (const QRect& area : areas) {
    shown_records found;
    v->scene->records_index.find(area, area, v->nodes, found);
    if (found.nodes != walked_owned_nodes(v->nodes, area))
      return QString("the nodes whose owners meet %1,%2 %3x%4 differ from a walk")
          .arg(area.x())
          .arg(area.y())
          .arg(area.width())
          .arg(area.height());
  }
  return QString();
}
