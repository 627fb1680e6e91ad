#include "view/my_graphics_scene.h"

#include <QImage>
#include <QMatrix>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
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
}

void myGraphicsScene::remove_object(myObject* object)
{
  objects.removeAll(object);
}

void myGraphicsScene::add_objects(const QList<myObject*>& added)
{
  // One object goes in place: the same position as the merge, without rebuilding the list.
  if (added.size() == 1) {
    add_object(added.first());
    return;
  }
  // Each insertion lands at the end of its layer, so the earlier of equal layers stay first.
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
}

void myGraphicsScene::remove_objects(const QSet<myObject*>& removed)
{
  remove_all_of(objects, removed);
}

void myGraphicsScene::clear()
{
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
void compose_copper(QPainter* painter, QImage& image)
{
  const QVector<QRect> rects = painted_rects(image);
  painter->setCompositionMode(QPainter::CompositionMode_Exclusion);
  for (const QRect& r : rects)
    painter->drawImage(r.topLeft(), image, r);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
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
  each_candidate(objects, paint_candidates, layer_first[layer], layer_last[layer],
                 [&](const myObject* o) {
                   if (o->type == type_pad || o->type == type_via || o->layer != layer)
                     return;
                   if (on_screen && o->selected)
                     return;
                   if (!drawn_rect(o, drag_offset).intersects(visible))
                     return;
                   painted = true;
                   if (highlight && o->mark) {
                     set_paint_colour(colour.lighter(150));
                     o->paint(painter, matrix);
                     set_paint_colour(colour);
                   } else {
                     o->paint(painter, matrix);
                   }
                 });
  return painted;
}

void myGraphicsScene::paint_all(QPainter* painter, QMatrix* matrix)
{
  // A drag's index set the layer ranges when it was built, and they hold while the lists do.
  const paint_index* index = current_view->live_drag_index();
  if (!index)
    index_layers();
  render_hints_off(painter);
  if (on_project_sheet())
    current_view->draw_title_block(painter, matrix);
  const QRect visible = visible_rect(painter, matrix);
  painter->setWorldMatrixEnabled(false);
  std::vector<int> near_objects;
  std::vector<int> near_nodes;
  if (index && !index->sees_everything(visible, matrix->m11())) {
    index->objects_near(visible, near_objects);
    index->nodes_near(visible, matrix->m11(), near_nodes);
    paint_candidates = &near_objects;
    current_view->paint_nodes = &near_nodes;
  }

  const bool* shown = current_view->layer_visible;
  if (current_view->is_schematic) {
    for (int layer : {layer_wire, layer_frame, layer_normal})
      if (shown[layer])
        paint_layer(painter, matrix, visible, true, layer);
  } else if (PCB_pad_via_filled) {
    for (int layer = layer_help; layer >= layer_board; --layer)
      if (shown[layer])
        paint_layer(painter, matrix, visible, true, layer);
  } else {
    // Draft Mode: each copper layer is composed on its own so the layers show through.
    const QRect device = painter->viewport();
    // Kept transparent between layers and paints.
    if (copper_layer_image.rect() != device) {
      copper_layer_image = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
      copper_layer_image.fill(0);
    }
    for (int layer = layer_help; layer >= layer_board; --layer) {
      if (!shown[layer])
        continue;
      if (!layer_table[layer].copper) {
        paint_layer(painter, matrix, visible, true, layer);
        continue;
      }
      QPainter copper(&copper_layer_image);
      const bool painted = paint_layer(&copper, matrix, visible, true, layer);
      copper.end();
      if (painted)
        compose_copper(painter, copper_layer_image);
    }
  }

  if (current_view->is_schematic) {
    current_view->paint_junctions(painter, matrix);
  } else {
    if (!PCB_pad_via_filled)
      current_view->paint_pads_and_vias(painter, matrix, true);
    current_view->paint_drills(painter, matrix);
  }

  set_paint_colour(selection_colour);
  each_candidate(objects, paint_candidates, 0, int(objects.size()) - 1, [&](const myObject* o) {
    if (o->selected && drawn_rect(o, drag_offset).intersects(visible))
      o->paint(painter, matrix);
  });
  paint_candidates = nullptr;
  current_view->paint_nodes = nullptr;
  // The selection colour is still set.
  if (current_view->tool == tool_placement && operation_running)
    paint_clipboard(painter, matrix);
  painter->setWorldMatrixEnabled(true);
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
