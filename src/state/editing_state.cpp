/*
 * Defines the editing state that the tools share, each with its idle value. reset_editing_state
 * puts every one of them back to that value.
 */
#include "state/editing_state.h"

bool operation_running = false;
QPoint start_point;
node_data* start_node = nullptr;
QPoint end_point;
node_data* end_node = nullptr;
QPoint prev_point;
node_data* prev_node = nullptr;
QPoint release_point;
node_data* release_node = nullptr;
int click_count = 0;
QPoint context_point;
QPoint ruler_start;
QPoint route_corner;
char route_leg_side = 0;
QPoint drag_offset;
char placement_kind = 0;
bool drag_mode = false;
bool edit_node_all_layers = false;
bool net_highlight_on = false;
bool dynamic_ratsnest_on = false;
QPoint dynamic_ratsnest_target;
QImage copper_layer_image;
QColor selection_colour;
QColor selection_colour_inverse;
QColor selection_colour_translucent;

// The node pointers are only nulled, not freed. The image and the three colours become null and
// invalid values.
void reset_editing_state()
{
  operation_running = false;
  // The chained assignment sets all four points to the null point (0, 0).
  start_point = end_point = prev_point = release_point = QPoint();
  start_node = end_node = prev_node = release_node = nullptr;
  click_count = 0;
  context_point = ruler_start = route_corner = QPoint();
  route_leg_side = 0;
  drag_offset = QPoint();
  placement_kind = 0;
  drag_mode = false;
  edit_node_all_layers = false;
  net_highlight_on = false;
  dynamic_ratsnest_on = false;
  dynamic_ratsnest_target = QPoint();
  copper_layer_image = QImage();
  selection_colour = selection_colour_inverse = selection_colour_translucent = QColor();
}
