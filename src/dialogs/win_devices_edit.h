#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
struct myComponent;

// One device of a symbol: its name and its footprint's library path. The caller
// reads the two edits after an accepted exec.
class win_devices_edit : public QDialog {
  Q_OBJECT

public:
  // The chosen footprint is checked against symbol, which describes the symbol
  // as the caller's tables now stand.
  win_devices_edit(QWidget* parent, Qt::WindowFlags flags, int row, QString device,
                   QString footprint, const myComponent* symbol);

  const myComponent* symbol = nullptr;
  QLineEdit* device_edit = nullptr;
  QLineEdit* footprint_edit = nullptr;

public slots:
  void accept() override;
  void change_footprint();
};
