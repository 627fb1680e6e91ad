#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/pick_lists.h"

namespace {

// Clears the marks along the chain of wires through `wire`, which picking sets to count a
// chain once. A chain holds at most `wires` wires.
void clear_chain_marks(myObject* wire, int wires)
{
  wire->mark = false;
  for (node_data* start : {wire->node1, wire->node2}) {
    const myObject* from = wire;
    int left = wires;
    walk_chain(wire, start, [&](myObject* next) {
      // Back at the start around a ring, or a wire on itself.
      if (left-- == 0 || next == wire || next == from)
        return false;
      next->mark = false;
      from = next;
      return true;
    });
  }
}

} // namespace

// Only the chains of the wires near the point are cleared of marks, not the board: the other
// marks show only with a net highlight, which marks afresh.
void myGraphicsView::pick_at(int x, int y)
{
  selection_dirty = true;
  // Pads and vias are hit as filled shapes, whatever the draft mode.
  const bool filled = PCB_pad_via_filled;
  PCB_pad_via_filled = true;
  const int t = int(4 / transform().m11());
  picked_objects.clear();
  const QPoint at(x, y);
  const std::vector<myObject*> candidates = pick_candidates(at, t);
  for (myObject* o : candidates)
    if (o->type == type_wire)
      clear_chain_marks(o, int(scene->objects.size()));
  for (myObject* o : candidates)
    if (o->is_visible() && o->bounding_rect().adjusted(-t, -t, t, t).contains(at) &&
        o->hit_test(x, y))
      pick_add(o);
  PCB_pad_via_filled = filled;
}

// The objects, in the scene's order, that may lie within `t` of `at`: those the index finds
// there. Null bounds, filed nowhere, grow about the origin, and what a drag shifts is filed
// where it stands: near the origin or while shifted, every object.
std::vector<myObject*> myGraphicsView::pick_candidates(QPoint at, int t) const
{
  const qint64 near_origin = qint64(t) + 1;
  if (!drag_offset.isNull() ||
      (std::abs(qint64(at.x())) <= near_origin && std::abs(qint64(at.y())) <= near_origin))
    return std::vector<myObject*>(scene->objects.begin(), scene->objects.end());
  auto clamped = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
  const QRect area(QPoint(clamped(qint64(at.x()) - t), clamped(qint64(at.y()) - t)),
                   QPoint(clamped(qint64(at.x()) + t), clamped(qint64(at.y()) + t)));
  std::vector<myObject*> found;
  scene->records_index.find_objects(area, found);
  return found;
}

int myGraphicsView::net_at(QPoint at) const
{
  for (myObject* o : scene->objects)
    if (o->layer <= active_layer && active_layer <= o->layerto && o->bounding_rect().contains(at) &&
        o->hit_test(at.x(), at.y()))
      return o->net;
  return 0;
}

void myGraphicsView::clear_marks()
{
  if (current_scene)
    for (myObject* o : current_scene->objects)
      o->mark = false;
  if (current_view)
    for (node_data* n : current_view->nodes)
      n->mark = false;
}

void myGraphicsView::mark_net()
{
  if (!current_scene)
    return;
  for (myObject* o : current_scene->objects)
    if (o->net == highlight_net)
      o->mark = true;
}
