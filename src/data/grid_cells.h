#pragma once

#include <QRect>
#include <cstddef>
#include <vector>

// The rectangle between the extreme coordinates, whichever way round the edges lie (an
// empty text or a pad of width 0 has its right edge left of its left edge).
QRect normal_rect(const QRect& r);
// The longer side of a normal rectangle, both edges counted.
qint64 rect_extent(const QRect& r);
// What the normal rectangles at the given positions cover together; there is at least one.
QRect covering(const std::vector<QRect>& rects, const std::vector<int>& members);

// The square cells of a uniform grid over a covered rectangle, for the indexes that find
// rectangles near an area. Cells are about as wide as the members' mean extent, doubled
// until there are no more than four per member and 64 besides.
struct grid_cells {
  struct range {
    int x0, y0, x1, y1;
  };

  grid_cells() = default;
  grid_cells(const QRect& covered, qint64 mean_extent, qint64 members);

  // How much of the mean a long member counts: a sixteenth of the covered span at most.
  static qint64 longest_counted(const QRect& covered);

  // The cells a normal rectangle grown by `grow` on every side lies in; the edge cells
  // reach to infinity.
  range cells_of(const QRect& r, qint64 grow) const;
  size_t index(int x, int y) const { return size_t(y) * size_t(columns) + size_t(x); }
  size_t count() const { return size_t(columns) * size_t(rows); }

  qint64 origin_x = 0;
  qint64 origin_y = 0;
  qint64 cell = 1;
  int columns = 0;
  int rows = 0;
};
