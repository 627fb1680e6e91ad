#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

struct node_data;

// The editing state shared by all views: only the current view runs a tool at a time.
// An operation in progress: a move, a drawing, a connection, a placement or a ruler.
extern bool operation_running;
extern QPoint start_point;
extern node_data* start_node;
extern QPoint end_point;
extern node_data* end_node;
extern QPoint prev_point;
extern node_data* prev_node;
extern QPoint release_point;
extern node_data* release_node;
extern int click_count;
extern QPoint context_point;
extern QPoint ruler_start;
extern QPoint route_corner;
extern char route_leg_side;
extern QPoint drag_offset;
extern char placement_kind;
extern bool drag_mode;
extern bool edit_node_all_layers;
extern bool net_highlight_on;
extern bool dynamic_ratsnest_on;
extern QPoint dynamic_ratsnest_target;
extern QImage copper_layer_image;
extern QColor selection_colour;
extern QColor selection_colour_inverse;
extern QColor selection_colour_translucent;

void reset_editing_state();
