/*
 * Zooms and scrolls the view. Every step goes through `zoom_by`, which caps the horizontal scale
 * and reverts any step whose visible area would leave the scene rectangle. The fitting calls pad a
 * rectangle by 5% on each side, fit it, then pass the result through `zoom_by`. Zooming from the
 * wheel or keys and switching tools send a button-less mouse move, so that hover state follows.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Pixels per internal unit.
constexpr double schematic_scale_limit = 0.02;
constexpr double board_scale_limit = 1.0;

} // namespace

bool myGraphicsView::zoom_by(double factor)
{
  const QTransform previous = transform();
  const double limit = is_schematic ? schematic_scale_limit : board_scale_limit;
  const double current = previous.m11();
  // The cap is on `m11`. At a board scale of 0.8, a factor of 1.25 reaches exactly 1.0. A scale
  // already above the limit is brought back to it: at 1.6 the factor becomes 0.625.
  if (current * factor > limit)
    factor = limit / current;
  scale(factor, factor);
  const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
  // A step that would show anything outside the scene rectangle restores the earlier transform and
  // returns false.
  const bool kept = sceneRect().contains(visible);
  if (!kept)
    setTransform(previous);
  if (!is_preview)
    emit zoom_changed();
  return kept;
}

void myGraphicsView::zoom_to_rect_exact(QRect rect)
{
  setUpdatesEnabled(false);
  // `fitInView` may pass the scale cap. `zoom_by(1.0)` then clamps it and checks the scene
  // rectangle, with updates off so the intermediate scale is never painted.
  fitInView(rect, Qt::KeepAspectRatio);
  setTransformationAnchor(QGraphicsView::AnchorViewCenter);
  zoom_by(1.0);
  setUpdatesEnabled(true);
}

void myGraphicsView::zoom_to_rect(QRect rect)
{
  // For example, a rectangle 200 wide gains 10 on each side.
  const int dx = int((rect.right() - rect.left() + 1) * 0.05);
  const int dy = int((rect.bottom() - rect.top() + 1) * 0.05);
  zoom_to_rect_exact(rect.adjusted(-dx, -dy, dx, dy));
}

void myGraphicsView::zoom_page()
{
  // The page is centred on the origin: a `pagewidth` of 1001 gives left -500 and right 500.
  const int left = -(pagewidth / 2);
  const int top = -(pageheight / 2);
  zoom_to_rect(QRect(QPoint(left, top), QPoint(left + pagewidth - 1, top + pageheight - 1)));
}

void myGraphicsView::zoom_page_width()
{
  const int left = -(pagewidth / 2);
  // A band only 20 units tall lets the width decide the fit under `KeepAspectRatio`.
  zoom_to_rect(QRect(QPoint(left, -10), QPoint(left + pagewidth - 1, 9)));
}

void myGraphicsView::zoom_page_height()
{
  const int top = -(pageheight / 2);
  zoom_to_rect(QRect(QPoint(-10, top), QPoint(9, top + pageheight - 1)));
}

void myGraphicsView::zoom_default()
{
  // Schematic projects open on the page. Otherwise the origin is centred and the factor aims at a
  // scale of 0.05, still subject to `zoom_by`'s checks.
  if (is_schematic && file_type == file_project) {
    zoom_page();
    return;
  }
  centerOn(0, 0);
  zoom_by(0.05f / float(transform().m11()));
}

void myGraphicsView::zoom_to_all()
{
  QRect all;
  if (current_scene)
    for (const myObject* o : current_scene->objects)
      all = all.united(o->bounding_rect());
  // With no current scene, or no objects, `all` stays null and the default zoom applies.
  if (all.isEmpty())
    zoom_default();
  else
    zoom_to_rect(all);
}

void myGraphicsView::zoom_in(QGraphicsView::ViewportAnchor anchor)
{
  setTransformationAnchor(anchor);
  // The move is sent only when the step was kept.
  if (zoom_by(1.25))
    send_synthetic_move(viewport()->mapFromGlobal(QCursor::pos()));
}

void myGraphicsView::zoom_out(QGraphicsView::ViewportAnchor anchor)
{
  setTransformationAnchor(anchor);
  if (zoom_by(0.8))
    send_synthetic_move(viewport()->mapFromGlobal(QCursor::pos()));
}

void myGraphicsView::wheelEvent(QWheelEvent* event)
{
  // A positive vertical delta zooms in; zero or negative zooms out.
  if (event->angleDelta().y() > 0)
    zoom_in(QGraphicsView::AnchorUnderMouse);
  else
    zoom_out(QGraphicsView::AnchorUnderMouse);
  event->accept();
}

// The rectangle is stored upside down (top below bottom), which puts the selection handles
// outside the frame.
QRect myGraphicsView::selection_rect_in_view(QRect rect) const
{
  if (rect.isNull())
    return QRect();
  const double s = transform().m11();
  const QPoint c =
      mapFromScene(QPointF((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2));
  // Each half size is at least 7 pixels, so a tiny selection still shows a frame: 10 units wide at
  // scale 0.5 gives 2, raised to 7.
  const int hw = qMax(7, int((rect.right() - rect.left() + 1) / 2 * s));
  const int hh = qMax(7, int((rect.bottom() - rect.top() + 1) / 2 * s));
  QRect r;
  r.setCoords(c.x() - hw, c.y() + hh, c.x() + hw, c.y() - hh);
  return r;
}

void myGraphicsView::apply_tool()
{
  emit tool_applied(tool);
  setDragMode(tool == tool_hand ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
  if (tool == tool_select) {
    viewport()->setCursor(Qt::ArrowCursor);
  } else if (tool == tool_zoom) {
    // Zoom and hand send the move at a fixed viewport point, not the cursor's; the hand tool sets
    // no cursor here.
    send_synthetic_move(QPoint(100, 100));
    viewport()->setCursor(zoom_cursor);
  } else if (tool == tool_hand) {
    send_synthetic_move(QPoint(100, 100));
  } else {
    viewport()->setCursor(Qt::CrossCursor);
  }
}

// A move without buttons refreshes coordinates, previews and hover states at once.
void myGraphicsView::send_synthetic_move(QPoint viewport_point)
{
  QMouseEvent move(QEvent::MouseMove, viewport_point, viewport()->mapToGlobal(viewport_point),
                   Qt::NoButton, Qt::NoButton, QApplication::keyboardModifiers());
  QApplication::sendEvent(viewport(), &move);
}
