#include "view/tools/select_tool.h"

#include <QMouseEvent>

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/units.h"
#include "state/editing_state.h"
#include "state/ratsnest.h"
#include "view/commands/edit_scope.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/paint_index.h"
#include "view/pick_lists.h"
#include "view/tools/tool_dispatch.h"
#include "view/tools/tool_host.h"

namespace {

bool inside_selection_frame(myGraphicsView* v, QPoint viewport_point)
{
  return v->selection_rect_in_view(v->selection_bounds(v->selection_dirty))
      .contains(viewport_point);
}

int candidate_count()
{
  return picked_objects.size() + picked_components.size();
}

// The extent of a ratsnest line whose moving ends are at `offset`.
QRect line_at(const ratsnest_entry& e, QPoint offset)
{
  const QPoint a = e.from->moving ? e.from->point + offset : e.from->point;
  const QPoint b = e.to->moving ? e.to->point + offset : e.to->point;
  return rect_from_corners(a.x(), a.y(), b.x(), b.y());
}

// Where what moves is painted at either offset, in viewport pixels: what the step erases and
// what it draws.
QRect moved_area(myGraphicsView* v, QPoint before, QPoint after)
{
  // The drag index keeps what mark_moving marked; without one, all is repainted.
  const paint_index* index = v->live_drag_index();
  if (!index)
    return v->viewport()->rect();
  QRect area;
  for (int i : index->moving_objects()) {
    const myObject* o = v->scene->objects.at(i);
    area |= drawn_rect(o, before) | drawn_rect(o, after);
  }
  for (const ratsnest_entry& e : ratsnest)
    if (e.from->moving || e.to->moving)
      area |= line_at(e, before) | line_at(e, after);
  // Pens and markers may reach a few pixels past the extents.
  constexpr int margin = 8;
  return v->mapFromScene(QRectF(area)).boundingRect().adjusted(-margin, -margin, margin, margin);
}

void start_move(myGraphicsView* v)
{
  operation_running = true;
  v->mark_moving(drag_mode ? 'D' : 'M');
  drag_offset = QPoint(0, 0);
  v->viewport()->setCursor(Qt::SizeAllCursor);
}

// Until the release the move is only drawn: a move that ends where it began, or that Esc
// cuts off, leaves the undo stack untouched. A real move first cuts the connections of what
// it carries, in the one Move step.
void commit_selection_move(myGraphicsView* v)
{
  if (!drag_mode) {
    v->begin_operation_macro(myGraphicsView::tr("Move"), true);
    v->host->detach_moving_selection();
  }
  v->commit_move(drag_mode ? 'D' : 'M');
}

} // namespace

void select_press(myGraphicsView* v, const tool_click& click)
{
  net_highlight_on = false;
  edit_scope scope(v, QString());
  operation_running = false;
  pick_clear();
  v->pick_at(start_point.x(), start_point.y());
  const int candidates = candidate_count();
  if (v->alt_pressed) {
    v->deselect_all();
    if (candidates > 0)
      pick_cycle_next();
    return;
  }
  bool move = false;
  if (inside_selection_frame(v, click.event->pos())) {
    if (v->shift_pressed) {
      pick_toggle_single();
      return;
    }
    move = true;
  }
  if (!move && candidates > 0) {
    if (v->shift_pressed) {
      pick_toggle_single();
      return;
    }
    v->deselect_all();
    if (candidates > 1) {
      pick_toggle_single();
    } else {
      v->toggle_picks();
      move = true;
    }
  }
  if (move) {
    start_move(v);
    return;
  }
  if (!v->shift_pressed && candidates == 0)
    v->deselect_all();
  v->setDragMode(QGraphicsView::RubberBandDrag);
  v->base_press(click.event);
  v->viewport()->setCursor(Qt::ArrowCursor);
}

void select_right_press(myGraphicsView* v, const tool_click& click)
{
  pick_clear();
  v->pick_at(context_point.x(), context_point.y());
  if (candidate_count() == 0 && !inside_selection_frame(v, click.event->pos()))
    return;
  v->host->show_popup(v->is_schematic ? tool_popup::sheet_edit : tool_popup::board_edit,
                      click.global_point);
}

void select_move(myGraphicsView* v, const tool_click& click)
{
  if (!operation_running) {
    const bool over =
        v->selection_rect_in_view(myGraphicsView::selection_cache).contains(click.event->pos());
    v->viewport()->setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
    return;
  }
  const QPoint before = drag_offset;
  drag_offset = v->round_to_grid(end_point - start_point);
  if (drag_offset != before)
    v->viewport()->update(moved_area(v, before, drag_offset));
  v->viewport()->setCursor(Qt::SizeAllCursor);
}

void select_release(myGraphicsView* v, const tool_click& click)
{
  if (operation_running) {
    edit_scope scope(v, QString());
    if (!drag_offset.isNull())
      commit_selection_move(v);
    v->mark_moving('R');
    operation_running = false;
  } else {
    v->base_release(click.event);
    v->setDragMode(QGraphicsView::NoDrag);
    if (release_point != start_point) {
      edit_scope scope(v, QString());
      v->toggle_in_band();
    }
  }
  const bool over = myGraphicsView::selection_cache.contains(start_point);
  v->viewport()->setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
}
