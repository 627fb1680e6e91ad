#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

// "Options": the interface language and the direction of the Y axis shown to the user.
class win_options : public QDialog {
  Q_OBJECT

public:
  win_options(QWidget* parent, Qt::WindowFlags flags);

  QComboBox* language_combo = nullptr;
  QRadioButton* up_radio = nullptr;
  QRadioButton* down_radio = nullptr;

public slots:
  void accept() override;
};
