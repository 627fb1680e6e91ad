#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

// Internal units (1/100000 inch) per millimetre as lengths and paper sizes count it, not
// the exact 3937.007874 that only metric grids use; and per thou.
constexpr int units_per_mm = 3937;
constexpr double units_per_exact_mm = 3937.007874;
constexpr int units_per_thou = 100;

// One display unit: internal units (1/100000 inch) per unit, decimals shown.
struct length_unit {
  QString name;
  float factor;
  qint32 decimals;
};

constexpr int length_unit_count = 6;
extern const length_unit length_unit_table[length_unit_count];

int unit_index(const QString& name);
int length_from_text(const QString& text, int unit);
QString length_text(int length, int unit);
int round_to_int(double v);
double round_to_whole(double v);
float round_to_1_decimal(double v);
float round_to_2_decimals(double v);
float round_to_3_decimals(double v);
float round_to_4_decimals(double v);
float round_to_5_decimals(double v);
float round_to_6_decimals(double v);
QRect rect_from_corners(int x1, int y1, int x2, int y2);
QPoint rotate_point(int x, int y, int cx, int cy, bool clockwise);
QPoint mirror_point(int x, int y, int cx, int cy, bool horizontal);
// In 64 bits, which any two points of the canvas fit.
inline qint64 squared_distance(QPoint a, QPoint b)
{
  const qint64 dx = qint64(a.x()) - b.x();
  const qint64 dy = qint64(a.y()) - b.y();
  return dx * dx + dy * dy;
}
QPoint point_from_text(const QString& text);
// Internal units per step of a board grid whose size is in thou or in millimetres.
double board_grid_step(double size, bool thou);
// A grid step in internal units that snapping and the grid dots can work with: at least
// one unit and no more than the canvas. Everything that sets a grid refuses other steps.
bool grid_step_allowed(double step);
// A board grid size, in thou or in millimetres, whose step is allowed: the rule of the
// settings dialog and of stored settings and project files.
bool grid_step_usable(double size, bool thou);
void points_from_text(const QString& text, QPolygon& out);
