#include "view/paint_index.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <memory>

#include "data/grid_cells.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// A rectangle covering more cells than this is kept out of the cells and tested by every
// query: the board outline and the planes span the board.
constexpr qint64 spread_cells = 64;
// How far past its bounds a pad, via or drill may paint, in pixels: a cosmetic pen and the
// rounding of its outline to pixels.
constexpr int pad_reach_pixels = 8;

bool meet(const QRect& a, const QRect& b)
{
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}

int clamped(qint64 v)
{
  return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

QRect grown(const QRect& r, qint64 by)
{
  return QRect(QPoint(clamped(qint64(r.left()) - by), clamped(qint64(r.top()) - by)),
               QPoint(clamped(qint64(r.right()) + by), clamped(qint64(r.bottom()) + by)));
}

// The still candidates merged with the moving ones, both ascending.
void merge_into(const std::vector<int>& still, const std::vector<int>& moving,
                std::vector<int>& out)
{
  out.clear();
  out.reserve(still.size() + moving.size());
  std::merge(still.begin(), still.end(), moving.begin(), moving.end(), std::back_inserter(out));
}

// A grid over the bounds of the records of the list that are still, by list position.
// `record_of` gives the object whose bounds and moving mark count, or none for an entry that
// paints nothing.
template <typename List, typename Record_of>
std::unique_ptr<rect_grid> still_grid(const List& list, Record_of record_of)
{
  std::vector<QRect> rects(size_t(list.size()));
  std::vector<int> still;
  for (int i = 0; i < list.size(); ++i) {
    const myObject* o = record_of(list.at(i));
    if (!o || o->moving)
      continue;
    rects[size_t(i)] = normal_rect(o->bounds);
    still.push_back(i);
  }
  return std::make_unique<rect_grid>(std::move(rects), std::move(still));
}

// The positions of the list's entries whose record moves.
template <typename List, typename Record_of>
std::vector<int> moving_positions(const List& list, Record_of record_of)
{
  std::vector<int> moving;
  for (int i = 0; i < list.size(); ++i) {
    const myObject* o = record_of(list.at(i));
    if (o && o->moving)
      moving.push_back(i);
  }
  return moving;
}

const myObject* itself(const myObject* o)
{
  return o;
}

// Only nodes with an owner paint a pad, via or drill; a pad's bounds hold its drill.
const myObject* owner_of(const node_data* n)
{
  return n->owner;
}

// The box of the vertices as drawn, with one moved by `offset`, grown as far as the bounds
// grow past the vertices in place.
QRect with_vertex_moved(const myObject* o, int vertex, QPoint offset)
{
  const QRect in_place = o->points.boundingRect();
  QPolygon p = o->points;
  if (vertex >= 0 && vertex < p.size())
    p[vertex] += offset;
  const QRect drawn = p.boundingRect();
  return o->bounds.adjusted(drawn.left() - in_place.left(), drawn.top() - in_place.top(),
                            drawn.right() - in_place.right(), drawn.bottom() - in_place.bottom());
}

} // namespace

QRect drawn_rect(const myObject* o, QPoint offset)
{
  if (!o->moving)
    return o->bounds;
  if (o->type == type_wire) {
    const bool first = o->node1 && o->node1->moving;
    const bool second = o->node2 && o->node2->moving;
    if (first && second)
      return o->bounds.translated(offset);
    return first || second ? o->bounds | o->bounds.translated(offset) : o->bounds;
  }
  if (current_view && current_view->tool == tool_edit_node && !o->points.isEmpty())
    return with_vertex_moved(o, current_view->edit_index, offset);
  return o->bounds.translated(offset);
}

rect_grid::rect_grid(std::vector<QRect> all, std::vector<int> kept)
    : rects(std::move(all)), members(std::move(kept))
{
  if (!members.empty())
    covered = covering(rects, members);
}

void rect_grid::build_cells() const
{
  if (built)
    return;
  built = true;
  seen.assign(rects.size(), 0u);
  hit.assign(rects.size(), 0u);
  choose_cells();
  fill_cells();
}

// Cells about as large as an average rectangle, but no more cells than a few per member. A
// long rectangle counts as a sixteenth of the whole span at most.
void rect_grid::choose_cells() const
{
  const qint64 longest = grid_cells::longest_counted(covered);
  qint64 extent_sum = 0;
  for (int i : members)
    extent_sum += std::min(rect_extent(rects[size_t(i)]), longest);
  cells = grid_cells(covered, extent_sum / qint64(members.size()), qint64(members.size()));
}

void rect_grid::fill_cells() const
{
  std::vector<int> kept;
  for (int i : members) {
    const grid_cells::range s = cells.cells_of(rects[size_t(i)], 0);
    if (qint64(s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > spread_cells)
      spread.push_back(i);
    else
      kept.push_back(i);
  }
  auto each_cell = [this](int i, auto visit) {
    const grid_cells::range s = cells.cells_of(rects[size_t(i)], 0);
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x)
        visit(cells.index(x, y));
  };
  cell_start.assign(cells.count() + 1, 0);
  for (int i : kept)
    each_cell(i, [&](size_t c) { ++cell_start[c + 1]; });
  for (size_t c = 1; c < cell_start.size(); ++c)
    cell_start[c] += cell_start[c - 1];
  entries.resize(size_t(cell_start.back()));
  std::vector<int> fill(cell_start.begin(), cell_start.end() - 1);
  for (int i : kept)
    each_cell(i, [&](size_t c) { entries[size_t(fill[c]++)] = i; });
}

bool rect_grid::holds_all(const QRect& area) const
{
  return members.empty() || normal_rect(area).contains(covered);
}

void rect_grid::append_meeting(const QRect& area, std::vector<int>& out) const
{
  if (members.empty())
    return;
  const QRect a = normal_rect(area);
  // A whole view holds every member, in the order they are kept.
  if (a.contains(covered)) {
    out.insert(out.end(), members.begin(), members.end());
    return;
  }
  build_cells();
  // Stamps wrap after four thousand million queries; start them again.
  if (++query == 0) {
    std::fill(seen.begin(), seen.end(), 0u);
    std::fill(hit.begin(), hit.end(), 0u);
    query = 1;
  }
  const size_t first = out.size();
  auto test = [&](int i) {
    if (meet(a, rects[size_t(i)])) {
      hit[size_t(i)] = query;
      out.push_back(i);
    }
  };
  for (int i : spread)
    test(i);
  const grid_cells::range q = cells.cells_of(a, 0);
  for (int y = q.y0; y <= q.y1; ++y)
    for (int x = q.x0; x <= q.x1; ++x) {
      const size_t c = cells.index(x, y);
      for (int k = cell_start[c]; k < cell_start[c + 1]; ++k) {
        const int i = entries[size_t(k)];
        if (seen[size_t(i)] != query) {
          seen[size_t(i)] = query;
          test(i);
        }
      }
    }
  // A few found are sorted; many are taken again in one pass over the members, which costs
  // less.
  const auto from = out.begin() + std::ptrdiff_t(first);
  if ((out.size() - first) * 16 < members.size()) {
    std::sort(from, out.end());
    return;
  }
  out.erase(from, out.end());
  for (int i : members)
    if (hit[size_t(i)] == query)
      out.push_back(i);
}

paint_index::paint_index(const QList<myObject*>& objects, const QList<node_data*>& nodes)
    : listed_objects(objects), listed_nodes(nodes)
{}

void paint_index::list_objects() const
{
  if (moving)
    return;
  moving = std::make_unique<std::vector<int>>();
  for (int i = 0; i < listed_objects.size(); ++i) {
    const myObject* o = listed_objects.at(i);
    if (o->moving)
      moving->push_back(i);
    if (o->selected)
      selected.push_back(i);
  }
}

const std::vector<int>& paint_index::moving_objects() const
{
  list_objects();
  return *moving;
}

const std::vector<int>& paint_index::selected_objects() const
{
  list_objects();
  return selected;
}

const std::vector<int>& paint_index::moving_node_positions() const
{
  if (!moving_nodes)
    moving_nodes = std::make_unique<std::vector<int>>(moving_positions(listed_nodes, owner_of));
  return *moving_nodes;
}

const rect_grid& paint_index::object_grid() const
{
  if (!still_objects)
    still_objects = still_grid(listed_objects, itself);
  return *still_objects;
}

const rect_grid& paint_index::node_grid() const
{
  if (!still_nodes)
    still_nodes = still_grid(listed_nodes, owner_of);
  return *still_nodes;
}

bool paint_index::built_for(const QList<myObject*>& objects, const QList<node_data*>& nodes) const
{
  return objects == listed_objects && nodes == listed_nodes;
}

void paint_index::objects_near(const QRect& visible, std::vector<int>& out) const
{
  std::vector<int> still;
  object_grid().append_meeting(visible, still);
  merge_into(still, moving_objects(), out);
}

bool paint_index::meets(const QRect& visible, const myObject* o)
{
  return meet(normal_rect(visible), normal_rect(o->bounds));
}

// How far beyond the visible area a pad, via or drill can reach into it.
QRect paint_index::node_area(const QRect& visible, double scale)
{
  const qint64 reach = qint64(std::ceil(pad_reach_pixels / std::max(scale, 1e-9))) + 2;
  return grown(visible, std::min<qint64>(reach, INT_MAX));
}

void paint_index::nodes_near(const QRect& visible, double scale, std::vector<int>& out) const
{
  std::vector<int> still;
  node_grid().append_meeting(node_area(visible, scale), still);
  merge_into(still, moving_node_positions(), out);
}

bool paint_index::sees_everything(const QRect& visible, double scale) const
{
  return object_grid().holds_all(visible) && node_grid().holds_all(node_area(visible, scale));
}
