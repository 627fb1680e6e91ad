/*
 * Routes the view's mouse events into the tool functions. A press records the modifiers and clears
 * the status message and any waiting refusal. The middle button pans from the scroll-bar values
 * saved at the press, the left button sets the start point before tool_left_press, and the right
 * button stores context_point. A move lets the toolkit's own handler run first, then pans or
 * follows the cursor. A release copies the end point and node into the release fields before
 * tool_left_release. set_tool ends the running operation before it switches tools.
 */
#include <QMouseEvent>
#include <QScrollBar>

#include "data/my_component.h"
#include "state/editing_state.h"
#include "view/commands/rewiring_commands.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_dispatch.h"
#include "view/tools/tool_host.h"

namespace {

tool_click click_of(myGraphicsView* v, QMouseEvent* e)
{
  return {e, v->mapToScene(e->pos()).toPoint(), e->globalPos()};
}

// These tools pick, zoom or pan exactly where the mouse is.
bool takes_raw_first_press(char tool)
{
  return tool == tool_select || tool == tool_edit_node || tool == tool_zoom || tool == tool_hand;
}

bool is_edit_tool(char tool)
{
  return tool == tool_edit_node || tool == tool_edit_component;
}

} // namespace

void myGraphicsView::mousePressEvent(QMouseEvent* event)
{
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Equality means that one modifier alone; Shift with Ctrl sets all three flags false.
  shift_pressed = modifiers == Qt::ShiftModifier;
  ctrl_pressed = modifiers == Qt::ControlModifier;
  alt_pressed = modifiers == Qt::AltModifier;
  host->clear_message();
  refusal_waiting = false;
  if (event->button() == Qt::MiddleButton) {
    panning = true;
    pan_start = event->pos();
    pan_scroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return;
  }
  // A move of the selection still running at a press has lost its release (a broken grab):
  // it ends here, as Esc ends it, and the press starts afresh.
  if (tool == tool_select && operation_running)
    finish_operation();
  const tool_click click = click_of(this, event);
  if (event->button() == Qt::LeftButton) {
    set_start_point(click.scene_point.x(), click.scene_point.y());
    tool_left_press(this, click);
  } else if (event->button() == Qt::RightButton) {
    context_point = click.scene_point;
    tool_right_press(this, click);
  }
}

void myGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
  base_move(event);
  ctrl_pressed = event->modifiers() == Qt::ControlModifier;
  if (panning) {
    const QPoint moved = event->pos() - pan_start;
    // Scrolling against the drag makes the content follow the mouse: dragging 50 pixels right
    // lowers the horizontal value by 50.
    horizontalScrollBar()->setValue(pan_scroll.x() - moved.x());
    verticalScrollBar()->setValue(pan_scroll.y() - moved.y());
    return;
  }
  follow_cursor(click_of(this, event));
}

void myGraphicsView::follow_cursor(const tool_click& click)
{
  update_end_point(click.scene_point.x(), click.scene_point.y());
  tool_move(this, click);
  // The reported position is the snapped end point, not the raw cursor.
  emit position_changed(end_point);
}

void myGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton) {
    panning = false;
    return;
  }
  if (event->button() != Qt::LeftButton)
    return;
  // The tool reads these release fields, taken from the last move, instead of snapping the release
  // position again.
  release_point = end_point;
  release_node = end_node;
  tool_left_release(this, click_of(this, event));
}

void myGraphicsView::set_start_point(int x, int y)
{
  ++click_count;
  prev_point = start_point;
  prev_node = start_node;
  // Inside a running operation, each click chains from the previous end, so segments join end to
  // end.
  if (operation_running) {
    start_point = end_point;
    start_node = end_node;
  } else if (takes_raw_first_press(tool)) {
    start_point = QPoint(x, y);
    start_node = nullptr;
  } else {
    snap_point(x, y, start_point, start_node);
  }
}

void myGraphicsView::set_tool(char new_tool)
{
  if (new_tool == tool)
    return;
  // The board axes follow the origin tool.
  if (tool == tool_set_origin || new_tool == tool_set_origin)
    viewport()->update();
  // A hover record may have left the document while another tool was current.
  if (is_edit_tool(tool) || is_edit_tool(new_tool)) {
    const bool updates = updatesEnabled();
    // Updates are held off so that nothing repaints between clearing the fields and deselecting;
    // the previous update state is then restored.
    setUpdatesEnabled(false);
    clear_edit_fields();
    deselect_all();
    setUpdatesEnabled(updates);
  }
  finish_operation();
  tool = new_tool;
  click_count = 0;
  apply_tool();
  // Finishing a placement restores the select tool and checks it; the new tool wins.
  host->check_tool_action(tool);
}

void myGraphicsView::restore_tool()
{
  // set_tool returns early, without checking the action, when the tool is unchanged, so the check
  // is repeated here.
  set_tool(host->remembered_tool(is_schematic));
  host->check_tool_action(tool);
}

void myGraphicsView::split_node_if_needed(node_data* node)
{
  // A node with no owner and fewer than three wires is left alone.
  if (!node->owner && node->wires.size() < 3)
    return;
  push_command(new split_node(node));
}

void myGraphicsView::base_press(QMouseEvent* event)
{
  QGraphicsView::mousePressEvent(event);
}

void myGraphicsView::base_move(QMouseEvent* event)
{
  QGraphicsView::mouseMoveEvent(event);
}

void myGraphicsView::base_release(QMouseEvent* event)
{
  QGraphicsView::mouseReleaseEvent(event);
}
