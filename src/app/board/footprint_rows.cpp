#include "app/board/footprint_rows.h"

#include <QSet>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "data/design_limits.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int row_limit = 400000;
constexpr int footprint_gap = 5000;

int height_of(const QRect& r)
{
  return r.bottom() - r.top() + 1;
}

// The grid point nearest (x, y) that lies at or above y, so that snapping never moves a
// footprint down into the board.
QPoint snap_upwards(const myGraphicsView* board, int x, int y)
{
  QPoint p = board->snap_to_grid(x, y);
  if (p.y() > y)
    p.setY(board->snap_to_grid(x, y - int(std::ceil(board->grid_step()))).y());
  return p;
}

// How far the span from low to high must move to lie on the canvas; 0 when it does.
int shift_onto_canvas(int low, int high)
{
  if (low < -canvas_limit)
    return -canvas_limit - low;
  if (high > canvas_limit)
    return canvas_limit - high;
  return 0;
}

// The origin moved on the grid so that the block of footprints lies on the canvas.
QPoint shifted_origin(const myGraphicsView* board, QPoint origin, const QRect& block)
{
  const QPoint wanted = origin + QPoint(shift_onto_canvas(block.left(), block.right()),
                                        shift_onto_canvas(block.top(), block.bottom()));
  if (wanted == origin)
    return origin;
  const QPoint snapped = board->snap_to_grid(wanted.x(), wanted.y());
  const int step = int(std::ceil(board->grid_step()));
  QPoint p = snapped;
  if (origin.x() < wanted.x() ? snapped.x() < wanted.x() : snapped.x() > wanted.x())
    p.setX(board->snap_to_grid(wanted.x() + (origin.x() < wanted.x() ? step : -step), 0).x());
  if (origin.y() < wanted.y() ? snapped.y() < wanted.y() : snapped.y() > wanted.y())
    p.setY(board->snap_to_grid(0, wanted.y() + (origin.y() < wanted.y() ? step : -step)).y());
  return p;
}

} // namespace

QPoint placement_origin(const myGraphicsView* board)
{
  QRect used;
  for (const myObject* o : board->scene->objects)
    used |= o->bounding_rect();
  return used.isNull() ? QPoint(0, 0) : snap_upwards(board, used.left(), used.top());
}

bool fits_on_canvas(const QRect& bounds)
{
  return qint64(bounds.right()) - bounds.left() <= max_length &&
         qint64(bounds.bottom()) - bounds.top() <= max_length;
}

QList<QPoint> footprint_offsets(const myGraphicsView* board, QPoint origin,
                                const QList<QRect>& bounds)
{
  // Equal heights keep their order.
  std::vector<int> order(bounds.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&bounds](int a, int b) { return height_of(bounds[a]) > height_of(bounds[b]); });
  QVector<QPoint> offsets(bounds.size());
  QRect block;
  int x = 0, y = -footprint_gap, row_height = 0;
  for (int i : order) {
    const QRect& b = bounds[i];
    if (x > row_limit) {
      y -= row_height + footprint_gap;
      x = 0;
      row_height = 0;
    }
    offsets[i] = snap_upwards(board, x - b.left(), y - b.bottom());
    block |= b.translated(offsets[i] + origin);
    x += b.right() - b.left() + footprint_gap + 1;
    row_height = std::max(row_height, height_of(b));
  }
  const QPoint placed = block.isNull() ? origin : shifted_origin(board, origin, block);
  for (QPoint& offset : offsets)
    offset += placed;
  return offsets.toList();
}

void move_footprint(myComponent* f, QPoint offset)
{
  f->move_by(offset.x(), offset.y());
  QSet<node_data*> moved;
  for (myObject* o : f->objects) {
    for (node_data* n : {o->node1, o->node2})
      if (n && !moved.contains(n)) {
        moved.insert(n);
        n->point += offset;
      }
    o->update_own_geometry();
  }
  f->update_bounds();
}
