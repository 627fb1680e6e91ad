#pragma once

#include <QFont>
#include <QWidget>

class QLineEdit;

// A grid of characters a keyboard lacks; a double-click inserts one into the target edit.
class CharacterWidget : public QWidget {
  Q_OBJECT

public:
  explicit CharacterWidget(QWidget* parent);

  QSize sizeHint() const override;
  // The character at a grid index of the current set, or a null character for an empty cell.
  QChar character_at(int index) const;

  QFont font;
  int columns = 10;
  int cell = 24;
  char set = 'E';
  int count = 2;
  QLineEdit* target = nullptr;

protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  int index_at(QPoint p) const;
};
