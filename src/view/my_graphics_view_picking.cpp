#include "data/my_object.h"
#include "data/settings_tables.h"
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
  for (myObject* o : scene->objects)
    if (o->is_visible() && o->bounding_rect().adjusted(-t, -t, t, t).contains(at) &&
        o->hit_test(x, y))
      pick_add(o);
  PCB_pad_via_filled = filled;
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
