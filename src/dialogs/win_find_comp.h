#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class myGraphicsView;

// An ident with the parts of it that the natural order compares.
struct ident_key {
  QString text;
  int number_start = 0;
  int number = 0;
};

// Where the run of digits that ends the text begins; the length when there is none.
int ident_number_start(const QString& text);
// The digits from the position on as a number, saturated to the int range.
int ident_number_value(const QString& text, int position);
// Inserts into keys, kept in natural order: R2 before R10, equal numbers in insertion order.
void insert_ident(QList<ident_key>& keys, const QString& ident);

// "Find Component": brings the sheet or the board holding a chosen ident to the front,
// zoomed to that component.
class win_find_comp : public QDialog {
  Q_OBJECT

public:
  win_find_comp(QWidget* parent, Qt::WindowFlags flags);

  QComboBox* sch_combo = nullptr;
  QComboBox* pcb_combo = nullptr;

public slots:
  void find_sch_comp();
  void find_pcb_comp();

private:
  void find_comp(const QString& ident, bool schematic);
};
