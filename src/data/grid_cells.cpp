/*
 * Lays a uniform grid of square cells over a covered rectangle and maps rectangles onto ranges of
 * its cells. The helpers above the grid give the normalised rectangles and the covering bounds it
 * is built from. The constructor picks the cell size once, and cells_of then clamps every lookup
 * into that grid.
 */
#include "data/grid_cells.h"

#include <algorithm>

namespace {

// Rounds towards negative infinity for a positive b, where plain division truncates: floor_div(-1,
// 4) gives -((1 + 3) / 4) = -1 rather than 0, so a point just left of the origin falls in cell -1
// before clamping.
qint64 floor_div(qint64 a, qint64 b)
{
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

QRect normal_rect(const QRect& r)
{
  return QRect(QPoint(std::min(r.left(), r.right()), std::min(r.top(), r.bottom())),
               QPoint(std::max(r.left(), r.right()), std::max(r.top(), r.bottom())));
}

// Both edges count: left 0 and right 9 give an extent of 10.
qint64 rect_extent(const QRect& r)
{
  return std::max<qint64>(qint64(r.right()) - r.left(), qint64(r.bottom()) - r.top()) + 1;
}

// Starts from the first member, so members must not be empty.
QRect covering(const std::vector<QRect>& rects, const std::vector<int>& members)
{
  const QRect& first = rects[size_t(members[0])];
  int left = first.left(), top = first.top(), right = first.right(), bottom = first.bottom();
  for (int i : members) {
    const QRect& r = rects[size_t(i)];
    left = std::min(left, r.left());
    top = std::min(top, r.top());
    right = std::max(right, r.right());
    bottom = std::max(bottom, r.bottom());
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Cell size example: a 999-wide, 999-high cover with mean extent 10 and no members has a limit of
// 64. Sizes 10, 20, 40 and 80 give 10000, 2500, 625 and 169 cells, so the size doubles to 160,
// which gives 7 × 7 = 49.
grid_cells::grid_cells(const QRect& covered, qint64 mean_extent, qint64 members)
    : origin_x(covered.left()), origin_y(covered.top()), cell(std::max<qint64>(1, mean_extent))
{
  const qint64 width = qint64(covered.right()) - covered.left();
  const qint64 height = qint64(covered.bottom()) - covered.top();
  const qint64 limit = 4 * members + 64;
  qint64 across = 0;
  qint64 down = 0;
  for (;;) {
    across = width / cell + 1;
    down = height / cell + 1;
    if (across * down <= limit)
      break;
    cell *= 2;
  }
  columns = int(across);
  rows = int(down);
}

qint64 grid_cells::longest_counted(const QRect& covered)
{
  return std::max<qint64>(1, std::max(qint64(covered.right()) - covered.left(),
                                      qint64(covered.bottom()) - covered.top()) /
                                 16);
}

// Coordinates outside the grid clamp to the border cells. That is why the edge cells reach
// outwards without bound.
grid_cells::range grid_cells::cells_of(const QRect& r, qint64 grow) const
{
  auto column = [this](qint64 x) {
    return int(std::clamp<qint64>(floor_div(x - origin_x, cell), 0, columns - 1));
  };
  auto row = [this](qint64 y) {
    return int(std::clamp<qint64>(floor_div(y - origin_y, cell), 0, rows - 1));
  };
  return {column(r.left() - grow), row(r.top() - grow), column(r.right() + grow),
          row(r.bottom() + grow)};
}
