#include <QAction>
#include <QMessageBox>

#include <algorithm>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/design_limits.h"
#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/commands/creation_commands.h"
#include "view/commands/edit_scope.h"
#include "view/commands/rewiring_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Asks whether to keep copper that breaks a rule; false is "Step Backward".
bool accept_violation(QMessageBox::Icon icon, const QString& text)
{
  return prompt_choice(nullptr, icon, "Vimaro", text,
                       {win_main::tr("&Accept"), win_main::tr("&Step Backward.")}, 0, 1) == 0;
}

// Copper about to be added to the board, with its net and bounds set: touching another net
// is asked about first, and only then coming too close to one.
bool passes_realtime_drc(const myObject* copper)
{
  if (!object_is_isolated(copper))
    return accept_violation(
        QMessageBox::Critical,
        win_main::tr("DRC error: net crossing\nAccept (Enter) or Step Backward (Esc)"));
  if (check_low_insulation && !object_is_clear(copper))
    return accept_violation(
        QMessageBox::Warning,
        win_main::tr("DRC error: low insulation\nAccept (Enter) or Step Backward (Esc)"));
  return true;
}

// A track started where there was no net carries none; -1 there only marks the highlight.
int track_net()
{
  return std::max(0, current_view->highlight_net);
}

node_data* new_route_node(QPoint at)
{
  node_data* n = current_view->new_node();
  n->point = at;
  n->mark = true;
  return n;
}

myObject* new_via(node_data* node)
{
  myObject* via = new myObject(type_via);
  via->number = 0;
  via->text = "0";
  via->shape = pad_round;
  via->width = via->height = PCB_via_width;
  via->drill = PCB_via_drill;
  via->layer = PCB_via_layer_from;
  via->layerto = PCB_via_layer_to;
  via->net = track_net();
  via->node1 = node;
  via->update_geometry();
  return via;
}

// The popup point as the end of the last segment or the via. Off the canvas it is refused
// as a press there is, and the route drawn so far goes on.
bool take_end_point(myGraphicsView* v)
{
  v->update_end_point(context_point.x(), context_point.y());
  if (point_on_canvas(end_point))
    return true;
  v->report_refusal();
  return false;
}

} // namespace

bool win_main::connection_add_segment()
{
  myGraphicsView* v = current_view;
  // A press where the last one was counts as none, so that the first real segment still
  // opens the connection's macro.
  if (start_node ? start_node == prev_node : start_point == prev_point) {
    --click_count;
    return false;
  }
  myObject* wire = v->new_wire;
  if (!v->is_schematic) {
    wire->point1 = prev_point;
    wire->point2 = start_point;
    wire->penwidth = v->current_pen_width();
    if (realtime_drc) {
      const double w = wire->penwidth;
      const int x1 = wire->point1.x(), y1 = wire->point1.y();
      const int x2 = wire->point2.x(), y2 = wire->point2.y();
      wire->bounds = QRect(int(std::min(x1, x2) - w / 2), int(std::min(y1, y2) - w / 2),
                           int(std::max(x1, x2) - std::min(x1, x2) + w),
                           int(std::max(y1, y2) - std::min(y1, y2) + w));
      wire->net = track_net();
      if (!passes_realtime_drc(wire)) {
        // Back to the click state before the press, so that the preview and the next
        // segment start where the last added segment ended.
        start_point = prev_point;
        start_node = prev_node;
        --click_count;
        return false;
      }
    }
  }

  const edit_scope updates_off(v, QString());
  const bool first_segment = click_count == 2;
  if (first_segment && !v->operation_macro_open)
    v->begin_operation_macro(connection_action->text(), false);
  if (!prev_node) {
    prev_node = new_route_node(prev_point);
    push_command(new add_node(prev_node));
    if (first_segment)
      connection_check_junction(prev_node);
  }
  wire->node1 = prev_node;
  prev_node->wires.append(wire);
  bool complete = true;
  if (!start_node) {
    start_node = new_route_node(start_point);
    // Only a node made here takes the track's net: pad nets come from the netlist.
    start_node->net = prev_node->net;
    push_command(new add_node(start_node));
    complete = connection_check_junction(start_node);
  }
  wire->node2 = start_node;
  start_node->wires.append(wire);
  wire->mark = true;
  wire->update_geometry();
  push_command(new add_object(wire));
  v->new_wire = nullptr;

  if (complete) {
    v->end_operation_macro();
    v->finish_operation();
    net_highlight_on = false;
  } else {
    if (!v->is_schematic)
      nearest_dynamic_ratsnest_target(start_node);
    myObject* next = new myObject(type_wire);
    next->layer = next->layerto = v->active_layer;
    next->point1 = start_point;
    next->penwidth = v->current_pen_width();
    v->new_wire = next;
  }
  v->deselect_all();
  return true;
}

bool win_main::connection_check_junction(node_data* node)
{
  const int x = node->point.x();
  const int y = node->point.y();
  const int layer = current_view->active_layer;
  for (myObject* o : current_scene->objects) {
    if (o->type != type_wire || o == current_view->new_wire || !o->on_layers(layer, layer))
      continue;
    const QPoint a = o->node1->point;
    const QPoint b = o->node2->point;
    const bool across_horizontal =
        a.y() == y && b.y() == y && std::min(a.x(), b.x()) < x && x < std::max(a.x(), b.x());
    const bool across_vertical =
        a.x() == x && b.x() == x && std::min(a.y(), b.y()) < y && y < std::max(a.y(), b.y());
    if (across_horizontal || across_vertical) {
      push_command(new connection_insert_node(o, node));
      return true;
    }
  }
  return false;
}

void win_main::connection_finish_here()
{
  if (current_view && operation_running && take_end_point(current_view))
    connection_finish_at_end();
}

void win_main::connection_finish_on_via()
{
  if (!current_view || !operation_running || !take_end_point(current_view))
    return;
  myGraphicsView* v = current_view;
  const bool nothing_routed = !start_node && !end_node && end_point == start_point;
  // A pad or via already stands there: the connection ends on it.
  if (nothing_routed || (end_node && end_node->owner)) {
    connection_finish_at_end();
    return;
  }
  node_data* node = end_node;
  if (!node) {
    node = new_route_node(end_point);
    node->net = track_net();
  }
  myObject* via = new_via(node);
  if (realtime_drc && !passes_realtime_drc(via)) {
    delete via;
    return;
  }
  {
    const edit_scope updates_off(v, QString());
    if (!v->operation_macro_open)
      v->begin_operation_macro(connection_action->text(), false);
    if (!end_node) {
      end_node = via->node1;
      push_command(new add_node(end_node));
    }
    push_command(new add_object(via));
  }
  connection_finish_at_end();
}

void win_main::connection_finish_at_end()
{
  myGraphicsView* v = current_view;
  // An empty last segment ends the connection; a refused one lets the routing go on.
  const bool empty = end_node ? end_node == start_node : !start_node && end_point == start_point;
  if (!empty) {
    v->set_start_point(end_point.x(), end_point.y());
    if (!connection_add_segment())
      return;
  }
  net_highlight_on = false;
  dynamic_ratsnest_on = false;
  v->end_operation_macro();
  v->finish_operation();
}
