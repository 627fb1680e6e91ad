#pragma once

#include <QDialog>

#include "outputs/output_options.h"

class My_Layers;

// The Gerber dialog: one file per board layer flagged for Gerber output, or, in
// board-and-drills mode, one file of the board outline and the drilled holes.
class win_gerber : public QDialog {
  Q_OBJECT

public:
  win_gerber(QWidget* parent, Qt::WindowFlags flags, bool board_and_drills);

  void accept() override;

  const bool board_and_drills;
  My_Layers* layers = nullptr;
  output_options options;

public slots:
  void change_directory();
};
