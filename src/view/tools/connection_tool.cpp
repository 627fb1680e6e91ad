#include "view/tools/connection_tool.h"

#include "data/design_limits.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_dispatch.h"
#include "view/tools/tool_host.h"

namespace {

myObject* new_segment(myGraphicsView* v)
{
  myObject* wire = new myObject(type_wire);
  wire->layer = wire->layerto = v->active_layer;
  wire->point1 = start_point;
  wire->penwidth = v->current_pen_width();
  return wire;
}

// A track takes the net of where it starts, which the fresh numbering gives; the pads of
// that net in other islands get the dynamic ratsnest line.
void start_track(myGraphicsView* v)
{
  v->host->renumber_stale_nets();
  net_highlight_on = true;
  v->clear_marks();
  if (start_node)
    v->highlight_net = start_node->net ? start_node->net : -1;
  else
    v->highlight_net = v->net_at(start_point);
  if (v->highlight_net > 0)
    v->mark_net();
  if (start_node) {
    v->host->collect_dynamic_ratsnest_targets(start_node);
    v->host->nearest_dynamic_ratsnest_target(start_node);
  }
}

// The viewport pixels of the track being routed with its end at `end`, and of the dynamic
// ratsnest line to that end.
QRect routed_area(myGraphicsView* v, QPoint end)
{
  const myObject* w = v->new_wire;
  const int half = int(w->penwidth / 2) + 1;
  QRect area = QRect(w->point1, end).normalized().adjusted(-half, -half, half, half);
  if (dynamic_ratsnest_on)
    area |= QRect(dynamic_ratsnest_target, end).normalized();
  // Pens reach a few pixels past the extents, and a nearly diagonal end is straightened.
  constexpr int margin = 8;
  return v->mapFromScene(QRectF(area)).boundingRect().adjusted(-margin, -margin, margin, margin);
}

void start_connection(myGraphicsView* v)
{
  net_highlight_on = false;
  delete v->new_wire;
  v->new_wire = new_segment(v);
  v->deselect_all();
  operation_running = true;
  dynamic_ratsnest_on = false;
  if (!v->is_schematic)
    start_track(v);
  // The highlight of the net and the deselection show at once.
  v->viewport()->update();
}

} // namespace

void connection_press(myGraphicsView* v, const tool_click& click)
{
  // The half-drawn connection stays as it was.
  if (!point_on_canvas(start_point)) {
    v->refuse_click();
    return;
  }
  if (v->is_schematic) {
    v->active_layer = layer_wire;
    route_leg_side = '?';
  }
  if (!operation_running) {
    start_connection(v);
    return;
  }
  v->host->connection_add_segment();
  // The next segment's preview starts at once from the new point.
  v->follow_cursor(click);
}

void connection_right_press(myGraphicsView* v, const tool_click& click)
{
  if (operation_running)
    v->host->show_popup(net_highlight_on ? tool_popup::track : tool_popup::wire,
                        click.global_point);
}

void connection_move(myGraphicsView* v)
{
  if (!operation_running)
    return;
  const bool shown = v->preview_ready;
  v->preview_ready = true;
  // A paint that showed the track left in it the end it drew, where the ratsnest line ends
  // too; the sheet's corner line leaves none.
  if (!shown || !v->new_wire || v->is_schematic) {
    v->viewport()->update();
    return;
  }
  const QPoint end = end_node ? end_node->point : end_point;
  v->viewport()->update(routed_area(v, v->new_wire->point2) | routed_area(v, end));
}
