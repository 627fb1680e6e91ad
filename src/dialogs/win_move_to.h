#pragma once

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QLabel;
class layout_length;

// "Edit Position": moves or duplicates the selection by typed coordinates and
// stays open until Cancel. Every change goes through the current view's undo
// stack.
class win_move_to : public QDialog {
  Q_OBJECT

public:
  win_move_to(QWidget* parent, Qt::WindowFlags flags);

  void find_reference();
  // The offset the rows ask for, in scene coordinates.
  QPoint offset() const;

  bool have_reference = false;
  // In scene coordinates; only the rows show it origin-relative and y-up.
  QPoint reference;
  QCheckBox* relative_check = nullptr;
  QLabel* x_label = nullptr;
  QLabel* y_label = nullptr;
  layout_length* x_row = nullptr;
  layout_length* y_row = nullptr;

public slots:
  void change_is_relative(int state);
  void drag_move();
  void duplicate();

private:
  void warn_off_canvas();
};
