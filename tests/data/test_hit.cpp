/*
 * Checks hit testing of drawing objects in a view scaled to 0.01 pixels per unit, so every
 * distance in the data is a hundred times its pixel count. make_object builds one shape of each
 * kind through view_fixture. each_type probes that shape at an inside, an edge and an outside
 * point for each file type. The other slots probe pen reach, hidden layers, via layer spans, text
 * strokes and polygon edge editing. Each slot sets the global file_type and builds a fresh
 * view_fixture before adding objects, and init resets the shared globals, factory settings and
 * test font before every slot.
 */
#include <QtTest>

#include "../view/paint_canvas.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

// The view shows 0.01 pixels per unit, so the test reaches 400 units to the left and
// upwards and 200 units to the right and downwards of the point.
constexpr double scale = 0.01;

namespace {

// Keeps a node "connected", so no unconnected-pin mark is painted.
myObject connected_wire(type_wire);

// One standard object of each kind; every kind but the pin gets the owner, when given.
myObject* make_object(view_fixture& f, const QString& kind, myComponent* owner)
{
  // The 20000-unit square is 200 pixels a side and is shared by both polygon kinds and the ground
  // plane, so their centre is (10000, 10000) and their left side runs along x = 0.
  const QPolygon square(QVector<QPoint>{{0, 0}, {20000, 0}, {20000, 20000}, {0, 20000}});
  myObject* o = nullptr;
  if (kind == "wire") {
    o = f.add(type_wire);
    // Node a stays at the origin and b moves to (20000, 0), so the wire is a horizontal 200-pixel
    // segment along y = 0 drawn with a 10-pixel pen.
    node_data* a = f.view.new_node();
    node_data* b = f.view.new_node();
    b->point = QPoint(20000, 0);
    o->node1 = a;
    o->node2 = b;
    o->penwidth = 1000;
  } else if (kind == "polyline") {
    o = f.add(type_polyline);
    o->points << QPoint(0, 0) << QPoint(20000, 0) << QPoint(20000, 20000);
    o->penwidth = 1000;
  } else if (kind == "ellipse" || kind == "rectangle") {
    // Ellipse and rectangle share a 20000 by 10000 box, which the data rows treat as starting at
    // the origin, giving the centre (10000, 5000) and the left-side point (0, 5000).
    o = f.add(kind == "ellipse" ? type_ellipse : type_rectangle);
    o->width = 20000;
    o->height = 10000;
    o->penwidth = 500;
  } else if (kind == "polygon" || kind == "filled polygon") {
    o = f.add(type_polygon);
    o->points = square;
    o->penwidth = 500;
    // fillpolygon is the only difference between the two polygon kinds, and each_type checks that
    // hit testing leaves it unchanged.
    o->fillpolygon = kind == "filled polygon";
  } else if (kind == "text" || kind == "ident" || kind == "value") {
    o = f.add(kind == "text" ? type_text : kind == "ident" ? type_ident : type_value);
    o->text = "A";
    o->text_height = 10;
    // Text, ident and value all show one "A" of height 10 placed with textposition 'R', so the
    // data rows can give all three the same stroke points.
    o->textposition = 'R';
  } else if (kind == "pin" || kind == "port" || kind == "power") {
    o = f.add(kind == "pin"    ? type_pin
              : kind == "port" ? type_port
                               : type_power,
              layer_normal, f.node(0, 0));
    // The shared wire in the node's list counts as a connection for pins, ports and power symbols
    // alike.
    o->node1->wires.append(&connected_wire);
    o->textposition = 'R';
    o->shape = kind == "pin"     ? quint8(pin_line)
               : kind == "power" ? quint8(power_bar)
                                 : quint8(port_general);
  } else if (kind == "partpin") {
    o = f.add(type_partpin);
    o->textposition = 'R';
    o->shape = pin_line;
    o->drill = 1;
  } else if (kind == "pad" || kind == "via") {
    // Pads and vias are 5000 by 5000 units on the origin node, drilled 2000 wide and spanning top
    // to bottom copper, so half their size reaches 2500 from the centre.
    o = f.add(kind == "pad" ? type_pad : type_via, layer_normal, f.node(0, 0));
    o->width = 5000;
    o->height = 5000;
    o->drill = 2000;
    o->layer = layer_copper_top;
    o->layerto = layer_copper_bottom;
  } else if (kind == "ground plane") {
    o = f.add(type_groundplane);
    o->points = square;
    o->width = 1000;
    // lines holds one fill stroke across the middle at y = 10000; the filled ground-plane row hits
    // 500 units below it and misses 1000 units above it.
    o->lines << QPoint(0, 10000) << QPoint(20000, 10000);
  }
  if (owner && o->type != type_pin)
    owner->add_object(o);
  // Geometry is rebuilt only after every field and the owner are set, so later hit tests see the
  // final shape.
  o->update_geometry();
  return o;
}

} // namespace

// QtTest harness: each private slot is a test, and a slot ending in _data feeds rows to the slot
// of the same name.
class test_hit : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  // Every slot starts from reset globals, factory settings and the test font whose glyphs the text
  // rows rely on.
  void init()
  {
    test_reset();
    load_factory_settings();
    add_test_font();
  }

  // Columns: the kind passed to make_object, the file type, whether planes are stale, an interior
  // point with its expected result, a point on the outline that must hit, and a point just beyond
  // reach that must miss.
  void each_type_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("file");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<bool>("inside_hit");
    QTest::addColumn<QPoint>("edge");
    QTest::addColumn<QPoint>("outside");
    const int project = file_project;
    const int footprint = file_footprint;
    const int symbol = file_symbol;
    // The pen is 1000 wide, so y = 500 is the wire's lower border; (10000, -1000) lies 500 above
    // the upper border at -500 and reaches only 200 downward, so it misses.
    QTest::newRow("wire") << "wire" << project << true << QPoint(10000, 0) << true
                          << QPoint(10000, 500) << QPoint(10000, -1000);
    QTest::newRow("polyline") << "polyline" << project << true << QPoint(10000, 0) << true
                              << QPoint(10000, -500) << QPoint(10000, 1000);
    QTest::newRow("ellipse of a component") << "ellipse" << project << true << QPoint(10000, 5000)
                                            << true << QPoint(0, 5000) << QPoint(-1000, 5000);
    // The same ellipse inside a footprint is not hit at its centre, while in a project it is;
    // there only the outline counts.
    QTest::newRow("ellipse in a footprint") << "ellipse" << footprint << true << QPoint(10000, 5000)
                                            << false << QPoint(0, 5000) << QPoint(-1000, 5000);
    QTest::newRow("rectangle of a component")
        << "rectangle" << project << true << QPoint(10000, 5000) << true << QPoint(0, 5000)
        << QPoint(-1000, 5000);
    QTest::newRow("rectangle in a footprint")
        << "rectangle" << footprint << true << QPoint(10000, 5000) << false << QPoint(0, 5000)
        << QPoint(-1000, 5000);
    QTest::newRow("polygon of a component") << "polygon" << project << true << QPoint(10000, 10000)
                                            << true << QPoint(0, 10000) << QPoint(-1000, 10000);
    QTest::newRow("polygon in a footprint")
        << "polygon" << footprint << true << QPoint(10000, 10000) << false << QPoint(0, 10000)
        << QPoint(-1000, 10000);
    // -600 lies 350 units left of the outer border at -250 (half the 500 pen), more than the 200
    // units the area reaches rightward, yet the filled interior is hit.
    QTest::newRow("filled polygon") << "filled polygon" << footprint << true << QPoint(10000, 10000)
                                    << true << QPoint(0, 10000) << QPoint(-600, 10000);
    // The one stroke of "A" runs from (0, 0) to (3600, -6000), 10 pixels wide.
    QTest::newRow("text") << "text" << project << true << QPoint(1800, -3000) << true
                          << QPoint(3600, -6000) << QPoint(0, -3000);
    QTest::newRow("ident") << "ident" << project << true << QPoint(1800, -3000) << true
                           << QPoint(3600, -6000) << QPoint(0, -3000);
    QTest::newRow("value") << "value" << project << true << QPoint(1800, -3000) << true
                           << QPoint(3600, -6000) << QPoint(0, -3000);
    QTest::newRow("pin") << "pin" << project << true << QPoint(10000, 0) << true << QPoint(20000, 0)
                         << QPoint(21000, 0);
    QTest::newRow("partpin") << "partpin" << symbol << true << QPoint(10000, 0) << true
                             << QPoint(20000, 0) << QPoint(21000, 0);
    // -3500 lies 1000 left of the pad border at -2500, past the 200-unit rightward reach.
    QTest::newRow("pad in a project")
        << "pad" << project << true << QPoint(0, 0) << true << QPoint(2500, 0) << QPoint(-3500, 0);
    QTest::newRow("pad in a footprint") << "pad" << footprint << true << QPoint(0, 0) << false
                                        << QPoint(2500, 0) << QPoint(-3500, 0);
    QTest::newRow("via") << "via" << project << true << QPoint(0, 0) << true << QPoint(0, 2500)
                         << QPoint(0, -3500);
    QTest::newRow("port in a project") << "port" << project << true << QPoint(8000, 0) << true
                                       << QPoint(12500, 0) << QPoint(8000, -6500);
    QTest::newRow("port in a symbol") << "port" << symbol << true << QPoint(8000, 0) << false
                                      << QPoint(12500, 0) << QPoint(8000, -6500);
    QTest::newRow("power") << "power" << project << true << QPoint(0, -2500) << true
                           << QPoint(5000, -5000) << QPoint(0, -6500);
    // A stale plane is hit only on its outline; once filled (stale false) its interior fill line
    // is hit too.
    QTest::newRow("stale ground plane") << "ground plane" << project << true << QPoint(10000, 10000)
                                        << false << QPoint(0, 10000) << QPoint(-1000, 10000);
    QTest::newRow("filled ground plane")
        << "ground plane" << project << false << QPoint(10000, 10000) << true
        << QPoint(10000, 10500) << QPoint(10000, 9000);
  }
  void each_type()
  {
    QFETCH(QString, kind);
    QFETCH(int, file);
    QFETCH(bool, stale);
    QFETCH(QPoint, inside);
    QFETCH(bool, inside_hit);
    QFETCH(QPoint, edge);
    QFETCH(QPoint, outside);
    file_type = quint8(file);
    // Pins, part pins, ports and power symbols are built on a schematic fixture; every other kind
    // is built on the other one.
    const bool schematic = kind == "pin" || kind == "partpin" || kind == "port" || kind == "power";
    view_fixture f(schematic);
    f.view.setTransform(QTransform::fromScale(scale, scale));
    // planes_stale changes the outcome only for the ground-plane rows, which set it false to test
    // the filled plane.
    f.view.planes_stale = stale;
    // Part 1 is set on the library component only when the fixture has one, matching the single
    // part the owner below declares.
    if (f.view.library_component)
      f.view.library_component->part = 1;
    // The owner's name and value of "A" give the ident and value rows the same glyph as the text
    // row.
    myComponent owner;
    owner.name = "A";
    owner.value = "A";
    owner.partcount = 1;
    myObject* o = make_object(f, kind, &owner);
    // Saved before hit testing so the check below can show that hit_test leaves fillpolygon as it
    // found it.
    const bool fill = o->fillpolygon;

    QCOMPARE(o->hit_test(inside.x(), inside.y()), inside_hit);
    QVERIFY(o->hit_test(edge.x(), edge.y()));
    QVERIFY(!o->hit_test(outside.x(), outside.y()));
    // The solid painting of a project is for the test only.
    QCOMPARE(o->fillpolygon, fill);
    // The global pad and via fill flag must also be false again once the hit tests are done.
    QVERIFY(!PCB_pad_via_filled);
  }

  // Offsets are in units, 100 per pixel: the line is hit from 400 right of it to 200 left of it
  // and missed at 500 and -300.
  void reach_is_four_pixels_back_and_two_ahead_data()
  {
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("hit");
    QTest::newRow("4 px right of the line") << 400 << true;
    QTest::newRow("3 px right of the line") << 300 << true;
    QTest::newRow("5 px right of the line") << 500 << false;
    QTest::newRow("on the line") << 0 << true;
    QTest::newRow("2 px left of the line") << -200 << true;
    QTest::newRow("3 px left of the line") << -300 << false;
  }
  void reach_is_four_pixels_back_and_two_ahead()
  {
    QFETCH(int, offset);
    QFETCH(bool, hit);
    file_type = file_project;
    view_fixture f(false);
    f.view.setTransform(QTransform::fromScale(scale, scale));
    // A vertical one-pixel line at x = 0; the cursor is `offset` to its right.
    myObject* line = f.add(type_polyline);
    line->points << QPoint(0, -10000) << QPoint(0, 10000);
    line->layer = line->layerto = layer_copper_top;
    QCOMPARE(line->hit_test(offset, 0), hit);
  }

  void hidden_layer_is_never_hit()
  {
    file_type = file_project;
    view_fixture f(false);
    f.view.setTransform(QTransform::fromScale(scale, scale));
    myObject* line = f.add(type_polyline);
    line->points << QPoint(0, -10000) << QPoint(0, 10000);
    line->penwidth = 1000;
    line->layer = line->layerto = layer_copper_bottom;
    // The line is hit first while its layer is visible, so the miss after hiding comes from the
    // layer switch alone.
    QVERIFY(line->hit_test(0, 0));
    f.view.layer_visible[layer_copper_bottom] = false;
    QVERIFY(!line->hit_test(0, 0));
  }

  void via_spanning_a_visible_layer_is_hit()
  {
    file_type = file_project;
    view_fixture f(false);
    f.view.setTransform(QTransform::fromScale(scale, scale));
    myObject* via = make_object(f, "via", nullptr);
    // The via spans top to bottom copper, so hiding one end still leaves it hit; only hiding both
    // ends removes it.
    f.view.layer_visible[layer_copper_top] = false;
    QVERIFY(via->hit_test(0, 0));
    f.view.layer_visible[layer_copper_bottom] = false;
    QVERIFY(!via->hit_test(0, 0));
  }

  void text_is_hit_on_its_strokes_only()
  {
    file_type = file_project;
    view_fixture f(true);
    f.view.setTransform(QTransform::fromScale(scale, scale));
    // Two strokes 40 pixels apart: the gap between them misses.
    add_test_glyph('H', 10, {{0, 0, 0, -10}, {7, 0, 7, -10}});
    myObject* text = f.add(type_text);
    text->text = "H";
    text->text_height = 10;
    text->textposition = 'R';
    text->update_geometry();
    // The strokes sit at x = 0 and x = 4200; the point 2100 between them is 21 pixels from each,
    // far past the 4-pixel reach.
    QVERIFY(text->hit_test(0, -3000));
    QVERIFY(text->hit_test(4200, -3000));
    QVERIFY(!text->hit_test(2100, -3000));
  }

  void edge_test_hits_only_the_edited_side()
  {
    file_type = file_footprint;
    view_fixture f(false);
    f.view.setTransform(QTransform::fromScale(scale, scale));
    myObject* shape = make_object(f, "filled polygon", nullptr);
    // edit_index picks the vertex whose side hit_test_edge tests, so only one of the four sides
    // can hit.
    f.view.edit_index = 1;
    // Vertex 1 is (20000, 0): the edited side is the top edge from vertex 0.
    QVERIFY(shape->hit_test_edge(10000, 0));
    // The filled centre and the midpoint of the right side both miss the edge test, though the
    // centre is a hit for hit_test.
    QVERIFY(!shape->hit_test_edge(10000, 10000));
    QVERIFY(!shape->hit_test_edge(20000, 10000));
    // Edge testing leaves the object a plain polygon, and hit_test still counts its filled
    // interior.
    QCOMPARE(shape->type, quint8(type_polygon));
    QVERIFY(shape->hit_test(10000, 10000));
  }
};

QTEST_MAIN(test_hit)
#include "test_hit.moc"
