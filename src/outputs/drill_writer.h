#pragma once

#include <QByteArray>
#include <QList>
#include <QPolygon>
#include <QString>
#include <QStringList>

struct myObject;

// A layer span of drilled pads and vias as one number.
constexpr int layer_span(int first, int last)
{
  return first * 256 + last;
}

// Excellon drill files, one per layer span, in whole ten-thousandths of an inch with the
// Y axis pointing up. The writer reads only the objects it is given.
struct drill_writer {
  QStringList tool_names;
  QStringList tool_texts;

  static QString format_number(qint64 length);
  static QString tool_of(const myObject* object);
  void add_tool(const QString& text);
  QString tool_name_of(const QString& text) const;
  // The whole file of the holes that run from layer `first` to layer `last`.
  QByteArray write_span(const QList<myObject*>& objects, int first, int last);

  // The spans of the drilled pads and vias, in order of first appearance.
  static QList<int> spans(const QList<myObject*>& objects);
  static QString file_name(const QString& dir, const QString& root, int first, int last);
};
