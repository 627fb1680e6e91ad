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

// Where what moves is painted at either offset, in viewport pixels. A stretching wire or
// ratsnest line runs from a fixed end to a moved one, inside the union of its extent at the
// two offsets.
QRect moved_area(myGraphicsView* v, QPoint before, QPoint after)
{
  QRect area;
  auto add = [&](const QRect& r) { area |= r.translated(before) | r.translated(after); };
  // The drag index keeps what mark_moving marked; without one nothing moves.
  if (const paint_index* index = v->drag_index.get())
    for (int i : index->moving_objects())
      add(v->scene->objects.at(i)->bounding_rect());
  for (const ratsnest_entry& e : ratsnest)
    if (e.from->moving || e.to->moving)
      add(rect_from_corners(e.from->point.x(), e.from->point.y(), e.to->point.x(),
                            e.to->point.y()));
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
