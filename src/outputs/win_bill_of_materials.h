#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QTableWidget;

// The components of every schematic sheet of the project, grouped by value or one row each,
// exported as tab-separated text.
class win_bill_of_materials : public QDialog {
  Q_OBJECT

public:
  win_bill_of_materials(QWidget* parent, Qt::WindowFlags flags);

  void make_text();

  QTableWidget* table = nullptr;
  QCheckBox* group_check = nullptr;
  QString text;

public slots:
  void load_bom();
  void copy_to_clipboard();
  void save_as_csv();
};
