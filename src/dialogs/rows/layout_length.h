#pragma once

#include <QHBoxLayout>
#include <QPalette>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

// One length, or one of the three schematic pen widths, in internal units. The row never
// changes a record: its owner reads valid and value after the user has finished.
class layout_length : public QHBoxLayout {
  Q_OBJECT

public:
  layout_length(QString caption, int value, int min, int max, bool pen_mode);

  void set_value(int v);
  void set_unit(int unit_index);
  void set_pen_width(int v);
  void set_disabled(bool disabled);
  void set_enabled(bool enabled);
  bool warn_if_invalid(QString name);

  bool pen_mode = false;
  bool valid = true;
  int value = 0;
  int min = 0;
  int max = 0;
  quint8 unit = 0;
  QLabel* label = nullptr;
  QLineEdit* edit = nullptr;
  QComboBox* pen_combo = nullptr;
  QLabel* unit_label = nullptr;
  QPalette normal_palette;
  QPalette error_palette;

public slots:
  void T_changed(const QString& text);
  void C_changed(int index);

private:
  void show_text(const QString& text);
  void check_range();

  // True while a setter writes the edit, so the shown text is not read back into value.
  bool showing = false;
};

// The pen widths of the three schematic weights, in entry order.
constexpr int pen_weight_widths[3] = {1000, 1600, 2200};
