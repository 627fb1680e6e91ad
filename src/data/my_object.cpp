/*
 * Computes the bounds and label anchors of scene objects, and turns, mirrors and moves them.
 * update_geometry runs update_own_geometry, which calls the copper index and any geometry watch,
 * recomputes through compute_geometry, records the object in watch.moved when needed, and then has
 * the owner component rebuild its bounds. compute_geometry picks its rule by type, reading node
 * positions, point lists, text sizes and the view's library component. Letters R, L, T and B give
 * the direction of pins, ports, power symbols and schematic text; rotate and mirror change these
 * letters and the stored points. Every port shares one six-point outline polygon, which each
 * outline call overwrites.
 */
#include "data/my_object.h"

#include <cmath>

#include "data/copper_index.h"
#include "data/copper_tracker.h"
#include "data/my_component.h"
#include "data/units.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

// Filled by port_outline and read straight after it; whichever port was measured last owns its
// contents.
QPolygon port_outline_points(6);

namespace {

bool on_schematic()
{
  return current_view && current_view->is_schematic;
}

// The square every node-based object covers around its node, right and bottom inclusive.
QRect node_square(int x, int y)
{
  // Both corners are inclusive, so the square is 2000 units wide.
  return QRect(QPoint(x - 1000, y - 1000), QPoint(x + 999, y + 999));
}

QRect grown(const QRect& r, int g)
{
  // Each side moves out by g, so width and height each grow by 2g.
  return r.adjusted(-g, -g, g, g);
}

// A box reaching `length` from (x, y) along the letter's direction and spanning
// from..to across it; all bounds inclusive.
QRect pin_box(int x, int y, char letter, int length, int from, int to)
{
  // Example: 'L' with length 20000 covers x - 20000 .. x - 1; 'R' covers x .. x + 19999. Any
  // letter other than L, T or B is treated as R.
  switch (letter) {
  case 'L':
    return QRect(QPoint(x - length, y + from), QPoint(x - 1, y + to));
  case 'T':
    return QRect(QPoint(x + from, y - length), QPoint(x + to, y - 1));
  case 'B':
    return QRect(QPoint(x + from, y), QPoint(x + to, y + length - 1));
  default:
    return QRect(QPoint(x, y + from), QPoint(x + length - 1, y + to));
  }
}

char turned_letter(char letter, bool clockwise)
{
  // Clockwise goes B, L, T, R, back to B; an unknown letter comes back unchanged.
  if (clockwise) {
    switch (letter) {
    case 'B':
      return 'L';
    case 'L':
      return 'T';
    case 'T':
      return 'R';
    case 'R':
      return 'B';
    }
  } else {
    switch (letter) {
    case 'B':
      return 'R';
    case 'R':
      return 'T';
    case 'T':
      return 'L';
    case 'L':
      return 'B';
    }
  }
  return letter;
}

char mirrored_letter(char letter, bool horizontal)
{
  // Horizontal swaps L and R, vertical swaps T and B; the other letters stay.
  if (horizontal) {
    if (letter == 'L')
      return 'R';
    if (letter == 'R')
      return 'L';
  } else {
    if (letter == 'B')
      return 'T';
    if (letter == 'T')
      return 'B';
  }
  return letter;
}

struct power_box {
  int x0, x1, y0, y1;
};

// Symbol boxes relative to the node, per shape and letter R, L, T, B.
power_box power_symbol_box(quint8 shape, char letter)
{
  static const int along[5][2] = {
      {6000, 6500}, {4500, 7000}, {8000, 6500}, {2000, 7000}, {5000, 5000}};
  static const int plus[5] = {6000, 4500, 6000, 2000, 5000};
  // A shape of 5 or more takes row 0's sizes.
  const int s = shape < 5 ? shape : 0;
  const int minus = along[s][0];
  const int reach = along[s][1];
  switch (letter) {
  case 'L':
    return {-minus, plus[s], 0, reach};
  case 'T':
    return {-reach, 0, -minus, plus[s]};
  case 'B':
    return {0, reach, -minus, plus[s]};
  default:
    // Example: shape 1 with R covers x - 4500 .. x + 4500 across and y - 7000 .. y along.
    return {-minus, plus[s], -reach, 0};
  }
}

} // namespace

QPoint direction_of(char letter)
{
  // Screen y grows downward, so T is (0, -1); an unknown letter points right.
  switch (letter) {
  case 'L':
    return QPoint(-1, 0);
  case 'T':
    return QPoint(0, -1);
  case 'B':
    return QPoint(0, 1);
  default:
    return QPoint(1, 0);
  }
}

myObject::myObject(quint8 object_type) : type(object_type) {}

QRect myObject::bounding_rect() const
{
  // While dragging, the shifted box is reported and bounds stay put.
  return moving ? bounds.translated(drag_offset) : bounds;
}

void myObject::update_geometry()
{
  update_own_geometry();
  // The owner's union runs after the object's own box is new.
  if (owner)
    owner->update_bounds();
}

void myObject::update_own_geometry()
{
  // Both are called before compute_geometry, while bounds still hold the old box.
  copper_index_moved(this);
  if (geometry_watch)
    geometry_watch->object_changed(this);
  const QRect before = bounds;
  compute_geometry();
  // A node is found through the records on it, which are refreshed whenever it moves, even
  // where their bounds stay.
  if (watch.moved && (bounds != before || node1 || node2))
    watch.moved->push_back(this);
}

void myObject::compute_geometry()
{
  switch (type) {
  case type_wire: {
    // Wires need both nodes set; the end points are copied from them.
    point1 = node1->point;
    point2 = node2->point;
    const double half = penwidth * 0.5;
    // Example: ends (0,0) and (1000,0) with penwidth 200 give x -100, y -100, width 1200, height
    // 200.
    bounds = QRect(int(std::min(point1.x(), point2.x()) - half),
                   int(std::min(point1.y(), point2.y()) - half),
                   int(std::abs(point2.x() - point1.x()) + penwidth),
                   int(std::abs(point2.y() - point1.y()) + penwidth));
    break;
  }
  case type_polyline:
    bounds = grown(points.boundingRect(), int(penwidth * 0.5));
    break;
  case type_ellipse:
  case type_rectangle:
    bounds = grown(QRect(point1, QSize(width, height)), int(penwidth * 0.5));
    break;
  case type_polygon:
  case type_groundplane:
    bounds = points.boundingRect();
    if (!fillpolygon)
      bounds = grown(bounds, int(penwidth * 0.5));
    break;
  case type_ident:
    if (owner) {
      text = owner->name;
      // Part 1 of a multi-part component shows 'A', part 2 'B'.
      if (owner->partcount > 1)
        text += QChar('A' + owner->part - 1);
    } else if (current_view && current_view->library_component) {
      text = current_view->library_component->name;
    }
    update_text_geometry();
    break;
  case type_value:
    if (owner)
      text = owner->value;
    else if (current_view && current_view->library_component)
      text = current_view->library_component->value;
    update_text_geometry();
    break;
  case type_text:
    update_text_geometry();
    break;
  case type_pad:
  case type_via: {
    const int x = node1->point.x();
    const int y = node1->point.y();
    bounds = QRect(x - width / 2, y - height / 2, width, height);
    // A pad or via across several layers also covers its drill square, which widens bounds when
    // the drill exceeds the pad.
    if (layer != layerto)
      bounds |= QRect(x - drill / 2, y - drill / 2, drill, drill);
    break;
  }
  case type_port:
    update_port_geometry();
    break;
  case type_power:
    update_power_geometry();
    break;
  case type_pin:
  case type_partpin:
    update_pin_geometry();
    break;
  default:
    break;
  }
}

void myObject::update_text_geometry()
{
  if (text.isEmpty()) {
    // Empty text gets a null box, which adds nothing to a component's union.
    bounds = QRect();
    return;
  }
  const QRect r = text_bounds(text);
  text_anchor = point1;
  if (on_schematic()) {
    // On a schematic, L ends the text at point1: text 5000 wide moves the anchor 5000 left; B
    // moves it down by the text's height.
    if (textposition == 'L')
      text_anchor.rx() = point1.x() - (r.right() - r.left() + 1);
    else if (textposition == 'B')
      text_anchor.ry() = point1.y() + (r.bottom() - r.top() + 1);
  }
  bounds = text_margin_rect(r).translated(text_anchor);
}

void myObject::update_port_geometry()
{
  const int x = node1->point.x();
  const int y = node1->point.y();
  // Must run first: it fills the shared polygon whose box is read next.
  port_outline(x, y);
  bounds = node_square(x, y) | port_outline_points.boundingRect();
  const int tw = text_width(text);
  switch (textposition) {
  case 'T':
    text_anchor = QPoint(x + 2500, y - 7500);
    break;
  case 'L':
    text_anchor = QPoint(x - tw - 7500, y + 2500);
    break;
  case 'B':
    text_anchor = QPoint(x + 2500, y + tw + 7500);
    break;
  default:
    text_anchor = QPoint(x + 7500, y + 2500);
    break;
  }
}

void myObject::update_power_geometry()
{
  const int x = node1->point.x();
  const int y = node1->point.y();
  const power_box b = power_symbol_box(shape, textposition);
  bounds = node_square(x, y) | QRect(QPoint(x + b.x0, y + b.y0), QPoint(x + b.x1, y + b.y1));
  // Without fillpolygon the text adds nothing and text_anchor keeps its old value.
  if (!fillpolygon)
    return;
  const int tw = text_width(text);
  // Example: text_height 25 gives 18000 - 15000 = 3000.
  const int shift = text_height * 720 - 15000;
  switch (textposition) {
  case 'B':
    text_anchor = QPoint(x + 15000, y + tw / 2);
    break;
  case 'L':
    text_anchor = QPoint(x - tw / 2, y + 15000);
    break;
  case 'T':
    text_anchor = QPoint(x + shift, y + tw / 2);
    break;
  default:
    text_anchor = QPoint(x - tw / 2, y + shift);
    break;
  }
  bounds |= text_margin_rect(text_bounds(text)).translated(text_anchor);
}

void myObject::update_pin_geometry()
{
  if (type == type_partpin && file_type != file_symbol) {
    // Part pins outside a symbol file have an empty box.
    bounds = QRect();
    return;
  }
  // A pin sits on its node; a part pin uses its own point1.
  const QPoint at = type == type_pin ? node1->point : point1;
  const int x = at.x();
  const int y = at.y();
  bounds = node_square(x, y);
  // A line pin is a 20000-long box one unit thick; a dot pin is 5000 thick (-2500 .. 2499); a
  // clock pin is 24000 long and 8000 thick.
  if (shape == pin_line)
    bounds |= pin_box(x, y, textposition, 20000, 0, 0);
  else if (shape == pin_dot)
    bounds |= pin_box(x, y, textposition, 20000, -2500, 2499);
  else if (shape == pin_clock || shape == pin_dot_clock)
    bounds |= pin_box(x, y, textposition, 24000, -4000, 3999);

  const myComponent* flags = owner;
  // In a symbol file the library component's visibility flags rule, not the owner's.
  if (file_type == file_symbol && current_view)
    flags = current_view->library_component;
  if (!flags)
    return;
  // The number is measured from its string, e.g. 12 as "12".
  if (flags->pinnumbervisible) {
    const QString n = QString::number(number);
    const int tw = text_width(n);
    switch (textposition) {
    case 'T':
      number_anchor = QPoint(x - 2000, y);
      break;
    case 'L':
      number_anchor = QPoint(x - tw, y - 2000);
      break;
    case 'B':
      number_anchor = QPoint(x - 2000, y + tw);
      break;
    default:
      number_anchor = QPoint(x, y - 2000);
      break;
    }
    bounds |= text_margin_rect(text_bounds(n)).translated(number_anchor);
  }
  if (flags->pinnamevisible && !text.isEmpty()) {
    const int tw = text_width(text);
    switch (textposition) {
    case 'T':
      // Names sit 25000 beyond the node, past the longest pin shape.
      text_anchor = QPoint(x + 2500, y - 25000);
      break;
    case 'L':
      text_anchor = QPoint(x - tw - 25000, y + 2500);
      break;
    case 'B':
      text_anchor = QPoint(x + 2500, y + tw + 25000);
      break;
    default:
      text_anchor = QPoint(x + 25000, y + 2500);
      break;
    }
    bounds |= text_margin_rect(text_bounds(text)).translated(text_anchor);
  }
}

void myObject::move_by(int dx, int dy)
{
  // Only stored points shift; nodes are not moved here and bounds keep their old value.
  point1 += QPoint(dx, dy);
  point2 += QPoint(dx, dy);
  points.translate(dx, dy);
}

void myObject::rotate(int cx, int cy, bool clockwise)
{
  switch (type) {
  case type_polyline:
  case type_polygon:
  case type_groundplane:
    for (QPoint& p : points)
      p = rotate_point(p.x(), p.y(), cx, cy, clockwise);
    break;
  case type_ellipse:
  case type_rectangle:
    point1 = rotate_point(point1.x(), point1.y(), cx, cy, clockwise);
    // The rotated corner is shifted by height in x (clockwise) or width in y (counter-clockwise)
    // before width and height swap.
    if (clockwise)
      point1.rx() -= height;
    else
      point1.ry() -= width;
    std::swap(width, height);
    break;
  case type_pad:
    // A pad's position comes from its node, so only its sides swap.
    std::swap(width, height);
    break;
  case type_text:
  case type_ident:
  case type_value: {
    point1 = rotate_point(point1.x(), point1.y(), cx, cy, clockwise);
    const char before = textposition;
    textposition = turned_letter(before, clockwise);
    if (on_schematic()) {
      // On a schematic, a text turning from L or R (clockwise) or from B or T (counter-clockwise)
      // moves by text_height * 720.
      const int shift = text_height * 720;
      if (clockwise &&
          ((before == 'L' && textposition == 'T') || (before == 'R' && textposition == 'B')))
        point1.rx() += shift;
      else if (!clockwise &&
               ((before == 'B' && textposition == 'R') || (before == 'T' && textposition == 'L')))
        point1.ry() += shift;
    }
    break;
  }
  case type_pin:
  case type_port:
  case type_power:
  case type_partpin:
    // These keep their place and turn only their direction letter.
    textposition = turned_letter(textposition, clockwise);
    break;
  default:
    break;
  }
}

void myObject::mirror(int cx, int cy, bool horizontal)
{
  switch (type) {
  case type_polyline:
  case type_polygon:
  case type_groundplane:
    for (QPoint& p : points)
      p = mirror_point(p.x(), p.y(), cx, cy, horizontal);
    break;
  case type_ellipse:
  case type_rectangle:
    point1 = mirror_point(point1.x(), point1.y(), cx, cy, horizontal);
    // The mirrored corner is moved back by width or height to lie on the box's other side.
    if (horizontal)
      point1.rx() -= width;
    else
      point1.ry() -= height;
    break;
  case type_text:
  case type_ident:
  case type_value:
    point1 = mirror_point(point1.x(), point1.y(), cx, cy, horizontal);
    // On a board, text flips its mirror flag and keeps its letter; on a schematic the letter
    // flips, with a shift for letters across the mirror axis.
    if (!on_schematic()) {
      textmirror = !textmirror;
    } else if (horizontal) {
      if (textposition == 'B' || textposition == 'T')
        point1.rx() += text_height * 720;
      textposition = mirrored_letter(textposition, true);
    } else {
      if (textposition == 'L' || textposition == 'R')
        point1.ry() += text_height * 720;
      textposition = mirrored_letter(textposition, false);
    }
    break;
  case type_pin:
  case type_port:
  case type_power:
  case type_partpin:
    textposition = mirrored_letter(textposition, horizontal);
    break;
  default:
    break;
  }
}

QPoint myObject::label_offset(int a, int b) const
{
  QPoint r(a, b);
  // Example: 'T' turns (100, 20) into (20, -100); on a board 'L' gives (-100, -20).
  switch (textposition) {
  case 'T':
    r = QPoint(b, -a);
    break;
  case 'L':
    r = on_schematic() ? QPoint(a, b) : QPoint(-a, -b);
    break;
  case 'B':
    r = on_schematic() ? QPoint(b, -a) : QPoint(-b, a);
    break;
  default:
    break;
  }
  // A mirrored text is the image in a vertical mirror, whichever way it reads.
  if (textmirror)
    r.rx() = -r.x();
  return r;
}

QRect myObject::text_margin_rect(const QRect& r) const
{
  // Example: text_height 10 gives a margin of 780 when bold and 540 otherwise.
  const int g = bold ? int(text_height * 60 * 1.3) : int(text_height * 60 * 0.9);
  return grown(r, g);
}

void myObject::port_outline(int x, int y) const
{
  // Example: R, general, text 10000 wide gives w 22500: edges from x + 2500 to x + 22500 at y -
  // 5000 and y + 5000, and an axis from x + 2500 to x + 22500.
  const int w = text_width(text) + 12500;
  const QPoint at(x, y);
  const QPoint d = direction_of(textposition);
  // The unit across the direction, (0, 1) for R or L.
  const QPoint side(d.y() != 0 ? 1 : 0, d.x() != 0 ? 1 : 0);
  const int near_distance = (shape == port_general || shape == port_output) ? 2500 : 7500;
  const int far_distance = (shape == port_general || shape == port_input) ? w : w - 5000;
  port_outline_points.resize(6);
  port_outline_points[0] = at + near_distance * d - 5000 * side;
  port_outline_points[1] = at + far_distance * d - 5000 * side;
  port_outline_points[2] = at + near_distance * d + 5000 * side;
  port_outline_points[3] = at + far_distance * d + 5000 * side;
  port_outline_points[4] = at + 2500 * d;
  port_outline_points[5] = at + w * d;
}

void myObject::ellipse_points(QPolygon& out) const
{
  out.clear();
  // Other types centre on their first node.
  const QPoint centre =
      type == type_ellipse ? point1 + QPoint(width / 2, height / 2) : node1->point;
  const int rx = width / 2;
  const int ry = height / 2;
  int divisions = 36;
  if (width > 40000 || height > 40000)
    divisions = 144;
  else if (width > 20000 || height > 20000)
    divisions = 72;
  // 360 / 144 truncates to 2, so large ellipses get 180 points, not 144; smaller ones get 72 or
  // 36.
  const int step = 360 / divisions;
  out.reserve(360 / step);
  for (int a = 0; a < 360; a += step) {
    const float angle = float(a * 0.017453292519943295);
    const float x = std::cos(angle) * float(rx) + float(centre.x());
    const float y = std::sin(angle) * float(ry) + float(centre.y());
    // Coordinates are truncated toward zero.
    out.append(QPoint(int(x), int(y)));
  }
}

bool myObject::on_layers(qint8 first, qint8 last) const
{
  // Pins count as lying on every layer range.
  if (type == type_pin)
    return true;
  const int f = layer;
  const int l = layerto;
  // Ranges overlap when the later start lies within the other range: object 7..8 against 3..5
  // fails as 5 < 7.
  if (f > first)
    return last >= f;
  return l >= first;
}

bool myObject::is_visible() const
{
  // No view means nothing is visible.
  if (!current_view)
    return false;
  // Partpins all lie on layer 0: only the pins of the part on show count.
  if (type == type_partpin) {
    const myComponent* c = current_view->library_component;
    return file_type == file_symbol && c && drill == c->part;
  }
  // Visible when any layer in its span is shown; indices stop below layer_count.
  for (int i = layer; i <= layerto && i < layer_count; ++i)
    if (current_view->layer_visible[i])
      return true;
  return false;
}

void myObject::set_selected(bool flag)
{
  if (selected == flag)
    return;
  selected = flag;
  // Owned objects are listed through their component, not here.
  if (owner || !current_view)
    return;
  // A free object is listed exactly while its flag is set, so a newly set one is not yet.
  if (flag)
    current_view->selected_objects.append(this);
  else
    current_view->selected_objects.removeAll(this);
}
