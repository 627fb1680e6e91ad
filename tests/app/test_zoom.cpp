/*
 * Tests view zooming on shown board and schematic views: the scale limits, the stop when zooming
 * out reaches the scene edge, zoom_to_all on empty and filled documents, the selection frame in
 * pixels, wheel steps and what apply_tool sets. shown_view gives each test an 800 by 600 viewport,
 * so scene mapping uses real sizes. The wheel test shows 1.25 as the step in and 0.8 as the step
 * out, the factors the other tests use.
 */
#include <QApplication>
#include <QBitmap>
#include <QTest>
#include <QWheelEvent>

#include "data/my_object.h"
#include "fixtures.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// A shown document of a given viewport size, so that mapping to the scene is real.
struct shown_view : view_fixture {
  explicit shown_view(bool schematic) : view_fixture(schematic)
  {
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
  }
  // m11 is the horizontal scale; the tests always set equal scales on both axes.
  double scale() const { return view.transform().m11(); }
  // The scene rectangle covered by the whole viewport.
  QRectF visible() const { return view.mapToScene(view.viewport()->rect()).boundingRect(); }
};

} // namespace

// Zoom steps, their limits, the default views and the selection frame in pixels.
class test_zoom : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void scale_limit_clamps_data();
  void scale_limit_clamps();
  void zoom_out_stops_at_scene();
  void zoom_to_all_empty_gives_default_data();
  void zoom_to_all_empty_gives_default();
  void zoom_to_rect_keeps_margin();
  void selection_frame_in_pixels();
  void wheel_without_delta_zooms_out();
  void tool_cursor_and_drag_mode();
  void window_remembers_the_applied_tool();
};

void test_zoom::scale_limit_clamps_data()
{
  QTest::addColumn<bool>("schematic");
  QTest::addColumn<double>("start");
  QTest::addColumn<double>("limit");
  // 0.9 * 1.25 = 1.125 is clamped to the board limit of 1.0, and 0.019 * 1.25 = 0.02375 to the
  // schematic limit of 0.02.
  QTest::newRow("board") << false << 0.9 << 1.0;
  QTest::newRow("schematic") << true << 0.019 << 0.02;
}

void test_zoom::scale_limit_clamps()
{
  QFETCH(bool, schematic);
  QFETCH(double, start);
  QFETCH(double, limit);
  shown_view f(schematic);
  f.view.setTransform(QTransform::fromScale(start, start));
  QVERIFY(f.view.zoom_by(1.25));
  QCOMPARE(f.scale(), limit);
  // A step taken at the limit still returns true and keeps the scale.
  QVERIFY(f.view.zoom_by(1.25));
  QCOMPARE(f.scale(), limit);
}

void test_zoom::zoom_out_stops_at_scene()
{
  shown_view f(false);
  f.view.setTransform(QTransform::fromScale(0.01, 0.01));
  int steps = 0;
  // The step bound fails the test instead of hanging if zooming out never stops.
  while (f.view.zoom_by(0.8))
    QVERIFY(++steps < 100);
  const double refused_at = f.scale();
  QVERIFY(!f.view.zoom_by(0.8));
  QCOMPARE(f.scale(), refused_at);
  // The visible area stays inside a scene of 4,000,000 units each way, centred on the origin.
  QVERIFY(QRectF(-2000000, -2000000, 4000000, 4000000).contains(f.visible()));
  // One more step would have shown more than the scene.
  QVERIFY(800 / (refused_at * 0.8) > 4000000 || 600 / (refused_at * 0.8) > 4000000);
}

void test_zoom::zoom_to_all_empty_gives_default_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<bool>("schematic");
  QTest::addColumn<float>("scale");
  // The scale column is not used in the sheet row, which checks the page instead.
  QTest::newRow("board shows the origin at 0.05") << int(file_project) << false << 0.05f;
  QTest::newRow("symbol shows the origin at its limit") << int(file_symbol) << true << 0.02f;
  QTest::newRow("project sheet shows the page") << int(file_project) << true << 0.0f;
}

void test_zoom::zoom_to_all_empty_gives_default()
{
  QFETCH(int, type);
  QFETCH(bool, schematic);
  QFETCH(float, scale);
  // file_type is a global and is set before the view is built.
  file_type = quint8(type);
  shown_view f(schematic);
  f.view.setTransform(QTransform::fromScale(0.001, 0.001));
  f.view.zoom_to_all();
  if (type == file_project && schematic) {
    const QRectF page(-f.view.pagewidth / 2, -f.view.pageheight / 2, f.view.pagewidth,
                      f.view.pageheight);
    QVERIFY(f.visible().contains(page));
    // At least one side has under 30 percent spare, so the page nearly fills the view.
    QVERIFY(f.visible().width() < page.width() * 1.3 || f.visible().height() < page.height() * 1.3);
  } else {
    QCOMPARE(float(f.scale()), scale);
    // The view is centred within 40 units of the origin.
    QVERIFY(qAbs(f.visible().center().x()) < 40);
    QVERIFY(qAbs(f.visible().center().y()) < 40);
  }
}

void test_zoom::zoom_to_rect_keeps_margin()
{
  shown_view f(false);
  auto* r = f.add(type_rectangle);
  r->point1 = QPoint(100000, 50000);
  r->width = 200000;
  r->height = 100000;
  r->update_geometry();
  f.view.zoom_to_all();
  const QRect b = r->bounding_rect();
  // For this 200000 by 100000 rectangle, dx = 10000, so 10000 spare units left and right and 5000
  // top and bottom must be visible.
  const int dx = int(b.width() * 0.05);
  QVERIFY(f.visible().contains(QRectF(b.adjusted(-dx, -dx / 2, dx, dx / 2))));
  // The view is also no wider than 1.2 times the rectangle.
  QVERIFY(f.visible().width() < b.width() * 1.2);
}

void test_zoom::selection_frame_in_pixels()
{
  shown_view f(false);
  f.view.setTransform(QTransform::fromScale(0.01, 0.01));
  // An empty rectangle gives an empty frame.
  QCOMPARE(f.view.selection_rect_in_view(QRect()), QRect());
  const QRect tiny(1000, 1000, 100, 100);
  // At 0.01 the 100 unit square is one pixel across; the frame grows to at least 14 pixels and
  // stays centred on the square.
  const QRect frame = f.view.selection_rect_in_view(tiny);
  QVERIFY(frame.right() - frame.left() >= 14);
  // top minus bottom is positive: the returned frame holds its y edges in the reverse of QRect's
  // usual order.
  QVERIFY(frame.top() - frame.bottom() >= 14);
  const QPoint centre = f.view.mapFromScene(QPointF(1049, 1049));
  QCOMPARE((frame.left() + frame.right()) / 2, centre.x());
  const QRect wide(0, 0, 200000, 100000);
  const QRect big = f.view.selection_rect_in_view(wide);
  // Large rectangles are not enlarged: 200000 by 100000 units at 0.01 give 2000 by 1000 pixels.
  QCOMPARE(big.right() - big.left(), 2 * 1000);
  QCOMPARE(big.top() - big.bottom(), 2 * 500);
}

void test_zoom::wheel_without_delta_zooms_out()
{
  shown_view f(false);
  f.view.setTransform(QTransform::fromScale(0.1, 0.1));
  const QPointF at(400, 300);
  // A wheel event with no angle delta zooms out by 0.8, so 0.1 becomes 0.08.
  QWheelEvent still(at, f.view.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 0),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.view.viewport(), &still);
  QCOMPARE(f.scale(), 0.08);
  // A positive delta of 120 zooms in by 1.25, back to 0.1.
  QWheelEvent up(at, f.view.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120),
                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.view.viewport(), &up);
  QCOMPARE(f.scale(), 0.1);
}

void test_zoom::tool_cursor_and_drag_mode()
{
  window_fixture w;
  shown_view f(false);
  f.view.tool = tool_hand;
  f.view.apply_tool();
  QCOMPARE(f.view.dragMode(), QGraphicsView::ScrollHandDrag);
  f.view.tool = tool_zoom;
  f.view.apply_tool();
  QCOMPARE(f.view.dragMode(), QGraphicsView::NoDrag);
  // The zoom tool's cursor is compared with the view's zoom_cursor by the bitmap image.
  QCOMPARE(f.view.viewport()->cursor().bitmap()->toImage(), f.view.zoom_cursor.bitmap()->toImage());
  f.view.tool = tool_select;
  f.view.apply_tool();
  QCOMPARE(f.view.viewport()->cursor().shape(), Qt::ArrowCursor);
  f.view.tool = tool_ruler;
  f.view.apply_tool();
  QCOMPARE(f.view.viewport()->cursor().shape(), Qt::CrossCursor);
}

// The window remembers the tool applied in each kind of its documents.
void test_zoom::window_remembers_the_applied_tool()
{
  window_fixture w;
  w.window->file_new_prj();
  // Applying a tool on each view records it in the window for that kind of document.
  board_view->tool = tool_hand;
  board_view->apply_tool();
  sheet_views[0]->tool = tool_ruler;
  sheet_views[0]->apply_tool();
  QCOMPARE(int(w.window->last_tool_board), int(tool_hand));
  QCOMPARE(int(w.window->last_tool_sheet), int(tool_ruler));
}

QTEST_MAIN(test_zoom)
#include "test_zoom.moc"
