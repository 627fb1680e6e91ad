#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

// Chooses the number of parts of a new symbol ("New SSF"), or between an unplaced part of a
// used component and a new component ("Add"). The choice goes to the main window's
// symbol_part_count: the entry's index + 1, or 0 when rejected.
class win_part_select : public QDialog {
  Q_OBJECT

public:
  win_part_select(QWidget* parent, Qt::WindowFlags flags, bool add_mode);

  bool add_mode = false;
  QComboBox* parts_combo = nullptr;
  QRadioButton* available_radio = nullptr;
  QRadioButton* new_radio = nullptr;

public slots:
  void change_add_type(bool checked);
  void accept() override;
  void reject() override;
};
