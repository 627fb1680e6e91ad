#pragma once

#include <QComboBox>

class QMouseEvent;

// The status bar's editable zoom box: fixed zooms, percentages and typed percentages of the
// current view's scale.
class Zoom : public QComboBox {
  Q_OBJECT

public:
  explicit Zoom(QWidget* parent);
  ~Zoom() override;

  // Writes the current view's scale and gives the focus back to the view.
  void show_scale();

  // View scale per internal unit at 100 %.
  double screen_factor = 0.0;

public slots:
  void zoom_change(int index);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  QString item_texts[8];
};
