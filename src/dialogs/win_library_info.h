#pragma once

#include <QDialog>

class QLineEdit;

// "Library Info": where the symbols, the footprints and the stroke font are read from, each
// openable in the system's file browser. Changes nothing.
class win_library_info : public QDialog {
  Q_OBJECT

public:
  win_library_info(QWidget* parent, Qt::WindowFlags flags);

  QLineEdit* ssf_edit = nullptr;
  QLineEdit* pff_edit = nullptr;
  QLineEdit* ivf_edit = nullptr;

public slots:
  void change_ssf_directory();
  void change_pff_directory();
  void change_ivf_directory();
};
