#pragma once

#include <QByteArray>
#include <QPoint>
#include <QPolygon>
#include <QString>
#include <QStringList>

// One Gerber file in format 2.4 inch: the apertures, numbered from D10 in order of first
// use, and the operations drawn with them. Points are design points; the file's Y axis
// points up, so every Y is negated on output.
struct gerber_plot {
  QStringList aperture_names;
  QStringList aperture_texts;
  QByteArray operations;

  // Inches with four decimals (decimal) or the six digits of a coordinate.
  static QString format_number(qint64 length, bool decimal);

  void clear();
  void add_aperture(const QString& text);
  QString dcode_of(const QString& text) const;

  // The primitives. select makes an aperture current, by its text.
  void select(const QString& text);
  void line(QPoint from, QPoint to);
  void path(const QPolygon& points, bool closed);
  void flash(QPoint at);
  void region(const QPolygon& points);

  // The whole file: header, aperture table and operations.
  QByteArray file_text(const QString& version) const;

private:
  void operation(QPoint at, const char* code);
};
