#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

// The findings of a netlist update: one line per warning or error in the order added, then
// the board's pads, vias and nets and its wired and open ratsnest lines.
class win_report : public QDialog {
  Q_OBJECT

public:
  win_report(QWidget* parent, Qt::WindowFlags flags);

  // Kind 'E' is an error; every other kind counts as a warning.
  void add_message(const QString& text, char kind);
  // Counts the current view's pads, vias and pad nets and the ratsnest lines still open.
  void update_statistics();

  QListWidget* message_list = nullptr;
  QLabel* board_label = nullptr;
  QLabel* ratsnest_label = nullptr;
  int wired = 0;
  int active = 0;
  int errors = 0;
  int warnings = 0;
};
