#include <algorithm>
#include <utility>
#include <vector>

#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/island_tree.h"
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

// Appends the lines that join the copper islands of one net's pads, given in scene order.
void join_islands(int net, const std::vector<myObject*>& pads)
{
  std::vector<QPoint> points;
  std::vector<int> islands;
  points.reserve(pads.size());
  islands.reserve(pads.size());
  for (const myObject* pad : pads) {
    points.push_back(pad->node1->point);
    islands.push_back(pad->island);
  }
  for (auto [from, to] : island_tree(points, islands))
    ratsnest.append({net, pads[size_t(from)]->node1, pads[size_t(to)]->node1});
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
