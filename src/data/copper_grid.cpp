#include "data/copper_grid.h"

#include <algorithm>

#include "data/copper_clearance.h"
#include "data/my_object.h"

namespace {

// An object covering more cells than this is kept out of the cells and tested by every query.
constexpr qint64 spread_cells = 64;

// The rectangle between the extreme coordinates, whichever way round the edges lie (an
// empty text or a pad of width 0 has its right edge left of its left edge).
QRect normal_rect(const QRect& r)
{
  return QRect(QPoint(std::min(r.left(), r.right()), std::min(r.top(), r.bottom())),
               QPoint(std::max(r.left(), r.right()), std::max(r.top(), r.bottom())));
}

qint64 floor_div(qint64 a, qint64 b)
{
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

copper_grid::copper_grid(const QList<myObject*>& objects, int widest_clearance)
    : clearance(widest_clearance), bounds(size_t(objects.size())), spans(size_t(objects.size()))
{
  std::vector<QRect> normal(size_t(objects.size()));
  for (int i = 0; i < objects.size(); ++i) {
    const myObject* o = objects[i];
    if (!o->on_layers(layer_copper_top, layer_copper_bottom))
      continue;
    copper.push_back(i);
    bounds[size_t(i)] = clearance_bounds(o);
    normal[size_t(i)] = normal_rect(bounds[size_t(i)]);
  }
  if (copper.empty())
    return;
  choose_cells(normal);
  fill_cells(normal);
}

// Cells about as large as an average object, but no more cells than a few per object.
void copper_grid::choose_cells(const std::vector<QRect>& normal)
{
  qint64 left = normal[size_t(copper[0])].left();
  qint64 top = normal[size_t(copper[0])].top();
  qint64 right = left;
  qint64 bottom = top;
  qint64 extent_sum = 0;
  for (int i : copper) {
    const QRect& r = normal[size_t(i)];
    left = std::min<qint64>(left, r.left());
    top = std::min<qint64>(top, r.top());
    right = std::max<qint64>(right, r.right());
    bottom = std::max<qint64>(bottom, r.bottom());
    extent_sum += std::max<qint64>(qint64(r.right()) - r.left(), qint64(r.bottom()) - r.top()) + 1;
  }
  origin_x = left;
  origin_y = top;
  cell = std::max<qint64>(1, extent_sum / qint64(copper.size()));
  const qint64 limit = 4 * qint64(copper.size()) + 64;
  qint64 across = 0;
  qint64 down = 0;
  for (;;) {
    across = (right - left) / cell + 1;
    down = (bottom - top) / cell + 1;
    if (across * down <= limit)
      break;
    cell *= 2;
  }
  columns = int(across);
  rows = int(down);
}

copper_grid::cell_range copper_grid::cells_of(const QRect& normal, qint64 grow) const
{
  auto column = [this](qint64 x) {
    return int(std::clamp<qint64>(floor_div(x - origin_x, cell), 0, columns - 1));
  };
  auto row = [this](qint64 y) {
    return int(std::clamp<qint64>(floor_div(y - origin_y, cell), 0, rows - 1));
  };
  return {column(normal.left() - grow), row(normal.top() - grow), column(normal.right() + grow),
          row(normal.bottom() + grow)};
}

void copper_grid::fill_cells(const std::vector<QRect>& normal)
{
  cell_start.assign(size_t(columns) * size_t(rows) + 1, 0);
  for (int i : copper) {
    const cell_range s = cells_of(normal[size_t(i)], 0);
    spans[size_t(i)] = s;
    if (qint64(s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > spread_cells) {
      spread.push_back(i);
      continue;
    }
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x)
        ++cell_start[size_t(y) * size_t(columns) + size_t(x) + 1];
  }
  for (size_t c = 1; c < cell_start.size(); ++c)
    cell_start[c] += cell_start[c - 1];
  entries.resize(size_t(cell_start.back()));
  std::vector<int> fill(cell_start.begin(), cell_start.end() - 1);
  for (int i : copper) {
    const cell_range& s = spans[size_t(i)];
    if (qint64(s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > spread_cells)
      continue;
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x)
        entries[size_t(fill[size_t(y) * size_t(columns) + size_t(x)]++)] = i;
  }
}

void copper_grid::append_near(const QRect& area, std::vector<int>& out) const
{
  if (copper.empty())
    return;
  const size_t first = out.size();
  for (int i : spread)
    if (!bounds_apart(area, bounds[size_t(i)], clearance))
      out.push_back(i);
  const cell_range q = cells_of(normal_rect(area), std::max<qint64>(0, qint64(clearance) + 1));
  for (int y = q.y0; y <= q.y1; ++y)
    for (int x = q.x0; x <= q.x1; ++x) {
      const size_t c = size_t(y) * size_t(columns) + size_t(x);
      for (int k = cell_start[c]; k < cell_start[c + 1]; ++k) {
        const int i = entries[size_t(k)];
        const cell_range& s = spans[size_t(i)];
        // An object met in several cells is taken in the first cell both ranges share.
        if (x != std::max(s.x0, q.x0) || y != std::max(s.y0, q.y0))
          continue;
        if (!bounds_apart(area, bounds[size_t(i)], clearance))
          out.push_back(i);
      }
    }
  std::sort(out.begin() + std::ptrdiff_t(first), out.end());
}
