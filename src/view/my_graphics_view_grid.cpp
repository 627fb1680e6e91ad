/*
 * Turns raw scene coordinates into the points the tools work with. grid_step picks a step by the
 * kind of document and the tool; round_to_grid and snap_to_grid move points onto multiples of that
 * step; the constrain functions limit the direction from the start point; and snap_point also
 * catches an existing node, according to the snap mode. update_end_point combines these for each
 * tool to set end_point and end_node. constrain_two_legs keeps route_leg_side from one call to the
 * next, so a route keeps its first leg until the cursor crosses back over the start.
 */
#include <cmath>
#include <cstdlib>

#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "state/editing_state.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

int round_half_up(double v)
{
  // Halves round upward, not away from zero: 2.5 gives 3 and -2.5 gives -2.
  return int(std::floor(v + 0.5));
}

// The nearest multiple of the step; an exact half goes to the line farther from zero.
int snap_coordinate(int v, double step)
{
  // The cast truncates toward zero, so near is the multiple between v and zero, and other is the
  // next multiple outward. With step 10000, v 25000 ties and gives 30000, while v -4000 gives 0.
  // The distances are taken in 64 bits.
  const int q = int(v / step);
  const int near = int(step * q);
  const int other = v <= 0 ? int(step * (q - 1)) : int(step * (q + 1));
  return std::llabs(qint64(other) - v) <= std::llabs(qint64(near) - v) ? other : near;
}

// Cursor within a node's capture radius: its pad's half size or its widest track's half width.
bool node_captures(const node_data* node, int x, int y, int first, int last)
{
  // Example: a 600 by 400 pad gives r 200; a track of pen width 500 on the layers raises r to 250.
  // The squares are taken in 64 bits.
  qint64 r = node->owner ? std::min(node->owner->width, node->owner->height) / 2 : 0;
  for (const myObject* w : node->wires)
    if (w->on_layers(qint8(first), qint8(last)) && w->penwidth / 2 > r)
      r = qint64(w->penwidth / 2);
  const qint64 dx = qint64(x) - node->point.x();
  const qint64 dy = qint64(y) - node->point.y();
  return dx * dx + dy * dy <= r * r;
}

} // namespace

double myGraphicsView::grid_step() const
{
  // Board documents take their step from the grid settings, whatever the tool.
  if (!is_schematic)
    return board_grid_step(PCB_grid_size, PCB_grid_thou);
  switch (tool) {
  case tool_polyline:
  case tool_polygon:
  case tool_circle:
  case tool_rectangle:
  case tool_text:
  case tool_edit_component:
    return SCH_artistic_grid;
  case tool_edit_node:
    // Dragging a wire's node stays on the wire grid; any other node edit uses the artistic grid.
    return edit_wire ? 10000 : SCH_artistic_grid;
  default:
    return 10000;
  }
}

// A step outside the usable range leaves points alone instead of overflowing.
QPoint myGraphicsView::round_to_grid(QPoint p) const
{
  const double step = grid_step();
  if (!grid_step_allowed(step))
    return p;
  // The product is rounded again for fractional steps. With step 2500, x 3800 gives a quotient of
  // 1.52, which rounds to 2 and so to 5000.
  return QPoint(round_half_up(round_half_up(p.x() / step) * step),
                round_half_up(round_half_up(p.y() / step) * step));
}

QPoint myGraphicsView::snap_to_grid(int x, int y) const
{
  const double step = grid_step();
  if (!grid_step_allowed(step))
    return QPoint(x, y);
  return QPoint(snap_coordinate(x, step), snap_coordinate(y, step));
}

QPoint myGraphicsView::constrain_eight_directions(int start_x, int start_y, int x, int y) const
{
  const float dx = float(x - start_x);
  const float dy = float(y - start_y);
  if (dx == 0)
    return QPoint(start_x, y);
  if (dy == 0)
    return QPoint(x, start_y);
  // The limits are tan 22.5° and tan 67.5°: below the first the line snaps vertical, above the
  // second horizontal, and in between diagonal.
  const float r = std::fabs(dx / dy);
  if (r < 0.4142f)
    return QPoint(start_x, y);
  if (r > 2.4142f)
    return QPoint(x, start_y);
  // The diagonal keeps the cursor's distance. With dx 300 and dy 400, r is 0.75 and the distance
  // is 500, so each leg is int(500/1.4142) = 353.
  const int l = int(std::sqrt(dx * dx + dy * dy) / 1.4142f);
  return QPoint(start_x + (dx > 0 ? l : -l), start_y + (dy > 0 ? l : -l));
}

QPoint myGraphicsView::constrain_square(QPoint start, QPoint cursor) const
{
  const int dx = cursor.x() - start.x();
  const int dy = cursor.y() - start.y();
  // The side is the larger offset, with the cursor's signs. With dx -30 and dy 10, the corner is
  // start plus (-30,30). When dy is 0, sy stays 1; when dx is 0 and dy is not above 0, sx becomes
  // -1.
  const int m = std::max(std::abs(dx), std::abs(dy));
  int sx = 1;
  int sy = 1;
  if (dx != 0) {
    sx = dx > 0 ? 1 : -1;
    if (dy != 0)
      sy = dy > 0 ? 1 : -1;
  } else if (dy <= 0) {
    sx = -1;
  }
  return QPoint(start.x() + sx * m, start.y() + sy * m);
}

QPoint myGraphicsView::constrain_two_legs(QPoint start, QPoint cursor) const
{
  const QPoint g = snap_to_grid(cursor.x(), cursor.y());
  const int f = g.x() - start.x();
  const int h = g.y() - start.y();
  // Within one wire-grid step of the start, measured at the snapped cursor, the leg choice is
  // forgotten, so the longer offset picks it again.
  if (std::abs(f) <= 10000 && std::abs(h) <= 10000)
    route_leg_side = '?';
  const char vertical = h < 0 ? 'B' : 'T';
  const char horizontal = f < 0 ? 'L' : 'R';
  switch (route_leg_side) {
  case '?':
    // A taller than wide offset starts with the vertical leg.
    route_leg_side = std::abs(f) < std::abs(h) ? vertical : horizontal;
    break;
  // A chosen side holds until the cursor crosses the start on that axis, then the route flips to
  // the other leg.
  case 'B':
    if (h >= 0)
      route_leg_side = horizontal;
    break;
  case 'T':
    if (h <= 0)
      route_leg_side = horizontal;
    break;
  case 'L':
    if (f >= 0)
      route_leg_side = vertical;
    break;
  case 'R':
    if (f <= 0)
      route_leg_side = vertical;
    break;
  default:
    return QPoint(0, 0);
  }
  // The result is the end of the first leg, taken from the raw cursor, not from the snapped point.
  if (route_leg_side == 'B' || route_leg_side == 'T')
    return QPoint(start.x(), cursor.y());
  return QPoint(cursor.x(), start.y());
}

void myGraphicsView::snap_point(int x, int y, QPoint& point, node_data*& node) const
{
  int first = active_layer;
  int last = active_layer;
  char mode = 'G';
  if (is_schematic) {
    first = last = layer_wire;
  } else {
    // These tools reach pads and nodes on either copper side, not only on the active layer.
    const bool both_copper = tool == tool_pad_via || tool == tool_set_origin ||
                             tool == tool_ruler || tool == tool_edit_component ||
                             (tool == tool_edit_node && edit_node_all_layers);
    if (both_copper) {
      first = layer_copper_top;
      last = layer_copper_bottom;
    }
    mode = snap_mode;
    const bool captures = tool == tool_edit_node || tool == tool_connection ||
                          tool == tool_pad_via || tool == tool_set_origin || tool == tool_ruler;
    // Capture mode is kept only for tools that can attach to nodes; every other tool falls back to
    // grid snapping.
    if (mode == 'I' && !captures)
      mode = 'G';
  }

  node = nullptr;
  // Only the nodes that can catch the point are looked at, in the order of the list.
  scene_index& index = scene->records_index;
  if (mode == 'G' || mode == 'I') {
    point = snap_to_grid(x, y);
    for (int i : index.nodes_reaching(nodes, mode == 'G' ? point : QPoint(x, y))) {
      node_data* n = nodes.at(i);
      // In grid mode, a node must sit exactly on the snapped point. In capture mode, a node on the
      // layers catches the raw cursor within its radius. The first such node in index order wins.
      if (mode == 'G' ? n->point == point
                      : node_on_layers(n, first, last) && node_captures(n, x, y, first, last)) {
        point = n->point;
        node = n;
        return;
      }
    }
    return;
  }
  // Any other mode keeps the raw point and takes only a node lying exactly on it.
  point = QPoint(x, y);
  for (int i : index.nodes_reaching(nodes, point))
    if (nodes.at(i)->point == point) {
      node = nodes.at(i);
      return;
    }
}

void myGraphicsView::update_end_point(int x, int y)
{
  QPoint p(x, y);
  switch (tool) {
  case tool_select:
  case tool_edit_node:
  case tool_zoom:
  case tool_hand:
    end_point = p;
    end_node = nullptr;
    return;
  case tool_connection:
    // Ctrl drops the direction constraint, and the schematic corner goes to the snapped end.
    if (ctrl_pressed) {
      snap_point(x, y, end_point, end_node);
      if (is_schematic)
        route_corner = end_point;
      return;
    }
    if (is_schematic) {
      // The schematic route's corner follows the snapped cursor, while the end point is the end of
      // the first leg.
      route_corner = snap_to_grid(x, y);
      p = constrain_two_legs(start_point, p);
    } else {
      p = constrain_eight_directions(start_point.x(), start_point.y(), x, y);
    }
    break;
  case tool_polyline:
  case tool_polygon:
  case tool_ground_plane:
    if (!ctrl_pressed)
      p = constrain_eight_directions(start_point.x(), start_point.y(), x, y);
    break;
  case tool_circle:
  case tool_rectangle:
    if (!ctrl_pressed)
      p = constrain_square(start_point, p);
    break;
  default:
    break;
  }
  // Constrained points are snapped again here, which can also catch a node.
  snap_point(p.x(), p.y(), end_point, end_node);
}

int myGraphicsView::current_pen_width() const
{
  switch (active_layer) {
  case layer_normal:
    return SCH_pen_width_normal;
  case layer_frame:
    return SCH_pen_width_frame;
  case layer_wire:
    return SCH_pen_width_wire;
  case layer_board:
    return PCB_pen_width_board;
  case layer_paste_top:
  case layer_paste_bottom:
    return PCB_pen_width_paste;
  case layer_silk_top:
  case layer_silk_bottom:
    return PCB_pen_width_silk;
  case layer_mask_top:
  case layer_mask_bottom:
    return PCB_pen_width_mask;
  case layer_copper_top:
  case layer_copper_bottom:
    return PCB_pen_width_copper;
  default:
    // Any layer not listed above uses the help pen width.
    return PCB_pen_width_help;
  }
}

bool myGraphicsView::all_layers_active() const
{
  return is_schematic || edit_node_all_layers;
}
