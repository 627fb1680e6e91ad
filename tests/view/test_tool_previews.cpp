/*
 * Checks that the view paints tool previews (connection, schematic wire, polyline, rectangle,
 * ruler, ground-plane outline) only in the right state, by rendering the view into an image and
 * sampling pixels at scene points. Each test sets the shared editing globals (operation_running,
 * start_point, end_point, end_node, route_corner) and fields of the view such as tool,
 * preview_ready and new_wire, then renders. The preview code also writes the computed end points
 * back into the record, so several tests check the record as well as the pixels. init builds a new
 * window_fixture per test and cleanup deletes it.
 */
#include <QLabel>
#include <QtTest>

#include "document_fixtures.h"
#include "paint_canvas.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "window_fixture.h"

namespace {

// At scale 0.01 one pixel covers 100 scene units, so a 10000-unit offset is 100 pixels from the
// centre and the whole view spans 40000 by 30000 units.
const QSize viewport_size(400, 300);
constexpr double scale = 0.01;

// The translucent selection colour (white at half alpha) over the black board.
bool translucent(const QColor& c)
{
  // Half-alpha white over black lands near 128 on each channel; the open range 100..160 with equal
  // channels rejects the full selection white, the black board and any coloured layer.
  return c.red() > 100 && c.red() < 160 && c.red() == c.green() && c.green() == c.blue();
}

} // namespace

// Previews appear only while the main window runs an operation.
class test_tool_previews : public QObject {
  Q_OBJECT

  window_fixture* window = nullptr;

private slots:
  // The window keeps its settings in the store; a store of this program's own keeps the
  // other window tests, which may run at the same time, undisturbed.
  void initTestCase()
  {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(test_build_dir() + "/test-config-previews"));
  }
  void init()
  {
    window = new window_fixture;
    // Grid dots are turned off so that no sample lands on one.
    load_factory_settings();
    PCB_grid_visible = false;
    file_type = file_project;
  }
  void cleanup()
  {
    test_done();
    delete window;
    test_reset();
  }

  void connection_data()
  {
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("moved");
    // The preview needs both a running operation and a moved cursor; the other two rows each lack
    // one and must leave the board bare.
    QTest::newRow("drawing") << true << true;
    QTest::newRow("no move yet") << true << false;
    QTest::newRow("no operation") << false << true;
  }
  void connection()
  {
    QFETCH(bool, running);
    QFETCH(bool, moved);
    view_fixture f(false);
    // The view owns the segment it draws.
    myObject& wire = *(f.view.new_wire = new myObject(type_wire));
    wire.layer = wire.layerto = layer_copper_top;
    wire.penwidth = 1000;
    wire.point1 = QPoint(-10000, 0);
    f.view.tool = tool_connection;
    f.view.preview_ready = moved;
    operation_running = running;
    // The end follows the node under the cursor when there is one.
    end_point = QPoint(10000, 10000);
    // end_node points at a local that only has to live through the render below; with it set, the
    // end is (10000, 0) rather than end_point (10000, 10000).
    node_data target;
    target.point = QPoint(10000, 0);
    end_node = &target;
    const QImage image = render_view(f.view, scale, {0, 0}, viewport_size);
    // (5000, 0) lies on the segment from (-10000, 0) to the node; (5000, 5000) lies on neither
    // that segment nor one to end_point, so it stays background in every row.
    QCOMPARE(translucent(pixel_at(image, f.view, {5000, 0})), running && moved);
    QCOMPARE(pixel_at(image, f.view, {5000, 5000}), colour_table[colour_pcb_background].colour);
    // point2 is only written by a drawn preview, so it is checked only in the row that draws.
    if (running && moved)
      QCOMPARE(wire.point2, QPoint(10000, 0));
  }

  void schematic_wire_shows_the_second_leg()
  {
    // true makes a schematic view, so the page colour is the background here.
    view_fixture f(true);
    // The view owns the segment it draws.
    myObject& wire = *(f.view.new_wire = new myObject(type_wire));
    wire.layer = wire.layerto = layer_wire;
    wire.penwidth = 1000;
    wire.point1 = QPoint(-10000, 0);
    f.view.tool = tool_connection;
    f.view.preview_ready = true;
    operation_running = true;
    end_point = QPoint(10000, 0);
    end_node = nullptr;
    // end_point sets the wire's end, and route_corner (10000, 10000) is where the second leg goes.
    route_corner = QPoint(10000, 10000);
    const QImage image = render_view(f.view, scale, {0, 0}, viewport_size);
    const QColor page = colour_table[colour_sch_page].colour;
    QVERIFY(pixel_at(image, f.view, {0, 0}) != page);
    QCOMPARE(wire.point2, QPoint(10000, 0));
    // A dotted line down to the corner.
    int dots = 0;
    // The column of the end point, scanned from scene y 2000 to 9000, which is 70 pixels at this
    // scale; between 10 and 60 coloured pixels means dotted, neither solid nor absent.
    const int x = f.view.mapFromScene(QPoint(10000, 0)).x();
    for (int y = f.view.mapFromScene(QPoint(0, 2000)).y();
         y <= f.view.mapFromScene(QPoint(0, 9000)).y(); ++y)
      dots += image.pixelColor(x, y) != page ? 1 : 0;
    QVERIFY(dots > 10);
    QVERIFY(dots < 60);
  }

  void polyline_follows_the_end_point()
  {
    view_fixture f(false);
    // The view frees the shape it is drawing.
    myObject& line = *(f.view.new_polyline = new myObject(type_polyline));
    line.layer = line.layerto = layer_copper_top;
    line.penwidth = 1000;
    // Three points already placed; the preview moves the last point to end_point (0, 10000).
    line.points << QPoint(-10000, -10000) << QPoint(0, -10000) << QPoint(0, 0);
    f.view.tool = tool_polyline;
    f.view.preview_ready = true;
    operation_running = true;
    end_point = QPoint(0, 10000);
    const QImage image = render_view(f.view, scale, {0, 0}, viewport_size);
    QCOMPARE(line.points.last(), QPoint(0, 10000));
    // (-5000, -10000) lies on the first placed leg and (0, 8000) on the leg that now reaches the
    // end point.
    QVERIFY(translucent(pixel_at(image, f.view, {-5000, -10000})));
    QVERIFY(translucent(pixel_at(image, f.view, {0, 8000})));
  }

  void box_spans_start_and_end_inclusive()
  {
    view_fixture f(false);
    myObject& box = *(f.view.new_shape = new myObject(type_rectangle));
    box.layer = box.layerto = layer_copper_top;
    box.penwidth = 100;
    box.fillpolygon = true;
    f.view.tool = tool_rectangle;
    f.view.preview_ready = true;
    operation_running = true;
    // Start and end are opposite corners given in reverse order. The box comes out with point1 at
    // the smaller corner (-5000, -4000), width 5000 - (-5000) + 1 = 10001 and height 8001,
    // counting both end points.
    start_point = QPoint(5000, 4000);
    end_point = QPoint(-5000, -4000);
    const QImage image = render_view(f.view, scale, {0, 0}, viewport_size);
    QCOMPARE(box.point1, QPoint(-5000, -4000));
    QCOMPARE(box.width, 10001);
    QCOMPARE(box.height, 8001);
    QVERIFY(translucent(pixel_at(image, f.view, {0, 0})));
    // (0, 6000) lies 2000 units past the box's top edge at 4000.
    QCOMPARE(pixel_at(image, f.view, {0, 6000}), colour_table[colour_pcb_background].colour);
  }

  void ruler_shows_its_label_while_measuring()
  {
    view_fixture f(false);
    f.view.tool = tool_ruler;
    ruler_start = QPoint(-10000, 0);
    end_point = QPoint(10000, 0);
    operation_running = true;
    const QImage image = render_view(f.view, scale, {0, 0}, viewport_size);
    QVERIFY(f.view.ruler_label->isVisible());
    // While measuring, the ruler line is drawn solid in the selection colour, not translucent.
    QCOMPARE(pixel_at(image, f.view, {0, 0}), colour_table[colour_pcb_selection].colour);
    operation_running = false;
    const QImage after = render_view(f.view, scale, {0, 0}, viewport_size);
    QVERIFY(!f.view.ruler_label->isVisible());
    QCOMPARE(pixel_at(after, f.view, {0, 0}), colour_table[colour_pcb_background].colour);
  }

  void ground_plane_outline_shows_while_drawing_planes()
  {
    view_fixture f(false);
    // A 20000-unit square ground plane on the top layer; planes_stale false keeps it from being
    // drawn as a stale dotted outline.
    record_builder(f.view).polygon(QPolygon(QRect(-10000, -10000, 20000, 20000)), false, 1000,
                                   layer_copper_top, type_groundplane);
    f.view.planes_stale = false;
    const QColor top = layer_table[layer_copper_top].colour;
    // Counts top-layer pixels along the plane's edge at scene y -10000, over columns 120..279,
    // which lie inside the square's 100..300 pixel span.
    auto outline_pixels = [&](char tool) {
      f.view.tool = tool;
      const QImage image = render_view(f.view, scale, {0, 0}, viewport_size);
      int n = 0;
      const int y = f.view.mapFromScene(QPoint(0, -10000)).y();
      for (int x = 120; x < 280; ++x)
        n += image.pixelColor(x, y) == top ? 1 : 0;
      return n;
    };
    operation_running = true;
    // Both the ground-plane and edit-node tools show the outline during an operation; the polygon
    // tool and an idle ground-plane tool show none.
    QVERIFY(outline_pixels(tool_ground_plane) > 20);
    QVERIFY(outline_pixels(tool_edit_node) > 20);
    QCOMPARE(outline_pixels(tool_polygon), 0);
    operation_running = false;
    QCOMPARE(outline_pixels(tool_ground_plane), 0);
  }
};

QTEST_MAIN(test_tool_previews)
#include "test_tool_previews.moc"
