#pragma once

#include <QFrame>
#include <QImage>
#include <QScrollBar>

#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "record_builder.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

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
    record_builder b(f.view);
    symbol = b.component("U1");
    symbol->value = "7400";
    symbol->add_object(
        b.shape(type_rectangle, -20000, -30000, 40000, 60000, false, 1000, layer_normal));
    b.pin(symbol, {-40000, -10000}, 'R', pin_line, 1, "A");
    b.pin(symbol, pin_with_two_wires, 'R', pin_clock, 2, "CLK");
    b.pin(symbol, pin_with_one_wire, 'L', pin_dot, 3, "Y");
    b.pin(symbol, {40000, 20000}, 'L', pin_dot_clock, 4, "Q");
    b.text(-20000, -34000, "", 10, false, layer_normal, type_ident, symbol);
    b.text(-20000, 42000, "", 10, false, layer_normal, type_value, symbol);

    // Three wires meet at the junction; a pin takes two; one wire ends in the open.
    const auto wire = [&b](QPoint from, QPoint to) {
      b.track(b.node_at(from), b.node_at(to), 1000, layer_wire);
    };
    wire({-40000, -10000}, junction);
    wire(junction, general_port);
    wire(junction, plus_power);
    wire(pin_with_two_wires, {-70000, 10000});
    wire(pin_with_two_wires, {-40000, 40000});
    wire(pin_with_one_wire, open_end);

    b.labelled(type_port, general_port, 'L', port_general, "IN");
    b.labelled(type_port, {-70000, 10000}, 'L', port_input, "EN");
    b.labelled(type_port, {80000, -30000}, 'R', port_output, "OUT");
    b.labelled(type_port, {80000, 30000}, 'B', port_bidirectional, "IO");
    b.labelled(type_power, plus_power, 'R', power_plus, "VCC");
    b.labelled(type_power, {-40000, 40000}, 'L', power_signal, "GND");
    b.labelled(type_power, {140000, -30000}, 'T', power_earth, "PE");
    b.labelled(type_power, {110000, 10000}, 'B', power_chassis, "CH");
    b.labelled(type_power, {110000, 40000}, 'R', power_bar, "V+");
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
    record_builder b(f.view);
    const quint8 top = layer_copper_top;
    const quint8 bottom = layer_copper_bottom;
    const auto pad = [&b](QPoint at, int w, int h, quint8 shape, quint8 first, quint8 last) {
      b.pad(at.x(), at.y(), w, h, shape, first, last);
    };
    pad(round_through, 6000, 6000, pad_round, top, bottom);
    pad(rect_through, 6000, 6000, pad_rect, top, bottom);
    pad(rounded_through, 8000, 5000, pad_rounded_rect, top, bottom);
    pad(rect_top, 4000, 6000, pad_rect, top, top);
    pad(rounded_bottom, 6000, 4000, pad_rounded_rect, bottom, bottom);
    pad(round_top, 5000, 5000, pad_round, top, top);
    b.via(via.x(), via.y(), 4000);
    b.via(-25000, 30000, 4000);

    const auto track = [&b](quint8 layer, QPoint from, QPoint to) {
      b.track(b.node_at(from), b.node_at(to), 1500, layer);
    };
    track(top, round_through, via);
    track(bottom, rect_through, {-25000, 30000});
    track(top, {-50000, 20000}, {0, 20000});
    track(top, rect_top, {10000, 0});
    track(bottom, rounded_bottom, {45000, 0});
    b.polygon(QPolygon(QRect(2000, 8000, 16000, 14000)), true, 0, top);
    b.polygon(QPolygon(QRect(-55000, -32000, 110000, 70000)), false, 1000, bottom,
              type_groundplane);
    b.text(25000, 20000, "PCB", 10, false, layer_silk_top);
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
