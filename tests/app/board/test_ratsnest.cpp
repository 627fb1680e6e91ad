/*
 * Tests ratsnest building and drawing by laying out pads and tracks with test_board, running the
 * window's ratsnest commands and reading the global ratsnest list back. The list is read as
 * pad-index pairs or as net and coordinate text. Random boards are checked against
 * reference::rebuild_ratsnest, for the whole board and for single nets. Other cases cover nets
 * read from a file, dynamic ratsnest targets, closing documents and the board paint. The ratsnest,
 * the dynamic_ratsnest_* globals and board_view are shared state, so init resets them before each
 * test.
 */
#include <QtTest>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "../../files/design_texts.h"
#include "../../files/file_fixtures.h"
#include "../../view/paint_canvas.h"
#include "board_fixture.h"
#include "reference_board.h"
#include "state/editing_state.h"

namespace {

// Parses an "x,y" word, for example "10000,0" gives QPoint(10000, 0).
QPoint point_of(const QString& word)
{
  const QStringList xy = word.split(',');
  return QPoint(xy[0].toInt(), xy[1].toInt());
}

// Pads of one net in separate islands, in scene order, with tracks "a-b" joining pads.
QList<myObject*> net_pads(test_board& b, const QString& points, const QString& joins, int net = 1)
{
  QList<myObject*> pads;
  for (const QString& word : points.split(' ', Qt::SkipEmptyParts)) {
    const QPoint at = point_of(word);
    // Each pad's index in the list is its place in the points string, which the joins and lines_of
    // refer to.
    pads << b.pad(at.x(), at.y(), 2000, 2000, pad_round, layer_copper_top, layer_copper_top, net);
  }
  for (const QString& join : joins.split(' ', Qt::SkipEmptyParts)) {
    const QStringList ends = join.split('-');
    // "0-1" lays a 500-wide track from pad 0's node to pad 1's node, which puts both pads in one
    // island.
    b.track(pads[ends[0].toInt()]->node1, pads[ends[1].toInt()]->node1, 500);
  }
  return pads;
}

// The lines as "from>to" by pad index.
QString lines_of(const QList<myObject*>& pads)
{
  QStringList out;
  // Maps a node back to the index of the pad that owns it, or -1 when no listed pad owns it.
  auto index = [&](const node_data* n) {
    for (int i = 0; i < pads.size(); ++i)
      if (pads[i]->node1 == n)
        return i;
    return -1;
  };
  // The global ratsnest is read in its stored order, so an expected string checks line order as
  // well as the pad pairs.
  for (const ratsnest_entry& e : ratsnest)
    out << QString("%1>%2").arg(index(e.from)).arg(index(e.to));
  return out.join(' ');
}

// A random board on a coarse lattice of `lattice` x `lattice` spots, so that many pad pairs
// lie equally far apart: up to `most` pads of a few nets, some sharing a spot, and tracks
// joining random pads into islands.
void random_pads(test_board& b, QRandomGenerator& random, int most, int lattice)
{
  // Picked uniformly by bounded(8); nets 1 and 2 appear twice so they get more pads, and 0 and -1
  // give pads that take no lines.
  const int nets[] = {0, 1, 1, 2, 2, 3, 9, -1};
  // Between 1 and most pads, so the single-pad case is included.
  const int count = 1 + int(random.bounded(most));
  QList<myObject*> pads;
  for (int i = 0; i < count; ++i)
    pads << b.pad(int(random.bounded(lattice)) * 5000, int(random.bounded(lattice)) * 5000, 2000,
                  2000, pad_round, layer_copper_top, layer_copper_top, nets[random.bounded(8)]);
  // Both ends are random, so a track may join a pad to itself or join pads of different nets.
  const int joins = int(random.bounded(count));
  for (int i = 0; i < joins; ++i)
    b.track(pads[int(random.bounded(count))]->node1, pads[int(random.bounded(count))]->node1, 300);
}

QString entries_text()
{
  QStringList out;
  // Written with net and end coordinates, not node pointers, so two runs on the same board compare
  // as text.
  for (const ratsnest_entry& e : ratsnest)
    out << QString("%1:%2,%3>%4,%5")
               .arg(e.net)
               .arg(e.from->point.x())
               .arg(e.from->point.y())
               .arg(e.to->point.x())
               .arg(e.to->point.y());
  return out.join(' ');
}

// A pad on the window's board, which must be current.
// A pad of a footprint paired with the schematic, so that renumbering keeps its net.
myObject* board_pad(QPoint at, int net)
{
  // A single static component serves as every footprint's counterpart, because only its address is
  // stored.
  static myComponent partner;
  record_builder b(*board_view);
  myComponent* footprint = b.component();
  footprint->counterpart = &partner;
  // The node carries the net as well as the pad; update_geometry runs after width, height and
  // shape are set.
  myObject* pad = b.add(type_pad, layer_copper_top, b.node(at.x(), at.y(), net));
  footprint->add_object(pad);
  pad->width = pad->height = 2000;
  pad->shape = pad_round;
  pad->net = net;
  pad->update_geometry();
  return pad;
}

// Runs the board's foreground paint into the canvas, as an update of its viewport does.
void paint_board(paint_canvas& canvas)
{
  QPainter painter(&canvas.image);
  // The canvas matrix maps scene units onto image pixels, so colour_near can be asked in scene
  // coordinates.
  painter.setWorldMatrix(canvas.matrix);
  board_view->drawForeground(&painter, QRectF());
}

} // namespace

class test_ratsnest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }

  void init()
  {
    // Runs before every test, so the globals one test leaves behind cannot reach the next.
    test_reset();
    load_factory_settings();
  }

  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void spanning_tree_data()
  {
    QTest::addColumn<QString>("pads");
    QTest::addColumn<QString>("joins");
    QTest::addColumn<QString>("lines");
    // The nearest pad joins first: pad 1 at 10000, then pad 2, which is 20000 from pad 1 against
    // 30000 from pad 0; each line reads new pad > tree pad.
    QTest::newRow("three in a row") << "0,0 10000,0 30000,0"
                                    << ""
                                    << "1>0 2>1";
    // The tree grows from the first pad in copper order, the leftmost here, whatever the
    // scene's order: the same lines in any order.
    QTest::newRow("three in a row, reversed") << "30000,0 10000,0 0,0"
                                              << ""
                                              << "1>2 0>1";
    QTest::newRow("three in a row, middle first") << "10000,0 0,0 30000,0"
                                                  << ""
                                                  << "0>1 2>0";
    // Pads 1 and 2 are both 14142 from pad 0; pad 2 wins the tie and joins first.
    QTest::newRow("tie: the waiting pad first in copper order") << "0,0 10000,10000 10000,-10000"
                                                                << ""
                                                                << "2>0 1>0";
    // Pads 0 and 1 form one island, and pad 2 is equally far from both; its line goes to pad 0.
    QTest::newRow("tie: the tree pad joined first") << "-10000,0 10000,0 0,10000"
                                                    << "0-1"
                                                    << "2>0";
    QTest::newRow("ties on both sides") << "0,0 20000,0 10000,10000 10000,-10000"
                                        << "2-3"
                                        << "3>0 1>3";
    QTest::newRow("a tie after the front pad joins") << "0,0 10000,0 0,10000 0,-30000 20000,0"
                                                     << ""
                                                     << "0>3 2>0 1>0 4>1";
    // Pad 3 joins pad 0 at 20000. The island of pads 1 and 2 is then 30000 from pad 3 and takes a
    // single line, 1>3.
    QTest::newRow("an island joins as a whole") << "0,0 50000,0 60000,0 20000,0"
                                                << "1-2"
                                                << "3>0 1>3";
    // Both pads are in one island, so there is nothing to join.
    QTest::newRow("pads joined by a track") << "0,0 10000,0"
                                            << "0-1"
                                            << "";
    QTest::newRow("a single pad") << "0,0"
                                  << ""
                                  << "";
  }

  void spanning_tree()
  {
    QFETCH(QString, pads);
    QFETCH(QString, joins);
    QFETCH(QString, lines);
    window_fixture w;
    test_board b;
    const QList<myObject*> list = net_pads(b, pads, joins);
    w.window->rebuild_ratsnest();
    QCOMPARE(lines_of(list), lines);
    // Cleared so the single-net pass is compared on its own output.
    ratsnest.clear();
    w.window->ratsnest_net(1);
    QCOMPARE(lines_of(list), lines);
  }

  // Nets come ascending and only where pads have them; a net number near the largest
  // integer costs no more than a small one.
  void only_the_nets_present_in_ascending_order()
  {
    window_fixture w;
    test_board b;
    // INT_MAX, the largest int.
    const int huge = 2147483647;
    net_pads(b, "0,0 10000,0", "", huge);
    net_pads(b, "0,20000 10000,20000", "", 3);
    net_pads(b, "0,40000 10000,40000", "", 0);
    net_pads(b, "0,60000 10000,60000", "", -1);
    w.window->rebuild_ratsnest();
    // Nets 0 and -1 give no lines; each other net has two pads and gives one line.
    QCOMPARE(ratsnest.size(), 2);
    QCOMPARE(ratsnest[0].net, 3);
    QCOMPARE(ratsnest[1].net, huge);
  }

  // Two pads of a paired footprint far apart, on a net read from the file.
  void pad_nets_from_a_file_data()
  {
    QTest::addColumn<QString>("net");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the largest net") << "2147483647" << true;
    // A negative net makes open_file fail, and the message it shows is answered with Ok.
    QTest::newRow("a negative net") << "-1" << false;
  }

  void pad_nets_from_a_file()
  {
    QFETCH(QString, net);
    QFETCH(bool, opens);
    window_fixture w;
    const QString pad = "      <pad layerfrom=\"CopperTop\" layerto=\"CopperTop\" node1=\"%1\" "
                        "number=\"%2\" net=\"%3\" shape=\"E\" width=\"2000\" "
                        "height=\"2000\" drill=\"0\" />\n";
    const QString board =
        node_text(0, 0, 0) + node_text(1, 50000, 0) +
        project_footprint_text(pad.arg(0).arg(1).arg(net) + pad.arg(1).arg(2).arg(net));
    const QString path = dir.filePath("net.vmp");
    QVERIFY(write_design_file(
        path, project_text(sheet_text(project_symbol_text("")) + board_text(board))));
    if (!opens)
      prompt_script_answer(QMessageBox::Ok);
    QCOMPARE(w.window->open_file(path), opens);
    if (!opens)
      return;
    w.window->change_document(1);
    w.window->rebuild_ratsnest();
    QCOMPARE(ratsnest.size(), 1);
    QCOMPARE(QString::number(ratsnest[0].net), net);
  }

  void rebuild_matches_the_plain_loops_data()
  {
    QTest::addColumn<int>("trials");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("lattice");
    QTest::newRow("small boards") << 400 << 40 << 8;
    QTest::newRow("nets of a hundred pads and more") << 12 << 600 << 24;
  }

  void rebuild_matches_the_plain_loops()
  {
    QFETCH(int, trials);
    QFETCH(int, most);
    QFETCH(int, lattice);
    window_fixture w;
    // A fixed seed makes the random boards the same on every run, so a failure can be reproduced.
    QRandomGenerator random(3123);
    for (int trial = 0; trial < trials; ++trial) {
      test_board b;
      random_pads(b, random, most, lattice);
      // The reference result is kept as text and the list is cleared before the window's pass.
      reference::rebuild_ratsnest();
      const QString expected = entries_text();
      ratsnest.clear();
      w.window->rebuild_ratsnest();
      QCOMPARE(entries_text(), expected);
      // Net 9 is drawn from the nets array only rarely, so its pass also covers a net with few
      // pads or none.
      for (int net : {1, 2, 9}) {
        ratsnest.clear();
        reference::ratsnest_net(net);
        const QString one = entries_text();
        ratsnest.clear();
        w.window->ratsnest_net(net);
        QCOMPARE(entries_text(), one);
      }
    }
  }

  // Pads A, B and C of net 4, B and C joined; a via, a junction and a pin of that net, and
  // an unnetted pad beside a shorted one.
  void dynamic_targets_data()
  {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<int>("targets");
    QTest::addColumn<QPoint>("nearest");
    // A value no target holds: the rows without targets expect nearest_dynamic_ratsnest_target to
    // leave it as it was.
    const QPoint kept(-7, -7);
    // A at 0,0 has no track; B at 10000 and C at 30000 are joined, and B is the closer of them.
    QTest::newRow("a pad alone: the nearest joined pad") << "A" << 4 << 2 << QPoint(10000, 0);
    // From C's island the only other island is A, so A is the single target.
    QTest::newRow("a joined pad: the pad alone") << "C" << 4 << 1 << QPoint(0, 0);
    QTest::newRow("a via") << "via" << 4 << 0 << kept;
    QTest::newRow("a junction") << "junction" << 4 << 0 << kept;
    QTest::newRow("a pin") << "pin" << 4 << 0 << kept;
    QTest::newRow("an unnetted pad") << "unnetted" << -1 << 0 << kept;
  }

  void dynamic_targets()
  {
    QFETCH(QString, start);
    QFETCH(int, highlight);
    QFETCH(int, targets);
    QFETCH(QPoint, nearest);
    window_fixture w;
    test_board b;
    const QList<myObject*> pads = net_pads(b, "0,0 10000,0 30000,0", "1-2", 4);
    for (myObject* pad : pads)
      pad->net = 4;
    QMap<QString, node_data*> starts{{"A", pads[0]->node1}, {"C", pads[2]->node1}};
    starts["via"] = b.via(0, 30000, 2000, 4)->node1;
    starts["junction"] = b.node(0, 50000, 4);
    // The pin's net is set on its node only.
    myObject* pin = b.add(type_pin, layer_normal, b.node(0, 70000));
    pin->node1->net = 4;
    starts["pin"] = pin->node1;
    starts["unnetted"] = b.pad(50000, 50000, 2000, 2000, pad_round)->node1;
    // A pad with net -1 beside the unnetted start, which must not become a target.
    b.pad(60000, 50000, 2000, 2000, pad_round)->net = -1;
    dynamic_ratsnest_target = QPoint(-7, -7);
    dynamic_ratsnest_on = true;
    // The highlighted net is set per row: -1 for the unnetted start, otherwise net 4.
    b.view.highlight_net = highlight;
    w.window->collect_dynamic_ratsnest_targets(starts[start]);
    QCOMPARE(dynamic_ratsnest_targets.size(), targets);
    // The flag is expected on only when at least one target was found.
    QCOMPARE(dynamic_ratsnest_on, targets > 0);
    w.window->nearest_dynamic_ratsnest_target(starts[start]);
    QCOMPARE(dynamic_ratsnest_target, nearest);
  }

  void closing_the_documents_empties_the_ratsnest()
  {
    window_fixture w;
    w.window->file_new_prj();
    w.window->change_document(1);
    myObject* a = board_pad({0, 0}, 1);
    board_pad({100000, 0}, 1);
    w.window->rebuild_ratsnest();
    QCOMPARE(ratsnest.size(), 1);
    board_view->highlight_net = 1;
    w.window->collect_dynamic_ratsnest_targets(a->node1);
    QVERIFY(dynamic_ratsnest_on);
    // Closing must clear the ratsnest and the dynamic state.
    w.window->close_documents();
    QVERIFY(ratsnest.isEmpty());
    QVERIFY(dynamic_ratsnest_targets.isEmpty());
    QVERIFY(!dynamic_ratsnest_on);
  }

  // The board's paint rebuilds a stale ratsnest from the board, whatever document is
  // current, and draws each line between its nodes' shown positions.
  void the_board_paint_draws_the_lines()
  {
    window_fixture w;
    w.window->file_new_prj();
    w.window->change_document(1);
    myObject* a = board_pad({-50000, 0}, 1);
    board_pad({50000, 0}, 1);
    board_pad({0, 30000}, 2);
    // Made by hand: numbered as a reopen numbers them.
    w.window->renumber_nets();
    // With the sheet current, the board's ratsnest stays dirty until its paint runs.
    w.window->change_document(0);
    QVERIFY(board_view->ratsnest_dirty);
    paint_canvas straight(400, 300, 0.003);
    paint_board(straight);
    straight.image.save(test_build_dir() + "/ratsnest.png");
    QVERIFY(!board_view->ratsnest_dirty);
    QCOMPARE(current_view, sheet_views[0]);
    QCOMPARE(ratsnest.size(), 1);
    const QColor line = colour_table[colour_ratsnest].colour;
    // The line from -50000,0 to 50000,0 passes through the origin. The lone net-2 pad adds no
    // line, so there is one entry.
    QCOMPARE(straight.colour_near(0, 0), line);

    // Drawn at its shown place, -50000,40000, the line's midpoint moves to 0,20000; the ratsnest
    // is not rebuilt and keeps one entry.
    a->node1->moving = true;
    drag_offset = QPoint(0, 40000);
    paint_canvas moved(400, 300, 0.003);
    paint_board(moved);
    QCOMPARE(ratsnest.size(), 1);
    QCOMPARE(moved.colour_near(0, 20000), line);
    QVERIFY(!moved.lit_near(0, 0));
  }

  void a_clean_board_paint_keeps_the_lines()
  {
    window_fixture w;
    w.window->file_new_prj();
    w.window->change_document(1);
    board_pad({-50000, 0}, 1);
    board_pad({50000, 0}, 1);
    // With the flag cleared, the paint does not rebuild, so the empty ratsnest draws nothing at
    // the midpoint.
    board_view->ratsnest_dirty = false;
    paint_canvas canvas(400, 300, 0.003);
    paint_board(canvas);
    QVERIFY(ratsnest.isEmpty());
    QVERIFY(!canvas.lit_near(0, 0));
  }
};

QTEST_MAIN(test_ratsnest)
#include "test_ratsnest.moc"
