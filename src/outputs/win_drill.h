#pragma once

#include <QDialog>

#include "outputs/output_options.h"

// The "Drill" dialog: writes one Excellon file per layer span of the current board's
// drilled pads and vias.
class win_drill : public QDialog {
  Q_OBJECT

public:
  win_drill(QWidget* parent, Qt::WindowFlags flags);

  void accept() override;

  output_options options;

public slots:
  void change_directory();
};
