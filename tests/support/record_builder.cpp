/*
 * Creates nodes, wires, pads, vias, shapes, texts and symbol parts in one view's document; most
 * makers fill the fields and go through place(), which adds the object to the scene, to an owner
 * if one is given, and computes its geometry. Nodes are appended to the document's list, and
 * node_at reuses one at an equal point.
 */
#include "record_builder.h"

#include <algorithm>

#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

node_data* record_builder::node(int x, int y, int net)
{
  node_data* n = document.new_node();
  n->point = QPoint(x, y);
  n->net = net;
  document.nodes.append(n);
  return n;
}

// A linear search that returns the first node at an equal point; a node made here gets net 0.
node_data* record_builder::node_at(QPoint at)
{
  for (node_data* n : document.nodes)
    if (n->point == at)
      return n;
  return node(at.x(), at.y());
}

myObject* record_builder::add(quint8 type, quint8 layer, node_data* n1, node_data* n2)
{
  myObject* o = new myObject(type);
  o->layer = layer;
  o->layerto = layer;
  o->node1 = n1;
  o->node2 = n2;
  // A wire is listed on each non-null end; any other type becomes the owner of n1. No geometry is
  // computed here.
  if (type == type_wire) {
    for (node_data* end : {n1, n2})
      if (end)
        end->wires.append(o);
  } else if (n1) {
    n1->owner = o;
  }
  document.scene->add_object(o);
  return o;
}

myObject* record_builder::place(myObject* o, myComponent* owner)
{
  if (owner)
    owner->add_object(o);
  document.scene->add_object(o);
  o->update_geometry();
  return o;
}

myComponent* record_builder::component(const QString& name)
{
  myComponent* c = new myComponent;
  c->name = name;
  // Part 1 of a one-part component, listed in the document but not added to the scene here.
  c->partcount = 1;
  c->part = 1;
  document.components.append(c);
  return c;
}

myObject* record_builder::loose_track(node_data* a, node_data* b, double width, quint8 layer)
{
  // Neither node lists this wire and the scene does not hold it; track() adds both.
  myObject* o = new myObject(type_wire);
  o->layer = o->layerto = layer;
  o->node1 = a;
  o->node2 = b;
  o->penwidth = width;
  o->update_geometry();
  return o;
}

myObject* record_builder::track(node_data* a, node_data* b, double width, quint8 layer)
{
  myObject* o = place(loose_track(a, b, width, layer));
  a->wires.append(o);
  b->wires.append(o);
  return o;
}

myObject* record_builder::track(int x1, int y1, int x2, int y2, double width, quint8 layer, int net)
{
  // Makes two fresh nodes of the same net even when nodes already stand at those points, unlike
  // the QPoint overload.
  return track(node(x1, y1, net), node(x2, y2, net), width, layer);
}

myObject* record_builder::track(QPoint from, QPoint to, double width, quint8 layer)
{
  node_data* a = node_at(from);
  return track(a, node_at(to), width, layer);
}

myObject* record_builder::drilled(quint8 type, quint8 shape, QPoint at, QSize size, int drill,
                                  quint8 first, quint8 last)
{
  myObject* o = new myObject(type);
  o->layer = first;
  o->layerto = last;
  o->width = size.width();
  o->height = size.height();
  o->shape = shape;
  o->drill = drill;
  // node_at lets the pad or via share a node already at that point, and the object becomes that
  // node's owner.
  o->node1 = node_at(at);
  o->node1->owner = o;
  return place(o);
}

myObject* record_builder::pad(int x, int y, int w, int h, quint8 shape, quint8 first, quint8 last,
                              int net, myComponent* owner)
{
  myObject* o = new myObject(type_pad);
  o->layer = first;
  o->layerto = last;
  o->width = w;
  o->height = h;
  o->shape = shape;
  // Single-layer pads get no drill; a 1600 by 1200 pad from top to bottom copper gets 1200 / 2 =
  // 600.
  o->drill = first == last ? 0 : std::min(w, h) / 2;
  o->node1 = node(x, y, net);
  o->node1->owner = o;
  return place(o, owner);
}

myObject* record_builder::via(int x, int y, int w, int net, quint8 first, quint8 last)
{
  myObject* o = new myObject(type_via);
  o->layer = first;
  o->layerto = last;
  // Width 1200 gives a 1200 by 1200 via drilled 600.
  o->width = o->height = w;
  o->drill = w / 2;
  o->node1 = node(x, y, net);
  o->node1->owner = o;
  return place(o);
}

myObject* record_builder::polygon(const QPolygon& points, bool filled, double pen, quint8 layer,
                                  quint8 type)
{
  myObject* o = new myObject(type);
  o->layer = o->layerto = layer;
  o->points = points;
  o->fillpolygon = filled;
  o->penwidth = pen;
  return place(o);
}

myObject* record_builder::shape(quint8 type, int x, int y, int w, int h, bool filled, double pen,
                                quint8 layer)
{
  myObject* o = new myObject(type);
  o->layer = o->layerto = layer;
  o->point1 = QPoint(x, y);
  o->width = w;
  o->height = h;
  o->fillpolygon = filled;
  o->penwidth = pen;
  return place(o);
}

myObject* record_builder::text(int x, int y, const QString& s, int height, bool bold, quint8 layer,
                               quint8 type, myComponent* owner)
{
  myObject* o = new myObject(type);
  o->layer = o->layerto = layer;
  o->point1 = QPoint(x, y);
  o->text = s;
  // The height is cast to qint8, so it must fit in -128..127.
  o->text_height = qint8(height);
  o->bold = bold;
  o->textposition = 'R';
  return place(o, owner);
}

// A pin, port or power symbol on the node at the point, not yet placed.
myObject* record_builder::labelled_on_node(quint8 type, quint8 layer, QPoint at, char letter,
                                           quint8 shape, const QString& name)
{
  myObject* o = new myObject(type);
  o->layer = o->layerto = layer;
  // node_at reuses a node already at the point, so a label placed where a node stands shares it
  // and becomes its owner.
  o->node1 = node_at(at);
  o->node1->owner = o;
  o->textposition = letter;
  o->shape = shape;
  o->text = name;
  o->text_height = 8;
  return o;
}

myObject* record_builder::pin(myComponent* owner, QPoint at, char letter, quint8 shape, int number,
                              const QString& name)
{
  // Pins go on layer_normal, while ports and power symbols from labelled() go on layer_wire.
  myObject* p = labelled_on_node(type_pin, layer_normal, at, letter, shape, name);
  p->number = number;
  return place(p, owner);
}

myObject* record_builder::labelled(quint8 type, QPoint at, char letter, quint8 shape,
                                   const QString& name)
{
  myObject* o = labelled_on_node(type, layer_wire, at, letter, shape, name);
  // Only power symbols are filled; ports stay unfilled.
  o->fillpolygon = type == type_power;
  return place(o);
}
