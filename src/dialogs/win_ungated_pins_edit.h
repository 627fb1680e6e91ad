#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;

// One ungated pin of a symbol: its number and the net it belongs to. The caller reads the
// two edits after an accepted exec.
class win_ungated_pins_edit : public QDialog {
  Q_OBJECT

public:
  // table_pins are the pin texts of every row of the caller's table; row is the one edited,
  // below 0 for a new pin.
  win_ungated_pins_edit(QWidget* parent, Qt::WindowFlags flags, int row, QString pin, QString net,
                        QStringList table_pins = {});

  bool is_pin_free(int number) const;

  int row = -1;
  QStringList table_pins;
  QLineEdit* pin_edit = nullptr;
  QLineEdit* net_edit = nullptr;

public slots:
  void accept() override;
};
