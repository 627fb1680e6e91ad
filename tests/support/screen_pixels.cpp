/*
 * Grabs a widget's pixels as the screen shows them and counts the pixels that differ between two
 * images, optionally within a region.
 */
#include "screen_pixels.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

QImage screen_of(QWidget* widget)
{
  QApplication::processEvents();
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  return widget->screen()
      ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage();
}

int count_differing_pixels(const QImage& a, const QImage& b, const QRegion& area)
{
  int differ = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      differ += (area.isEmpty() || area.contains(QPoint(x, y))) && a.pixel(x, y) != b.pixel(x, y);
  return differ;
}
