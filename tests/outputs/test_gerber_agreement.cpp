#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "../view/document_fixtures.h"
#include "../view/paint_canvas.h"
#include "data/file_vocabulary.h"
#include "data/my_object.h"
#include "outputs/drill_writer.h"
#include "outputs/gerber_writer.h"
#include "outputs/output_file.h"
#include "test_support.h"

// An outside reader's picture of the written files against the program's own painting.

namespace {

const int dpi = 1000;
const double scale = dpi / 100000.0;
// The window both pictures show, in design units: top-left corner and size.
const QPoint corner(-60000, -40000);
const QSize window(120000, 85000);

// The fixture board of the painting tests, with the pad shapes and fills it lacks.
struct agreement_board {
  view_fixture f{false};
  myObject* plane = nullptr;

  agreement_board()
  {
    const board_document doc(f);
    record_builder b{f.view};
    b.drilled(type_pad, pad_round, {-10000, 5000}, {8000, 5000}, 2500, layer_copper_top,
              layer_copper_bottom);
    b.shape(type_ellipse, 25000, 25000, 14000, 9000, true, 1000, layer_copper_top);
    b.shape(type_rectangle, -55000, -35000, 110000, 75000, false, 1500, layer_board);
    b.polygon(QPolygon({{-50000, 35000}, {-40000, 25000}, {-30000, 35000}}), false, 2000,
              layer_board, type_polyline);
    for (myObject* o : f.scene.objects)
      if (o->type == type_groundplane)
        plane = o;
    plane->width = 2000;
    plane->shape = 0;
    // Fill lines by hand: a solid patch of rows and columns at the grid step.
    for (int i = 0; i <= 10; ++i) {
      plane->lines << QPoint(30000, 10000 + 2000 * i) << QPoint(50000, 10000 + 2000 * i);
      plane->lines << QPoint(30000 + 2000 * i, 10000) << QPoint(30000 + 2000 * i, 30000);
    }
    f.view.planes_stale = false;
  }
};

QString gerbv_program()
{
  return QStandardPaths::findExecutable("gerbv");
}

// gerbv's complaints about what it reads, such as a guessed unit, fail the run.
bool run_gerbv(const QStringList& arguments)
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

// gerbv's black-on-white picture of one Gerber file over the window.
QImage gerbv_picture(const QString& gerber, const QString& png)
{
  const double inch = 100000.0;
  const QString origin =
      QString("%1x%2").arg(corner.x() / inch).arg(-(corner.y() + window.height()) / inch);
  const QString size = QString("%1x%2").arg(window.width() / inch).arg(window.height() / inch);
  if (!run_gerbv({"-x", "png", "-D", QString::number(dpi), "-B", "0", "-O", origin, "-W", size,
                  "-b", "#ffffff", "-f", "#000000ff", "-o", png, gerber}))
    return QImage();
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The program's Gerber-mode painting of one layer, in black on white, over the window.
QImage program_picture(agreement_board& board, int layer)
{
  QImage image(int(window.width() * scale), int(window.height() * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QMatrix matrix(scale, 0, 0, scale, -corner.x() * scale, -corner.y() * scale);
  layer_table[layer].colour = Qt::black;
  PCB_pad_via_filled = true;
  board.f.scene.index_layers();
  QPainter painter(&image);
  board.f.scene.paint_layer(&painter, &matrix, QRect(-2000000, -2000000, 4000000, 4000000), false,
                            layer);
  return image;
}

bool copper(const QImage& image, int x, int y)
{
  return qGray(image.pixel(x, y)) < 128;
}

// Whether every pixel within one pixel of (x, y) is the same.
bool uniform(const QImage& image, int x, int y)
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
int disagreements(const QImage& read, const QImage& painted, QImage& marks)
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
                 corner.x() + int(x / scale), corner.y() + int(y / scale));
    }
  return count;
}

void save_side_by_side(const QString& path, const QList<QImage>& pictures)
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
QList<hole> gerbv_holes(const QString& drill, const QString& exported)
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

} // namespace

class test_gerber_agreement : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void initTestCase() { QVERIFY2(!gerbv_program().isEmpty(), "run scripts/install-deps.sh"); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void init()
  {
    test_reset();
    load_factory_settings();
    add_test_font();
  }

  void layers_read_as_painted_data()
  {
    QTest::addColumn<int>("layer");
    QTest::newRow("board") << int(layer_board);
    QTest::newRow("top") << int(layer_copper_top);
    QTest::newRow("bottom") << int(layer_copper_bottom);
  }
  void layers_read_as_painted()
  {
    QFETCH(int, layer);
    agreement_board board;
    gerber_writer writer;
    writer.version = "1.4.0";
    const QString name = "agreement_" + layer_name(layer);
    const QString gerber = dir.filePath(name + ".gbr");
    QCOMPARE(save_output_file(gerber, writer.write_layer(board.f.scene.objects, layer)), QString());
    const QImage read = gerbv_picture(gerber, dir.filePath(name + ".png"));
    QVERIFY(!read.isNull());
    const QImage painted = program_picture(board, layer);
    QCOMPARE(read.size(), painted.size());
    QImage marks;
    const int count = disagreements(read, painted, marks);
    save_side_by_side(test_build_dir() + "/" + name + ".png", {read, painted, marks});
    QCOMPARE(count, 0);
  }

  void drill_holes_read_as_placed()
  {
    agreement_board board;
    drill_writer writer;
    const QString drill = dir.filePath("agreement.drl");
    QCOMPARE(save_output_file(drill, writer.write_span(board.f.scene.objects, layer_copper_top,
                                                       layer_copper_bottom)),
             QString());
    QList<hole> read = gerbv_holes(drill, dir.filePath("agreement_drill.gbr"));
    int drilled = 0;
    for (const myObject* o : board.f.scene.objects) {
      if ((o->type != type_pad && o->type != type_via) || o->layer == o->layerto)
        continue;
      ++drilled;
      const QPointF at(o->node1->point.x() / 100000.0, -o->node1->point.y() / 100000.0);
      const double diameter = o->drill / 100000.0;
      const auto same = [&](const hole& h) {
        return std::abs(h.at.x() - at.x()) <= 0.0001 && std::abs(h.at.y() - at.y()) <= 0.0001 &&
               std::abs(h.diameter - diameter) <= 0.0001;
      };
      const auto found = std::find_if(read.begin(), read.end(), same);
      QVERIFY2(
          found != read.end(),
          qPrintable(QString("no hole at %1, %2 of %3").arg(at.x()).arg(at.y()).arg(diameter)));
      read.erase(found);
    }
    QVERIFY(drilled > 0);
    QVERIFY2(read.isEmpty(), "gerbv reads holes that are not on the board");
  }
};

QTEST_MAIN(test_gerber_agreement)
#include "test_gerber_agreement.moc"
