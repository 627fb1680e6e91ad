#pragma once

#include <QFrame>
#include <QImage>
#include <QScrollBar>

#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

// Builds small documents into a view fixture. Objects enter the scene once their layer is
// set, so the scene sorts them; every object gets its geometry.
struct document_builder {
  view_fixture& f;

  myObject* place(myObject* o)
  {
    if (o->type != type_pad && o->type != type_via)
      o->layerto = o->layer;
    f.scene.add_object(o);
    o->update_geometry();
    return o;
  }
  node_data* node_at(QPoint at)
  {
    for (node_data* n : f.view.nodes)
      if (n->point == at)
        return n;
    node_data* n = f.view.new_node();
    n->point = at;
    f.view.nodes << n;
    return n;
  }
  myObject* wire(quint8 layer, QPoint from, QPoint to, double width)
  {
    myObject* w = new myObject(type_wire);
    w->layer = layer;
    w->penwidth = width;
    w->node1 = node_at(from);
    w->node2 = node_at(to);
    w->node1->wires << w;
    w->node2->wires << w;
    return place(w);
  }
  myObject* on_node(quint8 type, quint8 layer, QPoint at)
  {
    myObject* o = new myObject(type);
    o->layer = layer;
    o->node1 = node_at(at);
    o->node1->owner = o;
    return o;
  }
  myObject* pin(myComponent* owner, QPoint at, char letter, quint8 shape, int number,
                const QString& name)
  {
    myObject* p = on_node(type_pin, layer_normal, at);
    p->textposition = letter;
    p->shape = shape;
    p->number = number;
    p->text = name;
    p->text_height = 8;
    owner->add_object(p);
    return place(p);
  }
  myObject* labelled(quint8 type, quint8 layer, QPoint at, char letter, quint8 shape,
                     const QString& name)
  {
    myObject* o = on_node(type, layer, at);
    o->textposition = letter;
    o->shape = shape;
    o->text = name;
    o->text_height = 8;
    o->fillpolygon = type == type_power;
    return place(o);
  }
  myObject* pad(quint8 type, quint8 shape, QPoint at, QSize size, int drill, quint8 first,
                quint8 last)
  {
    myObject* p = on_node(type, first, at);
    p->layerto = last;
    p->shape = shape;
    p->width = size.width();
    p->height = size.height();
    p->drill = drill;
    return place(p);
  }
  myObject* shape(quint8 type, quint8 layer, const QPolygon& points, bool fill, double width)
  {
    myObject* o = new myObject(type);
    o->layer = layer;
    o->points = points;
    o->fillpolygon = fill;
    o->penwidth = width;
    return place(o);
  }
  myObject* box(quint8 type, quint8 layer, QRect r, bool fill, double width)
  {
    myObject* o = new myObject(type);
    o->layer = layer;
    o->point1 = r.topLeft();
    o->width = r.width();
    o->height = r.height();
    o->fillpolygon = fill;
    o->penwidth = width;
    return place(o);
  }
  myObject* text(quint8 type, quint8 layer, QPoint at, const QString& s, myComponent* owner)
  {
    myObject* t = new myObject(type);
    t->layer = layer;
    t->point1 = at;
    t->text = s;
    t->text_height = 10;
    t->textposition = 'R';
    if (owner)
      owner->add_object(t);
    return place(t);
  }
};

// The sheet of the pictures: a symbol with four pins, wires with a junction dot, a pin dot and
// an open end, ports of the four shapes and the five power symbols.
struct sheet_document {
  // Where the probes look.
  QPoint junction{-70000, -10000};
  QPoint open_end{80000, 0};
  QPoint pin_with_two_wires{-40000, 10000};
  QPoint pin_with_one_wire{40000, 0};
  QPoint wire_middle{-55000, -10000};
  QPoint general_port{-100000, -10000};
  QPoint plus_power{-70000, -40000};
  QPoint body_left_edge{-20000, -20000};
  myComponent* symbol = nullptr;

  explicit sheet_document(view_fixture& f)
  {
    document_builder b{f};
    symbol = new myComponent;
    symbol->name = "U1";
    symbol->value = "7400";
    symbol->partcount = 1;
    symbol->part = 1;
    f.view.components << symbol;
    myObject* body =
        b.box(type_rectangle, layer_normal, {-20000, -30000, 40000, 60000}, false, 1000);
    symbol->add_object(body);
    b.pin(symbol, {-40000, -10000}, 'R', pin_line, 1, "A");
    b.pin(symbol, pin_with_two_wires, 'R', pin_clock, 2, "CLK");
    b.pin(symbol, pin_with_one_wire, 'L', pin_dot, 3, "Y");
    b.pin(symbol, {40000, 20000}, 'L', pin_dot_clock, 4, "Q");
    b.text(type_ident, layer_normal, {-20000, -34000}, "", symbol);
    b.text(type_value, layer_normal, {-20000, 42000}, "", symbol);

    // Three wires meet at the junction; a pin takes two; one wire ends in the open.
    b.wire(layer_wire, {-40000, -10000}, junction, 1000);
    b.wire(layer_wire, junction, general_port, 1000);
    b.wire(layer_wire, junction, plus_power, 1000);
    b.wire(layer_wire, pin_with_two_wires, {-70000, 10000}, 1000);
    b.wire(layer_wire, pin_with_two_wires, {-40000, 40000}, 1000);
    b.wire(layer_wire, pin_with_one_wire, open_end, 1000);

    b.labelled(type_port, layer_wire, general_port, 'L', port_general, "IN");
    b.labelled(type_port, layer_wire, {-70000, 10000}, 'L', port_input, "EN");
    b.labelled(type_port, layer_wire, {80000, -30000}, 'R', port_output, "OUT");
    b.labelled(type_port, layer_wire, {80000, 30000}, 'B', port_bidirectional, "IO");
    b.labelled(type_power, layer_wire, plus_power, 'R', power_plus, "VCC");
    b.labelled(type_power, layer_wire, {-40000, 40000}, 'L', power_signal, "GND");
    b.labelled(type_power, layer_wire, {140000, -30000}, 'T', power_earth, "PE");
    b.labelled(type_power, layer_wire, {110000, 10000}, 'B', power_chassis, "CH");
    b.labelled(type_power, layer_wire, {110000, 40000}, 'R', power_bar, "V+");
  }
};

// The board of the pictures: pads of the three shapes, through and on either side, vias,
// tracks on both copper layers, a filled polygon and a ground plane outline.
struct board_document {
  QPoint round_through{-40000, -20000};
  QPoint rect_through{-25000, -20000};
  QPoint rounded_through{-10000, -20000};
  QPoint rect_top{10000, -20000};
  QPoint rounded_bottom{25000, -20000};
  QPoint round_top{40000, -20000};
  QPoint via{-40000, 10000};
  QPoint top_track_middle{-40000, -5000};
  QPoint bottom_track_middle{-25000, -5000};
  QPoint crossing{-25000, 20000};
  QPoint polygon_middle{10000, 15000};

  explicit board_document(view_fixture& f)
  {
    document_builder b{f};
    const quint8 top = layer_copper_top;
    const quint8 bottom = layer_copper_bottom;
    b.pad(type_pad, pad_round, round_through, {6000, 6000}, 3000, top, bottom);
    b.pad(type_pad, pad_rect, rect_through, {6000, 6000}, 3000, top, bottom);
    b.pad(type_pad, pad_rounded_rect, rounded_through, {8000, 5000}, 3000, top, bottom);
    b.pad(type_pad, pad_rect, rect_top, {4000, 6000}, 0, top, top);
    b.pad(type_pad, pad_rounded_rect, rounded_bottom, {6000, 4000}, 0, bottom, bottom);
    b.pad(type_pad, pad_round, round_top, {5000, 5000}, 0, top, top);
    b.pad(type_via, pad_round, via, {4000, 4000}, 2000, top, bottom);
    b.pad(type_via, pad_round, {-25000, 30000}, {4000, 4000}, 2000, top, bottom);

    b.wire(top, round_through, via, 1500);
    b.wire(bottom, rect_through, {-25000, 30000}, 1500);
    b.wire(top, {-50000, 20000}, {0, 20000}, 1500);
    b.wire(top, rect_top, {10000, 0}, 1500);
    b.wire(bottom, rounded_bottom, {45000, 0}, 1500);
    b.shape(type_polygon, top, QPolygon(QRect(2000, 8000, 16000, 14000)), true, 0);
    b.shape(type_groundplane, bottom, QPolygon(QRect(-55000, -32000, 110000, 70000)), false, 1000);
    b.text(type_text, layer_silk_top, {25000, 20000}, "PCB", nullptr);
  }
};

// Shows the view without frame or scroll bars at `scale` pixels per unit around a scene
// point and grabs its viewport.
inline QImage render_view(myGraphicsView& v, double scale, QPoint centre, QSize size)
{
  v.setFrameShape(QFrame::NoFrame);
  v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v.resize(size);
  v.setTransform(QTransform::fromScale(scale, scale));
  v.show();
  v.centerOn(centre);
  return v.viewport()->grab().toImage();
}

inline QColor pixel_at(const QImage& image, const myGraphicsView& v, QPoint scene)
{
  return image.pixelColor(v.mapFromScene(scene));
}
