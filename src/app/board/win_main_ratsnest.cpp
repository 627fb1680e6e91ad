#include <QMap>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Above any squared distance on the canvas.
constexpr qint64 no_distance = 9000000000000000000;

qint64 squared_distance(QPoint a, QPoint b)
{
  const qint64 dx = qint64(a.x()) - b.x();
  const qint64 dy = qint64(a.y()) - b.y();
  return dx * dx + dy * dy;
}

// Appends the lines that join the copper islands of one net's pads, given in scene order,
// growing a tree from the first pad's island. Each waiting pad keeps its nearest tree pad,
// updated only on a strictly smaller distance as pads join, and the first waiting pad with
// the strictly smallest distance joins: the pair an all-pairs scan in the same orders meets
// first, found in O(p^2) instead of O(p^3).
void join_islands(int net, const std::vector<myObject*>& pads)
{
  // What the rounds read of a waiting pad is copied into one small record, and its nearest
  // tree node kept apart, so that each round sweeps little memory; for the same reason the
  // tree's points lie apart from its nodes.
  struct waiting {
    QPoint point;
    int island;
    int pad; // position in pads
    qint64 distance;
  };
  // Every list is sized once: the rounds only move pads from one to the other.
  std::vector<QPoint> tree_points;
  std::vector<node_data*> tree_nodes;
  std::vector<waiting> rest;
  std::vector<node_data*> nearest(pads.size());
  tree_points.reserve(pads.size());
  tree_nodes.reserve(pads.size());
  rest.reserve(pads.size());
  auto join = [&](const myObject* pad) {
    tree_points.push_back(pad->node1->point);
    tree_nodes.push_back(pad->node1);
  };
  const int first_island = pads.front()->island;
  for (size_t i = 0; i < pads.size(); ++i) {
    if (pads[i]->island == first_island)
      join(pads[i]);
    else
      rest.push_back({pads[i]->node1->point, pads[i]->island, int(i), no_distance});
  }
  size_t measured = 0;
  while (!rest.empty()) {
    size_t pick = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
      waiting& w = rest[i];
      for (size_t k = measured; k < tree_points.size(); ++k) {
        const qint64 d = squared_distance(w.point, tree_points[k]);
        if (d < w.distance) {
          w.distance = d;
          nearest[size_t(w.pad)] = tree_nodes[k];
        }
      }
      if (w.distance < rest[pick].distance)
        pick = i;
    }
    measured = tree_points.size();
    const waiting& chosen = rest[pick];
    ratsnest.append({net, pads[size_t(chosen.pad)]->node1, nearest[size_t(chosen.pad)]});
    // The pick's island joins; the others keep their order, which the tie rule depends on.
    const int island = chosen.island;
    size_t kept = 0;
    for (const waiting& w : rest) {
      if (w.island == island)
        join(pads[size_t(w.pad)]);
      else
        rest[kept++] = w;
    }
    rest.resize(kept);
  }
}

// Appends the lines of one net to `lines`, its pads taken in copper order so that ties
// between equal distances settle the same way whatever the order of the scene's list.
void lines_of_net(int net, std::vector<myObject*>& pads, QList<ratsnest_entry>& lines)
{
  if (pads.empty())
    return;
  std::sort(pads.begin(), pads.end(), copper_order);
  const int first = ratsnest.size();
  join_islands(net, pads);
  lines = ratsnest.mid(first);
  ratsnest.erase(ratsnest.begin() + first, ratsnest.end());
}

void flatten_ratsnest()
{
  ratsnest.clear();
  for (const QList<ratsnest_entry>& lines : ratsnest_by_net)
    ratsnest += lines;
}

} // namespace

void win_main::rebuild_ratsnest()
{
  ratsnest.clear();
  ratsnest_by_net.clear();
  int count = 0;
  for (const node_data* n : current_view->nodes)
    if (n->owner && n->owner->type == type_pad)
      count = std::max(count, n->net);
  // The kept islands serve when they are current.
  const bool board = current_view == board_view;
  if (!board || !board_view->copper_nets.islands_current()) {
    number_copper_islands();
    if (board)
      board_view->copper_nets.take_islands(current_scene->objects);
  }
  // One pass buckets the pads of nets 1 to count; only the nets present are visited, so a
  // huge net number read from a file costs nothing.
  QMap<int, std::vector<myObject*>> pads;
  for (myObject* o : current_scene->objects)
    if (o->type == type_pad && o->node1->net > 0 && o->node1->net <= count)
      pads[o->node1->net].push_back(o);
  for (auto at = pads.begin(); at != pads.end(); ++at) {
    QList<ratsnest_entry> lines;
    lines_of_net(at.key(), *at, lines);
    if (!lines.isEmpty())
      ratsnest_by_net.insert(at.key(), lines);
  }
  ratsnest_by_net_valid = current_view == board_view;
  flatten_ratsnest();
}

void win_main::update_ratsnest(const QSet<int>& nets)
{
  if (!ratsnest_by_net_valid) {
    board_view->ratsnest_dirty = true;
    return;
  }
  for (int net : nets) {
    std::vector<myObject*> pads = board_view->copper_nets.pads_of(net);
    QList<ratsnest_entry> lines;
    lines_of_net(net, pads, lines);
    if (lines.isEmpty())
      ratsnest_by_net.remove(net);
    else
      ratsnest_by_net.insert(net, lines);
  }
  if (!nets.isEmpty())
    flatten_ratsnest();
}

void win_main::refresh_ratsnest()
{
  renumber_stale_nets();
  if (!ratsnest_by_net_valid || !board_view->copper_nets.in_sync())
    rebuild_ratsnest();
  // A renumbering on the way asked for the rebuild this paint has done.
  board_view->ratsnest_dirty = false;
}

void win_main::ratsnest_net(int net)
{
  std::vector<myObject*> pads;
  for (myObject* o : current_scene->objects)
    if (o->type == type_pad && o->node1->net == net)
      pads.push_back(o);
  QList<ratsnest_entry> lines;
  lines_of_net(net, pads, lines);
  ratsnest += lines;
}

void win_main::collect_dynamic_ratsnest_targets(node_data* start)
{
  dynamic_ratsnest_targets.clear();
  dynamic_ratsnest_on = false;
  const myObject* pad = start->owner;
  // A start without a net (highlighted as -1) would otherwise point at shorted pads.
  const int net = current_view->highlight_net;
  if (!pad || pad->type != type_pad || net <= 0)
    return;
  if (current_view != board_view || !board_view->copper_nets.islands_current())
    number_copper_islands();
  for (myObject* o : current_scene->objects)
    if (o->type == type_pad && o->net == net && o->island != pad->island)
      dynamic_ratsnest_targets.append(o->node1);
  dynamic_ratsnest_on = !dynamic_ratsnest_targets.isEmpty();
}

void win_main::nearest_dynamic_ratsnest_target(node_data* node)
{
  qint64 best = no_distance;
  for (const node_data* n : dynamic_ratsnest_targets) {
    const qint64 d = squared_distance(n->point, node->point);
    if (d < best) {
      best = d;
      dynamic_ratsnest_target = n->point;
    }
  }
}
