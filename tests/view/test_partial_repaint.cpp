#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "benchmark_records.h"
#include "data/connectivity.h"
#include "data/ground_plane_fill.h"
#include "paint_counter.h"
#include "screen_pixels.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "tool_events.h"
#include "view/my_graphics_scene.h"

// A still frame finds its records through the scene's index, and a pan, a zoom step or a
// routing move repaints only part of the viewport: after each, the screen is what a full
// paint that walks every record paints, pixel for pixel.

namespace {

// A full repaint that walks every record: an empty index finds nothing worth asking.
QImage walked_repaint(myGraphicsView& v)
{
  scene_index& index = v.scene->records_index;
  index.clear();
  v.viewport()->update();
  const QImage full = screen_of(v.viewport());
  for (myObject* o : v.scene->objects)
    index.add(o);
  return full;
}

int differing_pixels(myGraphicsView& v, const QRegion& area = QRegion())
{
  const QImage shown = screen_of(v.viewport());
  return count_differing_pixels(shown, walked_repaint(v), area);
}

// Two rows of the benchmark board's footprints, tracks and vias, with both planes filled.
struct routed_board : tool_view {
  routed_board(const QString& zoom, bool filled, bool sketch) : tool_view(false)
  {
    file_type = file_project;
    PCB_pad_via_filled = filled;
    PCB_grid_visible = false;
    build_benchmark_board(view, 1, 2);
    compute_copper_nets();
    QList<filled_plane> planes;
    for (myObject* o : scene.objects)
      if (o->type == type_groundplane) {
        o->fill_ground_plane(1, planes);
        planes.append({o, 1});
      }
    view.planes_stale = sketch;
    const double scale = zoom == "400 %"   ? 4 * 96 / 25400.0
                         : zoom == "100 %" ? 96 / 25400.0
                                           : 0.002;
    view.setTransform(QTransform::fromScale(scale, scale));
    view.centerOn(benchmark_board_width / 3, 30000);
    QApplication::processEvents();
  }
};

} // namespace

class test_partial_repaint : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void frames_paint_as_a_walk_data()
  {
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("sketch");
    QTest::addColumn<bool>("highlight");
    for (const char* zoom : {"400 %", "100 %", "whole"})
      for (bool filled : {false, true})
        for (bool sketch : {false, true})
          QTest::addRow("%s, %s%s", zoom, filled ? "Gerber" : "Draft", sketch ? ", sketch" : "")
              << QString(zoom) << filled << sketch << false;
    QTest::addRow("400 %%, net highlighted") << QString("400 %") << false << false << true;
  }

  // After arrow-key pans and wheel steps each way, a frame through the index paints what a
  // walk of every record paints, and so does a repaint of parts of the viewport over it.
  void frames_paint_as_a_walk()
  {
    QFETCH(QString, zoom);
    QFETCH(bool, filled);
    QFETCH(bool, sketch);
    QFETCH(bool, highlight);
    routed_board f(zoom, filled, sketch);
    if (highlight) {
      for (int i = 0; i < f.scene.objects.size(); i += 3)
        f.scene.objects[i]->mark = true;
      net_highlight_on = true;
    }
    QScrollBar* bar = f.view.horizontalScrollBar();
    const QRect parts[] = {{0, 0, 784, 584},  {300, 200, 90, 60}, {0, 0, 13, 584},
                           {700, 17, 84, 40}, {391, 0, 1, 584},   {5, 290, 770, 3}};
    for (int step = 0; step < 6; ++step) {
      if (step >= 1 && step <= 4) {
        bar->setValue(bar->value() + (step <= 2 ? 1 : -1) * (bar->pageStep() / 10));
      } else if (step == 5) {
        const QPoint at = f.view.viewport()->rect().center() + QPoint(37, -11);
        QWheelEvent e(at, f.view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.view.viewport(), &e);
      }
      for (const QRect& part : parts) {
        const QImage walked = walked_repaint(f.view);
        f.view.viewport()->update(part);
        const QImage shown = screen_of(f.view.viewport());
        int differ = 0;
        for (int y = 0; y < walked.height(); ++y)
          for (int x = 0; x < walked.width(); ++x)
            differ += shown.pixel(x, y) != walked.pixel(x, y);
        QVERIFY2(differ == 0, qPrintable(QString("%1 pixels differ after step %2 where %3, %4 "
                                                 "repainted")
                                             .arg(differ)
                                             .arg(step)
                                             .arg(part.x())
                                             .arg(part.y())));
      }
    }
  }

  void routing_moves_repaint_what_they_change_data()
  {
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<bool>("filled");
    for (const char* zoom : {"400 %", "100 %", "whole"})
      for (bool filled : {false, true})
        QTest::addRow("%s, %s", zoom, filled ? "Gerber" : "Draft") << QString(zoom) << filled;
  }

  // A track starts on a pad with its net highlighted and its ratsnest line shown, and its
  // end swings about, onto another pad, at odd angles and far away; the screen after every
  // move is a full paint's, though each move repaints only part of the viewport.
  void routing_moves_repaint_what_they_change()
  {
    QFETCH(QString, zoom);
    QFETCH(bool, filled);
    routed_board f(zoom, filled, false);
    f.view.set_tool(tool_connection);
    const QPoint centre = f.view.mapToScene(f.view.viewport()->rect().center()).toPoint();
    node_data* first = nullptr;
    node_data* second = nullptr;
    for (node_data* n : f.view.nodes)
      if (n->owner && n->owner->type == type_pad) {
        if (!first ||
            (n->point - centre).manhattanLength() < (first->point - centre).manhattanLength())
          first = n;
      }
    for (node_data* n : f.view.nodes)
      if (n->owner && n != first &&
          (!second || (n->point - first->point).manhattanLength() <
                          (second->point - first->point).manhattanLength()))
        second = n;
    f.click(first->point);
    QVERIFY(operation_running);
    dynamic_ratsnest_on = true;
    dynamic_ratsnest_target = second->point + QPoint(-3000, 9000);
    f.view.viewport()->update();
    const int g = f.step();
    // The first move shows the track for the first time, and repaints all.
    f.move(first->point + QPoint(g, g), Qt::NoButton);
    QCOMPARE(differing_pixels(f.view), 0);
    repaint_spy spy;
    f.view.viewport()->installEventFilter(&spy);
    const QPoint p = first->point;
    const QPoint ends[] = {p + QPoint(3 * g, g),   p + QPoint(3 * g + 7, 2 * g - 3),
                           second->point,          p + QPoint(-5 * g, 4 * g + 1),
                           p + QPoint(40 * g, -g), p + QPoint(g, 0)};
    for (const QPoint& at : ends) {
      spy.region = QRegion();
      f.move(at, Qt::NoButton);
      QApplication::processEvents();
      const QRect repainted = spy.region.boundingRect();
      const int differ = differing_pixels(f.view);
      QVERIFY2(differ == 0, qPrintable(QString("%1 pixels differ after the move to %2, %3")
                                           .arg(differ)
                                           .arg(at.x())
                                           .arg(at.y())));
      QVERIFY(!repainted.isEmpty() && repainted != f.view.viewport()->rect());
    }
    f.view.viewport()->removeEventFilter(&spy);
  }
};

QTEST_MAIN(test_partial_repaint)
#include "test_partial_repaint.moc"
