/*
 * Handles the tools that change only how the document is seen. Zoom and hand rely on
 * QGraphicsView's own press and release handling, set origin moves the view's origin, and the
 * ruler shows its distance from a start point in a label beside the cursor. All of them read the
 * shared start, end and release points. For the ruler, operation_running is raised by a left press
 * and lowered by a right press.
 */
#include "view/tools/view_tools.h"

#include <QLabel>
#include <QMouseEvent>
#include <cmath>

#include "data/units.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_dispatch.h"
#include "view/tools/tool_host.h"

namespace {

// Anchoring under the mouse keeps the scene point under the cursor fixed while zooming.
void zoom_under_mouse(myGraphicsView* v, double factor)
{
  v->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  v->zoom_by(factor);
}

} // namespace

void zoom_press(myGraphicsView* v, const tool_click& click)
{
  // The base class then draws the rubber band from this press to the release.
  v->setDragMode(QGraphicsView::RubberBandDrag);
  v->base_press(click.event);
}

void zoom_right_press(myGraphicsView* v)
{
  zoom_under_mouse(v, 0.8);
}

void zoom_release(myGraphicsView* v, const tool_click& click)
{
  v->base_release(click.event);
  v->setDragMode(QGraphicsView::NoDrag);
  // A click without a drag zooms in by 1.25, the inverse of a right click's 0.8, and a drag zooms
  // to the box it drew.
  if (release_point == start_point) {
    zoom_under_mouse(v, 1.25);
    return;
  }
  v->zoom_to_rect_exact(
      rect_from_corners(start_point.x(), start_point.y(), release_point.x(), release_point.y()));
}

void hand_press(myGraphicsView* v, const tool_click& click)
{
  v->base_press(click.event);
}

void hand_release(myGraphicsView* v, const tool_click& click)
{
  v->base_release(click.event);
}

void origin_press(myGraphicsView* v)
{
  v->origin = start_point;
  v->viewport()->update();
}

void ruler_press()
{
  ruler_start = start_point;
  operation_running = true;
}

void ruler_right_press(myGraphicsView* v)
{
  operation_running = false;
  v->viewport()->update();
}

void ruler_move(myGraphicsView* v, const tool_click& click)
{
  if (!operation_running)
    return;
  const qint64 dx = end_point.x() - ruler_start.x();
  qint64 dy = end_point.y() - ruler_start.y();
  // Flipping dy makes Y read positive upward when the axis points up.
  if (y_axis_is_up)
    dy = -dy;
  // The squares are summed in qint64 so long distances do not overflow int. For example, dx 3000
  // and dy 4000 give a length of 5000.
  const int length = int(std::sqrt(double(dx * dx + dy * dy)));
  QLabel* label = v->ruler_label;
  label->setText(QString("Length = %1\n\nX = %2 \nY = %3")
                     .arg(length_text(length, measure_unit), length_text(int(dx), measure_unit),
                          length_text(int(dy), measure_unit)));
  label->adjustSize();
  // The label is placed in view coordinates, so the cursor position is mapped from the viewport.
  const QPoint cursor = v->viewport()->mapTo(v, click.event->pos());
  int x = cursor.x() + 10;
  int y = cursor.y() + 10;
  // Near the right or bottom border the label goes to the other side of the cursor.
  if (x + label->width() > v->width() - 50)
    x = cursor.x() - label->width() - 10;
  if (y + label->height() > v->height() - 50)
    y = cursor.y() - label->height() - 10;
  label->move(x, y);
  v->viewport()->update();
}
