#include "data/design_limits.h"

#include <cmath>

#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/units.h"

namespace {

// Later code divides by the grids and keeps lengths in 32 bits, so a grid must be a
// positive length that fits on the canvas, and large enough that its six-decimal text
// written back is not 0.
bool is_grid(double v)
{
  return std::isfinite(v) && v >= 0.000001 && v <= max_length;
}

// Rows whose value is a pen width, pad or via size: lengths on the canvas.
bool is_length_row(int row)
{
  return (row >= row_SCH_pen_width_normal && row <= row_SCH_pen_width_wire) ||
         (row >= row_PCB_pen_width_copper && row <= row_PCB_pen_width_help) ||
         row == row_PCB_pad_width || row == row_PCB_pad_height || row == row_PCB_pad_drill ||
         row == row_PCB_via_width || row == row_PCB_via_drill;
}

} // namespace

bool coordinate_on_canvas(qint64 v)
{
  return v >= -canvas_limit && v <= canvas_limit;
}

bool point_on_canvas(const QPoint& p)
{
  return coordinate_on_canvas(p.x()) && coordinate_on_canvas(p.y());
}

bool length_allowed(qint64 v)
{
  return v >= 0 && v <= max_length;
}

bool number_readable(int n)
{
  return n >= 0 && n <= max_pin_number;
}

bool number_allowed(int n)
{
  return n >= 1 && n <= max_pin_number;
}

bool page_size_allowed(qint64 v)
{
  return v >= 0 && v <= max_page_size;
}

bool object_points_on_canvas(const myObject* o)
{
  switch (o->type) {
  case type_ellipse:
  case type_rectangle:
  case type_text:
  case type_ident:
  case type_value:
  case type_partpin:
    return point_on_canvas(o->point1);
  case type_polyline:
  case type_polygon:
  case type_groundplane:
    for (const QPolygon* list : {&o->points, &o->lines})
      for (const QPoint& p : *list)
        if (!point_on_canvas(p))
          return false;
    return true;
  default:
    return true;
  }
}

bool text_fits_layout(const myObject* o, const QString& text)
{
  return o->text_extent(text) == o->text_width(text);
}

bool setting_in_range(int row, const QVariant& v)
{
  const int i = v.toInt();
  if (row == row_SCH_font_height || row == row_PCB_font_height)
    return i >= 1 && i <= max_text_height;
  if (row == row_PCB_pad_shape)
    return i >= 0 && i <= 2;
  if (is_layer_row(row))
    return i >= 0 && i < layer_count;
  if (row == row_PCB_grid_snap)
    return i == 'G' || i == 'I' || i == 'N';
  if (row == row_SCH_artistic_grid)
    return grid_step_allowed(v.toDouble());
  if (row == row_PCB_grid_size)
    return is_grid(v.toDouble());
  if (is_length_row(row))
    return length_allowed(i);
  return true;
}
