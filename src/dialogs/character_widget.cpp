/*
 * Shows a small grid of special characters, taken from one of two sets as set chooses. It paints
 * only the cells an update exposes and maps mouse positions to cell indexes. Hovering shows a
 * tooltip with the enlarged character and its code, and a left double click inserts the character
 * into the target line edit, if one is set.
 */
#include "dialogs/character_widget.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace {

const QChar electronic_set[] = {QChar(0x03A9), QChar(0x03BC)};
const QChar other_set[] = {QChar(0x00A9), QChar(0x00AE), QChar(0x00B2), QChar(0x00B3)};

} // namespace

CharacterWidget::CharacterWidget(QWidget* parent) : QWidget(parent)
{
  // Tracking is on so move events, and with them the tooltips, arrive without a button held.
  setMouseTracking(true);
}

QSize CharacterWidget::sizeHint() const
{
  // Height is count/columns+1 rows: 2 characters in 4 columns give one row, 4 give two.
  return QSize(columns * cell, cell * (count / columns + 1));
}

QChar CharacterWidget::character_at(int index) const
{
  if (index < 0 || index >= count)
    return QChar();
  return set == 'E' ? electronic_set[index] : other_set[index];
}

int CharacterWidget::index_at(QPoint p) const
{
  // Points below the grid give an index past count, which character_at turns into a null
  // character.
  if (p.x() < 0 || p.y() < 0 || p.x() >= columns * cell)
    return -1;
  // Row-major: with a cell of 24 and 4 columns, (50, 30) is row 1, column 2, index 6.
  return p.y() / cell * columns + p.x() / cell;
}

void CharacterWidget::mouseMoveEvent(QMouseEvent* event)
{
  const QChar c = character_at(index_at(event->pos()));
  if (c.isNull()) {
    QToolTip::hideText();
    return;
  }
  const QString text = QString("<p>Character: <span style=\"font-size: 24pt; font-family: %1\">")
                           .arg(font.family()) +
                       c + "</span><p>Unicode: 0x" + QString::number(c.unicode(), 16);
  QToolTip::showText(event->globalPos(), text, this);
}

void CharacterWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton || !target)
    return;
  const QChar c = character_at(index_at(event->pos()));
  if (!c.isNull())
    target->insert(QString(c));
}

void CharacterWidget::paintEvent(QPaintEvent* event)
{
  QPainter painter(this);
  painter.setFont(font);
  const QRect r = event->rect();
  painter.fillRect(r, Qt::white);
  // Only cells the exposed rectangle touches are outlined and drawn.
  const int first_row = r.top() / cell;
  const int last_row = r.bottom() / cell;
  const int first_column = r.left() / cell;
  const int last_column = r.right() / cell;
  painter.setPen(Qt::gray);
  for (int row = first_row; row <= last_row; ++row)
    for (int column = first_column; column <= last_column; ++column)
      painter.drawRect(column * cell, row * cell, cell - 1, cell - 1);
  const QFontMetrics metrics(font);
  painter.setPen(Qt::black);
  for (int row = first_row; row <= last_row; ++row)
    for (int column = first_column; column <= last_column; ++column) {
      const QChar c = character_at(row * columns + column);
      if (c.isNull())
        continue;
      // Clipping keeps a wide glyph inside its own cell.
      painter.setClipRect(column * cell, row * cell, cell, cell);
      // Centred on the glyph's advance, with the baseline 4 pixels below the ascent.
      painter.drawText(column * cell + cell / 2 - metrics.horizontalAdvance(c) / 2,
                       row * cell + metrics.ascent() + 4, QString(c));
    }
}
