#include "data/design_limits.h"

#include <QCoreApplication>
#include <cmath>

#include "data/file_vocabulary.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/units.h"

namespace {

// The reader's texts, in its translation context.
QString reader_tr(const char* text)
{
  return QCoreApplication::translate("xml_sax_handler", text);
}

double as_written(double v)
{
  return number_from_text(number_text(v));
}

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
    return sheet_grid_allowed(v.toDouble());
  if (row == row_PCB_grid_size)
    return is_grid(v.toDouble());
  if (is_length_row(row))
    return length_allowed(i);
  return true;
}

bool stands_on_node(quint8 type)
{
  return type == type_pin || type == type_pad || type == type_via || type == type_port ||
         type == type_power;
}

const char* copper_span_fault(int from, int to)
{
  const bool top = from == layer_copper_top;
  if (!top && from != layer_copper_bottom)
    return "layerfrom";
  if (to != layer_copper_bottom && !(top && to == layer_copper_top))
    return "layerto";
  return nullptr;
}

// A message box lays out its whole text, which takes it seconds for a value of megabytes, so a
// long value is shown by its start.
QString wrong_attribute_text(const QString& attribute)
{
  constexpr int shown = 60;
  if (attribute.size() <= shown)
    return reader_tr("Wrong attribute value (%1).").arg(attribute);
  const int cut = attribute[shown - 1].isHighSurrogate() ? shown - 1 : shown;
  return reader_tr("Wrong attribute value (%1).").arg(attribute.left(cut) + QChar(0x2026));
}

QString shared_node_text(const QString& index)
{
  return reader_tr("Node %1 holds more than one pin, pad, via, port or power symbol.").arg(index);
}

QString node_index_text(const QString& attribute)
{
  return reader_tr("Node index out of range (%1).").arg(attribute);
}

QString second_board_text()
{
  return reader_tr("A project can hold only one board.");
}

QString holds_none_text(const char* missing)
{
  return reader_tr("The file holds no %1.").arg(QLatin1String(missing));
}

bool sheet_grid_allowed(double step)
{
  return grid_step_allowed(step) && grid_step_allowed(as_written(step));
}

bool board_grid_allowed(double size, bool thou)
{
  return grid_step_usable(size, thou) && grid_step_usable(as_written(size), thou);
}
