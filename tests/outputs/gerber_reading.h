#pragma once

#include <QFile>
#include <QHash>
#include <QImage>
#include <QMatrix>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

#include "data/layers.h"
#include "data/settings_tables.h"
#include "view/my_graphics_scene.h"

// gerbv's reading of written Gerber and drill files, and the program's own Gerber-mode
// painting of the same area to hold them against.

// The area both pictures show, in design units, and their resolution.
struct picture_area {
  QPoint corner; // top-left
  QSize size;
  int dpi = 1000;

  double scale() const { return dpi / 100000.0; }
};

inline QString gerbv_program()
{
  return QStandardPaths::findExecutable("gerbv");
}

// gerbv's complaints about what it reads, such as a guessed unit, fail the run.
inline bool run_gerbv(const QStringList& arguments)
{
  QProcess p;
  p.start(gerbv_program(), arguments);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    qWarning("gerbv failed: %s", p.readAllStandardError().constData());
    return false;
  }
  const QByteArray complaints = p.readAllStandardError();
  if (complaints.contains("CRITICAL") || complaints.contains("WARNING")) {
    qWarning("gerbv: %s", complaints.constData());
    return false;
  }
  return true;
}

// gerbv's black-on-white picture of one Gerber file over the area.
inline QImage gerbv_picture(const QString& gerber, const QString& png, const picture_area& area)
{
  const double inch = 100000.0;
  const QString origin = QString("%1x%2")
                             .arg(area.corner.x() / inch)
                             .arg(-(area.corner.y() + area.size.height()) / inch);
  const QString size =
      QString("%1x%2").arg(area.size.width() / inch).arg(area.size.height() / inch);
  if (!run_gerbv({"-x", "png", "-D", QString::number(area.dpi), "-B", "0", "-O", origin, "-W", size,
                  "-b", "#ffffff", "-f", "#000000ff", "-o", png, gerber}))
    return QImage();
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The program's Gerber-mode painting of one layer of the scene, in black on white, over the
// area. The layer's colour and the pad fill setting are the painting's own for the time.
inline QImage program_picture(myGraphicsScene& scene, int layer, const picture_area& area)
{
  const double scale = area.scale();
  QImage image(int(area.size.width() * scale), int(area.size.height() * scale),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QMatrix matrix(scale, 0, 0, scale, -area.corner.x() * scale, -area.corner.y() * scale);
  const QColor colour = layer_table[layer].colour;
  const bool filled = PCB_pad_via_filled;
  layer_table[layer].colour = Qt::black;
  PCB_pad_via_filled = true;
  scene.index_layers();
  QPainter painter(&image);
  scene.paint_layer(&painter, &matrix, QRect(-2000000, -2000000, 4000000, 4000000), false, layer);
  painter.end();
  layer_table[layer].colour = colour;
  PCB_pad_via_filled = filled;
  return image;
}

inline bool copper(const QImage& image, int x, int y)
{
  return qGray(image.pixel(x, y)) < 128;
}

// Whether every pixel within one pixel of (x, y) is the same.
inline bool uniform(const QImage& image, int x, int y)
{
  const bool c = copper(image, x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int u = x + dx;
      const int v = y + dy;
      if (u >= 0 && v >= 0 && u < image.width() && v < image.height() && copper(image, u, v) != c)
        return false;
    }
  return true;
}

// The pixels that differ away from every edge, marked in red on a copy of `painted`; the
// differences at edges are marked in orange.
inline int disagreements(const QImage& read, const QImage& painted, QImage& marks,
                         const picture_area& area)
{
  marks = painted.copy();
  int count = 0;
  for (int y = 0; y < read.height(); ++y)
    for (int x = 0; x < read.width(); ++x) {
      if (copper(read, x, y) == copper(painted, x, y))
        continue;
      const bool inside = uniform(read, x, y) && uniform(painted, x, y);
      marks.setPixel(x, y, inside ? qRgb(255, 0, 0) : qRgb(255, 170, 0));
      if (inside && ++count <= 20)
        qWarning("%s at %d, %d", copper(read, x, y) ? "read only" : "painted only",
                 area.corner.x() + int(x / area.scale()), area.corner.y() + int(y / area.scale()));
    }
  return count;
}

inline void save_side_by_side(const QString& path, const QList<QImage>& pictures)
{
  const int gap = 20;
  const QSize one = pictures.first().size();
  QImage sheet(pictures.size() * (one.width() + gap) - gap, one.height(), QImage::Format_RGB32);
  sheet.fill(Qt::gray);
  QPainter painter(&sheet);
  for (int i = 0; i < pictures.size(); ++i)
    painter.drawImage(i * (one.width() + gap), 0, pictures[i]);
  sheet.save(path);
}

struct hole {
  QPointF at; // inches, Y up
  double diameter;
};

// The flashes of gerbv's own Gerber export of a drill file: each hole as gerbv read it.
inline QList<hole> gerbv_holes(const QString& drill, const QString& exported)
{
  if (!run_gerbv({"-x", "rs274x", "-o", exported, drill}))
    return {};
  QFile file(exported);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QString text = QString::fromLatin1(file.readAll());
  const QRegularExpression format("%FSLAX(\\d)(\\d)Y");
  const QRegularExpression aperture("%ADD(\\d+)C,([0-9.]+)\\*%");
  const QRegularExpression select("^(?:G54)?D(\\d+)\\*$");
  const QRegularExpression flash("X(-?\\d+)Y(-?\\d+)D03\\*$");
  double unit = 1;
  QHash<QString, double> sizes;
  double current = 0;
  QList<hole> holes;
  for (const QString& line : text.split('\n')) {
    QRegularExpressionMatch m;
    if ((m = format.match(line)).hasMatch())
      unit = std::pow(10.0, -m.captured(2).toInt());
    else if ((m = aperture.match(line)).hasMatch())
      sizes[m.captured(1)] = m.captured(2).toDouble();
    else if ((m = select.match(line)).hasMatch())
      current = sizes.value(m.captured(1));
    else if ((m = flash.match(line)).hasMatch())
      holes << hole{{m.captured(1).toDouble() * unit, m.captured(2).toDouble() * unit}, current};
  }
  return holes;
}
