#include "view/scene_index.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "data/grid_cells.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "view/paint_index.h"

namespace {

// Cells of about 8 mm: a screen at a routing zoom spans a few dozen, a track a few.
constexpr qint64 cell_size = 1 << 15;

qint64 floor_div(qint64 a, qint64 b)
{
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool meet(const QRect& a, const QRect& b)
{
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}

// A null rectangle meets nothing, so an object of null bounds is filed nowhere.
QRect rect_to_file(const myObject* o)
{
  return o->bounds.isNull() ? QRect() : normal_rect(o->bounds);
}

// Whether the object paints a node or gives one its reach for snapping.
bool holds_a_node(const myObject* o)
{
  return o->node1 || o->node2 || o->type == type_pad || o->type == type_via || o->type == type_wire;
}

// How far from its point a node catches the cursor: its owner's half size or a wire's half
// pen, whichever is more, on any layer.
qint64 snap_reach(const node_data* n)
{
  auto clamped = [](double v) { return qint64(std::min(std::abs(v), 1e9)); };
  qint64 r = 0;
  if (n->owner)
    r = clamped(std::min(n->owner->width, n->owner->height) / 2);
  for (const myObject* w : n->wires)
    r = std::max(r, clamped(w->penwidth / 2));
  return r;
}

QRect grown(QPoint p, qint64 by)
{
  auto at = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
  return QRect(QPoint(at(p.x() - by), at(p.y() - by)), QPoint(at(p.x() + by), at(p.y() + by)));
}

} // namespace

void shown_records::set_layer_runs()
{
  first.fill(0);
  last.fill(-1);
  for (size_t i = 0; i < objects.size(); ++i) {
    const int layer = objects[i]->layer;
    if (layer >= layer_count)
      continue;
    if (last[size_t(layer)] < first[size_t(layer)])
      first[size_t(layer)] = int(i);
    last[size_t(layer)] = int(i);
  }
}

scene_index::scene_index() = default;
scene_index::~scene_index() = default;

scene_index::cell_range scene_index::cells_of(const QRect& r)
{
  return {floor_div(r.left(), cell_size), floor_div(r.top(), cell_size),
          floor_div(r.right(), cell_size), floor_div(r.bottom(), cell_size)};
}

quint64 scene_index::cell_key(qint64 x, qint64 y)
{
  return (quint64(quint32(qint32(x))) << 32) | quint32(qint32(y));
}

void scene_index::file(int s)
{
  entry& e = records[size_t(s)];
  e.filed = rect_to_file(e.object);
  e.spread = false;
  if (e.filed.isNull())
    return;
  const cell_range c = cells_of(e.filed);
  e.spread = (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1) > spread_cells;
  if (e.spread) {
    spread.push_back(s);
    return;
  }
  for (qint64 y = c.y0; y <= c.y1; ++y)
    for (qint64 x = c.x0; x <= c.x1; ++x)
      cells[cell_key(x, y)].push_back(s);
}

void scene_index::unfile(int s)
{
  const entry& e = records[size_t(s)];
  auto drop = [s](std::vector<int>& list) {
    auto at = std::find(list.begin(), list.end(), s);
    if (at != list.end()) {
      *at = list.back();
      list.pop_back();
    }
  };
  if (e.filed.isNull())
    return;
  if (e.spread) {
    drop(spread);
    return;
  }
  const cell_range c = cells_of(e.filed);
  for (qint64 y = c.y0; y <= c.y1; ++y)
    for (qint64 x = c.x0; x <= c.x1; ++x) {
      auto cell = cells.find(cell_key(x, y));
      if (cell == cells.end())
        continue;
      drop(*cell);
      if (cell->empty())
        cells.erase(cell);
    }
}

void scene_index::add(myObject* object)
{
  // Added again: it moves to the end of its layer, as in the list.
  remove(object);
  int s;
  if (free_records.empty()) {
    s = int(records.size());
    records.emplace_back();
    seen.push_back(0);
  } else {
    s = free_records.back();
    free_records.pop_back();
  }
  entry& e = records[size_t(s)];
  e.object = object;
  e.order = (quint64(255 - object->layer) << 48) | arrivals++;
  slot_of.insert(object, s);
  file(s);
  links.add(object, e.order);
  object->watch.moved = &moved;
  node_holder_changed(object);
}

void scene_index::remove(myObject* object)
{
  const auto at = slot_of.find(object);
  if (at == slot_of.end())
    return;
  const int s = *at;
  slot_of.erase(at);
  unfile(s);
  records[size_t(s)] = entry();
  free_records.push_back(s);
  object->watch.moved = nullptr;
  planes.erase(object);
  links.remove(object);
  node_holder_changed(object);
}

void scene_index::clear()
{
  records.clear();
  free_records.clear();
  slot_of.clear();
  cells.clear();
  spread.clear();
  seen.clear();
  moved.clear();
  planes.clear();
  links.clear();
  owners.clear();
  reach.stale = true;
}

// A pointer here may be of a record since freed, so it is looked up before it is followed.
void scene_index::take_moved()
{
  for (myObject* o : moved) {
    const auto at = slot_of.constFind(o);
    if (at == slot_of.constEnd())
      continue;
    if (rect_to_file(o) != records[size_t(*at)].filed) {
      unfile(*at);
      file(*at);
    }
    node_holder_changed(o);
  }
  moved.clear();
}

bool scene_index::worth_asking(const QRect& area)
{
  take_moved();
  const cell_range c = cells_of(normal_rect(area));
  const qint64 count = (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1);
  if (count > 4 * qint64(cells.size()) + spread_cells)
    return false;
  qint64 entries = qint64(spread.size());
  for (qint64 y = c.y0; y <= c.y1; ++y)
    for (qint64 x = c.x0; x <= c.x1; ++x) {
      const auto cell = cells.constFind(cell_key(x, y));
      if (cell != cells.constEnd())
        entries += qint64(cell->size());
    }
  // Sorting what it finds costs more than the walk once it finds most of the board.
  return entries * 2 < qint64(slot_of.size());
}

// A wire owns no node, so only the reach follows it; a node it brings or takes changes the
// list, which both fillings follow.
void scene_index::node_holder_changed(const myObject* o)
{
  if (!holds_a_node(o))
    return;
  reach.stale = true;
  if (o->type != type_wire && o->node1)
    owners.node_changed(o->node1);
}

void scene_index::nodes_changed(const QList<node_data*>& nodes)
{
  for (const node_data* n : nodes)
    owners.node_changed(n);
}

// A paint asks for the owners and a snap for the reach, so each is filed only when asked:
// the reach reads every node's wires.
bool scene_index::node_filing::current_for(const QList<node_data*>& nodes)
{
  if (!stale && filed == nodes)
    return true;
  filed = nodes;
  stale = false;
  return false;
}

void scene_index::refresh_reach(const QList<node_data*>& nodes)
{
  if (reach.current_for(nodes))
    return;
  std::vector<QRect> rects(size_t(nodes.size()));
  std::vector<int> all;
  for (int i = 0; i < nodes.size(); ++i) {
    const node_data* n = nodes.at(i);
    rects[size_t(i)] = grown(n->point, snap_reach(n) + 1);
    all.push_back(i);
  }
  reach.grid = std::make_unique<rect_grid>(std::move(rects), std::move(all));
}

const std::vector<int>& scene_index::nodes_reaching(const QList<node_data*>& nodes, QPoint p)
{
  take_moved();
  refresh_reach(nodes);
  found_nodes.clear();
  reach.grid->append_meeting(QRect(p, p), found_nodes);
  return found_nodes;
}

void scene_index::find_objects(const QRect& area, std::vector<myObject*>& out)
{
  take_moved();
  // Stamps wrap after four thousand million finds; start them again.
  if (++query == 0) {
    std::fill(seen.begin(), seen.end(), 0u);
    query = 1;
  }
  const QRect a = normal_rect(area);
  std::vector<std::pair<quint64, myObject*>> found;
  auto test = [&](int s) {
    const entry& e = records[size_t(s)];
    if (meet(a, e.filed))
      found.emplace_back(e.order, e.object);
  };
  for (int s : spread)
    test(s);
  const cell_range c = cells_of(a);
  for (qint64 y = c.y0; y <= c.y1; ++y)
    for (qint64 x = c.x0; x <= c.x1; ++x) {
      const auto cell = cells.constFind(cell_key(x, y));
      if (cell == cells.constEnd())
        continue;
      for (int s : *cell)
        if (seen[size_t(s)] != query) {
          seen[size_t(s)] = query;
          test(s);
        }
    }
  std::sort(found.begin(), found.end());
  out.clear();
  out.reserve(found.size());
  for (const auto& f : found)
    out.push_back(f.second);
}

bool scene_index::places_in(const QList<myObject*>& list, const QSet<myObject*>& objects,
                            std::vector<int>& out) const
{
  out.clear();
  auto order_of = [this](const myObject* o, quint64& order) {
    const auto at = slot_of.constFind(o);
    if (at == slot_of.constEnd())
      return false;
    order = records[size_t(*at)].order;
    return true;
  };
  for (const myObject* o : objects) {
    quint64 wanted = 0;
    if (!order_of(o, wanted))
      return false;
    bool listed = true;
    const auto at = std::partition_point(list.cbegin(), list.cend(), [&](const myObject* m) {
      quint64 order = 0;
      listed = listed && order_of(m, order);
      return order < wanted;
    });
    if (!listed || at == list.cend() || *at != o)
      return false;
    out.push_back(int(at - list.cbegin()));
  }
  std::sort(out.begin(), out.end());
  return true;
}

void scene_index::keep_listed_in_order(std::vector<myObject*>& objects) const
{
  std::vector<std::pair<quint64, myObject*>> listed;
  for (myObject* o : objects) {
    const auto at = slot_of.constFind(o);
    if (at != slot_of.constEnd())
      listed.emplace_back(records[size_t(*at)].order, o);
  }
  std::sort(listed.begin(), listed.end());
  objects.clear();
  for (const auto& l : listed)
    objects.push_back(l.second);
}

void scene_index::find(const QRect& area, const QRect& node_area, const QList<node_data*>& nodes,
                       shown_records& out)
{
  std::vector<myObject*> found;
  find_objects(area, found);
  out.objects.assign(found.begin(), found.end());
  out.set_layer_runs();
  out.nodes.clear();
  owners.find(nodes, node_area, out.nodes);
}

const std::vector<int>& scene_index::plane_lines(const myObject* plane, const QRect& area)
{
  plane_fill& fill = planes[plane];
  // The copy shares the plane's lines, so another fill cannot take the same storage.
  if (!fill.grid || fill.lines.constData() != plane->lines.constData() ||
      fill.lines.size() != plane->lines.size()) {
    fill.lines = plane->lines;
    const int pairs = fill.lines.size() / 2;
    std::vector<QRect> rects(static_cast<size_t>(pairs));
    std::vector<int> members(static_cast<size_t>(pairs));
    for (int i = 0; i < pairs; ++i) {
      rects[size_t(i)] = normal_rect(QRect(fill.lines.at(2 * i), fill.lines.at(2 * i + 1)));
      members[size_t(i)] = i;
    }
    fill.grid = std::make_unique<rect_grid>(std::move(rects), std::move(members));
  }
  found_lines.clear();
  fill.grid->append_meeting(area, found_lines);
  return found_lines;
}
