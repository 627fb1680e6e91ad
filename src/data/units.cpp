#include "data/units.h"

#include <QStringList>
#include <climits>
#include <cmath>

#include "data/design_limits.h"

// The micron factor is the float nearest 3.937.
const length_unit length_unit_table[length_unit_count] = {
    {"mm", float(units_per_mm), 3},      {"inch", 100000.0f, 5},
    {"thou", float(units_per_thou), 2},  {"metre", float(1000 * units_per_mm), 6},
    {"cm", float(10 * units_per_mm), 4}, {"micron", units_per_mm / 1000.0f, 0},
};

namespace {

// Truncates towards zero, saturating at the int range; NaN gives 0.
int saturated_int(double v)
{
  if (std::isnan(v))
    return 0;
  if (v >= double(INT_MAX))
    return INT_MAX;
  if (v <= double(INT_MIN))
    return INT_MIN;
  return int(v);
}

// trunc(|v| + offset) scaled by 10^decimals, with the sign of v.
double rounded(double v, double offset, double scale)
{
  const double magnitude = std::trunc((std::fabs(v) + offset) * scale) / scale;
  return v < 0 ? -magnitude : magnitude;
}

float rounded_to_decimals(float v, int decimals)
{
  switch (decimals) {
  case 0:
    return float(round_to_whole(v));
  case 1:
    return round_to_1_decimal(v);
  case 2:
    return round_to_2_decimals(v);
  case 3:
    return round_to_3_decimals(v);
  case 4:
    return round_to_4_decimals(v);
  case 5:
    return round_to_5_decimals(v);
  case 6:
    return round_to_6_decimals(v);
  default:
    return v;
  }
}

} // namespace

int unit_index(const QString& name)
{
  for (int i = 0; i < length_unit_count; ++i)
    if (length_unit_table[i].name == name)
      return i;
  return 0;
}

int length_from_text(const QString& text, int unit)
{
  // The product of two floats is exact in double; clamping it before the narrowing to
  // single precision keeps both conversions defined for any typed value. Rounding to the
  // nearest unit, not truncating, keeps a typed 1.27 mm at 5000 units.
  const double product = double(text.toFloat()) * double(length_unit_table[unit].factor);
  if (std::isnan(product))
    return 0;
  const double bounded = std::fmax(std::fmin(product, 4.0e9), -4.0e9);
  return saturated_int(std::round(float(bounded)));
}

QString length_text(int length, int unit)
{
  const length_unit& u = length_unit_table[unit];
  const float v = rounded_to_decimals(float(length) / u.factor, u.decimals);
  return QString("%1").arg(double(v), 0, 'g', 6, QLatin1Char(' '));
}

// The whole-number roundings add only 0.05, unlike the decimal ones.
int round_to_int(double v)
{
  return saturated_int(rounded(v, 0.05, 1.0));
}

double round_to_whole(double v)
{
  return rounded(v, 0.05, 1.0);
}

float round_to_1_decimal(double v)
{
  return float(rounded(v, 0.05, 10.0));
}

float round_to_2_decimals(double v)
{
  return float(rounded(v, 0.005, 100.0));
}

float round_to_3_decimals(double v)
{
  return float(rounded(v, 0.0005, 1000.0));
}

float round_to_4_decimals(double v)
{
  return float(rounded(v, 0.00005, 10000.0));
}

float round_to_5_decimals(double v)
{
  return float(rounded(v, 0.000005, 100000.0));
}

float round_to_6_decimals(double v)
{
  return float(rounded(v, 0.0000005, 1000000.0));
}

QRect rect_from_corners(int x1, int y1, int x2, int y2)
{
  return QRect(qMin(x1, x2), qMin(y1, y2), qAbs(x2 - x1), qAbs(y2 - y1));
}

// Screen orientation: y grows downwards.
QPoint rotate_point(int x, int y, int cx, int cy, bool clockwise)
{
  if (clockwise)
    return QPoint(cx + cy - y, cy + x - cx);
  return QPoint(cx + y - cy, cy + cx - x);
}

QPoint mirror_point(int x, int y, int cx, int cy, bool horizontal)
{
  if (horizontal)
    return QPoint(2 * cx - x, y);
  return QPoint(x, 2 * cy - y);
}

double board_grid_step(double size, bool thou)
{
  return thou ? size * units_per_thou : size * units_per_exact_mm;
}

bool grid_step_allowed(double step)
{
  return step >= 1 && step <= max_length;
}

bool grid_step_usable(double size, bool thou)
{
  return grid_step_allowed(board_grid_step(size, thou));
}

QPoint point_from_text(const QString& text)
{
  const QStringList items = text.split(',');
  return QPoint(items.value(0).toInt(), items.value(1).toInt());
}

void points_from_text(const QString& text, QPolygon& out)
{
  const QStringList items = text.split(',');
  for (int i = 0; i + 1 < items.size(); i += 2)
    out.append(QPoint(items[i].toInt(), items[i + 1].toInt()));
}
