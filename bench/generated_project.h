#pragma once

// The generated projects of bench_files and bench_hostile_files: sites of a symbol wired on
// to the next and its footprint with a track and a via, 14 objects each.
#include "app/win_main.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

// A bare object at the point, filled in by the caller; geometry comes when all is built.
inline myObject* add(record_builder& b, quint8 type, quint8 layer, QPoint at,
                     node_data* n1 = nullptr, node_data* n2 = nullptr)
{
  myObject* o = b.add(type, layer, n1, n2);
  o->point1 = at;
  o->textposition = 'R';
  o->text_height = 8;
  return o;
}

inline myObject* add_on_node(record_builder& b, quint8 type, quint8 layer, QPoint at)
{
  return add(b, type, layer, at, b.node(at.x(), at.y()));
}

inline myObject* add_wire(record_builder& b, quint8 layer, node_data* from, node_data* to,
                          double pen)
{
  myObject* w = add(b, type_wire, layer, QPoint(), from, to);
  w->penwidth = pen;
  return w;
}

// One site: on the sheet a symbol (two pins, ident, value, body) wired on to the next
// site, with a note; on the board its footprint (two pads, ident, value), a track and a
// via. 14 objects.
constexpr int objects_per_site = 14;

inline void add_site(record_builder& sheet, record_builder& board, int i, node_data*& last_pin)
{
  const QPoint at((i % 100) * 30000 - 1500000, (i / 100) * 40000 - 1900000);
  auto* symbol = new myComponent;
  sheet.document.components.append(symbol);
  symbol->alias = "R";
  symbol->name = QString("R%1").arg(i + 1);
  symbol->value = "10k";
  symbol->idstamp = i + 1;
  symbol->partcount = 1;
  symbol->part = 1;
  symbol->anchorpoint = at;
  myObject* p1 = add_on_node(sheet, type_pin, layer_normal, at);
  myObject* p2 = add_on_node(sheet, type_pin, layer_normal, at + QPoint(20000, 0));
  p1->number = 1;
  p2->number = 2;
  p1->shape = p2->shape = pin_line;
  myObject* body = add(sheet, type_rectangle, layer_normal, at + QPoint(2000, -3000));
  body->width = 16000;
  body->height = 6000;
  body->penwidth = 1000;
  for (myObject* o : {p1, p2, body, add(sheet, type_ident, layer_normal, at + QPoint(0, -8000)),
                      add(sheet, type_value, layer_normal, at + QPoint(0, 8000))})
    symbol->add_object(o);
  if (last_pin)
    add_wire(sheet, layer_wire, last_pin, p1->node1, 1000);
  node_data* free_end = sheet.node(at.x() + 20000, at.y() + 15000);
  add_wire(sheet, layer_wire, p2->node1, free_end, 1000);
  last_pin = p2->node1;
  add(sheet, type_text, layer_normal, at + QPoint(0, 12000))->text = QString("net %1").arg(i);

  auto* footprint = new myComponent;
  board.document.components.append(footprint);
  footprint->alias = "R";
  footprint->name = symbol->name;
  footprint->value = "10k";
  footprint->idstamp = i + 1;
  footprint->footprintlink = "r/r0805.pff";
  footprint->anchorpoint = at;
  myObject* a = add_on_node(board, type_pad, layer_copper_top, at);
  myObject* b = add_on_node(board, type_pad, layer_copper_top, at + QPoint(8000, 0));
  for (myObject* pad : {a, b}) {
    pad->layerto = layer_copper_bottom;
    pad->width = pad->height = 6000;
    pad->drill = 3000;
    pad->node1->net = i + 1;
  }
  a->number = 1;
  b->number = 2;
  for (myObject* o : {a, b, add(board, type_ident, layer_silk_top, at + QPoint(0, -6000)),
                      add(board, type_value, layer_silk_top, at + QPoint(0, 6000))})
    footprint->add_object(o);
  myObject* via = add_on_node(board, type_via, layer_copper_top, at + QPoint(8000, 15000));
  via->layerto = layer_copper_bottom;
  via->width = via->height = 5511;
  via->drill = 3149;
  add_wire(board, layer_copper_top, b->node1, via->node1, 1500);
}

inline void build_project(win_main& window, int objects)
{
  window.file_new_prj();
  record_builder sheet(*sheet_views[0]);
  record_builder board(*board_view);
  node_data* last_pin = nullptr;
  for (int i = 0; i < objects / objects_per_site; ++i)
    add_site(sheet, board, i, last_pin);
  for (myGraphicsView* v : all_views)
    for (myObject* o : v->scene->objects)
      o->update_geometry();
}
