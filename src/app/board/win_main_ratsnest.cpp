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

} // namespace

void win_main::rebuild_ratsnest()
{
  ratsnest.clear();
  int count = 0;
  for (const node_data* n : current_view->nodes)
    if (n->owner && n->owner->type == type_pad)
      count = std::max(count, n->net);
  number_copper_islands();
  // One pass buckets the pads of nets 1 to count, in scene order inside each net; only the
  // nets present are visited, so a huge net number read from a file costs nothing.
  const QList<myObject*>& objects = current_scene->objects;
  std::vector<std::pair<int, int>> pads; // net, scene position
  for (int i = 0; i < objects.size(); ++i) {
    const myObject* o = objects[i];
    if (o->type == type_pad && o->node1->net > 0 && o->node1->net <= count)
      pads.emplace_back(o->node1->net, i);
  }
  std::sort(pads.begin(), pads.end());
  std::vector<myObject*> group;
  for (size_t i = 0; i < pads.size();) {
    const int net = pads[i].first;
    group.clear();
    for (; i < pads.size() && pads[i].first == net; ++i)
      group.push_back(objects[pads[i].second]);
    join_islands(net, group);
  }
}

void win_main::ratsnest_net(int net)
{
  std::vector<myObject*> pads;
  for (myObject* o : current_scene->objects)
    if (o->type == type_pad && o->node1->net == net)
      pads.push_back(o);
  if (!pads.empty())
    join_islands(net, pads);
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
