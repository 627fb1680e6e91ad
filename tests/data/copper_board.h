/*
 * Builders return raw pointers into the fixture's view and scene: nodes go into the view's node
 * list, components into its component list, and objects into the scene through place. place adds
 * an object to its owner first and computes its geometry last. A placed track registers itself in
 * both nodes' wire lists, and each pad and via owns the node at its centre.
 */
#pragma once

// A board document made current, with builders for the copper objects the clearance and
// connectivity tests lay out. Every object is in the scene with its geometry computed.

#include <QPolygon>
#include <QString>
#include <algorithm>

#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"

struct copper_board {
  view_fixture f{false};

  // Each call makes a new node even at a point already used, so tracks built from coordinates
  // never share nodes.
  node_data* node(int x, int y, int net = 0)
  {
    node_data* n = f.view.new_node();
    n->point = QPoint(x, y);
    n->net = net;
    f.view.nodes.append(n);
    return n;
  }

  // The owner gets the object before the scene does, and geometry is computed only after both have
  // it.
  myObject* place(myObject* o, myComponent* owner = nullptr)
  {
    if (owner)
      owner->add_object(o);
    f.scene.add_object(o);
    o->update_geometry();
    return o;
  }

  myComponent* component()
  {
    // A single-part component: partcount 1 and part 1.
    myComponent* c = new myComponent;
    c->partcount = 1;
    c->part = 1;
    f.view.components.append(c);
    return c;
  }

  // A track between two nodes, not yet in the scene (the view's probe is one such).
  static myObject* loose_track(node_data* a, node_data* b, double width,
                               quint8 layer = layer_copper_top)
  {
    // layer and layerto are equal, so the track stays on one layer, and neither node lists it
    // among its wires.
    myObject* o = new myObject(type_wire);
    o->layer = o->layerto = layer;
    o->node1 = a;
    o->node2 = b;
    o->penwidth = width;
    o->update_geometry();
    return o;
  }

  myObject* track(node_data* a, node_data* b, double width, quint8 layer = layer_copper_top)
  {
    // Unlike loose_track, this adds the track to both nodes' wire lists.
    myObject* o = place(loose_track(a, b, width, layer));
    a->wires.append(o);
    b->wires.append(o);
    return o;
  }

  myObject* track(int x1, int y1, int x2, int y2, double width, quint8 layer = layer_copper_top,
                  int net = 0)
  {
    return track(node(x1, y1, net), node(x2, y2, net), width, layer);
  }

  myObject* pad(int x, int y, int w, int h, quint8 shape, quint8 first = layer_copper_top,
                quint8 last = layer_copper_top, int net = 0, myComponent* owner = nullptr)
  {
    myObject* o = new myObject(type_pad);
    o->layer = first;
    o->layerto = last;
    o->width = w;
    o->height = h;
    o->shape = shape;
    // A pad on one layer gets no drill, and one spanning layers gets half its smaller side; for
    // example, a 40 by 60 pad gets 20.
    o->drill = first == last ? 0 : std::min(w, h) / 2;
    o->node1 = node(x, y, net);
    o->node1->owner = o;
    return place(o, owner);
  }

  myObject* via(int x, int y, int w, int net = 0, quint8 first = layer_copper_top,
                quint8 last = layer_copper_bottom)
  {
    myObject* o = new myObject(type_via);
    o->layer = first;
    o->layerto = last;
    o->width = o->height = w;
    // The drill is half the width, rounded down by integer division.
    o->drill = w / 2;
    o->node1 = node(x, y, net);
    o->node1->owner = o;
    return place(o);
  }

  myObject* polygon(const QPolygon& points, bool filled, double pen,
                    quint8 layer = layer_copper_top, quint8 type = type_polygon)
  {
    myObject* o = new myObject(type);
    o->layer = o->layerto = layer;
    o->points = points;
    o->fillpolygon = filled;
    o->penwidth = pen;
    return place(o);
  }

  // An ellipse or rectangle with top-left corner (x, y).
  myObject* shape(quint8 type, int x, int y, int w, int h, bool filled, double pen,
                  quint8 layer = layer_copper_top)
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

  myObject* text(int x, int y, const QString& s, int height, bool bold = false,
                 quint8 layer = layer_copper_top, quint8 type = type_text)
  {
    myObject* o = new myObject(type);
    o->layer = o->layerto = layer;
    o->point1 = QPoint(x, y);
    o->text = s;
    // The height is stored as a qint8, so only values up to 127 keep their value.
    o->text_height = qint8(height);
    o->bold = bold;
    o->textposition = 'R';
    return place(o);
  }
};
