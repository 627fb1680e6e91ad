#include "view/my_graphics_scene.h"

#include <QImage>
#include <QMatrix>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "data/copper_index.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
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
  QList<myObject*> merged;
  merged.reserve(objects.size() + batch.size());
  int i = 0;
  for (myObject* b : batch) {
    while (i < objects.size() && objects[i]->layer >= b->layer)
      merged.append(objects[i++]);
    merged.append(b);
  }
  while (i < objects.size())
    merged.append(objects[i++]);
  objects.swap(merged);
  for (myObject* b : batch)
    copper_index_gained(this, b);
}

void myGraphicsScene::remove_objects(const QSet<myObject*>& removed)
{
  remove_all_of(objects, removed);
  for (myObject* o : removed)
    copper_index_lost(this, o);
    records_index.remove(o);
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

void render_hints_off(QPainter* painter)
{
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setRenderHint(QPainter::HighQualityAntialiasing, false);
  painter->setRenderHint(QPainter::TextAntialiasing, false);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool on_project_sheet()
{
  return current_view->is_schematic && file_type == file_project;
}

constexpr int chunk_width = 16;
// Unpainted pixels between two painted ones that are composed with them: cheaper than
// another draw call.
constexpr int joined_gap = 32;

// Whether any pixel of the row segment is painted; one pass without early exit, so that the
// compiler can vectorise it.
bool any_painted(const quint32* pixels, int count)
{
  quint32 any = 0;
  for (int i = 0; i < count; ++i)
    any |= pixels[i];
  return any != 0;
}

struct pixel_run {
  int left;
  int right;
  int top;
};

// The painted stretches of row y, left to right, found a chunk at a time.
void painted_runs(const QImage& image, int y, std::vector<pixel_run>& runs)
{
  runs.clear();
  const int width = image.width();
  const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
  for (int left = 0; left < width; left += chunk_width) {
    const int count = std::min(chunk_width, width - left);
    if (!any_painted(row + left, count))
      continue;
    int first = left;
    while (!row[first])
      ++first;
    int last = left + count - 1;
    while (!row[last])
      --last;
    if (!runs.empty() && first - runs.back().right - 1 <= joined_gap)
      runs.back().right = last;
    else
      runs.push_back({first, last, y});
  }
}

// Rectangles that cover every painted pixel of the copper image once: the runs of each row,
// merged with the same runs of the rows below. A rectangle is at least two pixels wide, so
// that drawing it takes the image path and not the single-colour fill; the pixel it takes
// in is unpainted, as runs lie more than joined_gap apart.
QVector<QRect> painted_rects(const QImage& image)
{
  QVector<QRect> rects;
  const int width = image.width();
  auto close = [&](const pixel_run& r, int bottom) {
    int left = r.left;
    int right = r.right;
    if (left == right && width > 1)
      right < width - 1 ? ++right : --left;
    rects.append(QRect(QPoint(left, r.top), QPoint(right, bottom)));
  };
  std::vector<pixel_run> open, row, next;
  for (int y = 0; y <= image.height(); ++y) {
    if (y < image.height())
      painted_runs(image, y, row);
    else
      row.clear();
    next.clear();
    size_t i = 0;
    for (const pixel_run& r : row) {
      while (i < open.size() && open[i].left < r.left)
        close(open[i++], y - 1);
      if (i < open.size() && open[i].left == r.left && open[i].right == r.right)
        next.push_back(open[i++]);
      else
        next.push_back(r);
    }
    while (i < open.size())
      close(open[i++], y - 1);
    open.swap(next);
  }
  return rects;
}

// Exclusion leaves an opaque pixel as it is where the copper image is transparent, so only
// the painted rectangles are composed, and cleared again for the next layer.
void compose_exclusion(QPainter* painter, const QImage& image, const QVector<QRect>& rects)
{
  painter->setCompositionMode(QPainter::CompositionMode_Exclusion);
  for (const QRect& r : rects)
    painter->drawImage(r.topLeft(), image, r);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void compose_copper(QPainter* painter, QImage& image)
{
  const QVector<QRect> rects = painted_rects(image);
  compose_exclusion(painter, image, rects);
  for (const QRect& r : rects)
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::memset(image.scanLine(y) + r.left() * 4, 0, size_t(r.width()) * 4);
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

namespace {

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

// The copper image of Draft Mode, the size of the painter's device and transparent.
QImage& copper_image_for(QPainter* painter)
{
  const QRect device = painter->viewport();
  // Kept transparent between layers and paints.
  if (copper_layer_image.rect() != device) {
    copper_layer_image = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
    copper_layer_image.fill(0);
  }
  return copper_layer_image;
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

// Whether a node's owner moves and passes the test.
template <typename Test> bool any_moving_owner(const paint_index& index, Test test)
{
  for (int i : index.moving_node_positions())
    if (test(current_view->nodes.at(i)->owner))
      return true;
  return false;
}

// Whether the pass paints a record that moves. A selected one is painted by the selected
// pass instead.
bool pass_moves(const QList<myObject*>& objects, const paint_index& index, const paint_pass& p)
{
  switch (p.kind) {
  case paint_pass::plain_layer:
  case paint_pass::copper_layer:
    for (int i : index.moving_objects()) {
      const myObject* o = objects.at(i);
      if (o->type != type_pad && o->type != type_via && o->layer == p.layer && !o->selected)
        return true;
    }
    return PCB_pad_via_filled && any_moving_owner(index, [&](const myObject* o) {
             return !o->selected && o->on_layers(qint8(p.layer), qint8(p.layer));
           });
  case paint_pass::pads_and_vias:
    return any_moving_owner(index, [](const myObject* o) { return !o->selected; });
  case paint_pass::drills:
    return PCB_pad_via_filled &&
           any_moving_owner(index, [](const myObject* o) { return o->layer != o->layerto; });
  default:
    return false;
  }
}

// Whether the pass has anything to paint.
bool may_paint(const myGraphicsScene* scene, const paint_pass& p)
{
  const bool has_nodes = !current_view->nodes.isEmpty();
  switch (p.kind) {
  case paint_pass::plain_layer:
  case paint_pass::copper_layer:
    if (scene->layer_first[p.layer] >= 0)
      return true;
    return PCB_pad_via_filled && has_nodes &&
           (p.layer == layer_copper_top || p.layer == layer_copper_bottom);
  case paint_pass::pads_and_vias:
  case paint_pass::drills:
    return has_nodes;
  default:
    return true;
  }
}

drag_pictures::painted_for painted_for_now(QPainter* painter, QMatrix* m, const paint_index* index)
{
  drag_pictures::painted_for key;
  key.index = index;
  key.device = painter->viewport();
  key.matrix = {m->m11(), m->m12(), m->m21(), m->m22(), m->dx(), m->dy()};
  key.filled = PCB_pad_via_filled;
  std::copy(current_view->layer_visible, current_view->layer_visible + layer_count,
            key.shown.begin());
  key.highlight = net_highlight_on;
  key.highlight_net = current_view->highlight_net;
  key.selected_objects = int(current_view->selected_objects.size());
  key.selected_components = int(current_view->selected_components.size());
  return key;
}

bool opaque(const QColor& c)
{
  return c.alpha() == 255;
}

// Composing pictures gives the pixels of a direct paint where every colour is opaque and the
// pictures lie on the device pixel for pixel.
bool pictures_compose_exactly(QPainter* painter)
{
  if (painter->viewport().topLeft() != QPoint(0, 0) ||
      painter->device()->devicePixelRatioF() != 1.0)
    return false;
  for (int layer = 0; layer < layer_count; ++layer)
    if (!opaque(layer_table[layer].colour))
      return false;
  for (int row : {int(colour_via), int(colour_pad_through), int(colour_pad_top),
                  int(colour_pad_bottom), int(colour_pcb_background)})
    if (!opaque(colour_table[row].colour))
      return false;
  return true;
}

// The stages of the pictures, without their pictures: a run of passes painted into one
// picture ends at a pass that paints a moving record, which is painted over it at each step;
// each copper layer of Draft Mode has its own. False when pictures cannot give the pixels of
// a direct paint: a pass of many colours moves, or they would take too much memory.
bool plan_stages(const myGraphicsScene* scene, const paint_index& index,
                 std::vector<drag_pictures::stage>& stages,
                 std::vector<std::vector<paint_pass>>& still_passes, qint64 picture_bytes)
{
  const QList<myObject*>& objects = scene->objects;
  bool open = false;
  for (const paint_pass& p : screen_passes()) {
    // A picture costs memory and time to clear: none for passes that paint nothing.
    if (!may_paint(scene, p))
      continue;
    const bool moves = pass_moves(objects, index, p);
    // A highlighted net and the pads have colours of their own: painting the moving records
    // after the still ones could change which shows.
    if (moves && (net_highlight_on || p.kind == paint_pass::pads_and_vias))
      return false;
    const bool copper = p.kind == paint_pass::copper_layer;
    if (copper || !open) {
      stages.emplace_back();
      stages.back().exclusion = copper;
      still_passes.emplace_back();
    }
    still_passes.back().push_back(p);
    stages.back().pass = p;
    stages.back().moving = moves;
    open = !copper && !moves;
  }
  return qint64(stages.size()) * picture_bytes <= drag_pictures_limit;
}

// The still records the pictures paint, of those the paint looks at, and what the selected
// pass looks at during the steps.
void list_still(const QList<myObject*>& objects, const paint_index& index, drag_pictures& d,
                const std::vector<int>* near_objects, const std::vector<int>* near_nodes)
{
  const QList<node_data*>& nodes = current_view->nodes;
  auto keep_still = [](int count, const std::vector<int>* near, auto moving,
                       std::vector<int>& out) {
    auto take = [&](int i) {
      if (!moving(i))
        out.push_back(i);
    };
    if (near)
      std::for_each(near->begin(), near->end(), take);
    else
      for (int i = 0; i < count; ++i)
        take(i);
  };
  keep_still(
      int(objects.size()), near_objects, [&](int i) { return objects.at(i)->moving; },
      d.still_objects);
  keep_still(
      int(nodes.size()), near_nodes,
      [&](int i) {
        const myObject* o = nodes.at(i)->owner;
        return !o || o->moving;
      },
      d.still_nodes);
  std::vector<int> selected_still;
  for (int i = 0; i < objects.size(); ++i)
    if (objects.at(i)->selected && !objects.at(i)->moving)
      selected_still.push_back(i);
  const std::vector<int>& moving = index.moving_objects();
  std::merge(selected_still.begin(), selected_still.end(), moving.begin(), moving.end(),
             std::back_inserter(d.selected_objects));
}

} // namespace

bool drag_pictures::painted_for::operator==(const painted_for& o) const
{
  return index == o.index && device == o.device && matrix == o.matrix && filled == o.filled &&
         shown == o.shown && highlight == o.highlight && highlight_net == o.highlight_net &&
         selected_objects == o.selected_objects && selected_components == o.selected_components;
}

qint64 drag_pictures::bytes() const
{
  qint64 sum = 0;
  for (const stage& s : stages)
    sum += s.still.sizeInBytes();
  return sum;
}

namespace {

void make_drag_pictures(myGraphicsScene* scene, drag_pictures& d, QPainter* painter,
                        QMatrix* matrix, const QRect& visible, const paint_index& index)
{
  const QSize size = painter->viewport().size();
  std::vector<std::vector<paint_pass>> still_passes;
  if (!pictures_compose_exactly(painter) ||
      !plan_stages(scene, index, d.stages, still_passes,
                   qint64(size.width()) * size.height() * 4)) {
    d.stages.clear();
    return;
  }
  list_still(scene->objects, index, d, scene->paint_candidates, current_view->paint_nodes);
  scene->paint_candidates = &d.still_objects;
  current_view->paint_nodes = &d.still_nodes;
  for (size_t k = 0; k < d.stages.size(); ++k) {
    drag_pictures::stage& s = d.stages[k];
    s.still = QImage(size, QImage::Format_ARGB32_Premultiplied);
    s.still.fill(0);
    QPainter picture(&s.still);
    if (s.exclusion) {
      // As the copper image is painted: the painter's own hints.
      scene->paint_layer(&picture, matrix, visible, true, s.pass.layer);
      picture.end();
      if (!s.moving)
        s.painted = painted_rects(s.still);
      continue;
    }
    render_hints_off(&picture);
    picture.setWorldMatrixEnabled(false);
    for (const paint_pass& p : still_passes[k])
      paint_pass_on(scene, &picture, matrix, visible, p);
  }
}

void paint_over_pictures(myGraphicsScene* scene, const drag_pictures& d, QPainter* painter,
                         QMatrix* matrix, const QRect& visible, const paint_index& index)
{
  scene->paint_candidates = &index.moving_objects();
  current_view->paint_nodes = &index.moving_node_positions();
  for (const drag_pictures::stage& s : d.stages) {
    if (s.exclusion && !s.moving) {
      compose_exclusion(painter, s.still, s.painted);
    } else if (s.exclusion) {
      QImage& copper = copper_image_for(painter);
      std::memcpy(copper.bits(), s.still.constBits(), size_t(s.still.sizeInBytes()));
      QPainter moving(&copper);
      scene->paint_layer(&moving, matrix, visible, true, s.pass.layer);
      moving.end();
      compose_copper(painter, copper);
    } else {
      painter->drawImage(QPoint(0, 0), s.still);
      if (s.moving)
        paint_pass_on(scene, painter, matrix, visible, s.pass);
    }
  }
  paint_selected(scene->objects, &d.selected_objects, nullptr, painter, matrix, visible);
}

// A step of a select-tool move paints over the pictures of its still records, made at its
// first step. Pictures made for another view, scale, scroll position or paint mode are
// dropped, and that paint is painted whole; the next step makes them again.
bool paint_drag_step(myGraphicsScene* scene, QPainter* painter, QMatrix* matrix,
                     const QRect& visible, const paint_index* index)
{
  std::unique_ptr<paint_index>& own = current_view->drag_index;
  const bool stepping = index && current_view->tool == tool_select && operation_running;
  if (!stepping) {
    if (own)
      own->pictures.reset();
    return false;
  }
  const drag_pictures::painted_for key = painted_for_now(painter, matrix, index);
  std::unique_ptr<drag_pictures>& pictures = own->pictures;
  if (pictures && !(pictures->key == key)) {
    pictures.reset();
    return false;
  }
  if (!pictures) {
    pictures = std::make_unique<drag_pictures>();
    pictures->key = key;
    make_drag_pictures(scene, *pictures, painter, matrix, visible, *index);
  }
  if (pictures->stages.empty())
    return false;
  paint_over_pictures(scene, *pictures, painter, matrix, visible, *index);
  return true;
}

} // namespace

void myGraphicsScene::paint_all(QPainter* painter, QMatrix* matrix)
{
  paint_all(painter, matrix, QRectF());
}

void myGraphicsScene::paint_all(QPainter* painter, QMatrix* matrix, const QRectF& exposed)
{
  // A drag's index set the layer ranges when it was built, and they hold while the lists do.
  const paint_index* index = current_view->live_drag_index();
  render_hints_off(painter);
  const QRect visible = visible_rect(painter, matrix);
  painter->setWorldMatrixEnabled(false);
  // Still records are filed where they stand; what a drag shifts is painted by its own index.
  shown_records shown_now;
  if (!index && drag_offset.isNull() && find_shown(visible, exposed, matrix->m11(), shown_now)) {
    shown = &shown_now;
    current_view->paint_nodes = &shown_now.nodes;
  } else if (!index) {
    index_layers();
  }
  std::vector<int> near_objects;
  std::vector<int> near_nodes;
  if (index && !index->sees_everything(visible, matrix->m11())) {
    index->objects_near(visible, near_objects);
    index->nodes_near(visible, matrix->m11(), near_nodes);
    paint_candidates = &near_objects;
    current_view->paint_nodes = &near_nodes;
  }
  if (!paint_drag_step(this, painter, matrix, visible, index)) {
    for (const paint_pass& p : screen_passes())
      paint_pass_on(this, painter, matrix, visible, p);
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
  // A pad, via or drill reaches a few pixels past its bounds.
  const int reach = int(std::min<double>(std::ceil(8 / std::max(scale, 1e-9)) + 2, 1e8));
  records_index.find(area, area.adjusted(-reach, -reach, reach, reach), current_view->nodes, out);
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
