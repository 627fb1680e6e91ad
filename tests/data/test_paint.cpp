/*
 * Checks how scene objects paint by drawing each one onto a small paint_canvas at a fixed scale
 * and testing whether the pixel under a scene coordinate is lit. Each test builds a view_fixture,
 * which the shown code uses for the view's tool, edit index, stale-plane flag and library
 * component. Before painting, a test sets any global state that painting reads, such as file_type,
 * drag_offset or PCB_pad_via_filled. Node-based objects come from on_node, which can hang the
 * shared dummy_wire on the node so the unconnected mark is left out. init resets globals, loads
 * factory settings and adds a test font before every test.
 */
#include <QtTest>

#include <cmath>

#include "../view/paint_canvas.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

// Scenes are painted at 0.01 pixels per unit: 100 units are one pixel and a pen of 1000 is
// 10 pixels wide.
constexpr double scale = 0.01;

// Each private slot is one Qt Test case, and a slot named with a _data suffix supplies the rows
// for the slot of the same name without it.
class test_paint : public QObject {
  Q_OBJECT

  // A wire that keeps a node "connected" for the unconnected-pin mark.
  myObject dummy_wire{type_wire};

  // A node-based object of the fixture, with a wire on its node unless `connected` is false.
  myObject* on_node(view_fixture& f, quint8 type, bool connected = true)
  {
    // The object sits on the fixture's node at (0, 0) on the normal layer, so every probe below is
    // measured from the origin.
    myObject* o = f.add(type, layer_normal, f.node(0, 0));
    // The node keeps a pointer to the wire, so the wire is a member of the test object, which
    // lives longer than any fixture.
    if (connected)
      o->node1->wires.append(&dummy_wire);
    return o;
  }

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init()
  {
    // Factory settings and the font are loaded after test_reset, so each test starts from factory
    // values whatever an earlier test changed.
    test_reset();
    load_factory_settings();
    add_test_font();
  }

  // Each row gives a start a, an end b and the end expected after fix_diagonal. When one side is
  // longer by exactly one, the longer side shrinks onto the 45-degree diagonal, so (5, 4) from (0,
  // 0) becomes (4, 4), and from (10, 10) the end (4, 5) becomes (5, 5). A difference of two, as in
  // (6, 4), and purely horizontal or vertical moves stay as they are.
  void fix_diagonal_data()
  {
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<QPoint>("fixed");
    QTest::newRow("one wider") << QPoint(0, 0) << QPoint(5, 4) << QPoint(4, 4);
    QTest::newRow("one taller") << QPoint(0, 0) << QPoint(4, 5) << QPoint(4, 4);
    QTest::newRow("towards negative") << QPoint(0, 0) << QPoint(-5, -4) << QPoint(-4, -4);
    QTest::newRow("end before start") << QPoint(10, 10) << QPoint(4, 5) << QPoint(5, 5);
    QTest::newRow("exact diagonal") << QPoint(0, 0) << QPoint(5, 5) << QPoint(5, 5);
    QTest::newRow("two off") << QPoint(0, 0) << QPoint(6, 4) << QPoint(6, 4);
    QTest::newRow("horizontal") << QPoint(0, 0) << QPoint(1, 0) << QPoint(1, 0);
    QTest::newRow("vertical") << QPoint(3, 0) << QPoint(3, 1) << QPoint(3, 1);
  }
  void fix_diagonal()
  {
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(QPoint, fixed);
    // The start is copied before the call so the test can check that only the end is changed.
    const QPoint start = a;
    ::fix_diagonal(a, b);
    QCOMPARE(a, start);
    QCOMPARE(b, fixed);
  }

  void wire_width_and_moving_ends()
  {
    view_fixture f(false);
    free_wire w(QPoint(-10000, 0), QPoint(10000, 0), 1000);
    myObject& wire = w.wire;
    paint_canvas c(400, 300, scale);
    c.paint(wire);
    // A 1000-unit pen is 10 pixels wide, half of it 500 units to each side, so 400 above the axis
    // is inside the stroke and 700 is outside.
    QVERIFY(c.lit(0, 0));
    QVERIFY(c.lit(0, 400));
    QVERIFY(!c.lit(0, 700));

    // Only the end whose node moves follows the drag.
    paint_canvas moved(400, 300, scale);
    // Only b, the end at (10000, 0), is marked as moving, so the 10000 drag draws the wire to
    // (10000, 10000). At x = 9500 the wire is then at y = 9750, so (9500, 9800) is lit while
    // (9500, 0) on the old path is dark, and (-9500, 0) near the fixed start still lies within the
    // stroke.
    wire.moving = true;
    w.b.moving = true;
    drag_offset = QPoint(0, 10000);
    moved.paint(wire);
    QVERIFY(moved.lit(-9500, 0));
    QVERIFY(moved.lit(9500, 9800));
    QVERIFY(!moved.lit(9500, 0));
  }

  void thin_pen_is_one_pixel()
  {
    view_fixture f(false);
    // A 50-unit pen would be half a pixel wide at this scale; it is drawn one pixel wide, so the
    // axis is lit but the pixels one step above and below it are not.
    free_wire w(QPoint(-10000, 0), QPoint(10000, 0), 50);
    myObject& wire = w.wire;
    paint_canvas c(400, 300, scale);
    c.paint(wire);
    QVERIFY(c.lit(0, 0));
    QVERIFY(!c.lit(0, 100));
    QVERIFY(!c.lit(0, -100));
  }

  void polyline_moves_only_edited_vertex_in_node_editing()
  {
    view_fixture f(false);
    myObject line(type_polyline);
    line.points << QPoint(-10000, 0) << QPoint(0, 0) << QPoint(10000, 0);
    line.penwidth = 100;
    line.moving = true;
    drag_offset = QPoint(0, 5000);

    // In node editing with edit_index 1, only the middle vertex follows the 5000 drag and lands at
    // (0, 5000). The first segment then runs from (-10000, 0) through (-5000, 2500), so the old
    // straight path at (-5000, 0) is dark.
    f.view.tool = tool_edit_node;
    f.view.edit_index = 1;
    paint_canvas edited(400, 300, scale);
    edited.paint(line);
    QVERIFY(edited.lit_near(0, 5000));
    QVERIFY(edited.lit_near(-5000, 2500));
    QVERIFY(edited.lit_near(-10000, 0));
    QVERIFY(!edited.lit(-5000, 0));

    // With the select tool the whole line moves, so the first vertex is drawn at (-10000, 5000),
    // the point (-5000, 5000) is lit and the original vertex position is dark.
    f.view.tool = tool_select;
    paint_canvas all(400, 300, scale);
    all.paint(line);
    QVERIFY(all.lit_near(-5000, 5000));
    QVERIFY(!all.lit(-10000, 0));
  }

  void polyline_needs_two_vertices()
  {
    view_fixture f(false);
    myObject line(type_polyline);
    // A single vertex makes no segment, so even a 1000-unit pen leaves the canvas blank.
    line.points << QPoint(0, 0);
    line.penwidth = 1000;
    paint_canvas c(100, 100, scale);
    c.paint(line);
    QVERIFY(!c.lit(0, 0));
  }

  void boxes_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fill");
    QTest::newRow("ellipse outline") << int(type_ellipse) << false;
    QTest::newRow("ellipse filled") << int(type_ellipse) << true;
    QTest::newRow("rectangle outline") << int(type_rectangle) << false;
    QTest::newRow("rectangle filled") << int(type_rectangle) << true;
  }
  // A 10000-unit square around the origin is drawn with a one-pixel pen. The centre is lit only
  // when filled, and the edge midpoints are always lit. The top-left corner is lit only for a
  // rectangle, since the ellipse curves away from it. A point 1000 outside the left edge is never
  // lit.
  void boxes()
  {
    QFETCH(int, type);
    QFETCH(bool, fill);
    view_fixture f(false);
    myObject box{quint8(type)};
    box.point1 = QPoint(-5000, -5000);
    box.width = 10000;
    box.height = 10000;
    box.penwidth = 100;
    box.fillpolygon = fill;
    paint_canvas c(300, 300, scale);
    c.paint(box);
    QCOMPARE(c.lit(0, 0), fill);
    QVERIFY(c.lit_near(-5000, 0));
    QVERIFY(c.lit_near(0, 5000));
    QCOMPARE(c.lit(-5000, -5000), type == type_rectangle);
    QVERIFY(!c.lit(-6000, 0));
  }

  void polygon_fills_odd_even()
  {
    view_fixture f(false);
    // A five-pointed star drawn in one line: its centre is wound twice.
    myObject star(type_polygon);
    for (int k = 0; k < 5; ++k) {
      // The vertices step 144 degrees round a circle of radius 10000, starting at the top; y is
      // negated because canvas y grows downwards.
      const double a = (90 + 144 * k) * M_PI / 180;
      star.points << QPoint(int(10000 * std::cos(a)), int(-10000 * std::sin(a)));
    }
    star.fillpolygon = true;
    paint_canvas filled(300, 300, scale);
    filled.paint(star);
    // Odd-even filling leaves the twice-wound centre dark but fills the inside of the top point at
    // (0, -7000).
    QVERIFY(!filled.lit(0, 0));
    QVERIFY(filled.lit(0, -7000));

    star.fillpolygon = false;
    star.penwidth = 100;
    paint_canvas outline(300, 300, scale);
    outline.paint(star);
    // Without fill, the inside of that point is dark and only the outline near the top vertex at
    // (0, -10000) is lit.
    QVERIFY(!outline.lit(0, -7000));
    QVERIFY(outline.lit_near(0, -10000));
  }

  void text_draws_strokes_at_anchor()
  {
    view_fixture f(false);
    myObject text(type_text);
    text.text = "A";
    text.text_height = 10;
    text.textposition = 'R';
    text.point1 = QPoint(-2000, 3000);
    text.update_geometry();
    paint_canvas c(300, 300, scale);
    c.paint(text);
    // The stroke runs from the anchor to (3600, -6000) past it.
    QVERIFY(c.lit(-2000 + 1800, 3000 - 3000));
    QVERIFY(c.lit(-2000 + 3600, 3000 - 6000));
    // The point level with the anchor, below the far end of the stroke, must stay dark.
    QVERIFY(!c.lit(-2000 + 3600, 3000));
  }

  // Each pin sits at the origin with its line reaching 20000 in the direction of textposition, and
  // each row tests one point with lit_near. The clock wedge lies around (22000, ±2000), past the
  // end of the line. The dot is a ring centred 17500 along the axis, lit at 2500 to the side and
  // dark at its centre.
  void pin_figures_data()
  {
    QTest::addColumn<int>("shape");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("none: no line") << int(pin_none) << 'R' << QPoint(10000, 0) << false;
    QTest::newRow("line") << int(pin_line) << 'R' << QPoint(10000, 0) << true;
    QTest::newRow("line ends at 20000") << int(pin_line) << 'R' << QPoint(22000, 2000) << false;
    QTest::newRow("line upwards") << int(pin_line) << 'T' << QPoint(0, -10000) << true;
    QTest::newRow("line upwards, not right") << int(pin_line) << 'T' << QPoint(10000, 0) << false;
    QTest::newRow("line left") << int(pin_line) << 'L' << QPoint(-10000, 0) << true;
    QTest::newRow("line down") << int(pin_line) << 'B' << QPoint(0, 10000) << true;
    QTest::newRow("clock line") << int(pin_clock) << 'R' << QPoint(10000, 0) << true;
    QTest::newRow("clock wedge") << int(pin_clock) << 'R' << QPoint(22000, 2000) << true;
    QTest::newRow("clock wedge other side")
        << int(pin_clock) << 'R' << QPoint(22000, -2000) << true;
    QTest::newRow("dot line") << int(pin_dot) << 'R' << QPoint(7500, 0) << true;
    QTest::newRow("dot ring") << int(pin_dot) << 'R' << QPoint(17500, 2500) << true;
    QTest::newRow("dot centre") << int(pin_dot) << 'R' << QPoint(17500, 0) << false;
    QTest::newRow("dot has no wedge") << int(pin_dot) << 'R' << QPoint(22000, 2000) << false;
    QTest::newRow("dot clock ring") << int(pin_dot_clock) << 'R' << QPoint(17500, -2500) << true;
    QTest::newRow("dot clock wedge") << int(pin_dot_clock) << 'R' << QPoint(22000, 2000) << true;
    QTest::newRow("dot downwards ring") << int(pin_dot) << 'B' << QPoint(2500, 17500) << true;
  }
  void pin_figures()
  {
    QFETCH(int, shape);
    QFETCH(char, letter);
    QFETCH(QPoint, probe);
    QFETCH(bool, drawn);
    // file_type is set to a project before the fixture is built, as every node-based schematic
    // test here does.
    file_type = file_project;
    view_fixture f(true);
    myObject* pin = on_node(f, type_pin);
    pin->shape = quint8(shape);
    pin->textposition = letter;
    pin->update_geometry();
    paint_canvas c(600, 600, scale);
    c.paint(*pin);
    QCOMPARE(c.lit_near(probe.x(), probe.y()), drawn);
  }

  void unconnected_mark_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("probe");
    // With no wire on the node, a mark is expected at the probe and at its mirror through the
    // node: (700, 700) and (-700, -700) for a pin, and (-700, 700) and (700, -700) for a port.
    QTest::newRow("pin") << int(type_pin) << QPoint(700, 700);
    QTest::newRow("port") << int(type_port) << QPoint(-700, 700);
    QTest::newRow("power") << int(type_power) << QPoint(700, 700);
  }
  void unconnected_mark()
  {
    QFETCH(int, type);
    QFETCH(QPoint, probe);
    file_type = file_project;
    view_fixture f(true);
    myObject* o = on_node(f, quint8(type), false);
    o->textposition = 'R';
    o->shape = 0;
    o->update_geometry();
    paint_canvas open(300, 300, scale);
    open.paint(*o);
    QVERIFY(open.lit(probe.x(), probe.y()));
    QVERIFY(open.lit(-probe.x(), -probe.y()));

    // Once dummy_wire is on the node, the same object paints without the mark.
    o->node1->wires.append(&dummy_wire);
    paint_canvas joined(300, 300, scale);
    joined.paint(*o);
    QVERIFY(!joined.lit(probe.x(), probe.y()));
  }

  void pin_number_and_name_follow_component_flags_data()
  {
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<bool>("names");
    QTest::newRow("both") << true << true;
    QTest::newRow("numbers only") << true << false;
    QTest::newRow("names only") << false << true;
    QTest::newRow("neither") << false << false;
  }
  void pin_number_and_name_follow_component_flags()
  {
    QFETCH(bool, numbers);
    QFETCH(bool, names);
    file_type = file_project;
    view_fixture f(true);
    myComponent symbol;
    symbol.pinnumbervisible = numbers;
    symbol.pinnamevisible = names;
    myObject* pin = on_node(f, type_pin);
    // The pin is added to the component so that its painting depends on the component's
    // pinnumbervisible and pinnamevisible flags.
    symbol.add_object(pin);
    pin->shape = pin_line;
    pin->textposition = 'R';
    pin->text = "A";
    pin->number = 7;
    pin->text_height = 10;
    pin->update_geometry();
    paint_canvas c(800, 300, scale);
    c.paint(*pin);
    // The number "7" is missing from the font and lays out as the "?" dot at (2400, -600).
    QCOMPARE(c.lit(2400, -2000 - 600), numbers);
    // The name "A" at height 10 has its stroke midpoint 1800 to the right of and 3000 above its
    // anchor, which here is (25000, 2500).
    QCOMPARE(c.lit(25000 + 1800, 2500 - 3000), names);
  }

  void partpin_shows_only_its_part_in_symbol_files_data()
  {
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("symbol file, its part") << int(file_symbol) << 2 << true;
    QTest::newRow("symbol file, other part") << int(file_symbol) << 1 << false;
    QTest::newRow("project") << int(file_project) << 2 << false;
  }
  // A part pin is drawn only in a symbol file, and only when the library component's part equals
  // the pin's drill value, 2 here; in a project it is never drawn.
  void partpin_shows_only_its_part_in_symbol_files()
  {
    QFETCH(int, file);
    QFETCH(int, part);
    QFETCH(bool, drawn);
    file_type = quint8(file);
    view_fixture f(true);
    // A project fixture may have no library component, so the part is set only when one exists.
    if (f.view.library_component)
      f.view.library_component->part = part;
    myObject partpin(type_partpin);
    partpin.drill = 2;
    partpin.shape = pin_line;
    partpin.textposition = 'R';
    paint_canvas c(600, 300, scale);
    c.paint(partpin);
    QCOMPARE(c.lit(10000, 0), drawn);
  }

  // A 10000 x 6000 pad sits at the origin. A filled pad lights its centre, and only the rectangle
  // lights the corner (-5000, -3000). Every shape lights the midpoints of its edges, and 500 past
  // the top edge is dark.
  void pads_data()
  {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<bool>("corner");
    QTest::newRow("round outline") << int(pad_round) << false << false << false;
    QTest::newRow("round filled") << int(pad_round) << true << true << false;
    QTest::newRow("rectangle outline") << int(pad_rect) << false << false << true;
    QTest::newRow("rectangle filled") << int(pad_rect) << true << true << true;
    QTest::newRow("rounded outline") << int(pad_rounded_rect) << false << false << false;
    QTest::newRow("rounded filled") << int(pad_rounded_rect) << true << true << false;
  }
  void pads()
  {
    QFETCH(int, shape);
    QFETCH(bool, filled);
    QFETCH(bool, centre);
    QFETCH(bool, corner);
    view_fixture f(false);
    myObject* pad = on_node(f, type_pad);
    pad->shape = quint8(shape);
    pad->width = 10000;
    pad->height = 6000;
    pad->layer = layer_copper_top;
    pad->layerto = layer_copper_bottom;
    pad->drill = 3000;
    // PCB_pad_via_filled is a global setting, so every row sets it before painting.
    PCB_pad_via_filled = filled;
    paint_canvas c(300, 300, scale);
    c.paint(*pad);
    QCOMPARE(c.lit(0, 0), centre);
    QCOMPARE(c.lit(-5000, -3000), corner);
    QVERIFY(c.lit_near(-5000, 0));
    QVERIFY(c.lit_near(0, 3000));
    QVERIFY(!c.lit(0, 3500));
  }

  void rounded_pad_outline_size()
  {
    // 6000 x 3000 at 0.01: a 60 x 30 pixel outline with a corner radius of 15 pixels,
    // so the short sides are half circles.
    view_fixture f(false);
    myObject* pad = on_node(f, type_pad);
    pad->shape = pad_rounded_rect;
    pad->width = 6000;
    pad->height = 3000;
    PCB_pad_via_filled = false;
    paint_canvas c(200, 200, scale);
    c.paint(*pad);
    QVERIFY(c.lit_near(0, -1500));
    QVERIFY(c.lit_near(0, 1500));
    QVERIFY(c.lit_near(-3000, 0));
    QVERIFY(c.lit_near(3000, 0));
    // The rounded short sides keep both the box corner and (-3000, -1200) off the outline.
    QVERIFY(!c.lit_near(-3000, -1500));
    QVERIFY(!c.lit_near(-3000, -1200));
    QVERIFY(!c.lit(0, 0));
  }

  // Each shape makes each end of the outline either square or pointed. General is square at both
  // ends, input is pointed at the near end, output at the far end, and bidirectional at both.
  // Points at y = -3000 test the square corners and points at y = 2500 test the pointed sides.
  void ports_data()
  {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("near_box");
    QTest::addColumn<bool>("near_point");
    QTest::addColumn<bool>("far_box");
    QTest::addColumn<bool>("far_point");
    QTest::newRow("general") << int(port_general) << true << false << true << false;
    QTest::newRow("input") << int(port_input) << false << true << true << false;
    QTest::newRow("output") << int(port_output) << true << false << false << true;
    QTest::newRow("bidirectional") << int(port_bidirectional) << false << true << false << true;
  }
  void ports()
  {
    QFETCH(int, shape);
    QFETCH(bool, near_box);
    QFETCH(bool, near_point);
    QFETCH(bool, far_box);
    QFETCH(bool, far_point);
    file_type = file_project;
    view_fixture f(true);
    // An unnamed port pointing right spans 2500 to 12500 along the axis, 5000 to each side.
    myObject* port = on_node(f, type_port);
    port->shape = quint8(shape);
    port->textposition = 'R';
    port->update_geometry();
    paint_canvas c(400, 300, scale);
    c.paint(*port);
    // (1000, 0) lies between the node and the outline, which starts at 2500.
    QVERIFY(c.lit(1000, 0));
    QCOMPARE(c.lit(2500, -3000), near_box);
    QCOMPARE(c.lit(5000, 2500), near_point);
    QCOMPARE(c.lit(12500, -3000), far_box);
    QCOMPARE(c.lit(10000, 2500), far_point);
    // The long side at (8000, 5000) is drawn for every shape, while the unfilled middle at (8000,
    // 0) stays dark.
    QVERIFY(c.lit_near(8000, 5000));
    QVERIFY(!c.lit(8000, 0));
  }

  void port_fills_only_when_asked()
  {
    file_type = file_project;
    view_fixture f(true);
    myObject* port = on_node(f, type_port);
    port->textposition = 'T';
    port->update_geometry();
    port->fillpolygon = true;
    paint_canvas c(300, 400, scale);
    c.paint(*port);
    // A port pointing up spans -2500 to -12500 in y, so the fill lights (0, -8000), while (0,
    // 1000), below the node, stays dark.
    QVERIFY(c.lit(0, -8000));
    QVERIFY(!c.lit(0, 1000));
  }

  void power_symbols_data()
  {
    QTest::addColumn<int>("shape");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QList<QPoint>>("drawn");
    QTest::addColumn<QList<QPoint>>("blank");
    // A "T" bar: a line 5000 to the left ending in a vertical bar 10000 long.
    QTest::newRow("bar T") << int(power_bar) << 'T'
                           << QList<QPoint>{{-2500, 0}, {-5000, 4000}, {-5000, -4000}}
                           << QList<QPoint>{{2500, 0}, {-5000, 6000}, {-7000, 0}};
    QTest::newRow("plus R") << int(power_plus) << 'R'
                            << QList<QPoint>{{0, -1200},
                                             {5000, -2500},
                                             {3000, -4500},
                                             {1500, -6500}}
                            << QList<QPoint>{{5000, -4500}, {0, 1500}};
    QTest::newRow("signal L") << int(power_signal) << 'L'
                              << QList<QPoint>{{0, 1200}, {4000, 2500}, {2250, 4750}}
                              << QList<QPoint>{{0, 4200}, {0, -1500}};
    QTest::newRow("earth B") << int(power_earth) << 'B'
                             << QList<QPoint>{{1200, 0}, {2500, 5000}, {4500, -2000}}
                             << QList<QPoint>{{-1500, 0}, {4500, 4000}};
    QTest::newRow("chassis R") << int(power_chassis) << 'R'
                               << QList<QPoint>{{0, -1500}, {2000, -5000}, {-2000, -5000}}
                               << QList<QPoint>{{0, -5000}, {0, 1500}};
  }
  void power_symbols()
  {
    QFETCH(int, shape);
    QFETCH(char, letter);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(QList<QPoint>, blank);
    file_type = file_project;
    view_fixture f(true);
    myObject* power = on_node(f, type_power);
    power->shape = quint8(shape);
    power->textposition = letter;
    power->update_geometry();
    paint_canvas c(400, 400, scale);
    c.paint(*power);
    // Drawn points are tested with lit_near and blank ones with exact lit; on failure the message
    // names the coordinate.
    for (const QPoint& p : drawn)
      QVERIFY2(c.lit_near(p.x(), p.y()), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : blank)
      QVERIFY2(!c.lit(p.x(), p.y()), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
  }

  void power_name_follows_show_flag()
  {
    file_type = file_project;
    view_fixture f(true);
    myObject* power = on_node(f, type_power);
    power->textposition = 'R';
    power->text = "A";
    power->text_height = 10;
    // The name's anchor is (-1800, -7800); its stroke's middle lies 3000 above it.
    for (const bool show : {true, false}) {
      // For a power symbol, fillpolygon is the flag that shows the name, and update_geometry runs
      // again after each change.
      power->fillpolygon = show;
      power->update_geometry();
      paint_canvas c(400, 400, scale);
      c.paint(*power);
      QCOMPARE(c.lit(0, -10800), show);
    }
  }

  // A stale plane draws its 20000-unit square outline dotted and no fill. A fresh plane draws no
  // outline and instead fills the line from (-9000, 0) to (9000, 0). The expected half width, in
  // pixels, depends on the style: 5, 2 or 1 for styles 0, 1 and 2 at width 1000.
  void ground_plane_outline_or_fill_data()
  {
    QTest::addColumn<bool>("stale");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("half_width");
    QTest::newRow("stale") << true << 0 << 0;
    QTest::newRow("filled, style 0") << false << 0 << 5;
    QTest::newRow("filled, style 1") << false << 1 << 2;
    QTest::newRow("filled, style 2") << false << 2 << 1;
  }
  void ground_plane_outline_or_fill()
  {
    QFETCH(bool, stale);
    QFETCH(int, style);
    QFETCH(int, half_width);
    view_fixture f(false);
    f.view.planes_stale = stale;
    myObject plane(type_groundplane);
    plane.points << QPoint(-10000, -10000) << QPoint(10000, -10000) << QPoint(10000, 10000)
                 << QPoint(-10000, 10000);
    plane.width = 1000;
    plane.shape = quint8(style);
    plane.lines << QPoint(-9000, 0) << QPoint(9000, 0);
    paint_canvas c(300, 300, scale);
    c.paint(plane);

    // The top edge is tested at 191 points spaced one pixel apart, from -9500 to 9500, which keeps
    // the corners out of the count.
    int outline = 0;
    for (int x = -9500; x <= 9500; x += 100)
      outline += c.lit(x, -10000) ? 1 : 0;
    if (stale) {
      // Dotted: some of the edge's pixels, not all.
      QVERIFY(outline > 20);
      QVERIFY(outline < 180);
      QVERIFY(!c.lit(0, 0));
      return;
    }
    QCOMPARE(outline, 0);
    QVERIFY(c.lit(0, 0));
    // For half_width 5, the pixel 400 units below the line is lit and the one 600 below is dark.
    QVERIFY(c.lit(0, (half_width - 1) * 100));
    QVERIFY(!c.lit(0, (half_width + 1) * 100));
  }

  // paint_edge draws only the side that ends at the edited vertex. Index 1 draws the top side from
  // vertex 0 to vertex 1, and index 0 draws the closing side from the last vertex back to the
  // first.
  void edge_paints_the_edited_side_only_data()
  {
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("side");
    QTest::newRow("first vertex closes the outline") << 0 << QPoint(-10000, 0);
    QTest::newRow("second vertex") << 1 << QPoint(0, -10000);
    QTest::newRow("third vertex") << 2 << QPoint(10000, 0);
  }
  void edge_paints_the_edited_side_only()
  {
    QFETCH(int, index);
    QFETCH(QPoint, side);
    view_fixture f(false);
    myObject shape(type_polygon);
    shape.points << QPoint(-10000, -10000) << QPoint(10000, -10000) << QPoint(10000, 10000)
                 << QPoint(-10000, 10000);
    shape.penwidth = 100;
    f.view.edit_index = index;
    paint_canvas c(300, 300, scale);
    QPainter painter(&c.image);
    // paint_pen is global and is given a colour so the edge shows up on the canvas.
    paint_pen.setColor(Qt::red);
    shape.paint_edge(&painter, &c.matrix);
    painter.end();
    // Painting the edge must leave the object's type unchanged.
    QCOMPARE(shape.type, quint8(type_polygon));
    const QList<QPoint> sides{{-10000, 0}, {0, -10000}, {10000, 0}, {0, 10000}};
    for (const QPoint& p : sides)
      QCOMPARE(c.lit(p.x(), p.y()), p == side);
  }
};

QTEST_MAIN(test_paint)
#include "test_paint.moc"
