#pragma once

#include <QList>
#include <QString>

// One entry of the artistic grid choice: its text and the grid in internal units.
struct artistic_entry {
  QString text;
  double value;
};

extern const artistic_entry artistic_grid_entries[5];

// The board grid sizes offered for thou or millimetres, largest first.
QList<double> grid_presets(bool thou);
// A grid size as the size combo shows it.
QString grid_size_text(double size);
// A typed grid size, a comma counting as the decimal point; false when unreadable.
bool read_grid_size(const QString& text, double* size);
