#pragma once

#include <QDialog>
#include <QTextDocument>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTextEdit;

// "Find Text": a modeless search box on one text editor, searching from its cursor.
class win_find_text : public QDialog {
  Q_OBJECT

public:
  win_find_text(QWidget* parent, Qt::WindowFlags flags, QTextEdit* target);

  QTextEdit* target = nullptr;
  QLineEdit* text_edit = nullptr;
  QCheckBox* case_check = nullptr;
  QRadioButton* up_radio = nullptr;
  QRadioButton* down_radio = nullptr;
  // The search: the target's own find, unless its editor has one of its own.
  std::function<bool(const QString&, QTextDocument::FindFlags)> search;

public slots:
  void find();
};
