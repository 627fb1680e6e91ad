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

// How far the span from low to high must move to lie on the canvas, and whether that is the
// least it must move (to bring its low end on) or the most (its high end); 0 when it lies on
// it. A span longer than the canvas keeps the end the rows start from on it.
struct axis_shift {
  int shift;
  bool at_least;
};

axis_shift shift_onto_canvas(int low, int high, bool start_high)
{
  if (qint64(high) - low > max_length)
    return start_high ? axis_shift{canvas_limit - high, false}
                      : axis_shift{-canvas_limit - low, true};
  if (low < -canvas_limit)
    return {-canvas_limit - low, true};
  if (high > canvas_limit)
    return {canvas_limit - high, false};
  return {0, true};
}

// Whether the grid point nearest the wanted coordinate breaks its bound, so that the next
// grid point beyond the wanted one must be taken.
bool past_bound(int snapped, int wanted, const axis_shift& s)
{
  return s.shift != 0 && (s.at_least ? snapped < wanted : snapped > wanted);
}

// The origin moved on the grid so that the block of footprints lies on the canvas; rows
// start at the left and the first lies lowest.
QPoint shifted_origin(const myGraphicsView* board, QPoint origin, const QRect& block)
{
  const axis_shift x = shift_onto_canvas(block.left(), block.right(), false);
  const axis_shift y = shift_onto_canvas(block.top(), block.bottom(), true);
  if (x.shift == 0 && y.shift == 0)
    return origin;
  const QPoint wanted = origin + QPoint(x.shift, y.shift);
  const QPoint snapped = board->snap_to_grid(wanted.x(), wanted.y());
  const int step = int(std::ceil(board->grid_step()));
  QPoint p = snapped;
  if (past_bound(snapped.x(), wanted.x(), x))
    p.setX(board->snap_to_grid(wanted.x() + (x.at_least ? step : -step), 0).x());
  if (past_bound(snapped.y(), wanted.y(), y))
    p.setY(board->snap_to_grid(0, wanted.y() + (y.at_least ? step : -step)).y());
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
