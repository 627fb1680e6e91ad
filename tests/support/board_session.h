#pragma once

#include <QMap>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QString>

#include "view_mouse.h"

class QAction;
class myGraphicsView;
class win_main;

// A user's seeded random editing of the project's board through the window: selections,
// drags in move and drag mode, rotations, side changes, deletes, the clipboard, routing,
// undo and redo, each one user operation of menu actions and mouse events on the board
// view. Prompts take a random answer when one may come, else Escape.
class board_session {
public:
  board_session(win_main* window, quint32 seed);

  // Makes the board current and shows `area` (in units) whole; needed again after a reopen.
  void show_board(const QRect& area);
  void run(int count);

  // How often each operation ran, and each prompt came (title and first line).
  QMap<QString, int> operations;
  QMap<QString, int> prompts;

private:
  void repaint_now_and_then();
  void move_to(QPoint at);
  void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void drag(QPoint from, QPoint to);
  void right_click(QPoint at);
  void choose_from_popup(QAction* action, QPoint at);
  bool trigger(QAction* action);
  void interrupt();
  void harvest_prompts();
  // Ends what the operation left running and counts the prompts it raised.
  void settle();
  void answer_drc_randomly();

  QPoint spot();
  QPoint pad_spot();
  QPoint spot_on_something();
  QPoint selected_spot();
  bool covered(QPoint at) const;
  bool select_something();
  bool keeps_netlist_footprints() const;

  void select();
  void move();
  void rotate();
  void change_side();
  void remove();
  void cut_and_paste();
  void copy_and_paste();
  void duplicate();
  void place_at_cursor(QAction* action);
  void route();
  void undo();
  void redo();
  void operate();

  win_main* window;
  myGraphicsView* view = nullptr;
  view_mouse mouse;
  QRect work_area;
  int object_limit = 0;
  int netlist_floor = 0;
  QRandomGenerator random;
};
