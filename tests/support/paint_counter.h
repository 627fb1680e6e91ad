#pragma once

#include <QEvent>
#include <QObject>

// Counts the paints a widget receives, as its event filter.
struct paint_counter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};
