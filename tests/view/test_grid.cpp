/*
 * Checks the view's grid and snapping helpers: grid steps by document and tool, snap_to_grid and
 * round_to_grid with their rounding of halves, and the range of allowed steps. It also checks the
 * eight-direction, square and two-leg constraints, and snapping to nodes, pads and tracks. Further
 * tests cover end points per tool, pen widths per layer and which layers count as active. The
 * tests write global settings such as PCB_grid_size, PCB_grid_thou, snap_mode, route_leg_side and
 * start_point directly. init resets them with test_reset and load_factory_settings, so no setting
 * carries over between tests.
 */
#include <QtTest>
#include <cmath>

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/units.h"
#include "fixtures.h"
#include "paint_canvas.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

class test_grid : public QObject {
  Q_OBJECT

  // A pad of the given width on a node of the board at (x, y), spanning first..last.
  node_data* add_pad(view_fixture& f, int x, int y, int width, quint8 first, quint8 last)
  {
    // The pad is created on layer_normal, then its layer range is overwritten with first..last.
    myObject* pad = f.add(type_pad, layer_normal, f.node(x, y));
    pad->width = pad->height = width;
    pad->layer = first;
    pad->layerto = last;
    return pad->node1;
  }

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init()
  {
    test_reset();
    load_factory_settings();
    file_type = file_project;
  }

  void grid_step_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("editing_wire");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("thou");
    QTest::addColumn<double>("step");
    // 50 thou gives 5000 units, and 1.27 mm gives 1.27 × 3937.007874 units.
    QTest::newRow("board, 50 thou")
        << false << int(tool_connection) << false << 50.0 << true << 5000.0;
    QTest::newRow("board, 1.27 mm")
        << false << int(tool_connection) << false << 1.27 << false << 1.27 * 3937.007874;
    // With the same 50-thou setting, sheets use 10000 for wires, ground planes and pins, and 2500
    // for polylines, text, component editing and shape node editing.
    QTest::newRow("sheet, wires") << true << int(tool_connection) << false << 50.0 << true
                                  << 10000.0;
    QTest::newRow("sheet, polyline")
        << true << int(tool_polyline) << false << 50.0 << true << 2500.0;
    QTest::newRow("sheet, text") << true << int(tool_text) << false << 50.0 << true << 2500.0;
    QTest::newRow("sheet, edit component")
        << true << int(tool_edit_component) << false << 50.0 << true << 2500.0;
    QTest::newRow("sheet, node editing a shape")
        << true << int(tool_edit_node) << false << 50.0 << true << 2500.0;
    // Node editing with edit_wire set picks the wire step of 10000 instead of 2500.
    QTest::newRow("sheet, node editing a wire")
        << true << int(tool_edit_node) << true << 50.0 << true << 10000.0;
    QTest::newRow("sheet, ground plane")
        << true << int(tool_ground_plane) << false << 50.0 << true << 10000.0;
    QTest::newRow("sheet, pin") << true << int(tool_pin) << false << 50.0 << true << 10000.0;
  }
  void grid_step()
  {
    QFETCH(bool, schematic);
    QFETCH(int, tool);
    QFETCH(bool, editing_wire);
    QFETCH(double, size);
    QFETCH(bool, thou);
    QFETCH(double, step);
    view_fixture f(schematic);
    // The wire only serves as a non-null edit_wire target.
    myObject wire(type_wire);
    f.view.tool = char(tool);
    f.view.edit_wire = editing_wire ? &wire : nullptr;
    PCB_grid_size = size;
    PCB_grid_thou = thou;
    QCOMPARE(f.view.grid_step(), step);
  }

  void snap_to_grid_data()
  {
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("snapped");
    // A 100-thou board grid: step 10000.
    QTest::newRow("half goes up") << 0.0 << 5000 << 10000;
    QTest::newRow("negative half goes down") << 0.0 << -5000 << -10000;
    QTest::newRow("just below half") << 0.0 << 4999 << 0;
    QTest::newRow("just above minus half") << 0.0 << -4999 << 0;
    QTest::newRow("zero") << 0.0 << 0 << 0;
    QTest::newRow("half past one step") << 0.0 << 15000 << 20000;
    QTest::newRow("half before minus one") << 0.0 << -15000 << -20000;
    QTest::newRow("near one step") << 0.0 << 12000 << 10000;
    QTest::newRow("near minus one step") << 0.0 << -8000 << -10000;
    QTest::newRow("on a line") << 0.0 << -30000 << -30000;
    // 1.27 mm is 4999.99999998 units: candidates are truncated, so 2 steps are 9999.
    QTest::newRow("millimetre grid, one step") << 1.27 << 5000 << 4999;
    QTest::newRow("millimetre grid, two steps") << 1.27 << 7600 << 9999;
  }
  void snap_to_grid()
  {
    QFETCH(double, millimetres);
    QFETCH(int, x);
    QFETCH(int, snapped);
    view_fixture f(false);
    // A zero millimetres column selects the 100-thou grid; anything else is a millimetre size.
    PCB_grid_thou = millimetres == 0;
    PCB_grid_size = millimetres == 0 ? 100 : millimetres;
    // y is -x, so each row checks both signs in one call.
    QCOMPARE(f.view.snap_to_grid(x, -x), QPoint(snapped, -snapped));
  }

  void round_to_grid_data()
  {
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QPoint>("rounded");
    // Halves go towards positive infinity, unlike snap_to_grid.
    QTest::newRow("halves") << 0.0 << QPoint(-5000, 5000) << QPoint(0, 10000);
    QTest::newRow("halves past one step") << 0.0 << QPoint(-15000, 15000) << QPoint(-10000, 20000);
    QTest::newRow("below halves") << 0.0 << QPoint(4999, -4999) << QPoint(0, 0);
    // One step times 4999.99999998 rounds to 5000 here, where snap_to_grid gives 4999.
    QTest::newRow("millimetre grid rounds the product")
        << 1.27 << QPoint(5000, -5000) << QPoint(5000, -5000);
  }
  void round_to_grid()
  {
    QFETCH(double, millimetres);
    QFETCH(QPoint, p);
    QFETCH(QPoint, rounded);
    view_fixture f(false);
    PCB_grid_thou = millimetres == 0;
    PCB_grid_size = millimetres == 0 ? 100 : millimetres;
    QCOMPARE(f.view.round_to_grid(p), rounded);
  }

  void grid_that_is_not_positive_leaves_points()
  {
    view_fixture f(false);
    // A zero size gives no usable step, so both helpers return the point unchanged.
    PCB_grid_size = 0;
    QCOMPARE(f.view.snap_to_grid(1234, -567), QPoint(1234, -567));
    QCOMPARE(f.view.round_to_grid(QPoint(1234, -567)), QPoint(1234, -567));
  }

  // Steps below one unit or past the canvas would overflow the snapped coordinates.
  void unusable_grid_leaves_points_data()
  {
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("thou");
    // 0.000001 thou is 0.0001 units, and 1000000 mm is about 3.9 billion units, far past 4000000.
    QTest::newRow("below one unit") << 0.000001 << true;
    QTest::newRow("past the canvas") << 1000000.0 << false;
  }

  void unusable_grid_leaves_points()
  {
    QFETCH(double, size);
    QFETCH(bool, thou);
    view_fixture f(false);
    PCB_grid_size = size;
    PCB_grid_thou = thou;
    QCOMPARE(f.view.snap_to_grid(1000000, -1999999), QPoint(1000000, -1999999));
    QCOMPARE(f.view.round_to_grid(QPoint(1234, -567)), QPoint(1234, -567));
  }

  void grid_step_limits_data()
  {
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("allowed");
    // Allowed steps run from 1 to 4000000 inclusive; NaN and infinity are refused.
    QTest::newRow("one unit") << 1.0 << true;
    QTest::newRow("below one unit") << 0.999 << false;
    QTest::newRow("the canvas") << 4000000.0 << true;
    QTest::newRow("past the canvas") << 4000000.5 << false;
    QTest::newRow("not a number") << std::nan("") << false;
    QTest::newRow("infinite") << HUGE_VAL << false;
  }

  void grid_step_limits()
  {
    QFETCH(double, step);
    QFETCH(bool, allowed);
    QCOMPARE(grid_step_allowed(step), allowed);
  }

  void eight_directions_data()
  {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("end");
    // The rows bracket a ratio near tan(22.5°) ≈ 0.414: 41 in 100 stays on the axis, keeping only
    // x, and 42 in 100 turns diagonal. The diagonal keeps the cursor distance: √(100² + 42²) ≈
    // 108.5, divided by √2 ≈ 76.7, truncates to 76.
    QTest::newRow("flat enough is horizontal") << QPoint(0, 0) << QPoint(100, 41) << QPoint(100, 0);
    QTest::newRow("steeper is diagonal") << QPoint(0, 0) << QPoint(100, 42) << QPoint(76, 76);
    QTest::newRow("diagonal up left") << QPoint(0, 0) << QPoint(-100, -42) << QPoint(-76, -76);
    QTest::newRow("diagonal down left") << QPoint(0, 0) << QPoint(-100, 42) << QPoint(-76, 76);
    QTest::newRow("steep is vertical") << QPoint(0, 0) << QPoint(41, 100) << QPoint(0, 100);
    QTest::newRow("less steep is diagonal") << QPoint(0, 0) << QPoint(42, 100) << QPoint(76, 76);
    QTest::newRow("straight down") << QPoint(0, 0) << QPoint(0, 50) << QPoint(0, 50);
    QTest::newRow("straight left") << QPoint(0, 0) << QPoint(-50, 0) << QPoint(-50, 0);
    // Rows from a start away from the origin and with no move check that the constraint works
    // relative to the start.
    QTest::newRow("from elsewhere")
        << QPoint(1000, 2000) << QPoint(1100, 2041) << QPoint(1100, 2000);
    QTest::newRow("no move") << QPoint(7, 8) << QPoint(7, 8) << QPoint(7, 8);
  }
  void eight_directions()
  {
    QFETCH(QPoint, start);
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, end);
    view_fixture f(false);
    QCOMPARE(f.view.constrain_eight_directions(start.x(), start.y(), cursor.x(), cursor.y()), end);
  }

  void square_data()
  {
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("corner");
    // The side is the larger of the two offsets: (30, 10) gives a 30 square toward the cursor.
    QTest::newRow("down right") << QPoint(30, 10) << QPoint(30, 30);
    QTest::newRow("down left") << QPoint(-30, 10) << QPoint(-30, 30);
    QTest::newRow("up right") << QPoint(10, -30) << QPoint(30, -30);
    QTest::newRow("up left") << QPoint(-10, -30) << QPoint(-30, -30);
    QTest::newRow("right only") << QPoint(30, 0) << QPoint(30, 30);
    QTest::newRow("left only") << QPoint(-30, 0) << QPoint(-30, 30);
    QTest::newRow("down only") << QPoint(0, 30) << QPoint(30, 30);
    QTest::newRow("up only goes down left") << QPoint(0, -30) << QPoint(-30, 30);
  }
  void square()
  {
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, corner);
    view_fixture f(true);
    // The start is away from the origin, so the corner is checked relative to it.
    const QPoint start(1000, 1000);
    QCOMPARE(f.view.constrain_square(start, start + cursor), start + corner);
  }

  void two_legs_follow_the_cursor()
  {
    view_fixture f(true);
    f.view.tool = tool_connection;
    const QPoint start(0, 0);
    // '?' leaves the leg side undecided, so the first call picks it.
    route_leg_side = '?';
    // Within 10000 of the start on both axes the side is undecided each time.
    QCOMPARE(f.view.constrain_two_legs(start, {5000, 3000}), QPoint(5000, 0));
    QCOMPARE(route_leg_side, 'R');
    QCOMPARE(f.view.constrain_two_legs(start, {3000, 8000}), QPoint(0, 8000));
    QCOMPARE(route_leg_side, 'T');
    // Leaving the box keeps the side while the cursor stays on its side of the start.
    QCOMPARE(f.view.constrain_two_legs(start, {40000, 30000}), QPoint(0, 30000));
    QCOMPARE(route_leg_side, 'T');
    QCOMPARE(f.view.constrain_two_legs(start, {40000, -30000}), QPoint(40000, 0));
    QCOMPARE(route_leg_side, 'R');
    QCOMPARE(f.view.constrain_two_legs(start, {-30000, -30000}), QPoint(0, -30000));
    QCOMPARE(route_leg_side, 'B');
    QCOMPARE(f.view.constrain_two_legs(start, {-30000, 31000}), QPoint(-30000, 0));
    QCOMPARE(route_leg_side, 'L');
    QCOMPARE(f.view.constrain_two_legs(start, {30000, 31000}), QPoint(0, 31000));
    QCOMPARE(route_leg_side, 'T');
  }

  void two_legs_without_a_side_give_origin()
  {
    view_fixture f(true);
    route_leg_side = 0;
    // A side of 0 is neither undecided nor a side, and the result is the origin.
    QCOMPARE(f.view.constrain_two_legs({1000, 1000}, {50000, 50000}), QPoint(0, 0));
  }

  void schematic_snaps_to_grid_and_exact_nodes()
  {
    view_fixture f(true);
    f.view.tool = tool_connection;
    node_data* n = f.view.new_node();
    n->point = QPoint(10000, 0);
    f.view.nodes << n;
    QPoint p;
    node_data* node = nullptr;
    // 6000 snaps to the 10000 grid point, where the node sits, so that node is returned. 16000
    // snaps to 20000, where there is none.
    f.view.snap_point(6000, 1000, p, node);
    QCOMPARE(p, QPoint(10000, 0));
    QCOMPARE(node, n);
    f.view.snap_point(16000, 1000, p, node);
    QCOMPARE(p, QPoint(20000, 0));
    QCOMPARE(node, nullptr);
  }

  void capture_by_pad_data()
  {
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("captured");
    QTest::newRow("2000 from the pad") << int(tool_connection) << 2000 << true;
    QTest::newRow("3000 from the pad") << int(tool_connection) << 3000 << false;
    QTest::newRow("the radius itself") << int(tool_connection) << 2755 << true;
    QTest::newRow("polyline tool snaps to the grid") << int(tool_polyline) << 2000 << false;
    QTest::newRow("ruler") << int(tool_ruler) << 2000 << true;
  }
  void capture_by_pad()
  {
    QFETCH(int, tool);
    QFETCH(int, distance);
    QFETCH(bool, captured);
    view_fixture f(false);
    f.view.tool = char(tool);
    // Factory settings leave snap_mode at 'I'.
    QCOMPARE(snap_mode, 'I');
    // A round 5511 pad (radius 2755) off the 5000 grid.
    node_data* pad = add_pad(f, 2500, 2500, 5511, layer_copper_top, layer_copper_bottom);
    QPoint p;
    node_data* node = nullptr;
    f.view.snap_point(2500 + distance, 2500, p, node);
    QCOMPARE(node, captured ? pad : nullptr);
    QCOMPARE(p, captured ? QPoint(2500, 2500) : QPoint(5000, 5000));
  }

  void capture_by_track_on_the_layer_range_data()
  {
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("captured");
    QTest::newRow("track's layer") << int(layer_copper_top) << int(tool_connection) << true;
    QTest::newRow("other layer") << int(layer_copper_bottom) << int(tool_connection) << false;
    QTest::newRow("pad tool takes both layers")
        << int(layer_copper_bottom) << int(tool_pad_via) << true;
  }
  void capture_by_track_on_the_layer_range()
  {
    QFETCH(int, active);
    QFETCH(int, tool);
    QFETCH(bool, captured);
    view_fixture f(false);
    f.view.tool = char(tool);
    f.view.active_layer = quint8(active);
    // A bare track end at (1000, 1000) with a half width of 4000.
    myObject track(type_wire);
    track.layer = track.layerto = layer_copper_top;
    track.penwidth = 8000;
    node_data* end = f.view.new_node();
    end->point = QPoint(1000, 1000);
    end->wires << &track;
    f.view.nodes << end;
    QPoint p;
    node_data* node = nullptr;
    // The cursor is 3500 from the end, within the 4000 half width. Only a tool or active layer
    // within the track's layer range captures it.
    f.view.snap_point(1000 + 3500, 1000, p, node);
    QCOMPARE(node, captured ? end : nullptr);
  }

  void no_grid_mode_takes_exact_nodes_only()
  {
    view_fixture f(false);
    f.view.tool = tool_connection;
    // With snap_mode 'N' the point stays raw, and a node is found only at its exact position.
    snap_mode = 'N';
    node_data* pad = add_pad(f, 1234, 5678, 5511, layer_copper_top, layer_copper_top);
    QPoint p;
    node_data* node = nullptr;
    f.view.snap_point(1235, 5678, p, node);
    QCOMPARE(p, QPoint(1235, 5678));
    QCOMPARE(node, nullptr);
    f.view.snap_point(1234, 5678, p, node);
    QCOMPARE(node, pad);
  }

  void end_point_by_tool_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("end");
    // The operation started at (0, 0); boards snap to 5000, sheets to 10000 or 2500.
    QTest::newRow("select is raw")
        << false << int(tool_select) << false << QPoint(1234, 4321) << QPoint(1234, 4321);
    QTest::newRow("track, eight directions")
        << false << int(tool_connection) << false << QPoint(21000, 8000) << QPoint(20000, 0);
    QTest::newRow("track with Ctrl is free")
        << false << int(tool_connection) << true << QPoint(21000, 8000) << QPoint(20000, 10000);
    QTest::newRow("wire, first leg")
        << true << int(tool_connection) << false << QPoint(31000, 8000) << QPoint(30000, 0);
    QTest::newRow("rectangle, a square")
        << false << int(tool_rectangle) << false << QPoint(21000, 8000) << QPoint(20000, 20000);
    QTest::newRow("rectangle with Ctrl")
        << false << int(tool_rectangle) << true << QPoint(21000, 8000) << QPoint(20000, 10000);
    QTest::newRow("polygon on a sheet")
        << true << int(tool_polygon) << false << QPoint(10900, 4000) << QPoint(10000, 0);
    QTest::newRow("text snaps only")
        << true << int(tool_text) << false << QPoint(10900, 4000) << QPoint(10000, 5000);
  }
  void end_point_by_tool()
  {
    QFETCH(bool, schematic);
    QFETCH(int, tool);
    QFETCH(bool, ctrl);
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, end);
    view_fixture f(schematic);
    f.view.tool = char(tool);
    f.view.ctrl_pressed = ctrl;
    start_point = QPoint(0, 0);
    route_leg_side = '?';
    // end_node starts as a fresh node, and every row expects it cleared because no node lies at
    // the cursor.
    end_node = f.view.new_node();
    f.view.update_end_point(cursor.x(), cursor.y());
    QCOMPARE(end_point, end);
    QCOMPARE(end_node, nullptr);
  }

  void wire_routing_keeps_the_grid_corner()
  {
    view_fixture f(true);
    f.view.tool = tool_connection;
    start_point = QPoint(0, 0);
    route_leg_side = '?';
    f.view.update_end_point(31000, 8000);
    // The corner is the grid-snapped cursor (31000, 8000) → (30000, 10000). With Ctrl the end
    // point moves onto the corner itself.
    QCOMPARE(route_corner, QPoint(30000, 10000));
    f.view.ctrl_pressed = true;
    f.view.update_end_point(12000, 13000);
    QCOMPARE(route_corner, QPoint(10000, 10000));
    QCOMPARE(end_point, QPoint(10000, 10000));
  }

  void pen_width_by_layer_data()
  {
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("width");
    QTest::newRow("normal") << int(layer_normal) << 1;
    QTest::newRow("frame") << int(layer_frame) << 2;
    QTest::newRow("wire") << int(layer_wire) << 3;
    QTest::newRow("board") << int(layer_board) << 4;
    QTest::newRow("paste top") << int(layer_paste_top) << 5;
    QTest::newRow("paste bottom") << int(layer_paste_bottom) << 5;
    QTest::newRow("silk top") << int(layer_silk_top) << 6;
    QTest::newRow("silk bottom") << int(layer_silk_bottom) << 6;
    QTest::newRow("mask top") << int(layer_mask_top) << 7;
    QTest::newRow("mask bottom") << int(layer_mask_bottom) << 7;
    QTest::newRow("copper top") << int(layer_copper_top) << 8;
    QTest::newRow("copper bottom") << int(layer_copper_bottom) << 8;
    QTest::newRow("help") << int(layer_help) << 9;
  }
  void pen_width_by_layer()
  {
    QFETCH(int, layer);
    QFETCH(int, width);
    // Sheet layers are those up to layer_wire, so the fixture matches the layer's document kind.
    view_fixture f(layer <= layer_wire);
    // Each setting gets a distinct width, so each row shows which setting its layer reads; top and
    // bottom of paste, silk, mask and copper share one setting.
    SCH_pen_width_normal = 1;
    SCH_pen_width_frame = 2;
    SCH_pen_width_wire = 3;
    PCB_pen_width_board = 4;
    PCB_pen_width_paste = 5;
    PCB_pen_width_silk = 6;
    PCB_pen_width_mask = 7;
    PCB_pen_width_copper = 8;
    PCB_pen_width_help = 9;
    f.view.active_layer = quint8(layer);
    QCOMPARE(f.view.current_pen_width(), width);
  }

  void all_layers_active()
  {
    view_fixture sheet(true);
    // A sheet counts all layers as active even with edit_node_all_layers off; a board does only
    // when it is on.
    edit_node_all_layers = false;
    QVERIFY(sheet.view.all_layers_active());
    view_fixture board(false);
    QVERIFY(!board.view.all_layers_active());
    edit_node_all_layers = true;
    QVERIFY(board.view.all_layers_active());
  }
};

QTEST_MAIN(test_grid)
#include "test_grid.moc"
