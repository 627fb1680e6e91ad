#include "data/copper_grid.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/copper_clearance.h"
#include "data/grid_cells.h"
#include "data/my_object.h"

namespace {

// An object covering more cells than this is kept out of the cells and tested by every query.
constexpr qint64 spread_cells = 64;
// Room for the truncations of half widths in the pair tests and for the inclusive right and
// bottom edges of bounds.
constexpr qint64 slack = 2;

// Bit 0 the top copper, bit 1 the bottom copper; 0 for a pin or an object whose span
// reaches past the copper, which such a table cannot answer for.
char copper_layers(const myObject* o)
{
  if (o->type == type_pin)
    return 0;
  if (o->layer == layer_copper_top)
    return o->layerto == layer_copper_top ? 1 : o->layerto == layer_copper_bottom ? 3 : 0;
  return o->layer == layer_copper_bottom && o->layerto == layer_copper_bottom ? 2 : 0;
}

qint64 half_pen(const myObject* o)
{
  return qint64(std::ceil(std::max(0.0, o->penwidth) * 0.5));
}

// Both ends of the segment p..q lie on one side of the line through a and b, farther from
// it than `reach`: then no point of p..q comes within reach of a..b. Slanted tracks side by
// side have overlapping bounds, and this keeps them from the pair test.
bool beside_line(QPoint a, QPoint b, QPoint p, QPoint q, qint64 reach)
{
  const double nx = double(a.y()) - b.y();
  const double ny = double(b.x()) - a.x();
  const double length = std::sqrt(nx * nx + ny * ny);
  if (length == 0)
    return false;
  const double limit = (double(reach) + 1) * length;
  const double dp = nx * (double(p.x()) - a.x()) + ny * (double(p.y()) - a.y());
  const double dq = nx * (double(q.x()) - a.x()) + ny * (double(q.y()) - a.y());
  return (dp > limit && dq > limit) || (dp < -limit && dq < -limit);
}

} // namespace

copper_grid::copper_grid(const QList<myObject*>& objects, int widest_clearance)
    : clearance(widest_clearance), bounds(size_t(objects.size())), normal(size_t(objects.size())),
      layers(size_t(objects.size())), swept(size_t(objects.size())), tracks(size_t(objects.size())),
      seen(size_t(objects.size()))
{
  for (int i = 0; i < objects.size(); ++i) {
    const myObject* o = objects[i];
    if (!o->on_layers(layer_copper_top, layer_copper_bottom))
      continue;
    copper.push_back(i);
    const size_t k = size_t(i);
    bounds[k] = clearance_bounds(o);
    normal[k] = normal_rect(bounds[k]);
    layers[k] = copper_layers(o);
    swept[k] = o->type == type_wire;
    if (swept[k])
      tracks[k] = {o->point1, o->point2, half_pen(o) + slack};
  }
  if (copper.empty())
    return;
  choose_cells();
  fill_cells();
}

// Cells about as large as an average object, but no more cells than a few per object. A
// track counts as wide as it is, as it is kept along its segment only.
void copper_grid::choose_cells()
{
  const QRect covered = covering(normal, copper);
  const qint64 longest = grid_cells::longest_counted(covered);
  qint64 extent_sum = 0;
  for (int i : copper) {
    const qint64 e = rect_extent(normal[size_t(i)]);
    extent_sum += swept[size_t(i)] ? std::min(e, longest) : e;
  }
  cells = grid_cells(covered, extent_sum / qint64(copper.size()), qint64(copper.size()));
}

// Calls cell(x, y) for every cell holding a point within `reach` of the segment in both
// coordinates. The edge cells stretch to infinity, as cells_of clamps into them.
template <typename Cell> void copper_grid::walk(const swept_segment& s, Cell cell_at) const
{
  const double x1 = s.a.x(), y1 = s.a.y(), x2 = s.b.x(), y2 = s.b.y();
  const double r = double(s.reach);
  const grid_cells::range span = cells.cells_of(normal_rect(QRect(s.a, s.b)), s.reach);
  for (int y = span.y0; y <= span.y1; ++y) {
    // The part of the segment within reach of the row, and its extreme x.
    const double low = y == 0 ? -1e300 : double(cells.origin_y + y * cells.cell) - r;
    const double high =
        y == cells.rows - 1 ? 1e300 : double(cells.origin_y + (y + 1) * cells.cell - 1) + r;
    double t0 = 0, t1 = 1;
    if (y1 != y2) {
      t0 = (low - y1) / (y2 - y1);
      t1 = (high - y1) / (y2 - y1);
      if (t0 > t1)
        std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 > t1)
        continue;
    }
    const double xa = x1 + t0 * (x2 - x1);
    const double xb = x1 + t1 * (x2 - x1);
    const qint64 from = qint64(std::floor(std::min(xa, xb))) - 1 - s.reach;
    const qint64 to = qint64(std::ceil(std::max(xa, xb))) + 1 + s.reach;
    const grid_cells::range line =
        cells.cells_of(QRect(QPoint(int(std::max<qint64>(from, INT_MIN)), 0),
                             QPoint(int(std::min<qint64>(to, INT_MAX)), 0)),
                       0);
    for (int x = line.x0; x <= line.x1; ++x)
      cell_at(x, y);
  }
}

// The cells an indexed object is kept in.
template <typename Cell> void copper_grid::each_cell(int i, Cell cell_at) const
{
  const size_t k = size_t(i);
  if (swept[k]) {
    walk(tracks[k], cell_at);
    return;
  }
  const grid_cells::range s = cells.cells_of(normal[k], 0);
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x)
      cell_at(x, y);
}

void copper_grid::fill_cells()
{
  const size_t cell_count = cells.count();
  std::vector<int> kept;
  for (int i : copper) {
    const size_t k = size_t(i);
    const grid_cells::range s = cells.cells_of(normal[k], 0);
    const bool too_many = !swept[k] && qint64(s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > spread_cells;
    if (layers[k] == 0 || too_many)
      spread.push_back(i);
    else
      kept.push_back(i);
  }
  for (int t = 0; t < 2; ++t) {
    cell_table& table = tables[t];
    table.cell_start.assign(cell_count + 1, 0);
    for (int i : kept)
      if (layers[size_t(i)] & (1 << t))
        each_cell(i, [&](int x, int y) { ++table.cell_start[cells.index(x, y) + 1]; });
    for (size_t c = 1; c < table.cell_start.size(); ++c)
      table.cell_start[c] += table.cell_start[c - 1];
    table.entries.resize(size_t(table.cell_start.back()));
    std::vector<int> fill(table.cell_start.begin(), table.cell_start.end() - 1);
    for (int i : kept)
      if (layers[size_t(i)] & (1 << t))
        each_cell(i, [&](int x, int y) { table.entries[size_t(fill[cells.index(x, y)]++)] = i; });
  }
}

void copper_grid::append_near(const myObject* object, std::vector<int>& out) const
{
  append_near(object, clearance, out);
}

void copper_grid::append_near(const myObject* object, int at_clearance, std::vector<int>& out) const
{
  const char wanted = copper_layers(object) ? copper_layers(object) : 3;
  collect(clearance_bounds(object), at_clearance, wanted,
          object->type == type_wire ? object : nullptr, out);
}

void copper_grid::append_near(const QRect& area, std::vector<int>& out) const
{
  collect(area, clearance, 3, nullptr, out);
}

// The objects on the `wanted` layers whose bounds meet `area`; a track query walks the
// cells along the track's segment and passes over tracks lying beside it.
void copper_grid::collect(const QRect& area, int at_clearance, char wanted, const myObject* track,
                          std::vector<int>& out) const
{
  if (copper.empty())
    return;
  const size_t first = out.size();
  for (int i : spread)
    if (!bounds_apart(area, bounds[size_t(i)], at_clearance))
      out.push_back(i);
  // Stamps wrap after four thousand million queries; start them again.
  if (++query == 0) {
    std::fill(seen.begin(), seen.end(), 0u);
    query = 1;
  }
  const qint64 reach = std::max<qint64>(0, at_clearance) + slack;
  const qint64 track_reach = track ? half_pen(track) + reach : 0;
  auto take = [&](int x, int y) {
    const size_t c = cells.index(x, y);
    for (int t = 0; t < 2; ++t) {
      if (!(wanted & (1 << t)))
        continue;
      const cell_table& table = tables[t];
      for (int k = table.cell_start[c]; k < table.cell_start[c + 1]; ++k) {
        const int i = table.entries[size_t(k)];
        if (seen[size_t(i)] == query)
          continue;
        seen[size_t(i)] = query;
        if (bounds_apart(area, bounds[size_t(i)], at_clearance))
          continue;
        const swept_segment& s = tracks[size_t(i)];
        if (track && swept[size_t(i)] &&
            beside_line(track->point1, track->point2, s.a, s.b, track_reach + s.reach))
          continue;
        out.push_back(i);
      }
    }
  };
  if (track) {
    walk({track->point1, track->point2, track_reach}, take);
  } else {
    const grid_cells::range q = cells.cells_of(normal_rect(area), reach);
    for (int y = q.y0; y <= q.y1; ++y)
      for (int x = q.x0; x <= q.x1; ++x)
        take(x, y);
  }
  std::sort(out.begin() + std::ptrdiff_t(first), out.end());
}
