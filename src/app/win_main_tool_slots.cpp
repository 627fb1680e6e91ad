/*
 * Connects the main window's tool, mode, pan, zoom and node-editing actions to slots that act on
 * the global current_view, and holds those slots. Most tool slots only pick a tool through
 * choose_tool. The mode and layer toggles also check their action and swap a button icon, and they
 * skip while no file is open, no view exists or the select tool is moving the selection. Select
 * all, node insertion and text rotation open an edit_scope on the view and push commands while it
 * is held. The slots that use current_view check it for null first.
 */
#include "app/win_main.h"

#include <QAction>
#include <QHash>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStatusBar>

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/commands/creation_commands.h"
#include "view/commands/edit_scope.h"
#include "view/commands/geometry_commands.h"
#include "view/commands/rewiring_commands.h"
#include "view/my_graphics_view.h"
#include "view/pick_lists.h"

namespace {

// Packs a point into one key, x in the high 32 bits and y's bits in the low 32; y goes through
// quint32 so that a negative y does not sign-extend over x. For example (1, 2) gives 0x100000002
// and (0, -1) gives 0xFFFFFFFF.
qint64 position_key(QPoint p)
{
  return (qint64(p.x()) << 32) ^ quint32(p.y());
}

// The view runs no tool action while its select tool moves the selection.
bool select_move_running()
{
  return current_view->tool == tool_select && operation_running;
}

} // namespace

// Each row pairs an action with the member slot its triggered signal runs; the signal's checked
// flag is dropped because the slots take no arguments. A new action needs only a row here and its
// slot.
void win_main::connect_tool_slots()
{
  const QList<QPair<QAction*, void (win_main::*)()>> wiring = {
      {select_action, &win_main::actions_select},
      {edit_node_action, &win_main::actions_edit_node},
      {zoom_action, &win_main::actions_zoom},
      {hand_action, &win_main::actions_hand},
      {connection_action, &win_main::actions_connection},
      {polyline_action, &win_main::actions_polyline},
      {polygon_action, &win_main::actions_polygon},
      {circle_action, &win_main::actions_circle},
      {rectangle_action, &win_main::actions_rectangle},
      {text_action, &win_main::actions_text},
      {pin_action, &win_main::actions_pin},
      {padvia_action, &win_main::actions_padvia},
      {port_action, &win_main::actions_port},
      {set_origin_action, &win_main::actions_set_origin},
      {ruler_action, &win_main::actions_ruler},
      {power_action, &win_main::actions_add_power},
      {edit_component_action, &win_main::actions_edit_component},
      {ground_plane_action, &win_main::actions_ground_plane},
      {zoom_to_all_action, &win_main::actions_zoom_to_all},
      {select_all_action, &win_main::edit_select_all},
      {planes_sketch_action, &win_main::edit_ground_planes_sketch_mode_on},
      {connection_exit_action, &win_main::connection_exit},
      {escape_action, &win_main::actions_escape},
      {drag_mode_action, &win_main::actions_mode_drag},
      {move_mode_action, &win_main::actions_mode_move},
      {all_layers_action, &win_main::actions_edit_node_all_layers},
      {active_layer_action, &win_main::actions_edit_node_active_layer},
      {space_action, &win_main::mainwindow_select_spacebar},
      {pan_up_action, &win_main::mainwindow_panUp},
      {pan_down_action, &win_main::mainwindow_panDown},
      {pan_left_action, &win_main::mainwindow_panLeft},
      {pan_right_action, &win_main::mainwindow_panRight},
      {zoom_in_action, &win_main::mainwindow_zoom_in},
      {zoom_out_action, &win_main::mainwindow_zoom_out},
      {insert_node_action, &win_main::edit_node_insert},
      {component_rotate_r_action, &win_main::edit_component_rotate_r},
      {component_rotate_l_action, &win_main::edit_component_rotate_l},
  };
  for (const auto& s : wiring)
    connect(s.first, &QAction::triggered, this, s.second);
}

// Every tool slot below routes through here, so with no view open a tool press changes nothing.
void win_main::choose_tool(char tool)
{
  if (current_view)
    current_view->set_tool(tool);
}

void win_main::actions_select()
{
  choose_tool(tool_select);
}

void win_main::actions_edit_node()
{
  choose_tool(tool_edit_node);
}

void win_main::actions_zoom()
{
  choose_tool(tool_zoom);
}

void win_main::actions_hand()
{
  choose_tool(tool_hand);
}

void win_main::actions_connection()
{
  choose_tool(tool_connection);
}

void win_main::actions_polyline()
{
  choose_tool(tool_polyline);
}

void win_main::actions_polygon()
{
  choose_tool(tool_polygon);
}

void win_main::actions_circle()
{
  choose_tool(tool_circle);
}

void win_main::actions_rectangle()
{
  choose_tool(tool_rectangle);
}

void win_main::actions_text()
{
  choose_tool(tool_text);
}

void win_main::actions_pin()
{
  choose_tool(tool_pin);
}

void win_main::actions_padvia()
{
  choose_tool(tool_pad_via);
}

void win_main::actions_port()
{
  choose_tool(tool_port);
}

void win_main::actions_set_origin()
{
  choose_tool(tool_set_origin);
}

void win_main::actions_ruler()
{
  choose_tool(tool_ruler);
}

void win_main::actions_add_power()
{
  choose_tool(tool_power);
}

void win_main::actions_edit_component()
{
  choose_tool(tool_edit_component);
}

void win_main::actions_ground_plane()
{
  choose_tool(tool_ground_plane);
}

void win_main::actions_zoom_to_all()
{
  if (current_view)
    current_view->zoom_to_all();
}

void win_main::edit_select_all()
{
  if (!current_view)
    return;
  // The held move is ended before the scope is opened, and the scope, with an empty name, stays
  // open until return around select_all.
  current_view->end_held_move();
  edit_scope scope(current_view, QString());
  current_view->select_all();
}

void win_main::edit_ground_planes_sketch_mode_on()
{
  if (!current_view)
    return;
  current_view->end_held_move();
  edit_scope scope(current_view, QString());
  // Only the view's planes_stale flag is set here, inside a scope like that of edit_select_all.
  current_view->planes_stale = true;
}

void win_main::connection_exit()
{
  // Both highlight modes are switched off even when no view is open; only the finish needs a view.
  net_highlight_on = false;
  dynamic_ratsnest_on = false;
  if (current_view)
    current_view->finish_operation();
}

void win_main::actions_escape()
{
  // Unlike connection_exit, escape does nothing at all while no file is open.
  if (file_type == file_none || !current_view)
    return;
  current_view->finish_operation();
}

void win_main::actions_mode_drag()
{
  // A mode change is refused while the select tool is moving the selection, so a running move
  // keeps the mode it started in. The blue cursor icon on the select button marks drag mode.
  if (file_type == file_none || !current_view || select_move_running())
    return;
  drag_mode = true;
  drag_mode_action->setChecked(true);
  select_action->setIcon(QIcon(":/Resources/cursor_blue.png"));
}

void win_main::actions_mode_move()
{
  // The counterpart of actions_mode_drag: drag_mode false and the red cursor icon mark move mode.
  if (file_type == file_none || !current_view || select_move_running())
    return;
  drag_mode = false;
  move_mode_action->setChecked(true);
  select_action->setIcon(QIcon(":/Resources/cursor_red.png"));
}

void win_main::actions_edit_node_all_layers()
{
  // The icon on the edit-node button tells the all-layers mode from the active-layer mode set by
  // the next slot.
  if (file_type == file_none || !current_view || select_move_running())
    return;
  edit_node_all_layers = true;
  all_layers_action->setChecked(true);
  edit_node_action->setIcon(QIcon(":/Resources/chart_line.png"));
}

void win_main::actions_edit_node_active_layer()
{
  if (file_type == file_none || !current_view || select_move_running())
    return;
  edit_node_all_layers = false;
  active_layer_action->setChecked(true);
  edit_node_action->setIcon(QIcon(":/Resources/chart_line2.png"));
}

void win_main::mainwindow_select_spacebar()
{
  // Space swaps the mode through the two slots, so it inherits their guards: with no file, no view
  // or a running select move nothing changes.
  if (drag_mode)
    actions_mode_move();
  else
    actions_mode_drag();
}

void win_main::scroll_view(bool vertical, int direction)
{
  if (file_type == file_none || !current_view || info_tab_current())
    return;
  QScrollBar* bar =
      vertical ? current_view->verticalScrollBar() : current_view->horizontalScrollBar();
  // A tenth of a page per press, in the bar's units: a page step of 500 moves 50, and a page step
  // below 10 moves nothing because of the integer division. QScrollBar clamps the new value to its
  // range.
  bar->setValue(bar->value() + direction * (bar->pageStep() / 10));
  // The cursor has not moved but the scene under it has, so a synthetic move at the cursor's
  // viewport position lets the view react to what now lies under it.
  current_view->send_synthetic_move(current_view->viewport()->mapFromGlobal(QCursor::pos()));
}

void win_main::mainwindow_panUp()
{
  // A direction of -1 scrolls towards the top or left, 1 towards the bottom or right.
  scroll_view(true, -1);
}

void win_main::mainwindow_panDown()
{
  scroll_view(true, 1);
}

void win_main::mainwindow_panLeft()
{
  scroll_view(false, -1);
}

void win_main::mainwindow_panRight()
{
  scroll_view(false, 1);
}

void win_main::mainwindow_zoom_in()
{
  if (file_type == file_none || !current_view || info_tab_current())
    return;
  // The zoom keeps the view's centre fixed, not the point under the cursor.
  current_view->zoom_in(QGraphicsView::AnchorViewCenter);
}

void win_main::mainwindow_zoom_out()
{
  if (file_type == file_none || !current_view || info_tab_current())
    return;
  current_view->zoom_out(QGraphicsView::AnchorViewCenter);
}

void win_main::line_exit()
{
  // The view's finish completes the polyline, polygon or plane being drawn.
  if (current_view)
    current_view->finish_operation();
}

void win_main::edit_node_insert()
{
  myGraphicsView* v = current_view;
  // Only an edited wire or shape can take a new node; with neither, the press does nothing.
  if (!v || !(v->edit_wire || v->edit_shape))
    return;
  // The scope, named by the action's text, is held until return, around every command pushed
  // below.
  edit_scope scope(v, insert_node_action->text());
  // popup_screen_pos is a screen position; it is mapped into the viewport so that it goes through
  // mapToScene like the retries below.
  const QPoint popup = v->viewport()->mapFromGlobal(v->popup_screen_pos);
  // The grid rule of snapping: a grid point, taken by any node standing exactly on it.
  auto snapped = [v](QPoint viewport_point) {
    const QPoint p = v->mapToScene(viewport_point).toPoint();
    return v->snap_to_grid(p.x(), p.y());
  };
  QPoint at = snapped(popup);
  if (v->edit_wire) {
    // Positions of all the view's nodes, keyed so that a snapped point can be looked up directly.
    QSet<qint64> taken;
    for (const node_data* n : v->nodes)
      taken.insert(position_key(n->point));
    // Seeded with 1, so the retries are the same each time for the same nodes and popup point.
    QRandomGenerator random(1);
    // a counts the retries: a = 1 always gives offset (0, 0), a = 2 gives -1 or 0 on each axis, a
    // = 3 gives -1 to 1, so the viewport offsets around the popup point widen by about one pixel
    // every two retries until the snapped point is one no node holds.
    for (int a = 1; taken.contains(position_key(at)); ++a) {
      const int dx = int(random.generate() % quint32(a)) - a / 2;
      const int dy = int(random.generate() % quint32(a)) - a / 2;
      at = snapped(popup + QPoint(dx, dy));
    }
    node_data* node = v->new_node();
    node->point = at;
    // The node is added by its own command before the command that inserts it into the wire is
    // pushed.
    push_command(new add_node(node));
    push_command(new connection_insert_node(v->edit_wire, node));
  } else {
    // A shape takes the snapped point as it is: only wires are searched for a free grid point.
    push_command(new pol_insert_node(v->edit_shape, v->edit_index, at.x(), at.y()));
  }
}

void win_main::rotate_component_text(bool clockwise)
{
  myGraphicsView* v = current_view;
  if (!v)
    return;
  // The press moves the ident before the value, and so does the turn.
  myObject* text = v->edit_ident ? v->edit_ident : v->edit_value;
  if (!text)
    return;
  // The button pressed gives both the direction of the turn and the scope's name.
  QAction* action = clockwise ? component_rotate_r_action : component_rotate_l_action;
  edit_scope scope(v, action->text());
  // The text turns about its own point1.
  push_command(new rotate_obj(text->point1.x(), text->point1.y(), text, clockwise));
}

void win_main::edit_component_rotate_r()
{
  rotate_component_text(true);
}

void win_main::edit_component_rotate_l()
{
  rotate_component_text(false);
}

int win_main::pick_count() const
{
  // Picked objects and components are counted together.
  return picked_objects.size() + picked_components.size();
}
