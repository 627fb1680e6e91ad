/*
 * Keeps a placed component's objects, bounds and pin bookkeeping, and answers layer questions
 * about nodes. add_object sets the back link that objects use to refresh their owner's bounds, and
 * update_bounds rebuilds the component's box as the union of its objects' boxes. The pin and pad
 * counts, with the pin numbers read from ungatedpins, feed fits_footprint. set_selected keeps the
 * view's component list and every object's flag in step with the component's own flag. The node
 * helpers take a node's layer span from its pad or via, from its first wire, or from the wire
 * layer.
 */
#include "data/my_component.h"

#include <QStringList>

#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

QStringList list_items(const QString& list)
{
  // Empty items are dropped, so "3;;5" gives two items.
  return list.split(';', Qt::SkipEmptyParts);
}

bool is_pin(const myObject* o)
{
  return o->type == type_pin || o->type == type_partpin;
}

} // namespace

void myComponent::add_object(myObject* object)
{
  objects.append(object);
  object->owner = this;
}

void myComponent::update_bounds()
{
  bounds = QRect();
  for (const myObject* o : objects)
    bounds |= o->bounds;
}

void myComponent::move_by(int dx, int dy)
{
  anchorpoint += QPoint(dx, dy);
  for (myObject* o : objects)
    o->move_by(dx, dy);
}

bool myComponent::is_visible() const
{
  for (const myObject* o : objects)
    if (o->is_visible())
      return true;
  return false;
}

int myComponent::pin_count() const
{
  // A component of several parts counts its part pins, otherwise its plain pins.
  const quint8 counted = partcount < 2 ? type_pin : type_partpin;
  int n = 0;
  for (const myObject* o : objects)
    if (o->type == counted)
      ++n;
  // ungatedpins is read as pairs, so "3;a;5;b" adds 4 / 2 = 2.
  return n + list_items(ungatedpins).size() / 2;
}

int myComponent::max_pin_number() const
{
  int highest = 0;
  for (const myObject* o : objects)
    if (is_pin(o))
      highest = std::max(highest, o->number);
  const QStringList items = list_items(ungatedpins);
  // Only the first item of each pair is read, as a pin number.
  for (int i = 0; i < items.size(); i += 2)
    highest = std::max(highest, items[i].toInt());
  return highest;
}

int myComponent::pad_count() const
{
  int n = 0;
  for (const myObject* o : objects)
    if (o->type == type_pad)
      ++n;
  return n;
}

int myComponent::max_pad_number() const
{
  int highest = 0;
  for (const myObject* o : objects)
    if (o->type == type_pad)
      highest = std::max(highest, o->number);
  return highest;
}

myObject* myComponent::find_pin(int number) const
{
  for (myObject* o : objects)
    if (is_pin(o) && o->number == number)
      return o;
  return nullptr;
}

myObject* myComponent::find_pad(int number) const
{
  for (myObject* o : objects)
    if (o->type == type_pad && o->number == number)
      return o;
  return nullptr;
}

bool myComponent::fits_footprint(const myComponent* footprint) const
{
  const int highest = max_pin_number();
  // A differing count or highest number rules the footprint out before any pad lookup.
  if (pin_count() != footprint->pad_count() || highest != footprint->max_pad_number())
    return false;
  // Only the numbers that occur can have a pin, so walk those instead of 0..highest.
  for (const myObject* o : objects)
    if (is_pin(o) && o->number >= 0 && o->number <= highest && !footprint->find_pad(o->number))
      return false;
  const QStringList items = list_items(ungatedpins);
  for (int i = 0; i < items.size(); i += 2)
    if (!footprint->find_pad(items[i].toInt()))
      return false;
  return true;
}

void myComponent::set_selected(bool flag)
{
  // Returning on an unchanged flag keeps the view's list free of duplicates.
  if (selected == flag)
    return;
  selected = flag;
  if (current_view) {
    if (flag)
      current_view->selected_components.append(this);
    else
      current_view->selected_components.removeAll(this);
  }
  // Owned objects update only their own flag; the component alone stands in the view's list.
  for (myObject* o : objects)
    o->set_selected(flag);
}

namespace {

// The layer span of a node, from what stands on it or from its first wire.
void node_span(const node_data* node, int* first, int* last)
{
  const myObject* owner = node->owner;
  // A free node takes its first wire's layer, or 0 when no wire ends on it.
  if (!owner) {
    *first = *last = node->wires.isEmpty() ? 0 : node->wires.first()->layer;
    return;
  }
  // Pads and vias span layer .. layerto; any other owner counts as the wire layer.
  if (owner->type == type_pad || owner->type == type_via) {
    *first = owner->layer;
    *last = owner->layerto;
    return;
  }
  *first = *last = layer_wire;
}

} // namespace

quint8 node_first_layer(const node_data* node)
{
  int first, last;
  node_span(node, &first, &last);
  return quint8(first);
}

quint8 node_last_layer(const node_data* node)
{
  int first, last;
  node_span(node, &first, &last);
  return quint8(last);
}

bool node_on_layers(const node_data* node, int first, int last)
{
  const myObject* owner = node->owner;
  // Owners outside these five types are on every range.
  if (owner && owner->type != type_pad && owner->type != type_via && owner->type != type_pin &&
      owner->type != type_port && owner->type != type_power)
    return true;
  int start, end;
  node_span(node, &start, &end);
  // Example: span 7..8 fails for 3..5, lying wholly below, and for 9..10, starting after it; 5..7
  // passes.
  if (first < start && last < start)
    return false;
  if (first >= start && end < first)
    return false;
  return true;
}
