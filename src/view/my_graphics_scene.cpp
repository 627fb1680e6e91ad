#include "view/my_graphics_scene.h"

#include <QImage>
#include <QMatrix>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "data/copper_index.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/copper_compose.h"
#include "view/drag_pictures.h"
#include "view/list_removal.h"
#include "view/my_graphics_view.h"
#include "view/paint_index.h"

myGraphicsScene::myGraphicsScene() : QGraphicsScene(nullptr)
{
  setItemIndexMethod(QGraphicsScene::NoIndex);
}

myGraphicsScene::~myGraphicsScene()
{
  clear();
}

void myGraphicsScene::add_object(myObject* object)
{
  // The list is sorted by layer descending, so the first lower layer is a partition point.
  const quint8 layer = object->layer;
  auto at = std::partition_point(objects.begin(), objects.end(),
                                 [layer](const myObject* o) { return o->layer >= layer; });
  objects.insert(at, object);
  copper_index_gained(this, object);
  records_index.add(object);
}

void myGraphicsScene::remove_object(myObject* object)
{
  objects.removeAll(object);
  copper_index_lost(this, object);
  records_index.remove(object);
}

void myGraphicsScene::refile_ends(myObject* object)
{
  records_index.links.refile(object);
  if (object->node1)
    records_index.nodes_changed({object->node1});
}

void myGraphicsScene::add_objects(const QList<myObject*>& added)
{
  // One object goes in place: the same position as the merge, without rebuilding the list.
  if (added.size() == 1) {
    add_object(added.first());
    return;
  }
  // Each insertion lands at the end of its layer, so the earlier of equal layers stay first.
  for (myObject* o : added)
    records_index.add(o);
  QList<myObject*> batch = added;
  auto higher = [](const myObject* a, const myObject* b) { return a->layer > b->layer; };
  std::stable_sort(batch.begin(), batch.end(), higher);
  // The list is sorted by layer descending: each insertion point is found by halving, and
  // the list is merged in place from its end, so the records passed over are only moved.
  std::vector<int> at;
  at.reserve(size_t(batch.size()));
  for (const myObject* b : std::as_const(batch)) {
    const quint8 layer = b->layer;
    at.push_back(
        int(std::partition_point(objects.cbegin(), objects.cend(),
                                 [layer](const myObject* o) { return o->layer >= layer; }) -
            objects.cbegin()));
  }
  int from = objects.size() - 1;
  for (int i = 0; i < batch.size(); ++i)
    objects.append(nullptr);
  const auto list = objects.begin();
  int to = objects.size() - 1;
  for (int i = batch.size() - 1; i >= 0; --i) {
    for (; from >= at[size_t(i)]; --from)
      list[to--] = list[from];
    list[to--] = batch[i];
  }
  for (myObject* b : std::as_const(batch))
    copper_index_gained(this, b);
}

void myGraphicsScene::remove_objects(const QSet<myObject*>& removed)
{
  // The index finds each record's place without a pass over the list; only a list out of
  // the index's order is walked.
  std::vector<int> places;
  if (records_index.places_in(objects, removed, places))
    remove_places(objects, places);
  else
    remove_all_of(objects, removed);
  for (myObject* o : removed) {
    copper_index_lost(this, o);
    records_index.remove(o);
  }
}

void myGraphicsScene::clear()
{
  copper_index_forget(this);
  records_index.clear();
  qDeleteAll(objects);
  objects.clear();
}

namespace {

[[gnu::always_inline]] inline void prefetch_object(const myObject* o)
{
  __builtin_prefetch(o);
  __builtin_prefetch(&o->moving);
  __builtin_prefetch(&o->bounds);
}

// The objects lie all over the heap, and a paint visits every one: fetch them a few objects
// ahead. Always inlined: GCC drops calls to a function that only prefetches.
[[gnu::always_inline]] inline void prefetch_objects(const QList<myObject*>& objects, int i)
{
  if (i + 16 < objects.size())
    prefetch_object(objects.at(i + 16));
}

// Calls paint for every object at list positions first to last that the paint looks at, in
// list order.
template <typename Paint>
void each_candidate(const QList<myObject*>& objects, const std::vector<int>* candidates, int first,
                    int last, Paint paint)
{
  if (!candidates) {
    for (int i = first; i <= last; ++i) {
      prefetch_objects(objects, i);
      paint(objects.at(i));
    }
    return;
  }
  const std::vector<int>& c = *candidates;
  const size_t end = c.size();
  for (size_t k = size_t(std::lower_bound(c.begin(), c.end(), first) - c.begin());
       k < end && c[k] <= last; ++k) {
    if (k + 16 < end)
      prefetch_object(objects.at(c[k + 16]));
    paint(objects.at(c[k]));
  }
}

} // namespace

void myGraphicsScene::index_layers()
{
  for (int i = 0; i < layer_count; ++i) {
    layer_first[i] = -1;
    layer_last[i] = -2;
  }
  for (int i = 0; i < objects.size(); ++i) {
    prefetch_objects(objects, i);
    const myObject* o = objects.at(i);
    if (o->type == type_pad || o->type == type_via || o->layer >= layer_count)
      continue;
    if (layer_first[o->layer] < 0)
      layer_first[o->layer] = i;
    layer_last[o->layer] = i;
  }
}

namespace {

bool on_project_sheet()
{
  return current_view->is_schematic && file_type == file_project;
}

// What a running placement would place, where the cursor has it, in the current colour.
void paint_clipboard(QPainter* painter, QMatrix* matrix)
{
  for (const myComponent* c : clipboard_components)
    for (const myObject* o : c->objects)
      o->paint(painter, matrix);
  for (const myObject* o : clipboard_objects)
    o->paint(painter, matrix);
}

// The scene rectangle the painter's device shows.
QRect visible_rect(QPainter* painter, QMatrix* matrix)
{
  return matrix->inverted().mapRect(painter->viewport());
}

} // namespace

void render_hints_off(QPainter* painter)
{
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setRenderHint(QPainter::HighQualityAntialiasing, false);
  painter->setRenderHint(QPainter::TextAntialiasing, false);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool myGraphicsScene::paint_layer(QPainter* painter, QMatrix* matrix, const QRect& visible,
                                  bool on_screen, int layer)
{
  bool painted = false;
  if (PCB_pad_via_filled)
    current_view->paint_layer_pads(painter, matrix, on_screen, layer);
  const QColor colour = layer_table[layer].colour;
  set_paint_colour(colour);
  const bool highlight = on_screen && net_highlight_on && !current_view->is_schematic;
  auto paint = [&](const myObject* o) {
    if (shown && o->type == type_groundplane)
      o->paint_plane(painter, matrix, plane_lines_shown(o, matrix->m11()));
    else
      o->paint(painter, matrix);
  };
  auto look_at = [&](const myObject* o) {
    if (o->type == type_pad || o->type == type_via || o->layer != layer)
      return;
    if (on_screen && o->selected)
      return;
    if (!drawn_rect(o, drag_offset).intersects(visible))
      return;
    painted = true;
    if (highlight && o->mark) {
      set_paint_colour(colour.lighter(150));
      paint(o);
      set_paint_colour(colour);
    } else {
      paint(o);
    }
  };
  if (shown) {
    for (int i = shown->first[size_t(layer)]; i <= shown->last[size_t(layer)]; ++i)
      look_at(shown->objects[size_t(i)]);
  } else {
    each_candidate(objects, paint_candidates, layer_first[layer], layer_last[layer], look_at);
  }
  return painted;
}

const std::vector<int>& myGraphicsScene::plane_lines_shown(const myObject* plane, double scale)
{
  // A fill line paints no further from its ends than half its pen, which the grid bounds.
  const qint64 reach = qint64(plane->width) + qint64(std::ceil(2 / std::max(scale, 1e-9)));
  const QRect& a = shown->area;
  auto at = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
  return records_index.plane_lines(
      plane, QRect(QPoint(at(qint64(a.left()) - reach), at(qint64(a.top()) - reach)),
                   QPoint(at(qint64(a.right()) + reach), at(qint64(a.bottom()) + reach))));
}

// The passes of a screen paint of the current view, in the order they paint.
std::vector<paint_pass> screen_passes()
{
  std::vector<paint_pass> passes;
  if (on_project_sheet())
    passes.push_back({paint_pass::title_block, 0});
  const bool* shown = current_view->layer_visible;
  if (current_view->is_schematic) {
    for (int layer : {layer_wire, layer_frame, layer_normal})
      if (shown[layer])
        passes.push_back({paint_pass::plain_layer, layer});
    passes.push_back({paint_pass::junctions, 0});
    return passes;
  }
  for (int layer = layer_help; layer >= layer_board; --layer) {
    if (!shown[layer])
      continue;
    // Draft Mode: each copper layer is composed on its own so the layers show through.
    const bool copper = !PCB_pad_via_filled && layer_table[layer].copper;
    passes.push_back({copper ? paint_pass::copper_layer : paint_pass::plain_layer, layer});
  }
  if (!PCB_pad_via_filled)
    passes.push_back({paint_pass::pads_and_vias, 0});
  passes.push_back({paint_pass::drills, 0});
  return passes;
}

void paint_pass_on(myGraphicsScene* scene, QPainter* painter, QMatrix* matrix, const QRect& visible,
                   const paint_pass& pass)
{
  switch (pass.kind) {
  case paint_pass::title_block:
    current_view->draw_title_block(painter, matrix);
    painter->setWorldMatrixEnabled(false);
    break;
  case paint_pass::plain_layer:
    scene->paint_layer(painter, matrix, visible, true, pass.layer);
    break;
  case paint_pass::copper_layer: {
    QPainter copper(&copper_image_for(painter));
    const bool painted = scene->paint_layer(&copper, matrix, visible, true, pass.layer);
    copper.end();
    if (painted)
      compose_copper(painter, copper_layer_image);
    break;
  }
  case paint_pass::pads_and_vias:
    current_view->paint_pads_and_vias(painter, matrix, true);
    break;
  case paint_pass::drills:
    current_view->paint_drills(painter, matrix);
    break;
  case paint_pass::junctions:
    current_view->paint_junctions(painter, matrix);
    break;
  }
}

void paint_selected(const QList<myObject*>& objects, const std::vector<int>* candidates,
                    const shown_records* shown, QPainter* painter, QMatrix* matrix,
                    const QRect& visible)
{
  set_paint_colour(selection_colour);
  auto look_at = [&](const myObject* o) {
    if (o->selected && drawn_rect(o, drag_offset).intersects(visible))
      o->paint(painter, matrix);
  };
  if (shown)
    std::for_each(shown->objects.begin(), shown->objects.end(), look_at);
  else
    each_candidate(objects, candidates, 0, int(objects.size()) - 1, look_at);
}

void myGraphicsScene::paint_all(QPainter* painter, QMatrix* matrix)
{
  paint_all(painter, matrix, QRectF());
}

void myGraphicsScene::paint_all(QPainter* painter, QMatrix* matrix, const QRectF& exposed)
{
  const paint_index* index = current_view->live_drag_index();
  render_hints_off(painter);
  const QRect visible = visible_rect(painter, matrix);
  painter->setWorldMatrixEnabled(false);
  // Until a drag shifts what it moves, its frame is a still one, which the steps may paint
  // over; else the pictures wait for the first step.
  const bool keep_frame = keeps_press_frame(painter, index);
  if (index && drag_offset.isNull() && !index->pictures)
    index = nullptr;
  // Still records are filed where they stand; what a drag shifts is painted by its own index.
  shown_records shown_now;
  if (!index && drag_offset.isNull() && find_shown(visible, exposed, matrix->m11(), shown_now)) {
    shown = &shown_now;
    current_view->paint_nodes = &shown_now.nodes;
  } else if (!index) {
    index_layers();
  }
  if (!paint_drag_step(this, painter, matrix, visible, index)) {
    std::vector<int> near_objects;
    std::vector<int> near_nodes;
    if (index)
      index_layers_for(*index);
    if (index && !index->sees_everything(visible, matrix->m11())) {
      index->objects_near(visible, near_objects);
      index->nodes_near(visible, matrix->m11(), near_nodes);
      paint_candidates = &near_objects;
      current_view->paint_nodes = &near_nodes;
    }
    current_view->still_drills_only = keep_frame;
    for (const paint_pass& p : screen_passes())
      paint_pass_on(this, painter, matrix, visible, p);
    current_view->still_drills_only = false;
    if (keep_frame)
      keep_press_frame(painter, matrix, current_view->drag_index.get());
    paint_selected(objects, paint_candidates, shown, painter, matrix, visible);
  }
  shown = nullptr;
  paint_candidates = nullptr;
  current_view->paint_nodes = nullptr;
  // The selection colour is still set.
  if (current_view->tool == tool_placement && operation_running)
    paint_clipboard(painter, matrix);
  painter->setWorldMatrixEnabled(true);
}

void myGraphicsScene::index_layers_for(const paint_index& index)
{
  if (!index.layers_indexed) {
    index_layers();
    index.layers_indexed = true;
  }
}

bool myGraphicsScene::find_shown(const QRect& visible, const QRectF& exposed, double scale,
                                 shown_records& out)
{
  // Pens, markers and outlines reach a little past the bounds: what lies near the exposed
  // area is looked at too. At the device's edges the bounds alone count, as in a full walk.
  QRect area = visible;
  if (!exposed.isNull()) {
    const int margin = int(std::min<double>(std::ceil(8 / std::max(scale, 1e-9)) + 2000, 1e8));
    area &= exposed.toAlignedRect().adjusted(-margin, -margin, margin, margin);
  }
  if (area.isEmpty() || !records_index.worth_asking(area))
    return false;
  records_index.find(area, paint_index::node_area(area, scale), current_view->nodes, out);
  out.area = area;
  return true;
}

void myGraphicsScene::paint_for_print(QPainter* painter, QMatrix* matrix)
{
  index_layers();
  const bool saved_filled = PCB_pad_via_filled;
  PCB_pad_via_filled = true;
  render_hints_off(painter);
  if (on_project_sheet())
    current_view->draw_title_block(painter, matrix);
  const QRect visible = visible_rect(painter, matrix);
  painter->setWorldMatrixEnabled(false);

  const bool* printed = current_view->layer_printable;
  if (current_view->is_schematic) {
    for (int layer : {layer_wire, layer_frame, layer_normal})
      if (printed[layer])
        paint_layer(painter, matrix, visible, false, layer);
    current_view->paint_junctions(painter, matrix);
  } else {
    for (int layer = layer_help; layer >= layer_board; --layer)
      if (printed[layer])
        paint_layer(painter, matrix, visible, false, layer);
    // Paper is white whatever the screen's board colour.
    QColor& background = colour_table[colour_pcb_background].colour;
    const QColor saved_background = background;
    background = Qt::white;
    current_view->paint_drills(painter, matrix);
    background = saved_background;
  }
  painter->setWorldMatrixEnabled(true);
  PCB_pad_via_filled = saved_filled;
}
