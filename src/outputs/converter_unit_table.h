#pragma once

#include <QString>

// A unit of the length converter: micrometres per unit, single precision on purpose.
struct converter_unit {
  QString name;
  float micrometres;
};

constexpr int converter_unit_count = 9;
extern const converter_unit converter_unit_table[converter_unit_count];
