/*
 * Turns a board's objects into one Gerber file per layer. write_layer clears the plot, keeps the
 * objects that belong to the layer and registers their aperture texts in list order, so D-codes
 * follow first use; then it plots each object. Registration must come first, because select looks
 * codes up only among texts already registered. An object with no aperture text is never plotted.
 * With board_and_drills set, pads and vias become flashes of their drill size.
 */
#include "outputs/gerber_writer.h"

#include <cmath>
#include <limits>

#include "data/my_component.h"
#include "data/my_object.h"

namespace {

// Sizes from a file may be negative; board-house tools refuse negative apertures.
QString size_text(qint64 length)
{
  return gerber_plot::format_number(qAbs(length), true);
}

qint64 truncated(double width)
{
  // Widths outside the int range, infinities and NaN give 0, since the comparison is false for
  // NaN; 12.9 truncates to 12.
  if (!(std::fabs(width) < double(std::numeric_limits<int>::max())))
    return 0;
  return qint64(width);
}

QString pad_aperture(const myObject* o)
{
  switch (o->shape) {
  case pad_round:
    // A round pad with equal sides is a circle; otherwise it is an obround.
    if (o->width == o->height)
      return "C," + size_text(o->width);
    return "O," + size_text(o->width) + "X" + size_text(o->height);
  case pad_rect:
    return "R," + size_text(o->width) + "X" + size_text(o->height);
  case pad_rounded_rect:
    // A rounded rectangle gets a circle the size of its smaller side, which write_pad drags
    // between the centres of its ends.
    return "C," + size_text(std::min(o->width, o->height));
  default:
    return QString();
  }
}

QString plane_aperture(const myObject* o)
{
  switch (o->shape) {
  // Shapes 0, 1 and 2 give circles of the full, half and quarter width.
  case 0:
    return "C," + size_text(o->width);
  case 1:
    return "C," + size_text(o->width / 2);
  case 2:
    return "C," + size_text(o->width / 4);
  default:
    return QString();
  }
}

bool is_pad_or_via(const myObject* o)
{
  return o->type == type_pad || o->type == type_via;
}

QPolygon rectangle_corners(const myObject* o)
{
  const QPoint p = o->point1;
  return QPolygon(
      {p, p + QPoint(o->width, 0), p + QPoint(o->width, o->height), p + QPoint(0, o->height)});
}

} // namespace

QString gerber_writer::aperture_of(const myObject* o) const
{
  switch (o->type) {
  case type_wire:
  case type_polyline:
  case type_ellipse:
  case type_rectangle:
  case type_polygon:
    return "C," + size_text(truncated(o->penwidth));
  case type_text:
  case type_ident:
    // A text_height of 20 gives 1000, which format_number's division by ten writes as C,0.0100.
    return "C," + size_text(qint64(o->text_height) * 50);
  case type_pad:
  case type_via:
    return board_and_drills ? "C," + size_text(o->drill) : pad_aperture(o);
  case type_groundplane:
    return plane_aperture(o);
  default:
    return QString();
  }
}

bool gerber_writer::belongs(const myObject* o, int layer) const
{
  // Relies on the order of the type values: types up to type_ident, and planes, belong by their
  // own layer alone.
  if (o->type <= type_ident || o->type == type_groundplane)
    return o->layer == layer;
  if (!is_pad_or_via(o))
    return false;
  // In the drill file, every pad or via that spans layers belongs, whatever the layer.
  if (board_and_drills)
    return o->layer != o->layerto;
  switch (layer) {
  case layer_paste_top:
  case layer_silk_top:
  case layer_silk_bottom:
  case layer_paste_bottom:
    return false;
  // Mask layers also take the pads on the matching outer copper layer.
  case layer_mask_top:
    return o->on_layers(layer, layer) || o->on_layers(layer_copper_top, layer_copper_top);
  case layer_mask_bottom:
    return o->on_layers(layer, layer) || o->on_layers(layer_copper_bottom, layer_copper_bottom);
  default:
    return o->on_layers(layer, layer);
  }
}

void gerber_writer::write_object(const myObject* o)
{
  const QString aperture = aperture_of(o);
  if (aperture.isEmpty())
    return;
  switch (o->type) {
  case type_wire:
    plot.select(aperture);
    plot.line(o->node1->point, o->node2->point);
    break;
  case type_polyline:
  case type_polygon:
    if (o->points.isEmpty())
      return;
    plot.select(aperture);
    plot.path(o->points, o->type == type_polygon);
    // A filled polygon gets a region as well as its outline stroke.
    if (o->type == type_polygon && o->fillpolygon)
      plot.region(o->points);
    break;
  case type_ellipse:
  case type_rectangle: {
    QPolygon outline;
    if (o->type == type_ellipse)
      o->ellipse_points(outline);
    else
      outline = rectangle_corners(o);
    plot.select(aperture);
    plot.path(outline, true);
    if (o->fillpolygon)
      plot.region(outline);
    break;
  }
  case type_text:
  case type_ident: {
    QPolygon dots;
    QPolygon strokes;
    // The strokes come as point pairs; the loop bound drops a trailing unpaired point.
    o->text_strokes(o->text, o->text_anchor.x(), o->text_anchor.y(), dots, strokes);
    plot.select(aperture);
    for (const QPoint& d : dots)
      plot.flash(d);
    for (int i = 0; i + 1 < strokes.size(); i += 2)
      plot.line(strokes[i], strokes[i + 1]);
    break;
  }
  case type_pad:
  case type_via:
    write_pad(o, aperture);
    break;
  case type_groundplane:
    plot.select(aperture);
    // The fill lines come as point pairs and are skipped while stale.
    if (planes_stale)
      return;
    for (int i = 0; i + 1 < o->lines.size(); i += 2)
      plot.line(o->lines[i], o->lines[i + 1]);
    break;
  default:
    break;
  }
}

void gerber_writer::write_pad(const myObject* o, const QString& aperture)
{
  const QPoint c = o->node1->point;
  const int w = o->width;
  const int h = o->height;
  plot.select(aperture);
  // Drill flashes, rectangles and circles match their aperture exactly, so one flash draws each.
  if (board_and_drills || o->shape == pad_rect || (o->shape == pad_round && w == h)) {
    plot.flash(c);
  } else if (o->shape == pad_round) {
    // An obround aperture would be a stadium, larger than the ellipse that is painted and
    // checked for clearance.
    QPolygon outline;
    o->ellipse_points(outline);
    plot.region(outline);
  } else if (w > h) {
    // The round aperture's diameter is the smaller side: one stroke between the centres
    // of the two round ends draws the whole pad.
    plot.line(c - QPoint((w - h) / 2, 0), c + QPoint((w - h) / 2, 0));
  } else {
    // A tall pad gets a vertical stroke: w 40 and h 100 put its ends 30 above and below the
    // centre.
    plot.line(c + QPoint(0, (h - w) / 2), c - QPoint(0, (h - w) / 2));
  }
}

QByteArray gerber_writer::write_layer(const QList<myObject*>& objects, int layer)
{
  plot.clear();
  QList<const myObject*> members;
  for (const myObject* o : objects)
    if (belongs(o, layer))
      members << o;
  for (const myObject* o : members)
    plot.add_aperture(aperture_of(o));
  for (const myObject* o : members)
    write_object(o);
  // Each call yields a complete file, since the plot was cleared at the start.
  return plot.file_text(version);
}
