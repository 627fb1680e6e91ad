#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class layout_length;

// "Realtime DRC" sets the copper clearances that routing checks; "Insulation Check" runs one
// clearance check of the current board with its own values and marks what breaks them.
class win_drc : public QDialog {
  Q_OBJECT

public:
  win_drc(QWidget* parent, Qt::WindowFlags flags, bool insulation_check);

  bool insulation_check = false;
  QCheckBox* drc_check = nullptr;
  QCheckBox* low_insulation_check = nullptr;
  layout_length* line_to_line = nullptr;
  layout_length* line_to_via = nullptr;
  layout_length* via_to_via = nullptr;

public slots:
  void enable_disable(int state);
  void accept() override;

private:
  QGroupBox* insulation_group();
  bool rows_invalid();
  void store_realtime_rules();
  void run_insulation_check();
};
