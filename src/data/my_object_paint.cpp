/*
 * Paints each drawing object with a QPainter, mapping scene coordinates through the matrix
 * argument itself. myObject::paint dispatches on the type to one helper per family. Each helper
 * sets its pen and brush through the shared paint_pen and paint_brush, shifts a moving object by
 * drag_offset, and draws in device pixels. Pins, ports and power symbols are placed at node1, and
 * an empty wire list on that node adds an unconnected cross. paint_plane, pad_off_device and
 * paint_edge reuse the same helpers for a partial plane repaint, for pad culling, and for the edge
 * being edited.
 */
#include <QMatrix>
#include <QPainter>

#include <cstdlib>

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

// Everything is mapped with the matrix argument and widths are whole device pixels, so the
// painter's own transformation must be off while these run.

namespace {

void set_pen(QPainter* painter, double width, double scale)
{
  paint_pen.setWidth(int(width * scale));
  painter->setPen(paint_pen);
}

// The style is set on the shared brush at each use, and the colour is whatever paint_brush already
// holds.
void use_brush(QPainter* painter)
{
  paint_brush.setStyle(Qt::SolidPattern);
  painter->setBrush(paint_brush);
}

// The offset applies only while the object is being dragged; otherwise the stored point is drawn.
QPoint moved(const myObject& o, QPoint p)
{
  return o.moving ? p + drag_offset : p;
}

// Without a current view this is false, so a moving shape then follows the drag as a whole.
bool node_editing()
{
  return current_view && current_view->tool == tool_edit_node;
}

// The vertices as drawn: a moving shape follows drag_offset, all of it, or only the vertex
// being dragged while nodes are edited.
QPolygon moved_points(const myObject& o)
{
  QPolygon p = o.points;
  if (!o.moving)
    return p;
  if (node_editing()) {
    // An edit index outside the vertex list leaves every vertex where it is.
    const int i = current_view->edit_index;
    if (i >= 0 && i < p.size())
      p[i] += drag_offset;
  } else {
    p.translate(drag_offset);
  }
  return p;
}

// A cosmetic cross 2000 units wide centred on the node marks it as having no wires.
void draw_unconnected_mark(QPainter* painter, QMatrix* m, QPoint at)
{
  set_pen(painter, 0, 0);
  painter->drawLine(m->map(at + QPoint(-1000, -1000)), m->map(at + QPoint(1000, 1000)));
  painter->drawLine(m->map(at + QPoint(1000, -1000)), m->map(at + QPoint(-1000, 1000)));
}

// While a symbol is edited, the library component being edited decides whether pin numbers and
// names show. Otherwise the pin's owner decides, and a null owner shows neither.
const myComponent* pin_flags_owner(const myObject& o)
{
  if (file_type == file_symbol && current_view)
    return current_view->library_component;
  return o.owner;
}

// Each end follows the drag only when its own node is moving, so dragging one end stretches the
// wire while the other stays put.
void paint_wire(const myObject& o, QPainter* painter, QMatrix* m)
{
  QPoint a = o.point1;
  QPoint b = o.point2;
  if (o.moving) {
    if (o.node1 && o.node1->moving)
      a += drag_offset;
    if (o.node2 && o.node2->moving)
      b += drag_offset;
  }
  set_pen(painter, o.penwidth, m->m11());
  QPoint ma = m->map(a);
  QPoint mb = m->map(b);
  // The snap is done on the device points, after mapping, so it straightens what is actually seen.
  fix_diagonal(ma, mb);
  painter->drawLine(ma, mb);
}

void paint_polyline(const myObject& o, QPainter* painter, QMatrix* m)
{
  set_pen(painter, o.penwidth, m->m11());
  const QPolygon p = moved_points(o);
  if (p.size() < 2)
    return;
  // The next segment starts from the true mapped vertex rather than the nudged end, so one nudge
  // never shifts the rest of the line. Fewer than two points draw nothing.
  QPoint from = m->map(p[0]);
  for (int i = 1; i < p.size(); ++i) {
    const QPoint to = m->map(p[i]);
    QPoint end = to;
    fix_diagonal(from, end);
    painter->drawLine(from, end);
    from = to;
  }
}

void paint_box(const myObject& o, QPainter* painter, QMatrix* m)
{
  const double s = m->m11();
  set_pen(painter, o.penwidth, s);
  if (o.fillpolygon)
    use_brush(painter);
  else
    painter->setBrush(Qt::NoBrush);
  // point1 is the top-left corner. Both sides are scaled by m11, so the same scale is taken for
  // both axes.
  const QRect r(m->map(moved(o, o.point1)), QSize(int(o.width * s), int(o.height * s)));
  if (o.type == type_ellipse)
    painter->drawEllipse(r);
  else
    painter->drawRect(r);
}

void paint_polygon(const myObject& o, QPainter* painter, QMatrix* m)
{
  if (o.fillpolygon) {
    set_pen(painter, 0, 0);
    use_brush(painter);
  } else {
    set_pen(painter, o.penwidth, m->m11());
    painter->setBrush(Qt::NoBrush);
  }
  // Odd-even filling leaves holes where parts of the outline overlap or cross.
  painter->drawPolygon(m->map(moved_points(o)), Qt::OddEvenFill);
}

void paint_pin(const myObject& o, QPainter* painter, QMatrix* m)
{
  // A partpin shows only in the symbol editor, and only when its drill field equals the part of
  // the library component being edited.
  if (o.type == type_partpin) {
    const myComponent* c = current_view ? current_view->library_component : nullptr;
    if (file_type != file_symbol || !c || o.drill != c->part)
      return;
  }
  // A plain pin takes its position from node1, which must be set; a partpin uses point1.
  const QPoint at = moved(o, o.type == type_pin ? o.node1->point : o.point1);
  if (o.type == type_pin && o.node1->wires.isEmpty())
    draw_unconnected_mark(painter, m, at);
  set_pen(painter, 1000, m->m11());
  painter->setBrush(Qt::NoBrush);
  const QPoint d = direction_of(o.textposition);
  // Swapping the components turns an axis direction into the one across it: d = (1, 0) gives
  // across = (0, 1).
  const QPoint across(d.y(), d.x());
  auto point = [&](int along, int side) { return m->map(at + along * d + side * across); };
  const bool clock = o.shape == pin_clock || o.shape == pin_dot_clock;
  // The stem is 20000 units long. The dot shapes stop at 15000 and add a circle of radius 2500
  // centred at 17500, so the circle closes the gap to 20000. A clock adds a chevron from 24000
  // back to 20000, spread 4000 to each side.
  switch (o.shape) {
  case pin_line:
  case pin_clock:
    painter->drawLine(point(0, 0), point(20000, 0));
    break;
  case pin_dot:
  case pin_dot_clock: {
    painter->drawLine(point(0, 0), point(15000, 0));
    // The radius is truncated to whole pixels, like the pen widths.
    const double r = int(2500 * m->m11());
    painter->drawEllipse(QPointF(point(17500, 0)), r, r);
    break;
  }
  default:
    break;
  }
  if (clock) {
    painter->drawLine(point(24000, 0), point(20000, 4000));
    painter->drawLine(point(24000, 0), point(20000, -4000));
  }
  const myComponent* flags = pin_flags_owner(o);
  if (!flags)
    return;
  if (flags->pinnumbervisible)
    o.draw_text(painter, m, QString::number(o.number), o.number_anchor.x(), o.number_anchor.y());
  if (flags->pinnamevisible && !o.text.isEmpty())
    o.draw_text(painter, m, o.text, o.text_anchor.x(), o.text_anchor.y());
}

// A pad or via as drawn, in device pixels: the ellipse of a round one around its centre,
// the box of the others.
struct pad_outline {
  // The box is centred on node1's point. rx and ry are half the scaled width and height,
  // truncated: a width of 1500 at scale 0.01 gives rx = 7.
  QPoint centre;
  int rx;
  int ry;
  QRect box;

  pad_outline(const myObject& o, QMatrix* m)
  {
    const double s = m->m11();
    const QPoint c = moved(o, o.node1->point);
    box = QRect(m->map(c - QPoint(o.width / 2, o.height / 2)),
                QSize(int(o.width * s), int(o.height * s)));
    centre = m->map(c);
    rx = int(o.width * s * 0.5);
    ry = int(o.height * s * 0.5);
  }

  bool off_device(quint8 shape, QPainter* painter) const
  {
    // Device and viewport agree only without a view transform.
    if (painter->viewTransformEnabled())
      return false;
    // A round pad is tested against the rectangle of its ellipse rather than against box, because
    // both are truncated separately and can differ by a pixel.
    const QRectF drawn = shape == pad_round
                             ? QRectF(centre.x() - rx, centre.y() - ry, 2.0 * rx, 2.0 * ry)
                             : QRectF(box);
    // A cosmetic pen reaches one pixel beyond the shape; two give room for rounding.
    return !drawn.normalized().adjusted(-2, -2, 2, 2).intersects(QRectF(painter->viewport()));
  }
};

void paint_pad(const myObject& o, QPainter* painter, QMatrix* m)
{
  // A filled pad has no outline. An outlined pad uses the cosmetic pen and no brush.
  if (PCB_pad_via_filled) {
    painter->setPen(Qt::NoPen);
    use_brush(painter);
  } else {
    set_pen(painter, 0, 0);
    painter->setBrush(Qt::NoBrush);
  }
  const pad_outline p(o, m);
  // The pad is culled before any drawing, by the same test that pad_off_device exposes.
  if (p.off_device(o.shape, painter))
    return;
  switch (o.shape) {
  case pad_round:
    painter->drawEllipse(p.centre, p.rx, p.ry);
    break;
  case pad_rect:
    painter->drawRect(p.box);
    break;
  case pad_rounded_rect: {
    // The corner radius is half the shorter side: a 2000 by 1000 pad gets radius 500 units,
    // scaled, which turns a square pad into a circle.
    const double r = std::min(o.width, o.height) * m->m11() * 0.5;
    painter->drawRoundedRect(p.box, r, r, Qt::AbsoluteSize);
    break;
  }
  default:
    break;
  }
}

void paint_port(const myObject& o, QPainter* painter, QMatrix* m)
{
  const QPoint at = moved(o, o.node1->point);
  if (o.node1->wires.isEmpty())
    draw_unconnected_mark(painter, m, at);
  set_pen(painter, 1000, m->m11());
  painter->setBrush(Qt::NoBrush);
  // port_outline writes the shared port_outline_points, so they are read straight after the call.
  // Point 4 is joined to the node.
  o.port_outline(at.x(), at.y());
  const QPolygon& p = port_outline_points;
  painter->drawLine(m->map(p[4]), m->map(at));
  QPolygon outline;
  // The point order gives each shape its outline. An input adds the tip at point 4, an output adds
  // point 5, and a bidirectional port adds both; a general port is the plain box.
  switch (o.shape) {
  case port_input:
    outline << p[2] << p[3] << p[1] << p[0] << p[4];
    break;
  case port_output:
    outline << p[2] << p[3] << p[5] << p[1] << p[0];
    break;
  case port_bidirectional:
    outline << p[2] << p[3] << p[5] << p[1] << p[0] << p[4];
    break;
  default:
    outline << p[2] << p[3] << p[1] << p[0];
    break;
  }
  outline = m->map(outline);
  // The brush is cleared after filling, so later drawing with this painter is unfilled. An
  // unfilled outline is closed by repeating its first point.
  if (o.fillpolygon) {
    use_brush(painter);
    painter->drawPolygon(outline, Qt::OddEvenFill);
    painter->setBrush(Qt::NoBrush);
  } else {
    outline << outline[0];
    painter->drawPolyline(outline);
  }
  o.draw_text(painter, m, o.text, o.text_anchor.x(), o.text_anchor.y());
}

// A power symbol's figure is given as (across, along) offsets for orientation "R"; this
// turns them for the letter.
QPoint power_offset(char letter, int across, int along)
{
  switch (letter) {
  case 'L':
    return QPoint(across, along);
  case 'T':
    return QPoint(-along, across);
  case 'B':
    return QPoint(along, across);
  default:
    return QPoint(across, -along);
  }
}

void paint_power(const myObject& o, QPainter* painter, QMatrix* m)
{
  const QPoint at = moved(o, o.node1->point);
  if (o.node1->wires.isEmpty())
    draw_unconnected_mark(painter, m, at);
  set_pen(painter, 1000, m->m11());
  painter->setBrush(Qt::NoBrush);
  auto point = [&](int across, int along) {
    return m->map(at + power_offset(o.textposition, across, along));
  };
  auto line = [&](int c1, int a1, int c2, int a2) {
    painter->drawLine(point(c1, a1), point(c2, a2));
  };
  switch (o.shape) {
  case power_plus:
    // The figures are given in scene units from the node, along the stem. The plus symbol draws
    // three bars narrowing from 12000 to 4000 wide.
    line(0, 0, 0, 2500);
    line(-6000, 2500, 6000, 2500);
    line(-4000, 4500, 4000, 4500);
    line(-2000, 6500, 2000, 6500);
    break;
  case power_signal:
    line(0, 0, 0, 2500);
    line(-4500, 2500, 4500, 2500);
    line(-4500, 2500, 0, 7000);
    line(4500, 2500, 0, 7000);
    break;
  case power_earth:
    line(0, 0, 0, 2500);
    line(-6000, 2500, 6000, 2500);
    line(-4000, 2500, -8000, 6500);
    line(0, 2500, -4000, 6500);
    line(4000, 2500, 0, 6500);
    break;
  case power_chassis: {
    line(0, 0, 0, 3000);
    const double r = 2000 * m->m11();
    painter->drawEllipse(QPointF(point(0, 5000)), r, r);
    break;
  }
  case power_bar:
    line(0, 0, 0, 5000);
    line(-5000, 5000, 5000, 5000);
    break;
  default:
    break;
  }
  // For a power symbol, fillpolygon decides whether its label is drawn.
  if (o.fillpolygon)
    o.draw_text(painter, m, o.text, o.text_anchor.x(), o.text_anchor.y());
}

// With `shown_lines`, only the fill lines of those pair numbers; the others paint no pixel.
void paint_ground_plane(const myObject& o, QPainter* painter, QMatrix* m,
                        const std::vector<int>* shown_lines = nullptr)
{
  set_pen(painter, 0, 0);
  painter->setBrush(Qt::NoBrush);
  // A stale plane shows only its dotted outline. While a ground-plane or node-edit operation runs,
  // the dotted outline is drawn over the fill.
  const bool stale = current_view && current_view->planes_stale;
  const bool drawing =
      operation_running && current_view &&
      (current_view->tool == tool_ground_plane || current_view->tool == tool_edit_node);
  if (stale || drawing) {
    paint_pen.setStyle(Qt::DotLine);
    painter->setPen(paint_pen);
    painter->drawPolygon(m->map(moved_points(o)));
    paint_pen.setStyle(Qt::SolidLine);
    painter->setPen(paint_pen);
  }
  if (stale)
    return;
  // width is the grid. Shapes 0, 1 and 2 stroke at the whole grid, half of it and a quarter of it:
  // a grid of 4000 with shape 1 gives 2000 units. Other shapes keep the cosmetic pen.
  const int grid = o.width;
  switch (o.shape) {
  case 0:
    set_pen(painter, grid, m->m11());
    break;
  case 1:
    set_pen(painter, grid / 2, m->m11());
    break;
  case 2:
    set_pen(painter, grid / 4, m->m11());
    break;
  default:
    break;
  }
  // Pair k is drawn from points 2k and 2k + 1 of lines. In the full pass, a trailing odd point is
  // ignored.
  if (shown_lines) {
    for (int pair : *shown_lines)
      painter->drawLine(m->map(o.lines[2 * pair]), m->map(o.lines[2 * pair + 1]));
    return;
  }
  for (int i = 0; i + 1 < o.lines.size(); i += 2)
    painter->drawLine(m->map(o.lines[i]), m->map(o.lines[i + 1]));
}

void paint_edited_edge(const myObject& o, QPainter* painter, QMatrix* m)
{
  // The edge drawn ends at the edited vertex and starts at the one before it, wrapping, so vertex
  // 0 pairs with the last one. Stored points are used, not dragged ones.
  const int n = o.points.size();
  const int i = current_view ? current_view->edit_index : -1;
  if (i < 0 || i >= n)
    return;
  set_pen(painter, o.penwidth, m->m11());
  const QPoint before = o.points[i == 0 ? n - 1 : i - 1];
  painter->drawLine(m->map(before), m->map(o.points[i]));
}

} // namespace

// For example, a = (0, 0) and b = (10, 9) gives e = 10 and f = 9, so b.x moves toward a and b
// becomes (9, 9), exactly 45 degrees. Axis-aligned segments and other slopes are left unchanged.
void fix_diagonal(QPoint& a, QPoint& b)
{
  if (a.x() == b.x() || a.y() == b.y())
    return;
  const int e = std::abs(a.x() - b.x());
  const int f = std::abs(a.y() - b.y());
  if (e - f == 1)
    b.rx() += a.x() > b.x() ? 1 : -1;
  else if (f - e == 1)
    b.ry() += a.y() > b.y() ? 1 : -1;
}

void myObject::paint(QPainter* painter, QMatrix* matrix) const
{
  switch (type) {
  case type_wire:
    paint_wire(*this, painter, matrix);
    break;
  case type_polyline:
    paint_polyline(*this, painter, matrix);
    break;
  case type_ellipse:
  case type_rectangle:
    paint_box(*this, painter, matrix);
    break;
  case type_polygon:
    paint_polygon(*this, painter, matrix);
    break;
  case type_text:
  case type_ident:
  case type_value:
    // Text, ident and value objects are drawn at their text anchor with the stroke font.
    draw_text(painter, matrix, text, text_anchor.x(), text_anchor.y());
    break;
  case type_pin:
  case type_partpin:
    paint_pin(*this, painter, matrix);
    break;
  case type_pad:
  case type_via:
    paint_pad(*this, painter, matrix);
    break;
  case type_port:
    paint_port(*this, painter, matrix);
    break;
  case type_power:
    paint_power(*this, painter, matrix);
    break;
  case type_groundplane:
    paint_ground_plane(*this, painter, matrix);
    break;
  case type_edit_polygon:
    paint_edited_edge(*this, painter, matrix);
    break;
  default:
    break;
  }
}

void myObject::paint_plane(QPainter* painter, QMatrix* matrix,
                           const std::vector<int>& shown_lines) const
{
  // The same drawing as paint, but with the fill lines limited to the pairs listed.
  paint_ground_plane(*this, painter, matrix, &shown_lines);
}

bool myObject::pad_off_device(QPainter* painter, QMatrix* matrix) const
{
  // This builds the same outline that paint_pad culls with, so the answer matches what painting
  // would do.
  return pad_outline(*this, matrix).off_device(shape, painter);
}

void myObject::paint_edge(QPainter* painter, QMatrix* matrix)
{
  // Switching the type makes paint draw the edited edge; the real type is restored afterwards.
  const quint8 saved = type;
  type = type_edit_polygon;
  paint(painter, matrix);
  type = saved;
}
