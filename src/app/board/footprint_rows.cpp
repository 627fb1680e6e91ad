#include "app/board/footprint_rows.h"

#include <QRect>
#include <QSet>

#include <algorithm>
#include <cmath>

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

} // namespace

QPoint placement_origin(const myGraphicsView* board)
{
  QRect used;
  for (const myObject* o : board->scene->objects)
    used |= o->bounding_rect();
  return used.isNull() ? QPoint(0, 0) : snap_upwards(board, used.left(), used.top());
}

void place_footprint_rows(const myGraphicsView* board, QPoint origin,
                          QList<myComponent*> footprints)
{
  // Equal heights keep their order.
  std::stable_sort(footprints.begin(), footprints.end(),
                   [](const myComponent* a, const myComponent* b) {
                     return height_of(a->bounds) > height_of(b->bounds);
                   });
  int x = 0, y = -footprint_gap, row_height = 0;
  for (myComponent* f : footprints) {
    const QRect b = f->bounds;
    if (x > row_limit) {
      y -= row_height + footprint_gap;
      x = 0;
      row_height = 0;
    }
    move_footprint(f, snap_upwards(board, x - b.left(), y - b.bottom()) + origin);
    x += b.right() - b.left() + footprint_gap + 1;
    row_height = std::max(row_height, height_of(b));
  }
}
