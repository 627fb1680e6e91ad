#include "board_session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QTabWidget>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/layers.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

board_session::board_session(win_main* w, quint32 seed) : window(w), random(seed) {}

void board_session::show_board(const QRect& area)
{
  window->project_tabs->setCurrentWidget(board_view);
  QApplication::processEvents();
  view = board_view;
  mouse.view = view;
  work_area = area;
  const QSize port = view->viewport()->size();
  const double scale =
      std::min(port.width() / (area.width() * 1.1), port.height() / (area.height() * 1.1));
  view->setTransform(QTransform::fromScale(scale, scale));
  view->centerOn(area.center());
  // Pastes, duplicates and tracks may grow the board to four times what it started with.
  if (object_limit == 0) {
    object_limit = 4 * view->scene->objects.size();
    netlist_floor = view->components.size() / 2;
  }
}

// Now and then the view repaints, also in the middle of an operation. Each repaint of the
// filled plane costs milliseconds, so not after every gesture.
void board_session::repaint_now_and_then()
{
  if (random.bounded(6) == 0)
    QApplication::processEvents();
}

void board_session::move_to(QPoint at)
{
  mouse.move_to(at);
  repaint_now_and_then();
}

void board_session::click(QPoint at, Qt::KeyboardModifiers modifiers)
{
  mouse.click(at, modifiers);
  repaint_now_and_then();
}

void board_session::drag(QPoint from, QPoint to)
{
  mouse.drag(from, to);
  repaint_now_and_then();
}

void board_session::right_click(QPoint at)
{
  mouse.right_click(at);
  repaint_now_and_then();
}

// The popup the right button opened there, and the entry chosen in it.
void board_session::choose_from_popup(QAction* action, QPoint at)
{
  right_click(at);
  for (QMenu* menu : {window->track_popup, window->wire_popup, window->board_edit_popup})
    if (menu->isVisible()) {
      menu->hide();
      if (menu->actions().contains(action))
        trigger(action);
    }
}

// Only what the menus offer can be chosen.
bool board_session::trigger(QAction* action)
{
  if (!action->isEnabled())
    return false;
  action->trigger();
  return true;
}

// Now and then a shortcut in the middle of an operation: the command ends the operation
// first.
void board_session::interrupt()
{
  if (random.bounded(6) != 0)
    return;
  QAction* const shortcuts[] = {
      window->undo_action, window->redo_action,  window->rotate_r_action, window->delete_action,
      window->copy_action, window->paste_action, window->duplicate_action};
  trigger(shortcuts[random.bounded(int(std::size(shortcuts)))]);
}

void board_session::harvest_prompts()
{
  for (const prompt_call& c : prompt_script_log())
    ++prompts[c.title + ": " + c.text.section('\n', 0, 0)];
  prompt_script_begin();
}

// The realtime check may ask once per press: Accept or Step Backward. An answer no prompt
// took is dropped with the next harvest.
void board_session::answer_drc_randomly()
{
  harvest_prompts();
  prompt_script_answer(int(random.bounded(2)));
}

QPoint board_session::spot()
{
  return QPoint(work_area.left() + int(random.bounded(work_area.width())),
                work_area.top() + int(random.bounded(work_area.height())));
}

QPoint board_session::pad_spot()
{
  QList<QPoint> pads;
  for (const myObject* o : view->scene->objects)
    if ((o->type == type_pad || o->type == type_via) && o->node1)
      pads << o->node1->point;
  return pads.isEmpty() ? spot() : pads[int(random.bounded(pads.size()))];
}

// Where a user would click to pick a footprint, by one of its pads, or any object; tracks
// would otherwise crowd out the footprints.
QPoint board_session::spot_on_something()
{
  const QList<myComponent*>& components = view->components;
  if (!components.isEmpty() && random.bounded(2)) {
    const myComponent* c = components[int(random.bounded(components.size()))];
    for (const myObject* o : c->objects)
      if (o->type == type_pad)
        return o->node1->point;
  }
  const QList<myObject*>& objects = view->scene->objects;
  if (objects.isEmpty())
    return spot();
  const myObject* o = objects[int(random.bounded(objects.size()))];
  if (o->type == type_wire && o->node1 && o->node2)
    return (o->node1->point + o->node2->point) / 2;
  if (o->node1)
    return o->node1->point;
  return o->bounds.center();
}

QPoint board_session::selected_spot()
{
  for (const myComponent* c : view->selected_components)
    for (const myObject* o : c->objects)
      if (o->type == type_pad)
        return o->node1->point;
  if (view->selected_objects.isEmpty())
    return spot();
  const myObject* o = view->selected_objects.first();
  if (o->type == type_wire)
    return (o->node1->point + o->node2->point) / 2;
  return o->node1 ? o->node1->point : o->bounds.center();
}

bool board_session::covered(QPoint at) const
{
  for (const myObject* o : view->scene->objects)
    if (o->bounds.contains(at))
      return true;
  return false;
}

// A click on something, maybe a shift-click on another, or a band over an area.
bool board_session::select_something()
{
  trigger(window->select_action);
  const int how = int(random.bounded(5));
  if (how < 3) {
    click(spot_on_something());
    if (how == 2)
      click(spot_on_something(), Qt::ShiftModifier);
  } else {
    QPoint from = spot();
    // A band starts on empty board; one started on an object would move it.
    for (int tries = 0; tries < 5 && covered(from); ++tries)
      from = spot();
    drag(from, from + QPoint(int(random.bounded(30000)), int(random.bounded(30000))));
  }
  return !view->selected_objects.isEmpty() || !view->selected_components.isEmpty();
}

void board_session::select()
{
  select_something();
}

void board_session::move()
{
  trigger(window->select_action);
  trigger(random.bounded(2) ? window->drag_mode_action : window->move_mode_action);
  // Sometimes a selection of several things, dragged by one of them.
  QPoint from = spot_on_something();
  if (random.bounded(3) == 0 && select_something())
    from = selected_spot();
  drag(from, random.bounded(3) ? from + QPoint(int(random.bounded(20001)) - 10000,
                                               int(random.bounded(20001)) - 10000)
                               : spot());
}

void board_session::rotate()
{
  if (select_something())
    trigger(random.bounded(2) ? window->rotate_r_action : window->rotate_l_action);
}

// The board's mirror: footprints go to the other side.
void board_session::change_side()
{
  if (select_something())
    trigger(window->change_side_action);
}

// Copies have no pad nets: a board that keeps half its netlist footprints keeps nets for
// the realtime check to guard.
bool board_session::keeps_netlist_footprints() const
{
  int kept = 0;
  for (myComponent* c : view->components)
    kept += c->counterpart && !view->selected_components.contains(c);
  return kept >= netlist_floor;
}

void board_session::remove()
{
  if (select_something() && keeps_netlist_footprints())
    trigger(window->delete_action);
}

void board_session::cut_and_paste()
{
  if (select_something() && keeps_netlist_footprints() && trigger(window->cut_action))
    place_at_cursor(window->paste_action);
}

void board_session::copy_and_paste()
{
  if (select_something() && trigger(window->copy_action))
    place_at_cursor(window->paste_action);
}

void board_session::duplicate()
{
  if (select_something())
    place_at_cursor(window->duplicate_action);
}

// Paste and Duplicate take the cursor's place; the press puts the copy down.
void board_session::place_at_cursor(QAction* action)
{
  const QPoint at = spot();
  const QPoint pixel = view->mapFromScene(at);
  QCursor::setPos(view->viewport()->mapToGlobal(pixel));
  if (!trigger(action))
    return;
  const QPoint to = random.bounded(2) ? at : spot();
  move_to(to);
  interrupt();
  click(to);
}

// A track from a pad or anywhere, a few presses on, ended on a pad, by Finish Here or Finish
// on Via from the popup, or by Escape; sometimes on the bottom side.
void board_session::route()
{
  window->layer_combo->setCurrentIndex(
      (random.bounded(4) ? layer_copper_top : layer_copper_bottom) - layer_board);
  trigger(window->connection_action);
  click(random.bounded(4) ? pad_spot() : spot());
  const int presses = 1 + int(random.bounded(3));
  for (int i = 0; i < presses && operation_running; ++i) {
    answer_drc_randomly();
    const QPoint at = random.bounded(3) ? spot() : pad_spot();
    click(at);
    // A double click.
    if (random.bounded(8) == 0)
      click(at);
    interrupt();
  }
  if (!operation_running)
    return;
  answer_drc_randomly();
  prompt_script_answer(int(random.bounded(2)));
  switch (random.bounded(3)) {
  case 0:
    choose_from_popup(window->finish_here_action, spot());
    break;
  case 1:
    choose_from_popup(window->finish_on_via_action, spot());
    break;
  default:
    trigger(window->escape_action);
    break;
  }
}

void board_session::undo()
{
  for (int i = 1 + int(random.bounded(3)); i > 0; --i)
    trigger(window->undo_action);
}

void board_session::redo()
{
  for (int i = 1 + int(random.bounded(2)); i > 0; --i)
    trigger(window->redo_action);
}

void board_session::settle()
{
  if (operation_running)
    trigger(window->escape_action);
  harvest_prompts();
}

void board_session::operate()
{
  struct kind {
    const char* name;
    int weight;
    void (board_session::*run)();
  };
  static const kind kinds[] = {
      {"select", 3, &board_session::select},
      {"move", 4, &board_session::move},
      {"rotate", 2, &board_session::rotate},
      {"change side", 1, &board_session::change_side},
      {"delete", 2, &board_session::remove},
      {"cut and paste", 1, &board_session::cut_and_paste},
      {"copy and paste", 2, &board_session::copy_and_paste},
      {"duplicate", 2, &board_session::duplicate},
      {"route", 4, &board_session::route},
      {"undo", 2, &board_session::undo},
      {"redo", 1, &board_session::redo},
  };
  int total = 0;
  for (const kind& k : kinds)
    total += k.weight;
  int roll = int(random.bounded(total));
  const kind* chosen = kinds;
  while (roll >= chosen->weight)
    roll -= (chosen++)->weight;
  // A board grown too big shrinks again by deletes.
  const bool grows = chosen->run == &board_session::copy_and_paste ||
                     chosen->run == &board_session::duplicate ||
                     chosen->run == &board_session::route;
  if (grows && view->scene->objects.size() > object_limit)
    chosen = &kinds[4];
  ++operations[chosen->name];
  (this->*chosen->run)();
  settle();
}

void board_session::run(int count)
{
  for (int i = 0; i < count; ++i)
    operate();
}
