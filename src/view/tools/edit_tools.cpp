/*
 * Node Edit and Component Edit tools: on every move without a button, the hover search walks the
 * scene's objects and fills the view's edit fields (wire and node, shape and vertex or edge,
 * ident, value, pad), and press, move and release read those fields. A press marks the hovered
 * records moving and sets start_point and operation_running. Each move during the drag sets
 * drag_offset. The release pushes one move command inside an edit scope and clears
 * operation_running. Because the release reads the hover fields, they must stay as the press found
 * them until the drag ends.
 */
#include "view/tools/edit_tools.h"

#include <QMouseEvent>
#include <cmath>

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "view/commands/edit_scope.h"
#include "view/commands/geometry_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_dispatch.h"
#include "view/tools/tool_host.h"

namespace {

// Rounds toward zero, so (0,0) to (1,1) gives 1, and (0,0) to (3,4) gives 5.
int truncated_distance(QPoint a, QPoint b)
{
  const double dx = double(a.x()) - b.x();
  const double dy = double(a.y()) - b.y();
  return int(std::sqrt(dx * dx + dy * dy));
}

// The square a hovering cursor covers: 5 pixels wide, 3 to the left of and above it.
QRect hover_box(const myGraphicsView* v)
{
  // The horizontal scale turns pixels into scene units; at scale 2 the box is 2 wide and starts 1
  // before the cursor.
  const double s = v->transform().m11();
  const int size = int(5 / s);
  const int before = int(3 / s);
  return QRect(end_point.x() - before, end_point.y() - before, size, size);
}

double hover_reach(const myGraphicsView* v)
{
  // Five pixels in scene units, not truncated; compared against truncated distances.
  return 5 / v->transform().m11();
}

// Projects p onto the segment, clamped to its ends, so p=(5,5), a=(0,0), b=(10,0) gives t=0.5 and
// distance 5; a zero-length segment measures to a.
double segment_distance(QPoint p, QPoint a, QPoint b)
{
  const double dx = double(b.x()) - a.x();
  const double dy = double(b.y()) - a.y();
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  if (length2 > 0)
    t = std::clamp(((double(p.x()) - a.x()) * dx + (double(p.y()) - a.y()) * dy) / length2, 0.0,
                   1.0);
  const double ex = a.x() + t * dx - p.x();
  const double ey = a.y() + t * dy - p.y();
  return std::sqrt(ex * ex + ey * ey);
}

bool is_shape(const myObject* o)
{
  return o->type == type_polyline || o->type == type_polygon || o->type == type_groundplane;
}

// The edge of an outline hit at the point, named by its end vertex; closed shapes start
// with the edge from the last vertex to vertex 0, polylines with the one ending at vertex 1.
int hit_edge(myObject* shape, QPoint p)
{
  // The shape's own edge test decides whether any edge is hit; the loop below only picks which
  // one.
  if (!shape->hit_test_edge(p.x(), p.y()))
    return -1;
  const QPolygon& points = shape->points;
  const int first = shape->type == type_polyline ? 1 : 0;
  int nearest = -1;
  double best = 0;
  for (int i = first; i < points.size(); ++i) {
    const QPoint from = points[i == 0 ? points.size() - 1 : i - 1];
    const double d = segment_distance(p, from, points[i]);
    // The strict comparison keeps the earlier edge on a tie.
    if (nearest < 0 || d < best) {
      nearest = i;
      best = d;
    }
  }
  return nearest;
}

int vertex_in_reach(const myGraphicsView* v, const myObject* shape)
{
  // The first vertex in reach wins, not the nearest; the strict comparison differs from the wire
  // ends' less-or-equal.
  for (int i = 0; i < shape->points.size(); ++i)
    if (truncated_distance(end_point, shape->points[i]) < hover_reach(v))
      return i;
  return -1;
}

bool hover_wire(myGraphicsView* v, myObject* wire)
{
  const double reach = hover_reach(v);
  node_data* node = nullptr;
  // node1 is tried first, so when both ends are in reach node1 is taken.
  if (truncated_distance(end_point, wire->node1->point) <= reach)
    node = wire->node1;
  else if (truncated_distance(end_point, wire->node2->point) <= reach)
    node = wire->node2;
  // A node in reach counts even off the wire's body; a null node with a true return means the body
  // is hovered.
  if (!node && !wire->hit_test(end_point.x(), end_point.y()))
    return false;
  v->edit_wire = wire;
  v->edit_wire_node = node;
  return true;
}

bool hover_shape(myGraphicsView* v, myObject* shape)
{
  // A vertex in reach beats an edge hit.
  int index = vertex_in_reach(v, shape);
  const bool on_vertex = index >= 0;
  if (!on_vertex)
    index = hit_edge(shape, end_point);
  if (index < 0)
    return false;
  v->edit_shape = shape;
  v->edit_on_vertex = on_vertex;
  v->edit_index = index;
  return true;
}

void search_hover(myGraphicsView* v, const QRect& box)
{
  // Starts from no hover, so a search that finds nothing leaves the fields empty.
  v->clear_edit_fields();
  const bool all = v->all_layers_active();
  const int layer = v->active_layer;
  for (myObject* o : v->scene->objects) {
    // Records owned by another object are skipped, as are invisible ones.
    if (o->owner || !o->is_visible())
      continue;
    // Unless all layers are active, an object must span the active layer within layer..layerto.
    if (!all && !(o->layer <= layer && layer <= o->layerto))
      continue;
    if (!o->bounding_rect().intersects(box))
      continue;
    // The first wire or shape hit in the scene's order wins.
    if (o->type == type_wire && hover_wire(v, o))
      break;
    if (is_shape(o) && hover_shape(v, o))
      break;
  }
  v->deselect_all();
}

// The hover of the current record holds while the cursor stays near it.
bool hover_holds(myGraphicsView* v, const QRect& box)
{
  // A hovered wire end holds while the box still contains that node.
  if (v->edit_wire && v->edit_wire_node)
    return box.contains(v->edit_wire_node->point);
  if (v->edit_wire) {
    // On the wire's body, an end inside the box upgrades the hover to that end; the body alone
    // still holds.
    myObject* w = v->edit_wire;
    if (!w->hit_test(end_point.x(), end_point.y()))
      return false;
    for (node_data* n : {w->node1, w->node2})
      if (box.contains(n->point)) {
        v->edit_wire_node = n;
        v->deselect_all();
        return true;
      }
    return true;
  }
  // A hovered vertex holds while the box contains it; an edge upgrades to the first vertex in the
  // box.
  if (v->edit_shape && v->edit_on_vertex)
    return box.contains(v->edit_shape->points[v->edit_index]);
  if (v->edit_shape) {
    const QPolygon& points = v->edit_shape->points;
    for (int i = 0; i < points.size(); ++i)
      if (box.contains(points[i])) {
        v->edit_on_vertex = true;
        v->edit_index = i;
        v->deselect_all();
        return true;
      }
    return v->edit_shape->hit_test_edge(end_point.x(), end_point.y());
  }
  // Nothing hovered, so the caller searches again.
  return false;
}

bool component_hit(myObject* o, QPoint p)
{
  return o && o->hit_test(p.x(), p.y());
}

// Only idents, values and pads can be hit, and only inside their bounds: every object
// paints inside its bounds.
void search_component_hover(myGraphicsView* v, QPoint p)
{
  // The loop below keeps the last value and the last pad it meets, but stops at the first ident.
  v->edit_ident = nullptr;
  v->edit_value = nullptr;
  v->edit_pad = nullptr;
  // The bounds grow by five pixels before the cheap containment test, and only then is the
  // costlier hit test run.
  const int grow = int(5 / v->transform().m11());
  for (myObject* o : v->scene->objects) {
    if (o->type != type_ident && o->type != type_value && o->type != type_pad)
      continue;
    if (!o->bounding_rect().adjusted(-grow, -grow, grow, grow).contains(p) ||
        !o->hit_test(p.x(), p.y()))
      continue;
    if (o->type == type_value) {
      v->edit_value = o;
    } else if (o->type == type_pad) {
      v->edit_pad = o;
    } else {
      v->edit_ident = o;
      break;
    }
  }
  v->deselect_all();
}

} // namespace

void edit_node_press(myGraphicsView* v)
{
  net_highlight_on = false;
  v->deselect_all();
  // Called on every press, before anything is marked moving, also when the press starts no drag.
  v->mark_moving('R');
  // Only a wire end or a shape vertex starts a drag; a wire body or a shape edge leaves
  // operation_running false.
  if (v->edit_wire && v->edit_wire_node) {
    node_data* node = v->edit_wire_node;
    start_point = node->point;
    // The hovered wire and its node move; a node that is owned or has other than two wires moves
    // only that wire along.
    v->set_moving(v->edit_wire);
    v->set_moving(node);
    // A plain bend takes both its wires along.
    if (!node->owner && node->wires.size() == 2)
      for (myObject* w : node->wires)
        v->set_moving(w);
    operation_running = true;
  } else if (v->edit_shape && v->edit_on_vertex) {
    start_point = v->edit_shape->points[v->edit_index];
    v->set_moving(v->edit_shape);
    operation_running = true;
  }
}

void edit_node_right_press(myGraphicsView* v, const tool_click& click)
{
  if (!v->edit_wire && !v->edit_shape)
    return;
  // A vertex of a closed shape with fewer than 4 points, or of a polyline with fewer than 3, gets
  // no popup.
  if (v->edit_shape && v->edit_on_vertex) {
    const bool closed = v->edit_shape->type != type_polyline;
    if (v->edit_shape->points.size() < (closed ? 4 : 3))
      return;
  }
  // Kept so that a handler of the popup can use where it was opened.
  v->popup_screen_pos = click.global_point;
  v->host->show_popup(tool_popup::node, click.global_point);
}

void edit_node_move(myGraphicsView* v, const tool_click& click)
{
  if (operation_running) {
    // A dragged end snaps onto nodes, so a track end dropped on a pad joins it.
    v->snap_point(click.scene_point.x(), click.scene_point.y(), end_point, end_node);
    // A snapped end keeps its exact offset so it lands on the node; otherwise the offset is
    // rounded to the grid.
    drag_offset = end_node ? end_point - start_point : v->round_to_grid(end_point - start_point);
    v->viewport()->update();
    return;
  }
  const QRect box = hover_box(v);
  // A hover that still holds skips the walk over the scene's objects.
  if (!hover_holds(v, box))
    search_hover(v, box);
  v->viewport()->update();
}

void edit_node_release(myGraphicsView* v)
{
  if (!operation_running)
    return;
  // Each push clears the hover fields, so they are read first.
  node_data* node = v->edit_wire ? v->edit_wire_node : nullptr;
  myObject* shape = v->edit_shape;
  const int index = v->edit_index;
  const QPoint offset = drag_offset;
  {
    // The outer scope carries no title; the titled macro opens only when the drag moved something.
    edit_scope scope(v, QString());
    if (!offset.isNull() && (node || shape)) {
      edit_scope macro(v, myGraphicsView::tr("Drag Node"));
      if (node) {
        // Split before the move and join after it, so the moved node leaves shared neighbours
        // behind and joins whatever node it lands on.
        v->split_node_if_needed(node);
        push_command(new connection_move_node(offset.x(), offset.y(), node));
        v->join_coincident_nodes(node);
      } else {
        push_command(new pol_move_node(offset.x(), offset.y(), shape, index));
      }
    }
    // Runs whether or not a command was pushed, inside the outer scope.
    v->mark_moving('R');
  }
  operation_running = false;
}

myObject* component_text_target(myGraphicsView* v)
{
  // An ident beats a value; pads are never dragged.
  return v->edit_ident ? v->edit_ident : v->edit_value;
}

void edit_component_press(myGraphicsView* v, const tool_click& click)
{
  net_highlight_on = false;
  // The drag measures from the press, not from the object's origin.
  start_point = click.scene_point;
  v->deselect_all();
  v->mark_moving('R');
  // Nothing to drag on empty canvas or on a pad.
  myObject* target = component_text_target(v);
  if (!target)
    return;
  v->set_moving(target);
  operation_running = true;
}

void edit_component_right_press(myGraphicsView* v, const tool_click& click)
{
  if (v->edit_ident || v->edit_value || v->edit_pad)
    v->host->show_popup(tool_popup::component, click.global_point);
}

void edit_component_move(myGraphicsView* v, const tool_click& click)
{
  if (operation_running) {
    // Only grid-rounded; unlike node drags, component texts do not snap to nodes.
    drag_offset = v->round_to_grid(end_point - start_point);
    v->viewport()->update();
    return;
  }
  const QPoint p = click.scene_point;
  // A record still under the cursor keeps its hover, and no repaint is asked.
  if (component_hit(v->edit_ident, p) || component_hit(v->edit_value, p) ||
      component_hit(v->edit_pad, p))
    return;
  const bool had = v->edit_ident || v->edit_value || v->edit_pad;
  search_component_hover(v, p);
  // Repaints only when a hover was lost or gained.
  if (had || v->edit_ident || v->edit_value || v->edit_pad)
    v->viewport()->update();
}

void edit_component_release(myGraphicsView* v)
{
  if (!operation_running)
    return;
  // The final offset is taken from the release point, not from the last move.
  drag_offset = v->round_to_grid(release_point - start_point);
  myObject* target = component_text_target(v);
  const QPoint offset = drag_offset;
  {
    edit_scope scope(v, QString());
    if (!offset.isNull() && target) {
      edit_scope macro(v, target == v->edit_ident ? myGraphicsView::tr("Drag Ident")
                                                  : myGraphicsView::tr("Drag Value"));
      push_command(new move_obj(offset.x(), offset.y(), target));
    }
    v->mark_moving('R');
  }
  operation_running = false;
}
