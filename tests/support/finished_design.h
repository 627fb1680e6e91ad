#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

#include "app/prompt.h"
#include "data/design_rules.h"
#include "data/settings_tables.h"
#include "dialogs/win_report.h"
#include "linked_symbol.h"
#include "record_builder.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "test_support.h"
#include "view_mouse.h"
#include "window_fixture.h"

// A schematic of starter-library parts, taken to the board by Update Netlist and routed
// there with the mouse: tracks on both sides, a via and a filled ground plane.
struct finished_design : window_fixture {
  myGraphicsView* sheet = nullptr;
  view_mouse mouse;
  int next_idstamp = 1;
  int next_x = 0;

  myComponent* symbol(const QString& ident, const QString& footprint, int pins)
  {
    myComponent* c = linked_symbol(*sheet, ident, footprint, pins, next_x, next_idstamp++);
    next_x += 100000;
    return c;
  }

  void wire(node_data* a, node_data* b)
  {
    const document_switch drawing(sheet, sheet->scene);
    record_builder(*sheet).track(a, b, 0, layer_wire);
  }

  // The pin joined to a power symbol of that name beside it.
  void power(myComponent* c, int pin, const QString& name)
  {
    node_data* n = c->find_pin(pin)->node1;
    node_data* symbol = nullptr;
    {
      const document_switch drawing(sheet, sheet->scene);
      symbol = record_builder(*sheet)
                   .labelled(type_power, n->point - QPoint(20000, 0), 'T', power_bar, name)
                   ->node1;
    }
    wire(n, symbol);
  }

  void draw_schematic()
  {
    myComponent* j1 = symbol("J1", "connector/header_1x2.pff", 2);
    myComponent* r1 = symbol("R1", "passive/r_axial.pff", 2);
    myComponent* d1 = symbol("D1", "led/led_5mm.pff", 2);
    myComponent* c1 = symbol("C1", "passive/c_radial.pff", 2);
    myComponent* u1 = symbol("U1", "ic/dip8.pff", 8);
    myComponent* r2 = symbol("R2", "passive/r_axial.pff", 2);
    for (const auto& [c, pin] : {std::pair{j1, 1}, {r1, 1}, {c1, 1}, {u1, 8}})
      power(c, pin, "VCC");
    for (const auto& [c, pin] : {std::pair{j1, 2}, {d1, 2}, {c1, 2}, {u1, 4}, {r2, 2}})
      power(c, pin, "GND");
    wire(r1->find_pin(2)->node1, d1->find_pin(1)->node1);
    wire(u1->find_pin(3)->node1, r2->find_pin(1)->node1);
  }

  // Update Netlist with its report answered OK; the report's lines.
  QStringList update_netlist()
  {
    QStringList lines;
    prompt_script_dialog([&](QDialog* d) {
      auto* report = static_cast<win_report*>(d);
      for (int i = 0; i < report->message_list->count(); ++i)
        lines << report->message_list->item(i)->text();
      return int(QDialog::Accepted);
    });
    window->update_netlist_action->trigger();
    return lines;
  }

  QPoint pad(const QString& ident, int number) const
  {
    for (const myComponent* c : board_view->components)
      if (c->name == ident)
        return c->find_pad(number)->node1->point;
    return QPoint();
  }

  void use_layer(quint8 layer) { window->layer_combo->setCurrentIndex(layer - layer_board); }

  // A track through the points, from pad to pad.
  void route(const QList<QPoint>& points)
  {
    window->connection_action->trigger();
    for (const QPoint& p : points)
      mouse.click(p);
    window->escape_action->trigger();
  }

  // The whole design in units, with room around it.
  QRect area() const
  {
    QRect r;
    for (const myComponent* c : board_view->components)
      r |= c->bounds;
    return r.adjusted(-8000, -8000, 8000, 8000);
  }

  myComponent* footprint(const QString& ident) const
  {
    for (myComponent* c : board_view->components)
      if (c->name == ident)
        return c;
    return nullptr;
  }

  // Footprints dragged by their first pad so that the tracks run clear of other nets.
  void arrange()
  {
    window->select_action->trigger();
    window->move_mode_action->trigger();
    const QList<std::pair<QString, QPoint>> places = {
        {"U1", {0, 0}},          {"J1", {-70000, -50000}}, {"R1", {-30000, -50000}},
        {"D1", {25000, -50000}}, {"C1", {45000, -15000}},  {"R2", {5000, 50000}}};
    for (const auto& [ident, anchor] : places) {
      myComponent* c = footprint(ident);
      const QPoint grip = c->find_pad(1)->node1->point;
      mouse.drag(grip, grip + anchor - c->anchorpoint);
      QCOMPARE(c->anchorpoint, anchor);
    }
    window->escape_action->trigger();
  }

  void build()
  {
    window->new_prj_action->trigger();
    window->resize(1000, 1000);
    window->show();
    sheet = sheet_views.first();
    draw_schematic();
    window->project_tabs->setCurrentWidget(board_view);
    QApplication::processEvents();
    mouse.view = board_view;
    QCOMPARE(update_netlist().size(), 6 + 2);
    QCOMPARE(board_view->components.size(), 6);
    // 250 units a pixel and a 1000 unit grid: presses land exactly on grid points.
    board_view->setTransform(QTransform::fromScale(0.004, 0.004));
    board_view->centerOn(0, 0);
    PCB_grid_size = 10.0;
    PCB_grid_thou = true;
    snap_mode = 'I';
    arrange();
    // The design is routed as drawn; the session later routes under the realtime check.
    realtime_drc = false;
    use_layer(layer_copper_top);
    route({pad("J1", 1), pad("R1", 1)});
    route({pad("R1", 2), pad("D1", 1)});
    route({pad("U1", 3), {-25000, 5000}, {-25000, 50000}, pad("R2", 1)});
    window->connection_action->trigger();
    const QPoint via(40000, -30000);
    mouse.click(pad("C1", 1));
    mouse.right_click(via);
    window->track_popup->hide();
    window->finish_on_via_action->trigger();
    use_layer(layer_copper_bottom);
    route({via, {15000, -30000}, pad("U1", 8)});
    window->ground_plane_action->trigger();
    const QRect outline = area().adjusted(4000, 4000, -4000, -4000);
    for (const QPoint& p :
         {outline.topLeft(), outline.topRight(), outline.bottomRight(), outline.bottomLeft()})
      mouse.click(p);
    mouse.right_click(outline.center());
    // The second run fills the plane.
    QCOMPARE(update_netlist().value(0), QString("Netlist updated succesfully"));
    QApplication::processEvents();
    window->grab().save(test_build_dir() + "/long_session_start.png");
    window->select_action->trigger();
    realtime_drc = true;
    check_low_insulation = true;
  }
};
