#pragma once

#include <QHBoxLayout>

class QComboBox;
class QLabel;
class QToolButton;

// A text height from 8 to 100 with bold and italic switches; the owner reads the fields.
class layout_font : public QHBoxLayout {
  Q_OBJECT

public:
  layout_font(char height, bool bold, bool italic);

  void set_height(char h);
  void set_bold(bool on);
  void set_italic(bool on);

  char height = 8;
  bool bold = false;
  bool italic = false;
  // Made without a parent; they belong to the widget the owner installs the row on.
  QLabel* size_label = nullptr;
  QComboBox* height_combo = nullptr;
  QToolButton* bold_button = nullptr;
  QToolButton* italic_button = nullptr;

public slots:
  void height_changed(int index);
  void bold_changed(bool checked);
  void italic_changed(bool checked);
};
