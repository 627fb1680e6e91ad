#pragma once

#include <QImage>
#include <QMatrix>
#include <QPainter>

#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"

// The factory colours and drawing settings, as the main window has them after start-up.
inline void load_factory_settings()
{
  settings_restore_defaults();
  settings_to_globals();
  fill_layer_and_colour_tables();
}

// An image of one colour with a scene-to-device matrix of `scale` pixels per internal unit
// that puts the scene origin at the image centre.
struct paint_canvas {
  QImage image;
  QMatrix matrix;
  QColor background;

  paint_canvas(int width, int height, double scale, const QColor& fill = Qt::black)
      : image(width, height, QImage::Format_RGB32),
        matrix(scale, 0, 0, scale, width / 2, height / 2), background(fill)
  {
    image.fill(fill);
  }

  QPoint device(int x, int y) const { return matrix.map(QPoint(x, y)); }
  QColor colour(int x, int y) const { return image.pixelColor(device(x, y)); }
  bool lit(int x, int y) const { return colour(x, y) != background; }
  // The first colour other than the background within one pixel of the point, for outlines
  // whose rasterisation may fall either side of it.
  QColor colour_near(int x, int y) const
  {
    const QPoint d = device(x, y);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const QColor c = image.pixelColor(d + QPoint(dx, dy));
        if (c != background)
          return c;
      }
    return background;
  }
  bool lit_near(int x, int y) const { return colour_near(x, y) != background; }
  // Paints one object in the given colour as the scene painters do.
  void paint(const myObject& o, const QColor& c = Qt::red)
  {
    QPainter painter(&image);
    paint_pen.setColor(c);
    paint_brush.setColor(c);
    o.paint(&painter, &matrix);
  }
};
