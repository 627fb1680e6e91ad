/*
 * Translates between the design file's attribute texts and in-memory codes for flags, numbers,
 * layers, object types, sides, shapes and pen widths. Writers look codes up in fixed tables
 * indexed by code, and readers map text back, falling back to 0 and recording the word through
 * set_attribute_error. The error flag and text are shared globals, so they must be cleared with
 * reset_file_vocabulary before a read and checked after it.
 */
#include "data/file_vocabulary.h"

#include <QCoreApplication>

#include "data/my_object.h"
#include "data/settings_tables.h"

bool attribute_error = false;
QString attribute_error_text;

namespace {

// Indexed by type code; type 14 is an editing pseudo-type and has no word.
const char* const type_words[16] = {
    "wire", "polyline", "ellipse", "rectangle", "polygon", "text",        "ident", "value",
    "pin",  "pad",      "via",     "port",      "power",   "groundplane", nullptr, "partpin"};
// A shape's code is its index, so pin shape "DC" is code 4 and pad shape "RR" is code 2.
const char* const pin_shapes[] = {"N", "L", "C", "D", "DC"};
const char* const port_shapes[] = {"G", "I", "O", "B"};
const char* const power_shapes[] = {"P", "S", "E", "C", "B"};
const char* const pad_shapes[] = {"E", "R", "RR"};

QString tr(const char* text)
{
  return QCoreApplication::translate("file_vocabulary", text);
}

template <int N> QString table_text(const char* const (&table)[N], quint8 code)
{
  return code < N ? QString::fromLatin1(table[code]) : QString();
}

// The code of the text in the table, else an attribute error with the prefix and 0.
template <int N>
quint8 table_code(const char* const (&table)[N], const QString& text, const char* prefix)
{
  // Null entries are skipped, so no text yields code 14. The fallback 0 is itself a valid code, so
  // only attribute_error tells a miss apart.
  for (int i = 0; i < N; ++i)
    if (table[i] && text == QLatin1String(table[i]))
      return quint8(i);
  set_attribute_error(QLatin1String(prefix) + text);
  return 0;
}

} // namespace

void set_attribute_error(const QString& text)
{
  // Each fault overwrites the text, so after several faults only the last one's text remains.
  attribute_error = true;
  attribute_error_text = text;
}

void reset_file_vocabulary()
{
  attribute_error = false;
  attribute_error_text.clear();
}

QString yes_no_text(bool flag)
{
  return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

QString number_text(double x)
{
  // Fixed six decimals, then trimmed: 2.5 gives "2.500000" and then "2.5", and 3.0 ends as "3".
  QString s = QString::number(x, 'f', 6);
  s.replace(',', '.');
  if (s.contains('.')) {
    while (s.endsWith('0'))
      s.chop(1);
    if (s.endsWith('.'))
      s.chop(1);
  }
  return s;
}

QString layer_name(int layer)
{
  return layer >= 0 && layer < layer_count ? layer_table[layer].key : QString();
}

QString point_text(const QPoint& p)
{
  return QString::number(p.x()) + ',' + QString::number(p.y());
}

QString points_text(const QPolygon& list)
{
  QString s;
  for (int i = 0; i < list.size(); ++i) {
    if (i > 0)
      s += ',';
    s += point_text(list[i]);
  }
  return s;
}

QString object_type_text(quint8 type)
{
  return table_text(type_words, type);
}

QString side_text(char side)
{
  return QString(QChar(side));
}

QString pin_shape_text(quint8 shape)
{
  return table_text(pin_shapes, shape);
}

QString port_shape_text(quint8 shape)
{
  return table_text(port_shapes, shape);
}

QString power_shape_text(quint8 shape)
{
  return table_text(power_shapes, shape);
}

QString pad_shape_text(quint8 shape)
{
  return table_text(pad_shapes, shape);
}

QString pen_width_text(int width, bool schematic)
{
  if (!schematic)
    return QString::number(width);
  if (width == 1000)
    return tr("Normal");
  if (width == 1600)
    return tr("SemiBold");
  // Any schematic width other than 1000 or 1600 is named Bold.
  return tr("Bold");
}

bool yes_no_from_text(const QString& text)
{
  // Everything but "N" reads as true, and a text other than "Y" also records an error.
  if (text == QLatin1String("N"))
    return false;
  if (text != QLatin1String("Y"))
    set_attribute_error(text);
  return true;
}

double number_from_text(const QString& text)
{
  QString s = text;
  s.replace(',', '.');
  // A text that is no number gives 0 here and records no error.
  return s.toDouble();
}

quint8 layer_from_name(const QString& text)
{
  for (int i = 0; i < layer_count; ++i)
    if (layer_table[i].key == text)
      return quint8(i);
  set_attribute_error("layer=" + text);
  return 0;
}

quint8 object_type_from_text(const QString& text)
{
  return table_code(type_words, text, "type=");
}

char side_from_text(const QString& text)
{
  if (text.size() == 1) {
    const char c = text[0].toLatin1();
    if (c == 'T' || c == 'L' || c == 'R' || c == 'B')
      return c;
  }
  set_attribute_error("position=" + text);
  return 0;
}

quint8 pin_shape_from_text(const QString& text)
{
  return table_code(pin_shapes, text, "shape=");
}

quint8 port_shape_from_text(const QString& text)
{
  return table_code(port_shapes, text, "shape=");
}

quint8 power_shape_from_text(const QString& text)
{
  return table_code(power_shapes, text, "shape=");
}

quint8 pad_shape_from_text(const QString& text)
{
  return table_code(pad_shapes, text, "shape=");
}

int pen_width_from_text(const QString& text, bool schematic)
{
  if (!schematic)
    return text.toInt();
  if (text == tr("Normal"))
    return 1000;
  if (text == tr("SemiBold"))
    return 1600;
  // Bold and any unknown name both read as 2200, with no error recorded.
  return 2200;
}

bool int_fits(const QString& text)
{
  // False only for a signed run of digits that toInt still refuses, that is, one too large for
  // int: "99999999999" gives false, while "abc" or "" give true.
  bool ok = false;
  text.toInt(&ok);
  if (ok)
    return true;
  QStringRef digits = QStringRef(&text).trimmed();
  if (digits.startsWith('+') || digits.startsWith('-'))
    digits = digits.mid(1);
  if (digits.isEmpty())
    return true;
  for (const QChar c : digits)
    if (c < '0' || c > '9')
      return true;
  return false;
}

bool ints_fit(const QString& list)
{
  // Each comma-separated item is checked on its own, so "1,2,3,4" tests four coordinates.
  for (const QStringRef& item : list.splitRef(','))
    if (!int_fits(item.toString()))
      return false;
  return true;
}

QString add_extension(const QString& name, const QString& extension)
{
  // A null name stays null. The check compares the last four characters, so with "pff", "a.pff" is
  // kept and "a" becomes "a.pff".
  if (name.isNull() || name.right(4) == '.' + extension)
    return name;
  return name + '.' + extension;
}
