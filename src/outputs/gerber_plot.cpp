#include "outputs/gerber_plot.h"

namespace {

const char* const move_code = "D02";
const char* const draw_code = "D01";
const char* const flash_code = "D03";

} // namespace

QString gerber_plot::format_number(qint64 length, bool decimal)
{
  // Whole ten-thousandths of an inch, truncated towards zero.
  QString t = QString::number(qAbs(length / 10));
  // A zero-sized aperture is one readers refuse; a coordinate of 0 stays 0.
  if (decimal && t == "0")
    t = "1";
  const QString sign = length < 0 ? "-" : "";
  const int n = t.size();
  if (decimal) {
    if (n <= 4)
      return sign + "0." + QString(4 - n, '0') + t;
    return sign + t.left(n - 4) + "." + t.right(4);
  }
  // Zeros put before 1 to 6 digits. Leading zeros are omitted in the header's format, so
  // the five and six digits this gives read alike.
  static const int coordinate_padding[] = {4, 3, 2, 2, 1, 0};
  return sign + QString(n <= 6 ? coordinate_padding[n - 1] : 0, '0') + t;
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
  operations += 'X' + format_number(at.x(), false).toLatin1() + 'Y' +
                format_number(-qint64(at.y()), false).toLatin1() + code + "*\n";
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
