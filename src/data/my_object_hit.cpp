#include <QImage>
#include <QMatrix>
#include <QPainter>

#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// Allocated once: every test paints the object into these 7 x 7 pixels around the cursor.
QImage& hit_image()
{
  static QImage image(7, 7, QImage::Format_RGB32);
  return image;
}

bool any_pixel_touched(const QImage& image)
{
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qRed(image.pixel(x, y)) != 0)
        return true;
  return false;
}

bool is_body_shape(quint8 type)
{
  return type == type_ellipse || type == type_rectangle || type == type_polygon ||
         type == type_groundplane;
}

} // namespace

bool myObject::hit_test(int x, int y)
{
  if (!is_visible())
    return false;
  QImage& image = hit_image();
  QPainter painter(&image);
  painter.fillRect(0, 0, 7, 7, Qt::black);
  // The scene point (x, y) lands on pixel (4, 4).
  QMatrix matrix = current_view->matrix();
  const double reach = 4 / matrix.m11();
  matrix.translate(-x, -y);
  matrix.translate(reach, reach);
  paint_pen.setColor(Qt::white);
  paint_brush.setColor(Qt::white);

  // In a project a component's body shapes, pads, vias and ports are picked anywhere inside.
  const bool project = file_type == file_project;
  const bool saved_fill = fillpolygon;
  const bool saved_pads_filled = PCB_pad_via_filled;
  if (project) {
    if ((is_body_shape(type) && owner) || type == type_port)
      fillpolygon = true;
    if (type == type_pad || type == type_via)
      PCB_pad_via_filled = true;
  }
  paint(&painter, &matrix);
  if (project) {
    fillpolygon = type == type_port ? false : saved_fill;
    PCB_pad_via_filled = saved_pads_filled;
  }
  painter.end();
  return any_pixel_touched(image);
}

bool myObject::hit_test_edge(int x, int y)
{
  const quint8 saved = type;
  type = type_edit_polygon;
  const bool hit = hit_test(x, y);
  type = saved;
  return hit;
}
