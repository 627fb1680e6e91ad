/*
 * Undoable commands that rotate, mirror or move nodes, objects and components about a pivot, flip
 * a footprint to the other board side, and edit single vertices of polylines. Each command stores
 * only its pivot, offset or vertex, so revert runs the same step with the opposite direction or
 * negated offset, or, for mirrors and the side flip, simply runs the step again. After changing
 * coordinates each command refreshes what depends on them: a node's wires and owner, or a
 * component's objects and then its bounds. The geometry steps call flag_changes, while the vertex
 * edits set the view's planes_stale instead.
 */
#include "view/commands/geometry_commands.h"

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/units.h"
#include "view/canvas_check.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Rebuilds each wire ending on the node and, if the node has an owner object, that owner too,
// because their shapes follow the node's point.
void refresh_node(node_data* node)
{
  for (myObject* w : node->wires)
    w->update_geometry();
  if (node->owner)
    node->owner->update_geometry();
}

// A partpin has no node to carry it, so its own point turns with it.
void turn_object(myObject* o, int cx, int cy, bool clockwise)
{
  o->rotate(cx, cy, clockwise);
  // For a partpin, point1 is turned here on top of whatever rotate does; every other type relies
  // on rotate alone.
  if (o->type == type_partpin)
    o->point1 = rotate_point(o->point1.x(), o->point1.y(), cx, cy, clockwise);
}

void mirror_object(myObject* o, int cx, int cy, bool horizontal)
{
  // Mirror counterpart of turn_object: a partpin's point1 is mirrored here as well, because it has
  // no node to carry it.
  o->mirror(cx, cy, horizontal);
  if (o->type == type_partpin)
    o->point1 = mirror_point(o->point1.x(), o->point1.y(), cx, cy, horizontal);
}

// Refreshes the objects, then the component's bounds once.
void refresh_component(myComponent* c)
{
  for (myObject* o : c->objects) {
    // Marking each object selected keeps the whole transformed component highlighted, like the
    // single object after rotate_obj or move_obj.
    o->set_selected(true);
    o->update_own_geometry();
  }
  c->update_bounds();
  c->set_selected(true);
}

quint8 other_side(quint8 layer)
{
  // Maps each top layer of paste, silk, mask and copper to its bottom counterpart and back; any
  // other layer comes back unchanged, so two calls always give the original layer.
  switch (layer) {
  case layer_paste_top:
    return layer_paste_bottom;
  case layer_paste_bottom:
    return layer_paste_top;
  case layer_silk_top:
    return layer_silk_bottom;
  case layer_silk_bottom:
    return layer_silk_top;
  case layer_mask_top:
    return layer_mask_bottom;
  case layer_mask_bottom:
    return layer_mask_top;
  case layer_copper_top:
    return layer_copper_bottom;
  case layer_copper_bottom:
    return layer_copper_top;
  default:
    return layer;
  }
}

void flip_layers(myObject* o)
{
  const bool pad_or_via = o->type == type_pad || o->type == type_via;
  // Through pads and vias stay on both copper layers.
  if (pad_or_via && o->layer != o->layerto)
    return;
  // Both ends are swapped, so a single-layer object moves to the other side; for example copper
  // top to copper top becomes copper bottom to copper bottom.
  o->layer = other_side(o->layer);
  o->layerto = other_side(o->layerto);
}

void mirror_node_point(node_data* n, int cx, int cy)
{
  // A null node is skipped; the mirror is always about the vertical line through (cx, cy).
  if (n)
    n->point = mirror_point(n->point.x(), n->point.y(), cx, cy, true);
}

} // namespace

rotate_node::rotate_node(int x, int y, node_data* n, bool d) : node(n), cx(x), cy(y), direction(d)
{}

void rotate_node::turn(bool clockwise)
{
  // Shared by apply and revert: apply turns in the stored direction and revert in the opposite
  // one, so a quarter turn is undone exactly by its inverse.
  node->point = rotate_point(node->point.x(), node->point.y(), cx, cy, clockwise);
  // The point moves first so that the wires and owner are rebuilt from its new place.
  refresh_node(node);
  flag_changes();
}

void rotate_node::apply()
{
  turn(direction);
}

void rotate_node::revert()
{
  turn(!direction);
}

rotate_obj::rotate_obj(int x, int y, myObject* o, bool d) : object(o), cx(x), cy(y), direction(d) {}

void rotate_obj::turn(bool clockwise)
{
  // The object is turned, then reselected so it stays highlighted, then rebuilt.
  turn_object(object, cx, cy, clockwise);
  object->set_selected(true);
  object->update_geometry();
  flag_changes();
}

void rotate_obj::apply()
{
  turn(direction);
}

void rotate_obj::revert()
{
  turn(!direction);
}

rotate_comp::rotate_comp(int x, int y, myComponent* c, bool d)
    : component(c), cx(x), cy(y), direction(d)
{}

void rotate_comp::turn(bool clockwise)
{
  QPoint& a = component->anchorpoint;
  // The anchor turns about the same pivot as every object, so the objects keep their place
  // relative to it; bounds are redone once afterwards by refresh_component.
  a = rotate_point(a.x(), a.y(), cx, cy, clockwise);
  for (myObject* o : component->objects)
    turn_object(o, cx, cy, clockwise);
  refresh_component(component);
  flag_changes();
}

void rotate_comp::apply()
{
  turn(direction);
}

void rotate_comp::revert()
{
  turn(!direction);
}

mirror_node::mirror_node(int x, int y, node_data* n, bool h) : node(n), cx(x), cy(y), horizontal(h)
{}

void mirror_node::apply()
{
  // Reflecting twice about the same line gives back the starting point, e.g. x = 30 about cx = 10
  // goes to -10 and then back to 30, which is why revert just calls apply.
  node->point = mirror_point(node->point.x(), node->point.y(), cx, cy, horizontal);
  refresh_node(node);
  flag_changes();
}

void mirror_node::revert()
{
  apply();
}

mirror_obj::mirror_obj(int x, int y, myObject* o, bool h) : object(o), cx(x), cy(y), horizontal(h)
{}

void mirror_obj::apply()
{
  mirror_object(object, cx, cy, horizontal);
  object->set_selected(true);
  object->update_geometry();
  flag_changes();
}

void mirror_obj::revert()
{
  // Same self-inverse step as mirror_node.
  apply();
}

mirror_comp::mirror_comp(int x, int y, myComponent* c, bool h)
    : component(c), cx(x), cy(y), horizontal(h)
{}

void mirror_comp::apply()
{
  QPoint& a = component->anchorpoint;
  a = mirror_point(a.x(), a.y(), cx, cy, horizontal);
  for (myObject* o : component->objects)
    mirror_object(o, cx, cy, horizontal);
  refresh_component(component);
  flag_changes();
}

void mirror_comp::revert()
{
  apply();
}

move_obj::move_obj(int x, int y, myObject* o) : object(o), dx(x), dy(y) {}

void move_obj::shift(int x, int y)
{
  // Called with (dx, dy) by apply and (-dx, -dy) by revert; a move of (5, -3) is undone by (-5,
  // 3).
  object->move_by(x, y);
  object->set_selected(true);
  object->update_geometry();
  // Moving a label selects its component, but not the component's other objects.
  myComponent* owner = object->owner;
  // The contains check keeps the owner from being appended twice when several of its objects move
  // in one operation.
  if (owner && !view->selected_components.contains(owner)) {
    owner->selected = true;
    view->selected_components.append(owner);
  }
  flag_changes();
}

void move_obj::apply()
{
  shift(dx, dy);
}

void move_obj::revert()
{
  shift(-dx, -dy);
}

move_comp::move_comp(int x, int y, myComponent* c) : component(c), dx(x), dy(y) {}

void move_comp::shift(int x, int y)
{
  // All the moving is left to the component's move_by; this only refreshes its objects and bounds
  // afterwards.
  component->move_by(x, y);
  refresh_component(component);
  flag_changes();
}

void move_comp::apply()
{
  shift(dx, dy);
}

void move_comp::revert()
{
  shift(-dx, -dy);
}

connection_move_node::connection_move_node(int x, int y, node_data* n) : node(n), dx(x), dy(y) {}

void connection_move_node::shift(int x, int y)
{
  // Only the node's point moves; the wires and owner attached to it follow through refresh_node.
  node->point += QPoint(x, y);
  refresh_node(node);
  flag_changes();
}

void connection_move_node::apply()
{
  shift(dx, dy);
}

void connection_move_node::revert()
{
  shift(-dx, -dy);
}

change_footprint_side::change_footprint_side(myComponent* f) : footprint(f) {}

void change_footprint_side::flip()
{
  // The footprint is mirrored about the vertical line through its anchor, so the anchor stays put;
  // doing it twice restores both positions and layers, which is why revert calls flip too.
  const QPoint a = footprint->anchorpoint;
  for (myObject* o : footprint->objects) {
    // Out and in again, so the object is sorted into its new layer.
    scene()->remove_object(o);
    flip_layers(o);
    o->mirror(a.x(), a.y(), true);
    mirror_node_point(o->node1, a.x(), a.y());
    // An object with both ends on one node gets that node mirrored only once, since a second
    // mirror would put it back.
    if (o->node2 != o->node1)
      mirror_node_point(o->node2, a.x(), a.y());
    o->update_own_geometry();
    scene()->add_object(o);
  }
  // Bounds are redone once, after every object has its new geometry.
  footprint->update_bounds();
  flag_changes();
}

void change_footprint_side::apply()
{
  flip();
}

void change_footprint_side::revert()
{
  flip();
}

pol_move_node::pol_move_node(int x, int y, myObject* o, int i) : object(o), index(i), dx(x), dy(y)
{}

void pol_move_node::shift(int x, int y)
{
  // index must be a valid position in points; the edit sets planes_stale rather than calling
  // flag_changes.
  object->points[index] += QPoint(x, y);
  object->update_geometry();
  view->planes_stale = true;
}

void pol_move_node::apply()
{
  shift(dx, dy);
}

void pol_move_node::revert()
{
  shift(-dx, -dy);
}

pol_del_node::pol_del_node(myObject* o, int i)
    : object(o), index(i), x(o->points[i].x()), y(o->points[i].y())
{}

void pol_del_node::apply()
{
  object->points.remove(index);
  object->update_geometry();
  view->planes_stale = true;
}

void pol_del_node::revert()
{
  object->points.insert(index, QPoint(x, y));
  object->update_geometry();
  view->planes_stale = true;
}

pol_insert_node::pol_insert_node(myObject* o, int i, int px, int py)
    : object(o), index(i), x(px), y(py)
{}

void pol_insert_node::apply()
{
  // Inserts before the vertex at index, shifting later vertices up; revert removes that same
  // index, so it needs points unchanged by other edits in between.
  object->points.insert(index, QPoint(x, y));
  object->update_geometry();
  view->planes_stale = true;
}

void pol_insert_node::revert()
{
  object->points.remove(index);
  object->update_geometry();
  view->planes_stale = true;
}

bool rotate_node::records_on_canvas() const
{
  // Each records_on_canvas defers to the canvas check that fits the node, object or component the
  // command holds.
  return node_on_canvas(node);
}

bool rotate_obj::records_on_canvas() const
{
  return object_on_canvas(object);
}

bool rotate_comp::records_on_canvas() const
{
  return component_on_canvas(component);
}

bool mirror_node::records_on_canvas() const
{
  return node_on_canvas(node);
}

bool mirror_obj::records_on_canvas() const
{
  return object_on_canvas(object);
}

bool mirror_comp::records_on_canvas() const
{
  return component_on_canvas(component);
}

bool move_obj::records_on_canvas() const
{
  return object_on_canvas(object);
}

bool move_comp::records_on_canvas() const
{
  return component_on_canvas(component);
}

bool connection_move_node::records_on_canvas() const
{
  return node_on_canvas(node);
}

bool change_footprint_side::records_on_canvas() const
{
  return component_on_canvas(footprint);
}

bool pol_move_node::records_on_canvas() const
{
  return object_on_canvas(object);
}

bool pol_insert_node::records_on_canvas() const
{
  return object_on_canvas(object);
}
