#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QPainter;
class QPushButton;

// The animated picture shown twice: as the start-up splash while no main window exists,
// which accepts itself after 30 ticks, and as the about box with scrolling credits and an
// Ok button.
class win_help_about : public QDialog {
  Q_OBJECT

public:
  win_help_about(QWidget* parent, Qt::WindowFlags flags);

  QLabel* canvas_label = nullptr;
  bool first_cycle = true;
  QColor background;
  QColor background_copy;
  int tick = 0;
  QFont title_font;
  QFont heading_font;
  QFont text_font;
  QString version_text;
  QPixmap product_picture;
  QPixmap product_logo;
  QPixmap maker_picture;
  QPixmap canvas;
  QBasicTimer timer;
  // Null for the splash.
  QPushButton* ok_button = nullptr;

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  void paint_splash(QPainter& painter);
  void paint_about(QPainter& painter);
  void paint_frame(QPainter& painter);
};
