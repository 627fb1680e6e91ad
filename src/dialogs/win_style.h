#pragma once

#include <QDialog>

class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QToolButton;

// "Style": formats the rich text of the current info text at once and follows its cursor,
// so the controls always show the format there. Changes go into the editor's own undo.
class win_style : public QDialog {
  Q_OBJECT

public:
  win_style(QWidget* parent, Qt::WindowFlags flags);

  void merge_format(const QTextCharFormat& format);

  QFontComboBox* family_combo = nullptr;
  QComboBox* size_combo = nullptr;
  QToolButton* bold_button = nullptr;
  QToolButton* italic_button = nullptr;
  QToolButton* underline_button = nullptr;
  QToolButton* left_button = nullptr;
  QToolButton* center_button = nullptr;
  QToolButton* right_button = nullptr;
  QToolButton* justify_button = nullptr;

public slots:
  void change_family(const QString& family);
  void change_size(const QString& size);
  void change_bold();
  void change_italic();
  void change_underline();
  void change_left();
  void change_center();
  void change_right();
  void change_justify();
  void currentCharFormatChanged(const QTextCharFormat& format);
  void cursorPositionChanged();

private:
  void set_alignment(Qt::Alignment alignment, QToolButton* checked);
  void check_alignment_button(QToolButton* checked);
};
