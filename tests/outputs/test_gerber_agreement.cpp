/*
 * Checks the written Gerber and drill files against an outside reader, gerbv. For the board, top
 * and bottom layers, it writes the layer, has gerbv render it over a fixed area, paints the same
 * layer with the program's own code, and counts the pixels where the two pictures disagree. The
 * pair and a map of the differences are saved side by side for inspection. For drills, gerbv
 * converts the drill file. Each pad or via that spans two layers must match exactly one hole read
 * back, and no holes may be left over.
 */
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "../view/document_fixtures.h"
#include "../view/paint_canvas.h"
#include "data/file_vocabulary.h"
#include "data/my_object.h"
#include "gerber_reading.h"
#include "outputs/drill_writer.h"
#include "outputs/gerber_writer.h"
#include "outputs/output_file.h"
#include "test_support.h"

// An outside reader's picture of the written files against the program's own painting.

namespace {

// Both pictures are made over this same area, so their sizes match and pixel positions compare one
// to one.
const picture_area area{{-60000, -40000}, {120000, 85000}, 1000};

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
    // Picks up the ground plane that the board document put on the fixture board.
    for (myObject* o : f.scene.objects)
      if (o->type == type_groundplane)
        plane = o;
    plane->width = 2000;
    plane->shape = 0;
    // Fill lines by hand: a solid patch of rows and columns at the grid step.
    for (int i = 0; i <= 10; ++i) {
      // Eleven rows and eleven columns, 2000 apart and 2000 wide, cover the square from
      // 30000,10000 to 50000,30000 with strokes that touch each other.
      plane->lines << QPoint(30000, 10000 + 2000 * i) << QPoint(50000, 10000 + 2000 * i);
      plane->lines << QPoint(30000 + 2000 * i, 10000) << QPoint(30000 + 2000 * i, 30000);
    }
    // The view's stale flag is cleared after the hand-made fill lines are in place.
    f.view.planes_stale = false;
  }
};

} // namespace

class test_gerber_agreement : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  // Every test here depends on the gerbv program, so a missing program fails the whole run at the
  // start.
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
    // A fixed version string keeps the written file independent of the build.
    writer.version = "1.4.0";
    const QString name = "agreement_" + layer_name(layer);
    const QString gerber = dir.filePath(name + ".gbr");
    // An empty message from save_output_file means the file was written.
    QCOMPARE(save_output_file(gerber, writer.write_layer(board.f.scene.objects, layer)), QString());
    const QImage read = gerbv_picture(gerber, dir.filePath(name + ".png"), area);
    QVERIFY(!read.isNull());
    const QImage painted = program_picture(board.f.scene, layer, area);
    QCOMPARE(read.size(), painted.size());
    QImage marks;
    // marks receives an image of the disagreeing pixels, which is used only for the saved picture.
    const int count = disagreements(read, painted, marks, area);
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
      // Only pads and vias whose two layers differ are drilled.
      if ((o->type != type_pad && o->type != type_via) || o->layer == o->layerto)
        continue;
      ++drilled;
      // Board units are 100000 per inch, and y is negated to match the axis direction of the holes
      // that gerbv reads back. A pad at -10000,5000 is expected at -0.1,-0.05 inch.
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
      // Removing each matched hole means a hole can match only one object, and any hole left at
      // the end was never placed.
      read.erase(found);
    }
    // Without this check, a board with no drilled objects would pass with nothing compared.
    QVERIFY(drilled > 0);
    QVERIFY2(read.isEmpty(), "gerbv reads holes that are not on the board");
  }
};

QTEST_MAIN(test_gerber_agreement)
#include "test_gerber_agreement.moc"
