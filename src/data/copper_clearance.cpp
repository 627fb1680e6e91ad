/*
 * Decides whether two board objects keep their required copper clearance. Each object is reduced
 * to one primitive, a circle centre, a segment, a point list or the dots and strokes of a text, in
 * the shared clearance_a and clearance_b slots, while the widths around those primitives are added
 * to clearance_distance. objects_clear sets that distance to the pair's clearance, reduces both
 * objects, squares the sum and dispatches on the two primitive letters to one of the clear_*
 * tests, which compare squared distances against it. Layer and bounding-box checks come first and
 * can skip the exact test.
 */
#include "data/copper_clearance.h"

#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/units.h"

// Scratch shared by all the clear_* tests: objects_clear fills clearance_a from its first object
// and clearance_b from its second, and clearance_distance ends up as the squared reach the tests
// compare against.
clearance_primitive clearance_a;
clearance_primitive clearance_b;
qint64 clearance_distance = 0;

namespace {

bool is_pad_or_via(const myObject* o)
{
  return o->type == type_pad || o->type == type_via;
}

int pair_clearance(const myObject* first, const myObject* second)
{
  const int terminals = int(is_pad_or_via(first)) + int(is_pad_or_via(second));
  if (terminals == 2)
    return clearance_via_to_via;
  if (terminals == 1)
    return clearance_line_to_via;
  return clearance_line_to_line;
}

// Half widths may be fractional; the sum is truncated as it goes.
void add_half_width(double half)
{
  // With clearance 10 and a pen of 9, 10 + 4.5 becomes 14.
  clearance_distance = qint64(double(clearance_distance) + half);
}

void set_point_list(clearance_primitive& p, const QPolygon& points, bool closed, bool filled)
{
  p.points = points;
  p.closed = closed;
  p.filled = filled;
}

// Reduces a pad or via and adds its radius to clearance_distance where it has one. It gives 'C'
// for a round pad with equal sides, 'L' for a rounded rectangle, and 'P' with a filled outline for
// an oval or a rectangle; any other shape gives 0, which pair_clear treats as clear.
char reduce_pad(const myObject* o, clearance_primitive& p)
{
  const int x = o->node1->point.x();
  const int y = o->node1->point.y();
  const int w = o->width;
  const int h = o->height;
  switch (o->shape) {
  case pad_round:
    if (w == h) {
      p.p1 = QPoint(x, y);
      clearance_distance += w / 2;
      return 'C';
    }
    o->ellipse_points(p.points);
    p.closed = p.filled = true;
    return 'P';
  case pad_rect:
    set_point_list(p,
                   QPolygon({QPoint(x - w / 2, y - h / 2), QPoint(x - w / 2, y + h / 2),
                             QPoint(x + w / 2, y + h / 2), QPoint(x + w / 2, y - h / 2)}),
                   true, true);
    return 'P';
  case pad_rounded_rect:
    // The straight part between the centres of the two round ends.
    if (w >= h) {
      // w = 30 and h = 10 at x = 0 give the segment from -10 to 10 with radius 5, so the round
      // ends are the segment's reach.
      p.p1 = QPoint(x - (w - h) / 2, y);
      p.p2 = QPoint(x + (w - h) / 2, y);
      clearance_distance += h / 2;
    } else {
      p.p1 = QPoint(x, y - (h - w) / 2);
      p.p2 = QPoint(x, y + (h - w) / 2);
      clearance_distance += w / 2;
    }
    return 'L';
  }
  return 0;
}

// Returns the letter pair_clear dispatches on and grows clearance_distance by whatever of the
// object lies beyond its primitive. It must therefore run after clearance_distance is set and
// before it is squared. A type not listed gives 0.
char reduce(const myObject* o, clearance_primitive& p)
{
  switch (o->type) {
  case type_wire:
    p.p1 = o->point1;
    p.p2 = o->point2;
    add_half_width(o->penwidth * 0.5);
    return 'L';
  case type_polyline:
    set_point_list(p, o->points, false, false);
    add_half_width(o->penwidth * 0.5);
    return 'P';
  case type_polygon:
    set_point_list(p, o->points, true, o->fillpolygon);
    add_half_width(o->penwidth * 0.5);
    return 'P';
  case type_rectangle: {
    const int x = o->point1.x();
    const int y = o->point1.y();
    set_point_list(p,
                   QPolygon({QPoint(x, y), QPoint(x, y + o->height),
                             QPoint(x + o->width, y + o->height), QPoint(x + o->width, y)}),
                   true, o->fillpolygon);
    add_half_width(o->penwidth * 0.5);
    return 'P';
  }
  case type_ellipse:
    // Always solid copper; its rim is drawn with the pen, so half the pen reaches further.
    o->ellipse_points(p.points);
    p.closed = p.filled = true;
    add_half_width(o->penwidth * 0.5);
    return 'P';
  case type_text:
    o->text_strokes(o->text, o->text_anchor.x(), o->text_anchor.y(), p.dots, p.strokes);
    add_half_width(o->text_height * 60 * (o->bold ? 0.9 : 0.7));
    return 'T';
  case type_pad:
  case type_via:
    return reduce_pad(o, p);
  }
  return 0;
}

bool point_clear_of_point(QPoint p, QPoint q)
{
  // Both sides are squared by now, and equality counts as touching.
  return squared_distance(p, q) > clearance_distance;
}

bool point_clear_of_segment(QPoint p, QPoint s1, QPoint s2)
{
  // Projects p onto the segment and clamps. With s1 (0,0), s2 (10,0) and p (4,3), the dot product
  // of 40 over the squared length of 100 gives t = 0.4 and foot (4,0), 9 squared away. A t below 0
  // keeps s1, a t above 1 takes s2, and a segment of one point keeps s1.
  QPoint foot = s1;
  if (s1 != s2) {
    const qint64 dx = qint64(s2.x()) - s1.x();
    const qint64 dy = qint64(s2.y()) - s1.y();
    const qint64 dot = (qint64(p.x()) - s1.x()) * dx + (qint64(p.y()) - s1.y()) * dy;
    const long double t = (long double)dot / (long double)(dx * dx + dy * dy);
    if (t > 1)
      foot = s2;
    else if (t >= 0)
      foot = QPoint(int(t * dx + s1.x()), int(t * dy + s1.y()));
  }
  return point_clear_of_point(p, foot);
}

bool segment_clear_of_segment(QPoint a1, QPoint a2, QPoint b1, QPoint b2)
{
  // Crossing segments touch at distance 0; otherwise the nearest pair of points lies at an
  // endpoint of one of them, so four point tests cover the rest.
  if (segments_intersect(a1, a2, b1, b2))
    return false;
  return point_clear_of_segment(a1, b1, b2) && point_clear_of_segment(a2, b1, b2) &&
         point_clear_of_segment(b1, a1, a2) && point_clear_of_segment(b2, a1, a2);
}

// Calls edge_clear on every edge of a point list, the closing edge included when closed.
template <typename Test> bool edges_clear(const clearance_primitive& list, Test edge_clear)
{
  const QPolygon& v = list.points;
  const int n = v.size();
  // n points give n - 1 edges, plus the closing one when closed; an empty list passes, and a
  // closed single point is tested as a segment of one point.
  for (int i = 0; i + 1 < n; ++i)
    if (!edge_clear(v[i], v[i + 1]))
      return false;
  return !(list.closed && n > 0 && !edge_clear(v[n - 1], v[0]));
}

bool list_contains(const clearance_primitive& list, QPoint p)
{
  // Only a filled closed list has an inside that can hold a point; other lists are outlines only.
  return list.closed && list.filled && list.points.containsPoint(p, Qt::OddEvenFill);
}

bool point_clear_of_points(QPoint p, const clearance_primitive& list)
{
  return edges_clear(list, [p](QPoint a, QPoint b) { return point_clear_of_segment(p, a, b); }) &&
         !list_contains(list, p);
}

bool segment_clear_of_points(QPoint s1, QPoint s2, const clearance_primitive& list)
{
  return edges_clear(list, [s1, s2](QPoint a,
                                    QPoint b) { return segment_clear_of_segment(s1, s2, a, b); }) &&
         !list_contains(list, s1);
}

bool points_clear_of_points(const clearance_primitive& first, const clearance_primitive& second)
{
  const bool edges = edges_clear(first, [&second](QPoint a1, QPoint a2) {
    return edges_clear(second, [a1, a2](QPoint b1, QPoint b2) {
      return segment_clear_of_segment(a1, a2, b1, b2);
    });
  });
  if (!edges)
    return false;
  // Edges that stay out of reach can still mean one list lies wholly inside the other, so a vertex
  // of each is tested against the other's inside.
  if (!first.points.isEmpty() && list_contains(second, first.points[0]))
    return false;
  return second.points.isEmpty() || !list_contains(first, second.points[0]);
}

// Calls dot_clear on every dot and stroke_clear on every stroke of a text.
template <typename DotTest, typename StrokeTest>
bool text_parts_clear(const clearance_primitive& text, DotTest dot_clear, StrokeTest stroke_clear)
{
  for (const QPoint& d : text.dots)
    if (!dot_clear(d))
      return false;
  const QPolygon& s = text.strokes;
  // Strokes are point pairs, (0,1), (2,3) and so on; an odd last point is skipped.
  for (int i = 0; i + 1 < s.size(); i += 2)
    if (!stroke_clear(s[i], s[i + 1]))
      return false;
  return true;
}

bool point_clear_of_text(QPoint p, const clearance_primitive& text)
{
  return text_parts_clear(
      text, [p](QPoint d) { return point_clear_of_point(p, d); },
      [p](QPoint s1, QPoint s2) { return point_clear_of_segment(p, s1, s2); });
}

bool segment_clear_of_text(QPoint a1, QPoint a2, const clearance_primitive& text)
{
  return text_parts_clear(
      text, [a1, a2](QPoint d) { return point_clear_of_segment(d, a1, a2); },
      [a1, a2](QPoint s1, QPoint s2) { return segment_clear_of_segment(a1, a2, s1, s2); });
}

bool points_clear_of_text(const clearance_primitive& list, const clearance_primitive& text)
{
  return text_parts_clear(
      text, [&list](QPoint d) { return point_clear_of_points(d, list); },
      [&list](QPoint s1, QPoint s2) { return segment_clear_of_points(s1, s2, list); });
}

bool text_clear_of_text(const clearance_primitive& first, const clearance_primitive& second)
{
  return text_parts_clear(
      first, [&second](QPoint d) { return point_clear_of_text(d, second); },
      [&second](QPoint s1, QPoint s2) { return segment_clear_of_text(s1, s2, second); });
}

// Dispatches on the two reductions' letters, the first from clearance_a and the second from
// clearance_b; a 0 from either, or any unlisted letter, counts as clear.
bool pair_clear(char first, char second)
{
  switch (first) {
  case 'C':
    switch (second) {
    case 'C':
      return clear_circle_circle();
    case 'L':
      return clear_circle_segment();
    case 'P':
      return clear_circle_points();
    case 'T':
      return clear_circle_text();
    }
    break;
  case 'L':
    switch (second) {
    case 'C':
      return clear_segment_circle();
    case 'L':
      return clear_segment_segment();
    case 'P':
      return clear_segment_points();
    case 'T':
      return clear_segment_text();
    }
    break;
  case 'P':
    switch (second) {
    case 'C':
      return clear_points_circle();
    case 'L':
      return clear_points_segment();
    case 'P':
      return clear_points_points();
    case 'T':
      return clear_points_text();
    }
    break;
  case 'T':
    switch (second) {
    case 'C':
      return clear_text_circle();
    case 'L':
      return clear_text_segment();
    case 'P':
      return clear_text_points();
    case 'T':
      return clear_text_text();
    }
    break;
  }
  return true;
}

} // namespace

bool bounds_apart(const QRect& first, const QRect& second, int clearance)
{
  // The reach is one more than the clearance and is worked in 64 bits so that large coordinates
  // cannot overflow. With clearance 10, a gap of 12 is apart, and a gap of 11 goes on to the exact
  // test.
  const qint64 reach = qint64(clearance) + 1;
  return qint64(first.top()) - second.bottom() > reach ||
         qint64(second.top()) - first.bottom() > reach ||
         qint64(first.left()) - second.right() > reach ||
         qint64(second.left()) - first.right() > reach;
}

QRect clearance_bounds(const myObject* object)
{
  // A filled polygon's pen reaches past its points by half its width, so its bounds grow by that
  // much on each side: a pen of 9 adds 4.
  if (object->type != type_polygon || !object->fillpolygon)
    return object->bounds;
  const int half = int(object->penwidth * 0.5);
  return object->bounds.adjusted(-half, -half, half, half);
}

bool objects_clear(const myObject* first, const myObject* second)
{
  if (!first->on_layers(qint8(second->layer), qint8(second->layerto)))
    return true;
  const int clearance = pair_clearance(first, second);
  if (bounds_apart(clearance_bounds(first), clearance_bounds(second), clearance))
    return true;
  // The reach starts at the clearance, each reduction adds its object's radius or half width, and
  // the sum is squared. Clearance 10, a wire with a pen of 8 and a round pad of width and height
  // 20 give 10 + 4 + 10 = 24, squared 576, so centres 25 apart are clear and 24 apart are not.
  clearance_distance = clearance;
  const char a = clearance_shape_a(first);
  const char b = clearance_shape_b(second);
  clearance_distance *= clearance_distance;
  return pair_clear(a, b);
}

char clearance_shape_a(const myObject* object)
{
  return reduce(object, clearance_a);
}

char clearance_shape_b(const myObject* object)
{
  return reduce(object, clearance_b);
}

bool segments_intersect(QPoint a1, QPoint a2, QPoint b1, QPoint b2)
{
  const qint64 rx = qint64(a2.x()) - a1.x();
  const qint64 ry = qint64(a2.y()) - a1.y();
  const qint64 sx = qint64(b2.x()) - b1.x();
  const qint64 sy = qint64(b2.y()) - b1.y();
  // Parallel and collinear segments report no crossing; for collinear overlapping ones, the
  // endpoint tests of segment_clear_of_segment find the zero distance instead. t and u are the
  // crossing's fractions along a and b, and both lying in 0..1 means the segments cross, endpoints
  // included.
  const qint64 den = rx * sy - ry * sx;
  if (den == 0)
    return false;
  const qint64 qx = qint64(b1.x()) - a1.x();
  const qint64 qy = qint64(b1.y()) - a1.y();
  const long double t = (long double)(qx * sy - qy * sx) / den;
  const long double u = (long double)(qx * ry - qy * rx) / den;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool clear_circle_circle()
{
  return point_clear_of_point(clearance_a.p1, clearance_b.p1);
}

bool clear_circle_segment()
{
  return point_clear_of_segment(clearance_a.p1, clearance_b.p1, clearance_b.p2);
}

// The circle sits in clearance_b here, so the segment comes from clearance_a; the mirrored tests
// below swap their slots the same way.
bool clear_segment_circle()
{
  return point_clear_of_segment(clearance_b.p1, clearance_a.p1, clearance_a.p2);
}

bool clear_segment_segment()
{
  return segment_clear_of_segment(clearance_a.p1, clearance_a.p2, clearance_b.p1, clearance_b.p2);
}

bool clear_points_points()
{
  return points_clear_of_points(clearance_a, clearance_b);
}

bool clear_circle_points()
{
  return point_clear_of_points(clearance_a.p1, clearance_b);
}

bool clear_points_circle()
{
  return point_clear_of_points(clearance_b.p1, clearance_a);
}

bool clear_segment_points()
{
  return segment_clear_of_points(clearance_a.p1, clearance_a.p2, clearance_b);
}

bool clear_points_segment()
{
  return segment_clear_of_points(clearance_b.p1, clearance_b.p2, clearance_a);
}

bool clear_circle_text()
{
  return point_clear_of_text(clearance_a.p1, clearance_b);
}

bool clear_text_circle()
{
  return point_clear_of_text(clearance_b.p1, clearance_a);
}

bool clear_text_segment()
{
  return segment_clear_of_text(clearance_b.p1, clearance_b.p2, clearance_a);
}

bool clear_segment_text()
{
  return segment_clear_of_text(clearance_a.p1, clearance_a.p2, clearance_b);
}

bool clear_text_points()
{
  return points_clear_of_text(clearance_b, clearance_a);
}

bool clear_points_text()
{
  return points_clear_of_text(clearance_a, clearance_b);
}

bool clear_text_text()
{
  return text_clear_of_text(clearance_a, clearance_b);
}

void reset_clearance_scratch()
{
  // Empties both primitives and the reach, so that no point list or stroke from an earlier test
  // remains.
  clearance_a = clearance_primitive();
  clearance_b = clearance_primitive();
  clearance_distance = 0;
}
