/*
 * Provides a 601-pixel square canvas of 20 by 20 cells of 30 pixels each. It paints one character
 * over a grey background character and turns clicks into drawing or erasing steps. In mode 'D' a
 * first click fixes a cell and a second pushes a dot or stroke command. In mode 'E' a click pushes
 * an erase of the element under the mouse, which find_hovered finds on each move. Every push, undo
 * or redo emits indexChanged, which clears the hover indexes and repaints.
 */
#include "outputs/char_editor.h"

#include <QMouseEvent>
#include <QPainter>

#include "outputs/char_commands.h"

namespace {

const QColor grid_grey(200, 200, 200);
const QColor dark_grey(140, 140, 140);
constexpr int cell_size = 30;
constexpr int canvas_size = 601;

} // namespace

QPoint char_pixel(int x, int y)
{
  // Row y 0 spans pixels 420 to 450, so cell (3, 0) maps to (105, 435); rows -14 and 5 map to 15
  // and 585.
  return QPoint(x * cell_size + 15, y * cell_size + 435);
}

char_editor::char_editor(QWidget* parent) : QLabel(parent)
{
  // 601 pixels so that the last grid line, at 600, lies inside the widget.
  setFixedSize(canvas_size, canvas_size);
  setFrameShape(QFrame::NoFrame);
  // Moves arrive with no button pressed, for the preview line and the hover.
  setMouseTracking(true);
  connect(&undo_stack, &QUndoStack::indexChanged, this, &char_editor::reset_hover);
}

// The stack clears itself on destruction; nobody may hear of it by then.
char_editor::~char_editor()
{
  undo_stack.disconnect();
}

// The border pixels at 600 belong to the last column and row.
char_cell char_editor::cell_at(int x, int y)
{
  // Division truncates: x 95, y 440 gives column 3 and row 14 - 14 = 0. The clamps keep pixels off
  // the grid on the edge cells.
  const int column = std::clamp(x / cell_size, 0, 19);
  const int row = std::clamp(y / cell_size - 14, -14, 5);
  return {qint8(column), qint8(row)};
}

void char_editor::reset_hover()
{
  hovered_line = -1;
  hovered_dot = -1;
  update();
}

QPen char_editor::pen(const QColor& colour) const
{
  return QPen(colour, pen_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void char_editor::draw_char(QPainter& painter, const font_char& c)
{
  for (const font_stroke& s : c.strokes)
    painter.drawLine(char_pixel(s.x1, s.y1), char_pixel(s.x2, s.y2));
  for (const font_dot& d : c.dots)
    painter.drawPoint(char_pixel(d.x, d.y));
}

void char_editor::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(grid_grey);
  for (int i = 0; i <= 600; i += cell_size) {
    painter.drawLine(i, 0, i, 600);
    painter.drawLine(0, i, 600, i);
  }
  painter.setPen(dark_grey);
  // The darker line is the lower edge of row y 0.
  painter.drawLine(0, 450, 600, 450);

  painter.setPen(pen(grid_grey));
  draw_char(painter, background);
  painter.setPen(pen(Qt::black));
  draw_char(painter, character);

  painter.setPen(pen(Qt::red));
  if (mode == 'D' && first_point_set) {
    const QPoint a = char_pixel(first_point.x, first_point.y);
    if (cursor_cell == first_point)
      painter.drawPoint(a);
    else
      painter.drawLine(a, char_pixel(cursor_cell.x, cursor_cell.y));
  }
  if (mode == 'E') {
    if (hovered_dot >= 0 && hovered_dot < character.dots.size()) {
      const font_dot& d = character.dots[hovered_dot];
      painter.drawPoint(char_pixel(d.x, d.y));
    }
    if (hovered_line >= 0 && hovered_line < character.strokes.size()) {
      const font_stroke& s = character.strokes[hovered_line];
      painter.drawLine(char_pixel(s.x1, s.y1), char_pixel(s.x2, s.y2));
    }
  }

  // Columns from the character's width onwards are shaded. The rectangle runs past the canvas and
  // is clipped, and a width of 20 leaves only its edge at 600.
  const int right = character.width * cell_size;
  painter.setPen(dark_grey);
  painter.setBrush(dark_grey);
  painter.drawRect(right, 0, 600, 600);
}

void char_editor::mousePressEvent(QMouseEvent* event)
{
  // Any mode other than 'E' draws.
  if (mode == 'E') {
    erase_hovered();
  } else if (!first_point_set) {
    first_point = cell_at(event->x(), event->y());
    cursor_cell = first_point;
    first_point_set = true;
  } else {
    const char_cell end = cell_at(event->x(), event->y());
    first_point_set = false;
    // A second click on the first cell makes a dot; a click on any other cell makes a stroke from
    // it.
    if (end == first_point)
      undo_stack.push(new char_draw_point(this, {end.x, end.y}));
    else
      undo_stack.push(new char_draw_line(this, {first_point.x, first_point.y, end.x, end.y}));
  }
  update();
}

void char_editor::erase_hovered()
{
  // Pushing resets both indexes, so both are read first.
  const int line = hovered_line;
  const int dot = hovered_dot;
  if (line >= 0 && line < character.strokes.size())
    undo_stack.push(new char_erase_line(this, line));
  if (dot >= 0 && dot < character.dots.size())
    undo_stack.push(new char_erase_point(this, dot));
  // Cleared even when nothing was erased, so a second click without a move erases nothing more.
  hovered_line = -1;
  hovered_dot = -1;
}

void char_editor::mouseMoveEvent(QMouseEvent* event)
{
  if (mode == 'D') {
    const char_cell cell = cell_at(event->x(), event->y());
    // The picture only changes with the cell.
    if (cell != cursor_cell) {
      cursor_cell = cell;
      update();
    }
    return;
  }
  const int old_dot = hovered_dot;
  const int old_line = hovered_line;
  find_hovered(event->pos());
  // Repaints only when the hovered element changes.
  if (hovered_dot != old_dot || hovered_line != old_line)
    update();
}

// Dots win over strokes; of overlapping elements the first in its list wins.
void char_editor::find_hovered(QPoint mouse)
{
  hovered_dot = -1;
  hovered_line = -1;
  for (int i = 0; i < character.dots.size(); ++i) {
    const QPoint p = char_pixel(character.dots[i].x, character.dots[i].y);
    if (pixel_hit(mouse, p, p)) {
      hovered_dot = i;
      return;
    }
  }
  for (int i = 0; i < character.strokes.size(); ++i) {
    const font_stroke& s = character.strokes[i];
    if (pixel_hit(mouse, char_pixel(s.x1, s.y1), char_pixel(s.x2, s.y2))) {
      hovered_line = i;
      return;
    }
  }
}

// Renders the element with the canvas pen into one pixel standing for the mouse, so the
// hit area is exactly the painted shape.
bool char_editor::pixel_hit(QPoint mouse, QPoint a, QPoint b)
{
  // The probe is refilled white on each call, so only this call's paint can turn the pixel red.
  // Without antialiasing the pixel is either exactly red or untouched.
  probe.fill(Qt::white);
  QPainter painter(&probe);
  // Moves the mouse position onto the probe's single pixel.
  painter.translate(-mouse);
  painter.setPen(pen(Qt::red));
  if (a == b)
    painter.drawPoint(a);
  else
    painter.drawLine(a, b);
  // Painting must end before the pixel is read.
  painter.end();
  return probe.pixel(0, 0) == QColor(Qt::red).rgb();
}
