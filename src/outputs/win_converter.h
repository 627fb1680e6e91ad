#pragma once

#include <QDialog>

#include "outputs/converter_unit_table.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The length unit converter: one typed length shown in nine units.
class win_converter : public QDialog {
  Q_OBJECT

public:
  win_converter(QWidget* parent, Qt::WindowFlags flags);

  QLineEdit* value_edit = nullptr;
  QComboBox* unit_combo = nullptr;
  QLabel* value_labels[converter_unit_count] = {};

public slots:
  void T_edited(const QString& text);
  void U_change(int index);

private:
  QGroupBox* unit_group(const QString& title, const QList<int>& rows);
};
