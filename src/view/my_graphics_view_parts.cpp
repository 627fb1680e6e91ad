/*
 * Builds the pins of the chosen part of a multi-part component from its part-pin records, and
 * steps through those parts on the clipboard. make_part_pins copies each part-pin of the current
 * part into a new pin with its own node at the part-pin's point. On the clipboard the old pins and
 * their nodes are deleted first and the new nodes go to clipboard_nodes; otherwise nodes go to the
 * current view and pins into the current scene. next_part advances the first clipboard component's
 * part and rebuilds its pins.
 */
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/free_numbers.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

myObject* pin_from_partpin(const myObject* pp, myComponent* owner)
{
  // The new pin takes the part-pin's geometry, text and pad fields, and the component as owner.
  myObject* pin = new myObject(type_pin);
  pin->owner = owner;
  pin->layer = pp->layer;
  pin->layerto = pp->layerto;
  pin->point1 = pp->point1;
  pin->point2 = pp->point2;
  pin->penwidth = pp->penwidth;
  pin->number = pp->number;
  pin->points = pp->points;
  pin->fillpolygon = pp->fillpolygon;
  pin->textposition = pp->textposition;
  pin->text = pp->text;
  pin->text_height = pp->text_height;
  pin->bold = pp->bold;
  pin->italic = pp->italic;
  pin->textmirror = pp->textmirror;
  pin->shape = pp->shape;
  pin->width = pp->width;
  pin->height = pp->height;
  pin->drill = pp->drill;
  return pin;
}

// The pins of the part shown are rebuilt from its part-pins, so the old ones go first.
void strip_clipboard_pins(myComponent* c)
{
  QList<myObject*> kept;
  for (myObject* o : c->objects) {
    if (o->type != type_pin) {
      kept.append(o);
      continue;
    }
    if (o->node1) {
      // The node leaves clipboard_nodes before it is deleted, so the list keeps no pointer to it.
      clipboard_nodes.removeAll(o->node1);
      delete o->node1;
    }
    delete o;
  }
  c->objects = kept;
}

} // namespace

void myGraphicsView::make_part_pins(myComponent* c, bool in_clipboard)
{
  // A single-part symbol keeps the pins it has.
  if (c->partcount < 2)
    return;
  if (in_clipboard)
    strip_clipboard_pins(c);
  // A copy is walked, as the new pins are appended to the same list.
  for (const myObject* pp : QList<myObject*>(c->objects)) {
    // A part-pin belongs to the part whose number its drill field holds.
    if (pp->type != type_partpin || pp->drill != c->part)
      continue;
    myObject* pin = pin_from_partpin(pp, c);
    node_data* n = in_clipboard ? new node_data : current_view->new_node();
    // The pin's node sits at the part-pin's first point and is owned by the pin.
    n->point = pp->point1;
    n->owner = pin;
    pin->node1 = n;
    pin->update_geometry();
    c->objects.append(pin);
    if (in_clipboard) {
      clipboard_nodes.append(n);
    } else {
      current_view->nodes.append(n);
      current_scene->add_object(pin);
    }
  }
  c->update_bounds();
}

void myGraphicsView::next_part()
{
  if (clipboard_components.isEmpty())
    return;
  myComponent* c = clipboard_components.first();
  // Parts wrap after the last: with three parts, part 3 is followed by part 1.
  c->part = c->part >= c->partcount ? 1 : c->part + 1;
  // Placing the one missing part of a used component keeps that component's ident.
  if (c->part == 1 && !chosen_part_only) {
    c->name = unique_ident(c->alias, true);
    ++component_serial;
    // The new serial is kept for paste, which gives it to each part placed in a multi-part
    // placement.
    next_part_idstamp = component_serial;
  }
  for (myObject* o : c->objects)
    o->update_own_geometry();
  make_part_pins(c, true);
}
