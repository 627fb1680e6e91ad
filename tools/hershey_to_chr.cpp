// Build tool: turns Hershey Roman and Greek simplex glyphs into the program's stroke-font
// character files (one ".chr" file per character code).
//
// usage: hershey_to_chr <roman simplex .jhf> <greek simplex .jhf> <output directory>

#include <QDir>
#include <QFile>
#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Hershey glyph in its own coordinates: x about the glyph centre, y growing down,
// capitals from y = -12 to the baseline at y = 9.
struct hershey_glyph {
  int number = 0;
  double left = 0;
  double right = 0;
  QVector<QVector<QPointF>> polylines;
};

constexpr double hershey_baseline = 9;
constexpr double hershey_cap_top = -12;

// Font units per Hershey unit: capitals 10 font units tall, x-height 7, descenders 3.
constexpr double font_scale = 10.0 / 21.0;

// Polylines this small (Hershey units) are the dots of ".", ":", "i" and the like.
constexpr double dot_extent = 2;

// The character editor's grid, which every character must fit to stay editable.
constexpr int grid_x_max = 19;
constexpr int grid_y_min = -14;
constexpr int grid_y_max = 5;
constexpr int width_max = 20;

struct chr_char {
  int width = 0;
  QVector<QPoint> dots;
  QVector<QLine> strokes;
};

int coordinate(QChar c)
{
  return c.toLatin1() - 'R';
}

bool parse_glyph(const QString& text, hershey_glyph* glyph)
{
  bool number_ok = false;
  bool count_ok = false;
  glyph->number = text.mid(0, 5).trimmed().toInt(&number_ok);
  const int count = text.mid(5, 3).trimmed().toInt(&count_ok);
  const QString data = text.mid(8);
  if (!number_ok || !count_ok || count < 1 || data.size() < 2 * count)
    return false;
  glyph->left = coordinate(data[0]);
  glyph->right = coordinate(data[1]);
  glyph->polylines.append(QVector<QPointF>());
  for (int i = 1; i < count; ++i) {
    const QChar cx = data[2 * i];
    const QChar cy = data[2 * i + 1];
    if (cx == ' ' && cy == 'R')
      glyph->polylines.append(QVector<QPointF>());
    else
      glyph->polylines.last().append(QPointF(coordinate(cx), coordinate(cy)));
  }
  return true;
}

// Reads a ".jhf" file; a glyph longer than one line continues on the next lines.
bool read_jhf(const QString& path, QVector<hershey_glyph>* glyphs)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "hershey_to_chr: cannot read %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return false;
  }
  QTextStream in(&file);
  while (!in.atEnd()) {
    QString text = in.readLine();
    if (text.trimmed().isEmpty())
      continue;
    const int count = text.mid(5, 3).trimmed().toInt();
    while (text.size() < 8 + 2 * count && !in.atEnd())
      text += in.readLine();
    hershey_glyph glyph;
    if (!parse_glyph(text, &glyph)) {
      std::fprintf(stderr, "hershey_to_chr: %s: malformed glyph line %d\n", qPrintable(path),
                   glyphs->size() + 1);
      return false;
    }
    glyphs->append(glyph);
  }
  return true;
}

const hershey_glyph* find_number(const QVector<hershey_glyph>& glyphs, int number)
{
  for (const hershey_glyph& g : glyphs)
    if (g.number == number)
      return &g;
  return nullptr;
}

QRectF extent(const QVector<QPointF>& points)
{
  double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
  for (const QPointF& p : points) {
    x0 = std::min(x0, p.x());
    x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
  }
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

QRectF extent(const hershey_glyph& g)
{
  QVector<QPointF> all;
  for (const QVector<QPointF>& line : g.polylines)
    all += line;
  return extent(all);
}

// Applies f to every point of the glyph (not to its side bearings).
hershey_glyph mapped(hershey_glyph g, const std::function<QPointF(QPointF)>& f)
{
  for (QVector<QPointF>& line : g.polylines)
    for (QPointF& p : line)
      p = f(p);
  return g;
}

// Scales the glyph by factor about the point 'about', side bearings included.
hershey_glyph scaled(const hershey_glyph& g, double factor, QPointF about)
{
  hershey_glyph s = mapped(g, [&](QPointF p) { return about + (p - about) * factor; });
  s.left = about.x() + (g.left - about.x()) * factor;
  s.right = about.x() + (g.right - about.x()) * factor;
  return s;
}

// Rounds about the glyph centre and the baseline, so symmetric glyphs stay symmetric.
QPoint to_font(QPointF p, double left)
{
  return QPoint(int(std::lround(p.x() * font_scale) - std::lround(left * font_scale)),
                int(std::lround((p.y() - hershey_baseline) * font_scale)));
}

// Drops points that repeat their predecessor and points in the middle of a straight run.
QVector<QPoint> simplified(const QVector<QPoint>& points)
{
  QVector<QPoint> out;
  for (const QPoint& p : points) {
    if (!out.isEmpty() && out.last() == p)
      continue;
    if (out.size() >= 2) {
      const QPoint a = out[out.size() - 2];
      const QPoint b = out.last();
      const QPoint u = b - a;
      const QPoint v = p - b;
      if (u.x() * v.y() == u.y() * v.x() && QPoint::dotProduct(u, v) > 0)
        out.removeLast();
    }
    out.append(p);
  }
  return out;
}

bool same_stroke(const QLine& a, const QLine& b)
{
  return a == b || (a.p1() == b.p2() && a.p2() == b.p1());
}

void add_stroke(chr_char* c, const QLine& line)
{
  for (const QLine& s : c->strokes)
    if (same_stroke(s, line))
      return;
  c->strokes.append(line);
}

void add_dot(chr_char* c, const QPoint& p)
{
  if (!c->dots.contains(p))
    c->dots.append(p);
}

chr_char to_chr(const hershey_glyph& g)
{
  chr_char c;
  c.width = int(std::lround(g.right * font_scale) - std::lround(g.left * font_scale));
  for (const QVector<QPointF>& line : g.polylines) {
    if (line.isEmpty())
      continue;
    const QRectF e = extent(line);
    if (e.width() <= dot_extent && e.height() <= dot_extent) {
      add_dot(&c, to_font(e.center(), g.left));
      continue;
    }
    QVector<QPoint> points;
    for (const QPointF& p : line)
      points.append(to_font(p, g.left));
    points = simplified(points);
    if (points.size() == 1)
      add_dot(&c, points[0]);
    for (int i = 0; i + 1 < points.size(); ++i)
      add_stroke(&c, QLine(points[i], points[i + 1]));
  }
  return c;
}

hershey_glyph circle(QPointF centre, double radius)
{
  hershey_glyph g;
  QVector<QPointF> line;
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    line.append(centre + QPointF(std::cos(a), std::sin(a)) * radius);
  }
  g.polylines.append(line);
  return g;
}

// A capital letter drawn small inside a circle: the copyright and registered signs.
hershey_glyph circled(const hershey_glyph& letter)
{
  const double radius = 13;
  const QPointF centre(0, (hershey_cap_top + hershey_baseline) / 2);
  hershey_glyph g = circle(centre, radius);
  const QRectF e = extent(letter);
  const hershey_glyph small =
      mapped(letter, [&](QPointF p) { return centre + (p - e.center()) * 0.6; });
  g.polylines += small.polylines;
  g.left = -radius - 3;
  g.right = radius + 3;
  return g;
}

// A digit at three fifths of its size with its top on the capital line.
hershey_glyph superscript(const hershey_glyph& digit)
{
  return scaled(digit, 0.6, QPointF(digit.left, hershey_cap_top));
}

// The Roman file has an arrow at "^": the caret is a "V" turned over, at half size, on the
// capital line.
hershey_glyph caret(const hershey_glyph& v)
{
  const QRectF e = extent(v);
  hershey_glyph g = mapped(v, [&](QPointF p) {
    return QPointF(p.x() * 0.5, hershey_cap_top + (e.bottom() - p.y()) * 0.5);
  });
  g.left = v.left * 0.5 - 2;
  g.right = v.right * 0.5 + 2;
  return g;
}

QString file_name(int code)
{
  return QStringLiteral("%1.chr").arg(code, 4, 16, QChar('0'));
}

bool fits_grid(const chr_char& c)
{
  auto inside = [](const QPoint& p) {
    return p.x() >= 0 && p.x() <= grid_x_max && p.y() >= grid_y_min && p.y() <= grid_y_max;
  };
  if (c.width < 1 || c.width > width_max)
    return false;
  for (const QPoint& p : c.dots)
    if (!inside(p))
      return false;
  for (const QLine& l : c.strokes)
    if (!inside(l.p1()) || !inside(l.p2()))
      return false;
  return true;
}

// The file keeps y growing upwards; dots are zero-length elements and come first.
bool write_chr(const QString& path, const chr_char& c)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "hershey_to_chr: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return false;
  }
  QTextStream out(&file);
  out << c.width << "\n";
  for (const QPoint& p : c.dots)
    out << p.x() << ";" << -p.y() << ";" << p.x() << ";" << -p.y() << "\n";
  for (const QLine& l : c.strokes)
    out << l.x1() << ";" << -l.y1() << ";" << l.x2() << ";" << -l.y2() << "\n";
  return true;
}

struct font_source {
  int code;
  hershey_glyph glyph;
};

bool collect(const QVector<hershey_glyph>& roman, const QVector<hershey_glyph>& greek,
             QVector<font_source>* sources)
{
  // The Roman file lists its glyphs in ASCII order from the space on.
  if (roman.size() < 0x7f - 0x20) {
    std::fprintf(stderr, "hershey_to_chr: the Roman file holds only %d glyphs\n", roman.size());
    return false;
  }
  for (int code = 0x20; code <= 0x7e; ++code)
    sources->append({code, code == '^' ? caret(roman['V' - 0x20]) : roman[code - 0x20]});

  // Hershey numbers of the Greek simplex capital omega and small mu.
  const hershey_glyph* omega = find_number(greek, 550);
  const hershey_glyph* mu = find_number(greek, 638);
  if (!omega || !mu) {
    std::fprintf(stderr, "hershey_to_chr: the Greek file lacks omega (550) or mu (638)\n");
    return false;
  }
  sources->append({0x03a9, *omega});
  sources->append({0x03bc, *mu});
  sources->append({0x00a9, circled(roman['C' - 0x20])});
  sources->append({0x00ae, circled(roman['R' - 0x20])});
  sources->append({0x00b2, superscript(roman['2' - 0x20])});
  sources->append({0x00b3, superscript(roman['3' - 0x20])});
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 4) {
    std::fprintf(stderr, "usage: hershey_to_chr ROMAN.jhf GREEK.jhf OUTPUT_DIRECTORY\n");
    return 2;
  }
  QVector<hershey_glyph> roman;
  QVector<hershey_glyph> greek;
  if (!read_jhf(QString::fromLocal8Bit(argv[1]), &roman) ||
      !read_jhf(QString::fromLocal8Bit(argv[2]), &greek))
    return 1;
  QVector<font_source> sources;
  if (!collect(roman, greek, &sources))
    return 1;
  const QString directory = QString::fromLocal8Bit(argv[3]);
  if (!QDir().mkpath(directory)) {
    std::fprintf(stderr, "hershey_to_chr: cannot create %s\n", qPrintable(directory));
    return 1;
  }
  for (const font_source& s : sources) {
    const chr_char c = to_chr(s.glyph);
    if (!fits_grid(c)) {
      std::fprintf(stderr, "hershey_to_chr: character 0x%x leaves the font grid\n", s.code);
      return 1;
    }
    if (!write_chr(directory + "/" + file_name(s.code), c))
      return 1;
  }
  return 0;
}
