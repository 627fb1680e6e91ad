/*
 * Turns points in scene units into mouse events sent straight to a view's viewport, building
 * clicks, drags and right clicks from single events.
 */
#include "view_mouse.h"

#include <QApplication>
#include <QMouseEvent>

#include "view/my_graphics_view.h"

void view_mouse::send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers) const
{
  // The scene point is mapped to viewport pixels, the global position comes from the viewport, and
  // sendEvent delivers the event before send returns.
  const QPoint p = view->mapFromScene(at);
  QMouseEvent e(type, p, view->viewport()->mapToGlobal(p), button, held, modifiers);
  QApplication::sendEvent(view->viewport(), &e);
}

void view_mouse::move_to(QPoint at) const
{
  send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void view_mouse::click(QPoint at, Qt::KeyboardModifiers modifiers) const
{
  // A move first brings the pointer to the point, as a hand moving to the spot would.
  send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, modifiers);
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
  send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

void view_mouse::drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) const
{
  move_to(from);
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

void view_mouse::right_click(QPoint at) const
{
  move_to(at);
  // Right clicks are sent without modifiers.
  send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}
