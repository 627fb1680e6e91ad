#include "view/my_graphics_view.h"

#include <QHash>

#include "data/design_limits.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "view/commands/rewiring_commands.h"
#include "view/commands/view_command.h"
#include "view/list_removal.h"
#include "view/my_graphics_scene.h"

// Isolated nodes are only taken out of the list: the view keeps them alive for any undo
// command that still refers to them. The selection keeps its other nodes, which a move of
// it after a save still needs.
void myGraphicsView::remove_isolated_nodes()
{
  QList<node_data*> kept;
  QSet<node_data*> isolated;
  for (node_data* n : nodes)
    if (is_free_node(n))
      isolated.insert(n);
    else
      kept.append(n);
  nodes.swap(kept);
  remove_all_of(selected_nodes, isolated);
}

void myGraphicsView::relink_node(node_data* node)
{
  relink_nodes({node});
}

void myGraphicsView::relink_nodes(const QList<node_data*>& list)
{
  // The scene files its records under their nodes in its own order, so each node reads what
  // a walk of the scene would give it.
  const node_links& links = scene->records_index.links;
  for (node_data* n : list) {
    n->wires = links.wires_of(n);
    n->owner = links.owner_of(n);
  }
  report_nodes(list);
}

namespace {

// The first node of the list, in its order, that the node may join: another node with
// wires or an owner whose layers meet the node's, and not a second owner.
node_data* first_joinable(const node_data* node, const QList<node_data*>& candidates)
{
  const int first = node_first_layer(node);
  const int last = node_last_layer(node);
  for (node_data* other : candidates) {
    if (other == node || other->point != node->point)
      continue;
    if (!other->owner && other->wires.isEmpty())
      continue;
    if (node->owner && other->owner)
      continue;
    if (node_on_layers(other, first, last))
      return other;
  }
  return nullptr;
}

qint64 position_key(QPoint p)
{
  return qint64((quint64(quint32(p.x())) << 32) | quint32(p.y()));
}

} // namespace

void myGraphicsView::join_coincident_nodes(node_data* node)
{
  // A node absorbed by an earlier join is no longer part of the document.
  if (!nodes.contains(node))
    return;
  if (node_data* other = first_joinable(node, nodes))
    push_command(new join_node(node, other));
}

void myGraphicsView::join_selected_nodes()
{
  // The nodes by position, each list in the order of `nodes`, so its first match is the
  // one a scan of `nodes` finds.
  QHash<qint64, QList<node_data*>> at;
  for (node_data* n : nodes)
    at[position_key(n->point)].append(n);
  // Joining drops absorbed nodes from the selection, so walk a copy.
  for (node_data* n : QList<node_data*>(selected_nodes)) {
    QList<node_data*>& here = at[position_key(n->point)];
    if (!here.contains(n))
      continue;
    node_data* other = first_joinable(n, here);
    if (!other)
      continue;
    // The owner's node stays, as the join keeps it.
    node_data* absorbed = n->owner ? other : n;
    push_command(new join_node(n, other));
    here.removeOne(absorbed);
  }
}
