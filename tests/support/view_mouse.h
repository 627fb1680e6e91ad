#pragma once

#include <QEvent>
#include <QPoint>

class myGraphicsView;

// Mouse events on a view's viewport at points in units, as a user's hand gives them.
struct view_mouse {
  myGraphicsView* view = nullptr;

  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
  void move_to(QPoint at) const;
  void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
  // Press, a move halfway, a move to the end and the release there; the keys are held from
  // the first move on.
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
  void right_click(QPoint at) const;
};
