#pragma once

#include <QImage>
#include <QLabel>
#include <QUndoStack>

#include "data/font_char.h"

// One grid cell of the character editor: x 0..19 from the left, y -14..5 from the top.
struct char_cell {
  qint8 x = 0;
  qint8 y = 0;
  bool operator==(const char_cell& o) const { return x == o.x && y == o.y; }
  bool operator!=(const char_cell& o) const { return !(*this == o); }
};

// The canvas of the character editor: draws and erases the strokes and dots of one
// character on a 20 x 20 grid, every step an undo command on its own stack.
class char_editor : public QLabel {
  Q_OBJECT

public:
  explicit char_editor(QWidget* parent);
  ~char_editor() override;

  static char_cell cell_at(int x, int y);
  // Forgets the hovered elements: after an undo their indexes may point past the lists.
  void reset_hover();

  QUndoStack undo_stack;
  bool first_point_set = false;
  char_cell first_point;
  char_cell cursor_cell;
  font_char character;
  font_char background;
  char mode = 'D';
  quint8 pen_width = 42;
  int hovered_line = -1;
  int hovered_dot = -1;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void erase_hovered();
  void find_hovered(QPoint mouse);
  bool pixel_hit(QPoint mouse, QPoint a, QPoint b);
  QPen pen(const QColor& colour) const;
  void draw_char(QPainter& painter, const font_char& c);

  QImage probe{1, 1, QImage::Format_RGB32};
};

// The canvas pixel of a grid point: the centre of its cell.
QPoint char_pixel(int x, int y);
