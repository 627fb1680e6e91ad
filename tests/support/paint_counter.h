#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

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

// Gathers the region a widget is asked to repaint, as its event filter.
struct repaint_spy : QObject {
  QRegion region;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      region |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};
