/*
 * Supplies the fixed grid choices and converts grid sizes to and from text.
 */
#include "dialogs/settings_choices.h"

#include <cmath>

// The blanks are part of the texts.
const artistic_entry artistic_grid_entries[5] = {
    {"1/1   pin grid (100 thou)", 10000}, {"1/2   pin grid (50 thou) ", 5000},
    {"1/4   pin grid (25 thou)", 2500},   {"1/8   pin grid (12.5 thou)", 1250},
    {"1/16  pin grid (6.25 thou)", 625},
};

QList<double> grid_presets(bool thou)
{
  if (thou)
    return {100, 50, 25, 12.5, 10, 5, 2.5, 1.25};
  return {5, 2.5, 2, 1, 0.5, 0.25, 0.1, 0.05};
}

QString grid_size_text(double size)
{
  // Six significant digits in the shortest form, so 12.5 shows as 12.5 and 100 as 100.
  return QString::number(size, 'g', 6);
}

bool read_grid_size(const QString& text, double* size)
{
  QString typed = text.trimmed();
  typed.replace(',', '.');
  bool ok = false;
  *size = typed.toDouble(&ok);
  // A non-finite result is rejected even when the text converts.
  return ok && std::isfinite(*size);
}
