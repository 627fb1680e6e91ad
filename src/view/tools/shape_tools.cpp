/*
 * Builds the shapes the drawing tools create: polylines, polygons and ground planes gain one fixed
 * vertex per left press, while circles and rectangles are spanned between a press and its release.
 * The shape under construction lives in the view's new_polyline, new_polygon or new_shape slot
 * until a commit passes it to an add_object command inside an edit_scope. operation_running tells
 * later presses, moves and releases that a shape is in progress. The globals start_point,
 * end_point, prev_point and release_point carry the mouse positions these functions read and, for
 * vertices, advance.
 */
#include "view/tools/shape_tools.h"

#include "data/design_limits.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "view/commands/creation_commands.h"
#include "view/commands/edit_scope.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_host.h"

namespace {

// Schematic sheets and boards keep separate fill settings.
bool document_fill(const myGraphicsView* v)
{
  return v->is_schematic ? SCH_fill_polygon : PCB_fill_polygon;
}

myObject* new_shape_object(myGraphicsView* v, quint8 type)
{
  myObject* o = new myObject(type);
  o->layer = v->active_layer;
  o->layerto = v->active_layer;
  o->fillpolygon = document_fill(v);
  o->penwidth = v->current_pen_width();
  return o;
}

// Any tool other than polyline and polygon gets a ground plane with a fixed pen, width and shape.
// Both starting points sit at the press: the first stays, and the second is the one that follows
// the cursor.
myObject* new_line_object(myGraphicsView* v)
{
  myObject* o = nullptr;
  switch (v->tool) {
  case tool_polyline:
    o = new_shape_object(v, type_polyline);
    break;
  case tool_polygon:
    o = new_shape_object(v, type_polygon);
    // A filled polygon is drawn without an outline pen.
    if (o->fillpolygon)
      o->penwidth = 0;
    break;
  default:
    o = new_shape_object(v, type_groundplane);
    o->text = "GND";
    o->penwidth = 1000.0;
    o->width = 2500;
    o->shape = 0;
    break;
  }
  o->points << start_point << start_point;
  return o;
}

// Returned by reference so callers can replace or clear the slot itself. Ground planes use the
// polygon slot, because only the polyline tool picks new_polyline.
myObject*& line_slot(myGraphicsView* v)
{
  return v->tool == tool_polyline ? v->new_polyline : v->new_polygon;
}

void start_line(myGraphicsView* v)
{
  if (v->is_schematic)
    v->active_layer = layer_normal;
  net_highlight_on = false;
  myObject*& slot = line_slot(v);
  // Any shape left in the slot by an earlier drawing is freed before it is replaced.
  delete slot;
  slot = new_line_object(v);
  v->deselect_all();
  operation_running = true;
}

void add_vertex(myGraphicsView* v)
{
  // A second click on the same spot adds nothing.
  if (start_point == prev_point)
    return;
  myObject* shape = line_slot(v);
  if (!shape)
    return;
  edit_scope scope(v, QString());
  // The last vertex follows the cursor; the click fixes it and a new one follows.
  shape->points.last() = end_point;
  shape->points << end_point;
  shape->update_geometry();
  // The next segment starts at the vertex just fixed.
  start_point = end_point;
  v->selection_dirty = true;
}

} // namespace

// Corners in any order give the top-left point, and the +1 keeps both corners inside. For example,
// a=(10,20) and b=(4,30) give point1 (4,20), width 7 and height 11.
void fit_box(myObject* shape, QPoint a, QPoint b)
{
  shape->point1 = QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
  shape->width = std::abs(b.x() - a.x()) + 1;
  shape->height = std::abs(b.y() - a.y()) + 1;
}

void line_press(myGraphicsView* v)
{
  // A press off the canvas is refused and neither starts nor extends a shape.
  if (!point_on_canvas(start_point)) {
    v->refuse_click();
    return;
  }
  // The first press starts the shape, and while it runs each later press adds a vertex.
  if (operation_running)
    add_vertex(v);
  else
    start_line(v);
}

void box_press(myGraphicsView* v)
{
  if (v->is_schematic)
    v->active_layer = layer_normal;
  delete v->new_shape;
  // The circle tool makes an ellipse and the rectangle tool a rectangle. Position and size are set
  // only at release.
  v->new_shape = new_shape_object(v, v->tool == tool_circle ? type_ellipse : type_rectangle);
  if (v->new_shape->fillpolygon)
    v->new_shape->penwidth = 0;
  v->deselect_all();
  operation_running = true;
}

void box_release(myGraphicsView* v)
{
  // The second release of a double-click comes without a press.
  if (!operation_running || !v->new_shape)
    return;
  // A release sharing the press's x or y would span a box only one unit wide or high. The user is
  // warned and the shape is dropped.
  if (release_point.x() == start_point.x() || release_point.y() == start_point.y()) {
    v->host->warn_cant_finish();
    discard_box(v);
    operation_running = false;
    v->selection_dirty = true;
    return;
  }
  myObject* shape = v->new_shape;
  // The slot is cleared first, so discard_box or a later press can no longer delete the committed
  // shape.
  v->new_shape = nullptr;
  {
    edit_scope scope(v, v->tool == tool_circle ? myGraphicsView::tr("Insert Circle")
                                               : myGraphicsView::tr("Insert Rectangle"));
    fit_box(shape, start_point, release_point);
    push_command(new add_object(shape));
    shape->update_geometry();
    v->finish_operation();
  }
  v->selection_dirty = true;
}

void drawing_move(myGraphicsView* v)
{
  if (!operation_running)
    return;
  // This only flags that a preview can be drawn and repaints the whole viewport; no vertex is
  // changed here.
  v->preview_ready = true;
  v->viewport()->update();
}

void finish_line(myGraphicsView* v)
{
  const bool polyline = v->tool == tool_polyline;
  myObject*& slot = line_slot(v);
  myObject* shape = slot;
  // The slot is emptied first, so the shape is either committed or deleted here and is never
  // reused.
  slot = nullptr;
  if (!shape)
    return;
  // The cursor point is removed, so a polyline needs two fixed points and a polygon or plane needs
  // three. For example, [p0,p1,p2,cursor] makes a polygon, while [p0,p1,cursor] is deleted.
  if (shape->points.size() < (polyline ? 3 : 4)) {
    delete shape;
    return;
  }
  shape->points.removeLast();
  shape->update_geometry();
  // Ground planes go in the polygon's macro too.
  edit_scope scope(v, polyline ? myGraphicsView::tr("Insert Polyline")
                               : myGraphicsView::tr("Insert Polygon"));
  push_command(new add_object(shape));
}

void discard_box(myGraphicsView* v)
{
  delete v->new_shape;
  v->new_shape = nullptr;
}
