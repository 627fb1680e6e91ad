#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

// "Add": the kind and the name of a new document of the project.
class win_add_document : public QDialog {
  Q_OBJECT

public:
  win_add_document(QWidget* parent, Qt::WindowFlags flags);

  // By document kind: schematic, board, info.
  QLineEdit* name_edits[3] = {};
  QRadioButton* kind_radios[3] = {};

public slots:
  void change_type(bool checked);
  void accept() override;
};
