#include "outputs/gerber_plot.h"

namespace {

const char* const move_code = "D02";
const char* const draw_code = "D01";
const char* const flash_code = "D03";

// Room for the sign, 19 digits and the point.
constexpr int number_room = 24;

// The number text of format_number into `out`; returns its length. Files hold hundreds of
// thousands of these, so no string is made.
int number_text(char* out, qint64 length, bool decimal)
{
  // Whole ten-thousandths of an inch, truncated towards zero; least significant first.
  char digits[number_room];
  int n = 0;
  quint64 t = quint64(length < 0 ? -(length / 10) : length / 10);
  do {
    digits[n++] = char('0' + t % 10);
    t /= 10;
  } while (t);
  // A zero-sized aperture is one readers refuse; a coordinate of 0 stays 0.
  if (decimal && n == 1 && digits[0] == '0')
    digits[0] = '1';
  int k = 0;
  if (length < 0)
    out[k++] = '-';
  const auto zeros = [&](int count) {
    for (int i = 0; i < count; ++i)
      out[k++] = '0';
  };
  // Digits from..to, counted from the most significant.
  const auto put = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      out[k++] = digits[n - 1 - i];
  };
  if (decimal) {
    if (n <= 4) {
      out[k++] = '0';
      out[k++] = '.';
      zeros(4 - n);
      put(0, n);
    } else {
      put(0, n - 4);
      out[k++] = '.';
      put(n - 4, n);
    }
    return k;
  }
  // Zeros put before 1 to 6 digits. Leading zeros are omitted in the header's format, so
  // the five and six digits this gives read alike.
  static const int coordinate_padding[] = {4, 3, 2, 2, 1, 0};
  zeros(n <= 6 ? coordinate_padding[n - 1] : 0);
  put(0, n);
  return k;
}

} // namespace

QString gerber_plot::format_number(qint64 length, bool decimal)
{
  char text[number_room];
  return QString::fromLatin1(text, number_text(text, length, decimal));
}

void gerber_plot::clear()
{
  aperture_names.clear();
  aperture_texts.clear();
  operations.clear();
}

void gerber_plot::add_aperture(const QString& text)
{
  if (text.isEmpty() || aperture_texts.contains(text))
    return;
  aperture_names << "D" + QString::number(aperture_names.size() + 10);
  aperture_texts << text;
}

QString gerber_plot::dcode_of(const QString& text) const
{
  const int i = aperture_texts.indexOf(text);
  return i < 0 ? QString() : aperture_names[i];
}

void gerber_plot::select(const QString& text)
{
  operations += dcode_of(text).toLatin1() + "*\n";
}

void gerber_plot::operation(QPoint at, const char* code)
{
  char line[2 * number_room + 8];
  int k = 0;
  line[k++] = 'X';
  k += number_text(line + k, at.x(), false);
  line[k++] = 'Y';
  k += number_text(line + k, -qint64(at.y()), false);
  for (int i = 0; i < 3; ++i)
    line[k++] = code[i];
  line[k++] = '*';
  line[k++] = '\n';
  operations.append(line, k);
}

void gerber_plot::line(QPoint from, QPoint to)
{
  operation(from, move_code);
  operation(to, draw_code);
}

void gerber_plot::path(const QPolygon& points, bool closed)
{
  if (points.isEmpty())
    return;
  operation(points[0], move_code);
  for (int i = 1; i < points.size(); ++i)
    operation(points[i], draw_code);
  if (closed)
    operation(points[0], draw_code);
}

void gerber_plot::flash(QPoint at)
{
  operation(at, flash_code);
}

void gerber_plot::region(const QPolygon& points)
{
  // A contour needs an area to enclose.
  if (points.size() < 3)
    return;
  operations += "G36*\n";
  path(points, true);
  operations += "G37*\n";
}

QByteArray gerber_plot::file_text(const QString& version) const
{
  QByteArray text = "G04 Gerber R-274X file produced by Vimaro " + version.toUtf8() + "*\n";
  text += "%FSLAX24Y24*%\n%MOIN*%\n";
  for (int i = 0; i < aperture_names.size(); ++i)
    text += "%AD" + aperture_names[i].toLatin1() + aperture_texts[i].toLatin1() + "*%\n";
  if (aperture_names.isEmpty())
    text += "%ADD10C,0.0550*%\n";
  // Linear interpolation before the first draw; regions need it too.
  text += "G01*\n";
  text += operations;
  text += "M02*\n";
  return text;
}
