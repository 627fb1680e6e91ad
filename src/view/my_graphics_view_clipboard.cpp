/*
 * Copies the selection into the shared clipboard lists and keeps those lists ready to paste. A
 * copy first gives every selected node a fresh node at the same point and links the two through
 * the source node's copy field, so that clone_object can hang each cloned object on the copied
 * nodes; the links are then cleared. clipboard_backup and clipboard_restore swap the lists with
 * their backups, move_clipboard_to shifts everything relative to clipboard_position, and
 * renumber_clipboard hands out idents or pin and pad numbers before a paste. Lookups walk the free
 * objects first, then each component's objects.
 */
#include "data/design_limits.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/free_numbers.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

bool is_numbered_pin(const myObject* o)
{
  // Pins and part-pins are counted as one kind, so they draw from one number pool.
  return o->type == type_pin || o->type == type_partpin;
}

// Every clipboard object, the free ones first, then those of the components in turn.
template <typename F> void for_each_clipboard_object(F f)
{
  for (myObject* o : clipboard_objects)
    f(o);
  for (myComponent* c : clipboard_components)
    for (myObject* o : c->objects)
      f(o);
}

// The lambda cannot stop the walk early, so the null check on found keeps the first match in
// walking order. For pads, the same type is passed twice.
myObject* first_clipboard_object(quint8 type, quint8 also_type, int number)
{
  myObject* found = nullptr;
  for_each_clipboard_object([&](myObject* o) {
    if (!found && (o->type == type || o->type == also_type) && o->number == number)
      found = o;
  });
  return found;
}

} // namespace

void myGraphicsView::copy_selection_to_clipboard()
{
  // A stale node list would leave selected objects without node copies.
  collect_selected_nodes();
  clipboard_empty_lists();
  clipboard_restored = false;
  // Each copy starts with no wires or owner; clone_object fills those in from the cloned objects
  // that read n->copy.
  for (node_data* n : selected_nodes) {
    node_data* copy = new node_data;
    copy->point = n->point;
    n->copy = copy;
    clipboard_nodes.append(copy);
  }
  for (const myObject* o : selected_objects)
    clipboard_objects.append(clone_object(o, nullptr));
  for (const myComponent* c : selected_components)
    clipboard_components.append(clone_component(c));
  // The links to the copies are for this copy only.
  for (node_data* n : selected_nodes)
    n->copy = nullptr;
}

myObject* myGraphicsView::clone_object(const myObject* o, myComponent* owner)
{
  myObject* c = new myObject(o->type);
  c->layer = o->layer;
  c->layerto = o->layerto;
  c->point1 = o->point1;
  c->point2 = o->point2;
  c->penwidth = o->penwidth;
  c->number = o->number;
  c->points = o->points;
  c->fillpolygon = o->fillpolygon;
  c->textposition = o->textposition;
  c->text = o->text;
  c->text_height = o->text_height;
  c->bold = o->bold;
  c->italic = o->italic;
  c->textmirror = o->textmirror;
  c->shape = o->shape;
  c->width = o->width;
  c->height = o->height;
  c->drill = o->drill;
  c->owner = owner;
  c->node1 = o->node1 ? o->node1->copy : nullptr;
  c->node2 = o->node2 ? o->node2->copy : nullptr;
  // A wire is listed on its end nodes, and any other object that stands on a node becomes that
  // node's owner, which node_captures later reads for the capture radius.
  if (c->type == type_wire) {
    c->node1->wires.append(c);
    // A wire with both ends on one node is listed there once, as a join leaves it.
    if (c->node2 != c->node1)
      c->node2->wires.append(c);
  } else if (stands_on_node(c->type) && c->node1) {
    c->node1->owner = c;
  }
  // The owner's bounds are its caller's, once for all its objects.
  c->update_own_geometry();
  return c;
}

myComponent* myGraphicsView::clone_component(const myComponent* source)
{
  myComponent* c = new myComponent;
  c->idstamp = source->idstamp;
  c->part = source->part;
  c->partcount = source->partcount;
  c->alias = source->alias;
  c->name = source->name;
  c->value = source->value;
  c->pinnumbervisible = source->pinnumbervisible;
  c->pinnamevisible = source->pinnamevisible;
  c->ungatedpins = source->ungatedpins;
  c->footprintlink = source->footprintlink;
  c->bounds = source->bounds;
  c->anchorpoint = source->anchorpoint;
  // Objects are cloned with the new component as owner, and the bounds are recomputed once after
  // all of them.
  for (const myObject* o : source->objects)
    c->objects.append(clone_object(o, c));
  c->update_bounds();
  return c;
}

void myGraphicsView::clipboard_backup()
{
  clipboard_empty_backups();
  backup_objects = clipboard_objects;
  backup_components = clipboard_components;
  backup_nodes = clipboard_nodes;
}

void myGraphicsView::clipboard_restore()
{
  clipboard_empty_lists();
  clipboard_objects = backup_objects;
  clipboard_components = backup_components;
  clipboard_nodes = backup_nodes;
  clipboard_restored = true;
}

void myGraphicsView::move_clipboard_to(int x, int y, bool reset)
{
  // With reset, the shift is taken from the point (0,0), so x and y become the offset itself.
  if (reset)
    clipboard_position = QPoint(0, 0);
  // The move is relative to where the clipboard was last put. For example, at (100,50) a move to
  // (300,50) gives dx 200 and dy 0.
  const int dx = x - clipboard_position.x();
  const int dy = y - clipboard_position.y();
  for (node_data* n : clipboard_nodes)
    n->point += QPoint(dx, dy);
  for (myObject* o : clipboard_objects) {
    o->move_by(dx, dy);
    o->update_own_geometry();
  }
  // Bounds are a plain union: one update per component gives what one per object gives.
  for (myComponent* c : clipboard_components) {
    c->move_by(dx, dy);
    for (myObject* o : c->objects)
      o->update_own_geometry();
    c->update_bounds();
  }
  clipboard_position = QPoint(x, y);
}

QPoint myGraphicsView::clipboard_centre() const
{
  // With nothing in the clipboard, the null rect has left 0 and right -1, and -1/2 truncates to 0,
  // so the centre is (0,0).
  QRect all;
  for (const myObject* o : clipboard_objects)
    all |= o->bounding_rect();
  for (const myComponent* c : clipboard_components)
    all |= c->bounds;
  // The midpoint truncates: left 0 and right 9 give x 4.
  return QPoint((all.left() + all.right()) / 2, (all.top() + all.bottom()) / 2);
}

bool myGraphicsView::renumber_clipboard()
{
  // In a project, components get fresh idents from a pool, one for each alias, and pin numbers are
  // left as they are. The names are cleared before the pool is built.
  if (file_type == file_project) {
    for (myComponent* c : clipboard_components)
      c->name.clear();
    ident_pool idents(document_idents());
    for (myComponent* c : clipboard_components)
      c->name = idents.take(c->alias);
    return true;
  }
  for_each_clipboard_object([](myObject* o) {
    if (is_numbered_pin(o) || o->type == type_pad)
      o->number = 0;
  });
  // Numbers already used on the scene seed the pools, so that take gives only numbers that are not
  // in use.
  QSet<int> pin_numbers;
  QSet<int> pad_numbers;
  for (const myObject* o : scene->objects)
    if (is_numbered_pin(o))
      pin_numbers.insert(o->number);
    else if (o->type == type_pad)
      pad_numbers.insert(o->number);
  number_pool pins(pin_numbers);
  number_pool pads(pad_numbers);
  bool numbered = true;
  // Objects are numbered in walking order: free objects first, then each component's. A take that
  // returns 0 means the pool ran out.
  for_each_clipboard_object([&](myObject* o) {
    if (is_numbered_pin(o))
      o->number = pins.take();
    else if (o->type == type_pad)
      o->number = pads.take();
    else
      return;
    numbered = numbered && o->number != 0;
  });
  return numbered;
}

myComponent* myGraphicsView::find_component(const QString& ident) const
{
  // With duplicate names, the first component in the list wins.
  for (myComponent* c : components)
    if (c->name == ident)
      return c;
  return nullptr;
}

myComponent* myGraphicsView::find_clipboard_component(const QString& ident)
{
  for (myComponent* c : clipboard_components)
    if (c->name == ident)
      return c;
  return nullptr;
}

myObject* myGraphicsView::find_clipboard_pin(int number)
{
  return first_clipboard_object(type_pin, type_partpin, number);
}

myObject* myGraphicsView::find_clipboard_pad(int number)
{
  return first_clipboard_object(type_pad, type_pad, number);
}
