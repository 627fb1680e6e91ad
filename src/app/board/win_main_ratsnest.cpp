#include <QMap>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/island_tree.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/units.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Above any squared distance on the canvas.
constexpr qint64 no_distance = 9000000000000000000;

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

// Puts `lines` in place of the `count` lines from `first` of the flat list, moving the rest
// of the list only by the difference.
void replace_run(int first, int count, const QList<ratsnest_entry>& lines)
{
  const int common = std::min(count, int(lines.size()));
  for (int i = 0; i < common; ++i)
    ratsnest[first + i] = lines.at(i);
  if (count > common)
    ratsnest.erase(ratsnest.begin() + first + common, ratsnest.begin() + first + count);
  for (int i = common; i < lines.size(); ++i)
    ratsnest.insert(first + i, lines.at(i));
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
  ratsnest_by_net_valid = board;
  flatten_ratsnest();
}

void win_main::update_ratsnest(const QSet<int>& nets)
{
  if (!ratsnest_by_net_valid) {
    board_view->ratsnest_dirty = true;
    return;
  }
  if (nets.isEmpty())
    return;
  // The flat list is patched in place while it holds the nets' lines, as it does unless
  // someone replaced it.
  int kept = 0;
  for (const QList<ratsnest_entry>& lines : std::as_const(ratsnest_by_net))
    kept += lines.size();
  const bool patch = kept == ratsnest.size();
  std::vector<int> ascending(nets.begin(), nets.end());
  std::sort(ascending.begin(), ascending.end());
  // Each net's run in the flat list follows the runs of the nets below it.
  int offset = 0;
  auto below = ratsnest_by_net.constBegin();
  for (int net : ascending) {
    while (below != ratsnest_by_net.constEnd() && below.key() < net) {
      offset += below->size();
      ++below;
    }
    const int old_count =
        below != ratsnest_by_net.constEnd() && below.key() == net ? below->size() : 0;
    std::vector<myObject*> pads = board_view->copper_nets.pads_of(net);
    QList<ratsnest_entry> lines;
    lines_of_net(net, pads, lines);
    if (patch)
      replace_run(offset, old_count, lines);
    if (lines.isEmpty())
      ratsnest_by_net.remove(net);
    else
      ratsnest_by_net.insert(net, lines);
    offset += lines.size();
    below = std::as_const(ratsnest_by_net).upperBound(net);
  }
  if (!patch)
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
