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

void myGraphicsView::pick_at(int x, int y)
{
  selection_dirty = true;
  // Pads and vias are hit as filled shapes, whatever the draft mode.
  const bool filled = PCB_pad_via_filled;
  PCB_pad_via_filled = true;
  const int t = int(4 / transform().m11());
  picked_objects.clear();
  clear_marks();
  const QPoint at(x, y);
  for (myObject* o : pick_candidates(at, t))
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
