#pragma once

#include <QDialog>

class My_Layers;

// "Layers": the current board's active layer and layer visibility.
class win_edit_layers : public QDialog {
  Q_OBJECT

public:
  win_edit_layers(QWidget* parent, Qt::WindowFlags flags);

  My_Layers* layers = nullptr;

public slots:
  void done(int result) override;
};
