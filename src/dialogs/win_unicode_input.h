#pragma once

#include <QDialog>
#include <QPalette>

class CharacterWidget;
class QLineEdit;
class QRadioButton;

// "Insert Character": puts characters a keyboard lacks into another dialog's line edit,
// which is marked yellow while the picker is open. Every insertion stays.
class win_unicode_input : public QDialog {
  Q_OBJECT

public:
  win_unicode_input(QWidget* parent, Qt::WindowFlags flags, QPoint position);
  ~win_unicode_input() override;

  void set_lineedit(QLineEdit* edit);

  QPalette saved_palette;
  QRadioButton* electronic_button = nullptr;
  QRadioButton* others_button = nullptr;
  CharacterWidget* characters = nullptr;

public slots:
  void set_electronic(bool);
  void set_accented(bool);
};

// Runs the picker as a tool window below the edit, bound to it.
void pick_character(QWidget* parent, QLineEdit* edit);
