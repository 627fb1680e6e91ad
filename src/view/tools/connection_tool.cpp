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
