#include "view/drag_pictures.h"

#include <QImage>
#include <QMatrix>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/copper_compose.h"
#include "view/my_graphics_view.h"
#include "view/paint_index.h"
#include "view/picture_memory.h"
#include "view/scene_index.h"

namespace {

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
  const QPaintDevice* target = painter->paintEngine()->paintDevice();
  const QPoint origin = painter->deviceTransform().map(QPoint(0, 0));
  key.target = QRect(-origin, QSize(target->width(), target->height()));
  key.matrix = {m->m11(), m->m12(), m->m21(), m->m22(), m->dx(), m->dy()};
  key.filled = PCB_pad_via_filled;
  std::copy(current_view->layer_visible, current_view->layer_visible + layer_count,
            key.shown.begin());
  key.highlight = net_highlight_on;
  key.highlight_net = current_view->highlight_net;
  key.planes_stale = current_view->planes_stale;
  // Copies that share the lists' data while they stay as they are.
  key.selected_objects = current_view->selected_objects;
  key.selected_components = current_view->selected_components;
  for (const layer_entry& e : layer_table)
    key.colours.push_back(e.colour.rgba());
  for (const layer_entry& e : colour_table)
    key.colours.push_back(e.colour.rgba());
  key.colours.push_back(selection_colour.rgba());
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
      painter->deviceTransform().type() > QTransform::TxTranslate ||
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

// The still records near the visible area as the scene's index finds them; false, leaving
// the walk to list them, where that costs less or a still record near it is selected: the
// selected pass needs the list positions of those.
bool find_still(myGraphicsScene* scene, const paint_index& index, drag_pictures& d,
                const QRect& visible, double scale)
{
  scene_index& records = scene->records_index;
  if (!records.worth_asking(visible))
    return false;
  shown_records& still = d.still;
  const QList<node_data*>& nodes = current_view->nodes;
  records.find(visible, paint_index::node_area(visible, scale), nodes, still);
  auto moving = [](const myObject* o) { return o->moving; };
  still.objects.erase(std::remove_if(still.objects.begin(), still.objects.end(), moving),
                      still.objects.end());
  if (std::any_of(still.objects.begin(), still.objects.end(),
                  [](const myObject* o) { return o->selected; }))
    return false;
  still.set_layer_runs();
  still.nodes.erase(std::remove_if(still.nodes.begin(), still.nodes.end(),
                                   [&](int i) { return nodes.at(i)->owner->moving; }),
                    still.nodes.end());
  still.area = visible;
  // A selected still record away from the visible area paints nothing.
  d.selected_objects = index.moving_objects();
  return true;
}

// The still records the pictures paint, those whose paint may reach the visible area at the
// scale, and what the selected pass looks at during the steps: one walk of the lists.
void list_still(const QList<myObject*>& objects, const paint_index& index, drag_pictures& d,
                const QRect& visible, double scale)
{
  std::vector<int> selected_still;
  for (int i = 0; i < objects.size(); ++i) {
    const myObject* o = objects.at(i);
    if (o->moving)
      continue;
    if (paint_index::meets(visible, o))
      d.still_objects.push_back(i);
    if (o->selected)
      selected_still.push_back(i);
  }
  const QRect pad_area = paint_index::node_area(visible, scale);
  const QList<node_data*>& nodes = current_view->nodes;
  for (int i = 0; i < nodes.size(); ++i) {
    const myObject* o = nodes.at(i)->owner;
    if (o && !o->moving && paint_index::meets(pad_area, o))
      d.still_nodes.push_back(i);
  }
  const std::vector<int>& moving = index.moving_objects();
  std::merge(selected_still.begin(), selected_still.end(), moving.begin(), moving.end(),
             std::back_inserter(d.selected_objects));
}

} // namespace

bool drag_pictures::painted_for::operator==(const painted_for& o) const
{
  return index == o.index && device == o.device && target == o.target && matrix == o.matrix &&
         filled == o.filled && shown == o.shown && highlight == o.highlight &&
         highlight_net == o.highlight_net && planes_stale == o.planes_stale &&
         selected_objects == o.selected_objects && selected_components == o.selected_components &&
         colours == o.colours;
}

qint64 drag_pictures::bytes() const
{
  qint64 sum = frame.sizeInBytes();
  for (const stage& s : stages)
    sum += s.still.sizeInBytes();
  return sum;
}

namespace {

void make_drag_pictures(myGraphicsScene* scene, drag_pictures& d, QPainter* painter,
                        QMatrix* matrix, const QRect& visible, const paint_index& index)
{
  scene->index_layers_for(index);
  const QSize size = painter->viewport().size();
  const QSize target = d.key.target.size();
  std::vector<std::vector<paint_pass>> still_passes;
  if (!pictures_compose_exactly(painter) ||
      !plan_stages(scene, index, d.stages, still_passes,
                   qint64(target.width()) * target.height() * 4)) {
    d.stages.clear();
    return;
  }
  for (drag_pictures::stage& s : d.stages) {
    s.still = transparent_picture(s.exclusion ? size : target);
    if (s.still.isNull()) {
      d.stages.clear();
      return;
    }
  }
  if (find_still(scene, index, d, visible, matrix->m11())) {
    scene->shown = &d.still;
    current_view->paint_nodes = &d.still.nodes;
  } else {
    list_still(scene->objects, index, d, visible, matrix->m11());
    scene->paint_candidates = &d.still_objects;
    current_view->paint_nodes = &d.still_nodes;
  }
  // As the window paints: on a device of its size, at the painter's place on it and clipped
  // to the painter's device, so that dashes and line ends are cut as there.
  const QPoint origin = -d.key.target.topLeft();
  QMatrix on_target = *matrix * QMatrix(1, 0, 0, 1, origin.x(), origin.y());
  for (size_t k = 0; k < d.stages.size(); ++k) {
    drag_pictures::stage& s = d.stages[k];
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
    picture.setClipRect(QRect(origin, size));
    picture.setWorldMatrixEnabled(false);
    for (const paint_pass& p : still_passes[k])
      paint_pass_on(scene, &picture, &on_target, visible, p);
  }
  scene->shown = nullptr;
}

void paint_over_pictures(myGraphicsScene* scene, const drag_pictures& d, QPainter* painter,
                         QMatrix* matrix, const QRect& visible, const paint_index& index)
{
  if (!d.frame.isNull()) {
    // The frame's pixels as they were, whatever their alpha.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPoint(0, 0), d.frame);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    current_view->paint_moving_drills(painter, matrix);
    paint_selected(scene->objects, &index.selected_objects(), nullptr, painter, matrix, visible);
    return;
  }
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
      painter->drawImage(QPoint(0, 0), s.still,
                         QRect(-d.key.target.topLeft(), painter->viewport().size()));
      if (s.moving)
        paint_pass_on(scene, painter, matrix, visible, s.pass);
    }
  }
  paint_selected(scene->objects, &d.selected_objects, nullptr, painter, matrix, visible);
}

} // namespace

namespace {

// Whether the passes paint the same at every offset but for the drills, which come last: all
// that moves is selected, so that only the selected pass paints it.
bool passes_stand_still()
{
  for (const myObject* o : current_view->marked_moving)
    if (!o->selected)
      return false;
  return true;
}

// The device image the painter paints on, when the paint covers the painter's whole viewport
// on it; null if not.
const QImage* whole_device_image(QPainter* painter)
{
  const QPaintDevice* device = painter->paintEngine()->paintDevice();
  if (!device || device->devType() != QInternal::Image)
    return nullptr;
  const auto* image = static_cast<const QImage*>(device);
  const QRect viewport(QPoint(0, 0), painter->viewport().size());
  const QRect on_device = viewport.translated(painter->deviceTransform().map(QPoint(0, 0)));
  if (image->depth() != 32 || !image->rect().contains(on_device))
    return nullptr;
  const QRegion system = painter->paintEngine()->systemClip();
  if (!system.isEmpty() && system.intersected(on_device) != QRegion(on_device))
    return nullptr;
  if (painter->hasClipping() && painter->clipRegion().intersected(viewport) != QRegion(viewport))
    return nullptr;
  return image;
}

} // namespace

bool keeps_press_frame(QPainter* painter, const paint_index* index)
{
  return index && current_view->tool == tool_select && operation_running && drag_offset.isNull() &&
         !index->pictures && pictures_compose_exactly(painter) && passes_stand_still() &&
         whole_device_image(painter);
}

namespace {

void keep_frame_of(QPainter* painter, QMatrix* matrix, const paint_index* index)
{
  const QImage* device = whole_device_image(painter);
  auto kept = std::make_unique<drag_pictures>();
  kept->key = painted_for_now(painter, matrix, index);
  const QPoint at = painter->deviceTransform().map(QPoint(0, 0));
  kept->frame = copied_picture(*device, QRect(at, painter->viewport().size()));
  if (!kept->frame.isNull())
    current_view->drag_index->pictures = std::move(kept);
}

} // namespace

void keep_press_frame(QPainter* painter, QMatrix* matrix, const paint_index* index)
{
  keep_frame_of(painter, matrix, index);
  current_view->paint_moving_drills(painter, matrix);
}

// Pictures made for another view, scale, scroll position or paint mode are dropped, and that
// paint is painted whole; the next step makes them again.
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
  if (pictures->stages.empty() && pictures->frame.isNull())
    return false;
  paint_over_pictures(scene, *pictures, painter, matrix, visible, *index);
  return true;
}
