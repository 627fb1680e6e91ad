#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>

#include "../../files/file_fixtures.h"
#include "../../view/paint_canvas.h"
#include "board_fixture.h"
#include "data/connectivity.h"
#include "data/design_rules.h"
#include "document_signature.h"
#include "state/editing_state.h"
#include "state/ratsnest.h"
#include "undo_check.h"
#include "view_mouse.h"

namespace {

// The window's new project shown with its board current and the connection tool chosen;
// routing goes through mouse events on the view, at 100 units a pixel on a 10 thou grid.
struct routing_fixture : window_fixture {
  myComponent partner;
  myGraphicsView* v;
  record_builder b;

  routing_fixture() : v(open_board()), b(*v) {}
  // Ending the operation frees the segment still being drawn.
  ~routing_fixture() { v->finish_operation(); }

  myGraphicsView* open_board()
  {
    window->file_new_prj();
    window->resize(1000, 800);
    window->show();
    window->change_document(1);
    QApplication::processEvents();
    PCB_grid_size = 10.0;
    PCB_grid_thou = true;
    snap_mode = 'G';
    return use(board_view);
  }

  myGraphicsView* use(myGraphicsView* view)
  {
    v = view;
    v->setTransform(QTransform::fromScale(0.01, 0.01));
    v->centerOn(0, 0);
    window->connection_action->trigger();
    return v;
  }

  // A pad of a footprint paired with the schematic, so that renumbering keeps its net.
  myObject* pad(QPoint at, int net)
  {
    myComponent* c = b.component();
    c->counterpart = &partner;
    return b.pad(at.x(), at.y(), 4000, 4000, pad_round, layer_copper_top, layer_copper_top, net, c);
  }

  view_mouse mouse() const { return {v}; }
  void move_to(QPoint at) const { mouse().move_to(at); }

  // A click of the connection tool; true when it added copper to the document.
  bool press(QPoint at)
  {
    const int before = v->scene->objects.size();
    mouse().click(at);
    return v->scene->objects.size() != before;
  }

  // The first press of a connection: it takes the start's net as the highlighted one. The
  // records the test made by hand are numbered first, as a reopen numbers them.
  void start(QPoint at)
  {
    QVERIFY(!operation_running);
    window->renumber_nets();
    press(at);
    QVERIFY(operation_running);
  }

  void route(QPoint from, const QList<QPoint>& presses)
  {
    start(from);
    for (const QPoint& p : presses)
      press(p);
  }

  // A right-click at the point opens the routing popup there; the action is chosen in it.
  void popup(QAction* action, QPoint at)
  {
    mouse().right_click(at);
    QMenu* menu = net_highlight_on ? window->track_popup : window->wire_popup;
    QVERIFY(menu->isVisible());
    QVERIFY(menu->actions().contains(action));
    menu->hide();
    action->trigger();
  }

  int count(quint8 type) const
  {
    int n = 0;
    for (const myObject* o : v->scene->objects)
      n += o->type == type;
    return n;
  }

  // One answer per prompt: 0 Accept, 1 Step Backward, -1 the Escape key.
  static void answer(const QList<int>& answers)
  {
    for (int a : answers)
      if (a < 0)
        prompt_script_escape();
      else
        prompt_script_answer(a);
  }

  static QStringList prompt_texts()
  {
    QStringList texts;
    for (const prompt_call& c : prompt_script_log())
      texts << c.title + ": " + c.text.section('\n', 0, 0);
    return texts;
  }
};

QList<QPoint> points(const QString& words)
{
  QList<QPoint> list;
  for (const QString& w : words.split(' ', Qt::SkipEmptyParts))
    list << QPoint(w.section(',', 0, 0).toInt(), w.section(',', 1, 1).toInt());
  return list;
}

} // namespace

class test_routing : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // Pads of nets 1 and 2, a second pad of net 2 beside one of net 3, an unnetted pad and a
  // free track; one segment from the start, tested with the realtime check.
  void design_rule_check_data()
  {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("drc");
    QTest::addColumn<bool>("insulation");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("answer");
    const QString crossing = "Vimaro: DRC error: net crossing";
    const QString low = "Vimaro: DRC error: low insulation";
    const QPoint a(0, 0);
    QTest::newRow("clear of other nets") << a << QPoint(0, -30000) << true << true << "" << 0;
    QTest::newRow("onto another net, accepted")
        << a << QPoint(50000, 0) << true << true << crossing << 0;
    QTest::newRow("onto another net, stepped back")
        << a << QPoint(50000, 0) << true << true << crossing << 1;
    QTest::newRow("onto another net, Escape")
        << a << QPoint(50000, 0) << true << true << crossing << -1;
    QTest::newRow("too close, accepted") << a << QPoint(45000, 0) << true << true << low << 0;
    QTest::newRow("too close, stepped back") << a << QPoint(45000, 0) << true << true << low << 1;
    QTest::newRow("too close, insulation unchecked")
        << a << QPoint(45000, 0) << true << false << "" << 0;
    QTest::newRow("crossing and too close: the crossing only")
        << QPoint(0, -40000) << QPoint(50000, -40000) << true << true << crossing << 1;
    QTest::newRow("onto another net, check off")
        << a << QPoint(50000, 0) << false << true << "" << 0;
    QTest::newRow("from an unnetted pad")
        << QPoint(0, 40000) << QPoint(0, 60000) << true << true << "" << 0;
    QTest::newRow("from a free track end")
        << QPoint(100000, 20000) << QPoint(100000, 40000) << true << true << "" << 0;
  }

  void design_rule_check()
  {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, drc);
    QFETCH(bool, insulation);
    QFETCH(QString, prompt);
    QFETCH(int, answer);
    routing_fixture f;
    const QList<myObject*> pads = {f.pad({0, 0}, 1), f.pad({50000, 0}, 2),
                                   f.pad({50000, -40000}, 2), f.pad({56000, -40000}, 3),
                                   f.pad({0, 40000}, 0)};
    f.b.track(100000, 0, 100000, 20000, 1500);
    realtime_drc = drc;
    check_low_insulation = insulation;
    f.start(from);
    const QPoint start = start_point;
    node_data* const start_at = start_node;
    if (!prompt.isEmpty())
      f.answer({answer});
    const bool added = f.press(to);

    QCOMPARE(f.prompt_texts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
    QCOMPARE(added, prompt.isEmpty() || answer == 0);
    QCOMPARE(f.count(type_wire), added ? 2 : 1);
    QCOMPARE(f.v->undo_stack.count(), added ? 1 : 0);
    if (!added) {
      QCOMPARE(click_count, 1);
      QCOMPARE(start_point, start);
      QCOMPARE(start_node, start_at);
    }
    // Pad nets come from the netlist only, whatever the track touched.
    QList<node_data*> pad_nodes;
    for (const myObject* p : pads)
      pad_nodes << p->node1;
    QCOMPARE(nets_of(pad_nodes), QString("1 2 2 3 0"));
  }

  void a_track_onto_a_pad_keeps_the_pad_net_in_the_file()
  {
    routing_fixture f;
    myObject* pad = f.pad({0, 0}, 5);
    realtime_drc = false;
    f.route({0, -30000}, {{0, 0}});
    QVERIFY(!operation_running);
    QCOMPARE(pad->node1->net, 5);
    const QString path = dir.filePath("net.vmp");
    QVERIFY(f.window->save_file(path));
    const QByteArray xml = design_file_xml(path);
    QVERIFY(xml.contains("<pad "));
    QVERIFY(xml.contains("net=\"5\""));
  }

  // After a refusal the next press starts where the last added segment ended, and the whole
  // connection is still one undo step.
  void a_refused_segment_then_another_press()
  {
    routing_fixture f;
    myObject* a = f.pad({0, 0}, 1);
    f.pad({50000, 0}, 2);
    const QStringList before = undo_signature(f.v);
    f.start({0, 0});
    f.answer({1});
    QVERIFY(!f.press({50000, 0}));
    QVERIFY(f.press({0, -20000}));
    QVERIFY(f.press({20000, -20000}));
    QCOMPARE(f.count(type_wire), 2);
    myObject* first = nullptr;
    for (myObject* o : f.v->scene->objects)
      if (o->type == type_wire && o->node1 == a->node1)
        first = o;
    QVERIFY(first);
    QCOMPARE(first->node2->point, QPoint(0, -20000));
    f.window->finish_here_action->trigger();
    QVERIFY(!operation_running);
    QCOMPARE(f.v->undo_stack.count(), 1);
    f.v->undo_stack.undo();
    QCOMPARE(undo_signature(f.v), before);
  }

  // A press where the last one was adds nothing; the route stays one undo step, which
  // takes it back whole.
  void a_press_on_the_last_press_data()
  {
    QTest::addColumn<QPoint>("from");
    QTest::newRow("in free space") << QPoint(0, -20000);
    QTest::newRow("on a pad") << QPoint(0, 0);
  }

  void a_press_on_the_last_press()
  {
    QFETCH(QPoint, from);
    routing_fixture f;
    f.pad({0, 0}, 1);
    realtime_drc = false;
    // Renumbering writes nets outside undo.
    f.window->renumber_nets();
    const QStringList before = undo_signature(f.v);
    f.start(from);
    QVERIFY(!f.press(from));
    QVERIFY(f.press({20000, -20000}));
    QVERIFY(f.press({20000, -40000}));
    f.window->escape_action->trigger();
    QCOMPARE(f.v->undo_stack.count(), 1);
    f.v->undo_stack.undo();
    QCOMPARE(undo_signature(f.v), before);
  }

  // One existing wire and a one-segment route.
  void junctions_data()
  {
    QTest::addColumn<QString>("wire");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("wires");
    QTest::addColumn<bool>("complete");
    const int top = layer_copper_top;
    QTest::newRow("ending inside a horizontal wire")
        << "0,20000 40000,20000" << top << "20000,0 20000,20000" << 3 << true;
    QTest::newRow("ending inside a vertical wire")
        << "20000,0 20000,40000" << top << "0,20000 20000,20000" << 3 << true;
    QTest::newRow("ending inside a diagonal wire")
        << "0,0 40000,40000" << top << "20000,0 20000,20000" << 2 << false;
    QTest::newRow("ending on a wire's end")
        << "0,20000 40000,20000" << top << "0,0 0,20000" << 2 << true;
    QTest::newRow("ending inside a wire of the other side")
        << "0,20000 40000,20000" << int(layer_copper_bottom) << "20000,0 20000,20000" << 2 << false;
    QTest::newRow("starting inside a vertical wire")
        << "20000,-20000 20000,20000" << top << "20000,0 40000,0" << 3 << false;
  }

  void junctions()
  {
    QFETCH(QString, wire);
    QFETCH(int, layer);
    QFETCH(QString, route);
    QFETCH(int, wires);
    QFETCH(bool, complete);
    routing_fixture f;
    realtime_drc = false;
    const QList<QPoint> w = points(wire);
    f.b.track(w[0], w[1], 1500, quint8(layer));
    const QList<QPoint> r = points(route);
    bool running = false;
    check_undo_redo(f.v, [&] {
      f.route(r[0], {r[1]});
      running = operation_running;
      f.v->finish_operation();
    });
    QCOMPARE(f.count(type_wire), wires);
    QCOMPARE(running, !complete);
    QCOMPARE(f.v->undo_stack.count(), 1);
  }

  void finish_here_data()
  {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("wires");
    QTest::addColumn<bool>("running");
    QTest::newRow("at the first press") << "" << QPoint(0, -20000) << QList<int>() << 0 << false;
    QTest::newRow("at the first press, off the grid")
        << "" << QPoint(400, -20300) << QList<int>() << 0 << false;
    QTest::newRow("at the last press") << "0,0" << QPoint(0, 0) << QList<int>() << 1 << false;
    QTest::newRow("beyond the last press")
        << "0,0" << QPoint(20000, 0) << QList<int>() << 2 << false;
    QTest::newRow("right after the first press")
        << "" << QPoint(0, 0) << QList<int>() << 1 << false;
    QTest::newRow("onto another net, stepped back")
        << "" << QPoint(50000, 30000) << QList<int>{1} << 0 << true;
  }

  void finish_here()
  {
    QFETCH(QString, presses);
    QFETCH(QPoint, at);
    QFETCH(QList<int>, answers);
    QFETCH(int, wires);
    QFETCH(bool, running);
    routing_fixture f;
    f.pad({50000, 30000}, 2);
    f.route({0, -20000}, points(presses));
    f.answer(answers);
    f.popup(f.window->finish_here_action, at);
    QCOMPARE(f.count(type_wire), wires);
    QCOMPARE(operation_running, running);
    QCOMPARE(f.v->undo_stack.count(), wires > 0 ? 1 : 0);
    QCOMPARE(net_highlight_on, running);
    f.v->finish_operation();
  }

  // A track of net 1 from pad A; another pad of net 1 and one of net 2 elsewhere.
  void finish_on_via_data()
  {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("vias");
    QTest::addColumn<int>("wires");
    QTest::addColumn<bool>("running");
    QTest::newRow("in free space")
        << "0,-20000" << QPoint(20000, -20000) << QList<int>() << 1 << 2 << false;
    QTest::newRow("right after the first press")
        << "" << QPoint(20000, 0) << QList<int>() << 1 << 1 << false;
    QTest::newRow("on the last press")
        << "0,-20000" << QPoint(0, -20000) << QList<int>() << 1 << 1 << false;
    QTest::newRow("over a pad of the net")
        << "" << QPoint(0, 30000) << QList<int>() << 0 << 1 << false;
    QTest::newRow("too close to another net, stepped back")
        << "" << QPoint(45000, 0) << QList<int>{1} << 0 << 0 << true;
    QTest::newRow("too close to another net, accepted")
        << "" << QPoint(45000, 0) << QList<int>{0, 0} << 1 << 1 << false;
  }

  void finish_on_via()
  {
    QFETCH(QString, presses);
    QFETCH(QPoint, at);
    QFETCH(QList<int>, answers);
    QFETCH(int, vias);
    QFETCH(int, wires);
    QFETCH(bool, running);
    routing_fixture f;
    f.pad({0, 0}, 1);
    myObject* other = f.pad({0, 30000}, 1);
    f.pad({50000, 0}, 2);
    f.route({0, 0}, points(presses));
    f.answer(answers);
    f.popup(f.window->finish_on_via_action, at);
    QCOMPARE(f.prompt_texts().size(), answers.size());
    QCOMPARE(f.count(type_via), vias);
    QCOMPARE(f.count(type_wire), wires);
    QCOMPARE(operation_running, running);
    QCOMPARE(f.v->undo_stack.count(), wires > 0 ? 1 : 0);
    for (const myObject* o : f.v->scene->objects)
      if (o->type == type_via) {
        QCOMPARE(o->node1->owner, o);
        QCOMPARE(o->net, 1);
        QCOMPARE(o->node1->net, 1);
        QCOMPARE(o->node1->wires.size(), 1);
      }
    QCOMPARE(other->node1->owner, other);
    QCOMPARE(other->node1->net, 1);
    f.v->finish_operation();
  }

  // Ending past the canvas edge is refused as a press there is: the route drawn so far stays,
  // its step still open, and it ends on the canvas as one undo step.
  void finishing_past_the_edge_data()
  {
    QTest::addColumn<bool>("on_sheet");
    QTest::addColumn<bool>("on_via");
    QTest::newRow("wire, finish here") << true << false;
    QTest::newRow("track, finish here") << false << false;
    QTest::newRow("track, finish on via") << false << true;
  }

  void finishing_past_the_edge()
  {
    QFETCH(bool, on_sheet);
    QFETCH(bool, on_via);
    routing_fixture f;
    if (on_sheet) {
      f.window->change_document(0);
      f.use(current_view);
    }
    f.v->centerOn(1990000, 0);
    const QStringList before = undo_signature(f.v);
    QAction* finish = on_via ? f.window->finish_on_via_action : f.window->finish_here_action;
    f.route({1950000, 0}, points("1970000,0 1970000,-20000"));
    f.popup(finish, {2100000, -20000});
    QCOMPARE(f.window->status_bar->currentMessage(), myGraphicsView::off_canvas_message());
    QCOMPARE(f.count(type_wire), 2);
    QCOMPARE(f.count(type_via), 0);
    QVERIFY(operation_running);
    QVERIFY(f.v->operation_macro_open);
    f.popup(finish, {1990000, -20000});
    QVERIFY(!operation_running);
    QCOMPARE(f.count(type_wire), 3);
    QCOMPARE(f.count(type_via), on_via ? 1 : 0);
    QCOMPARE(f.v->undo_stack.count(), 1);
    f.v->undo_stack.undo();
    QCOMPARE(undo_signature(f.v), before);
  }

  // While a track is routed its segments paint lighter with the net, and the dynamic line
  // runs from the pad still to be joined to the cursor.
  void a_route_being_drawn()
  {
    routing_fixture f;
    f.pad({-40000, 0}, 1);
    f.pad({40000, 20000}, 1);
    f.route({-40000, 0}, {{-20000, 0}});
    f.move_to({0, 0});
    QVERIFY(dynamic_ratsnest_on);
    paint_canvas canvas(400, 200, 0.004);
    QPainter painter(&canvas.image);
    painter.setWorldMatrix(canvas.matrix);
    f.v->drawForeground(&painter, QRectF());
    painter.end();
    canvas.image.save(test_build_dir() + "/routing.png");
    QCOMPARE(canvas.colour(-30000, 0).rgb(),
             layer_table[layer_copper_top].colour.lighter(150).rgb());
    QCOMPARE(canvas.colour_near(20000, 10000), colour_table[colour_dynamic_ratsnest].colour);
  }

  // A track drawn on from the end of an earlier one; Undo takes that track out, Redo of its
  // Delete too. The step ends the new track first, so no segment starts on a removed node.
  void undo_and_redo_while_a_track_is_drawn_data()
  {
    QTest::addColumn<bool>("redo");
    QTest::newRow("undo") << false;
    QTest::newRow("redo of a delete") << true;
  }

  void undo_and_redo_while_a_track_is_drawn()
  {
    QFETCH(bool, redo);
    routing_fixture f;
    realtime_drc = false;
    const QPoint end(20000, -20000);
    f.route({0, -20000}, {end});
    f.window->escape_action->trigger();
    if (redo) {
      f.window->select_action->trigger();
      f.press({10000, -20000});
      f.window->delete_action->trigger();
      f.window->undo_action->trigger();
      f.window->connection_action->trigger();
    }
    QCOMPARE(f.count(type_wire), 1);
    f.start(end);
    (redo ? f.window->redo_action : f.window->undo_action)->trigger();
    QVERIFY(!operation_running);
    QCOMPARE(f.count(type_wire), 0);
    f.press({20000, 0});
    f.press({40000, 0});
    for (const myObject* o : f.v->scene->objects)
      if (o->type == type_wire) {
        QVERIFY(f.v->nodes.contains(o->node1));
        QVERIFY(f.v->nodes.contains(o->node2));
      }
  }

  // The check keeps its candidates with the board: a track routed, undone, redone, deleted
  // and restored is met by a crossing segment exactly while it is on the board.
  void the_check_follows_undo_and_redo()
  {
    routing_fixture f;
    realtime_drc = false;
    myObject* probe =
        record_builder::loose_track(f.b.node(10000, -30000), f.b.node(10000, -10000), 1000);
    probe->net = 1;
    QString seen;
    auto crossed = [&] { seen += object_is_isolated(probe) ? '-' : 'x'; };
    crossed();
    f.route({0, -20000}, {{20000, -20000}});
    f.window->escape_action->trigger();
    crossed();
    f.window->undo_action->trigger();
    crossed();
    f.window->redo_action->trigger();
    crossed();
    f.window->select_action->trigger();
    f.press({15000, -20000});
    f.window->delete_action->trigger();
    crossed();
    f.window->undo_action->trigger();
    crossed();
    QCOMPARE(seen, QString("-x-x-x"));
    delete probe;
  }

  void finish_on_via_undoes_with_the_connection()
  {
    routing_fixture f;
    f.pad({0, 0}, 1);
    // Renumbering writes nets outside undo.
    f.window->renumber_nets();
    check_undo_redo(f.v, [&] {
      f.route({0, 0}, {{0, -20000}});
      f.popup(f.window->finish_on_via_action, {20000, -20000});
    });
    QCOMPARE(f.v->undo_stack.count(), 1);
  }

  // The first press numbers the nets afresh, so a track end joined to a pad has its net,
  // and lights the net it starts on; an unnetted start lights nothing. Only a start on a pad
  // draws the dynamic line.
  void a_track_start_data()
  {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<int>("marked");
    QTest::addColumn<bool>("dynamic");
    QTest::newRow("on a pad with a pad of its net elsewhere") << QPoint(0, 0) << 1 << 3 << true;
    QTest::newRow("on the track end of that pad") << QPoint(0, -20000) << 1 << 3 << false;
    QTest::newRow("on the track's inside") << QPoint(0, -10000) << 1 << 3 << false;
    QTest::newRow("on an unnetted pad") << QPoint(0, 40000) << -1 << 0 << false;
    QTest::newRow("in empty space") << QPoint(-40000, 0) << 0 << 0 << false;
  }

  void a_track_start()
  {
    QFETCH(QPoint, at);
    QFETCH(int, highlight);
    QFETCH(int, marked);
    QFETCH(bool, dynamic);
    routing_fixture f;
    f.pad({0, 0}, 1);
    f.pad({60000, 0}, 1);
    f.pad({60000, 30000}, 2);
    f.pad({0, 40000}, 0);
    f.b.track(QPoint(0, 0), QPoint(0, -20000), 1500);
    f.start(at);
    QCOMPARE(f.v->highlight_net, highlight);
    QVERIFY(net_highlight_on);
    int lit = 0;
    for (const myObject* o : f.v->scene->objects)
      lit += o->mark;
    QCOMPARE(lit, marked);
    QCOMPARE(dynamic_ratsnest_on, dynamic);
    if (dynamic)
      QCOMPARE(dynamic_ratsnest_target, QPoint(60000, 0));
  }

  // Node Edit drags a track end off a pad: the pad keeps its net. A track started then
  // numbers the nets afresh, which takes the net of the track end left free; undoing all
  // gives the pad its net back.
  void a_track_end_dragged_off_a_pad_leaves_the_pad_its_net()
  {
    routing_fixture f;
    myObject* pad = f.pad({0, 0}, 1);
    f.pad({60000, 0}, 1);
    f.b.track(QPoint(0, 0), QPoint(0, -20000), 1500);
    f.window->edit_node_action->trigger();
    f.mouse().move_to({0, -10000});
    f.mouse().drag({0, 0}, {-20000, 0});
    QCOMPARE(f.v->undo_stack.count(), 1);
    QCOMPARE(pad->node1->net, 1);

    f.window->connection_action->trigger();
    f.start({-20000, 0});
    f.window->escape_action->trigger();
    while (f.v->undo_stack.canUndo())
      f.v->undo_stack.undo();
    QCOMPARE(pad->node1->point, QPoint(0, 0));
    QCOMPARE(pad->node1->wires.size(), 1);
    QCOMPARE(pad->node1->net, 1);
  }

  // Esc drops the segment being drawn and leaves what was routed as one undo step.
  void escape_ends_a_route()
  {
    routing_fixture f;
    f.pad({0, 0}, 1);
    f.pad({60000, 0}, 1);
    f.window->renumber_nets();
    const QStringList before = undo_signature(f.v);
    f.route({0, 0}, points("0,-20000 20000,-20000"));
    QVERIFY(operation_running && dynamic_ratsnest_on);
    f.move_to({40000, -20000});
    f.window->escape_action->trigger();
    QVERIFY(!operation_running);
    QVERIFY(!f.v->new_wire);
    QVERIFY(!net_highlight_on && !dynamic_ratsnest_on);
    QVERIFY(!f.v->operation_macro_open);
    QCOMPARE(f.count(type_wire), 2);
    QCOMPARE(f.v->undo_stack.count(), 1);
    f.v->undo_stack.undo();
    QCOMPARE(undo_signature(f.v), before);
    f.v->undo_stack.redo();
    QCOMPARE(f.count(type_wire), 2);
  }

  // A footprint dragged so that its pad lands on the free end of a track of its net joins
  // that island: its ratsnest line goes at the next paint, and comes back with Undo.
  void dragging_a_footprint_onto_a_track_end()
  {
    routing_fixture f;
    f.pad({0, 0}, 1);
    myObject* b = f.pad({60000, 0}, 1);
    f.b.track(b->node1->point, QPoint(30000, 0), 1500);
    paint_canvas canvas(400, 300, 0.003);
    auto lines = [&] {
      QPainter painter(&canvas.image);
      painter.setWorldMatrix(canvas.matrix);
      f.v->drawForeground(&painter, QRectF());
      return ratsnest.size();
    };
    // The records went in behind the commands' backs: numbered as a reopen numbers them.
    f.window->renumber_nets();
    QCOMPARE(lines(), 1);
    f.window->select_action->trigger();
    f.mouse().drag({0, 0}, {30000, 0});
    QCOMPARE(f.v->undo_stack.count(), 1);
    QCOMPARE(lines(), 0);
    f.v->undo_stack.undo();
    QCOMPARE(lines(), 1);
  }

  // Sheets have no copper: even a wire across a wire of another net is not asked about.
  void schematic_wires_are_never_checked()
  {
    routing_fixture f;
    f.window->change_document(0);
    myGraphicsView* sheet = f.use(current_view);
    record_builder s(*sheet);
    s.track(10000, -10000, 10000, 10000, 1000, layer_wire)->net = 3;
    sheet->highlight_net = 7;
    f.route({0, 0}, {{20000, 0}, {20000, 20000}});
    QVERIFY(prompt_script_log().isEmpty());
    QCOMPARE(f.count(type_wire), 3);
    QVERIFY(operation_running);
    sheet->finish_operation();
    QCOMPARE(sheet->undo_stack.count(), 1);
  }
};

QTEST_MAIN(test_routing)
#include "test_routing.moc"
