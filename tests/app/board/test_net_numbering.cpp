#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "../../files/design_texts.h"
#include "../../files/file_fixtures.h"
#include "board_fixture.h"
#include "reference_board.h"

namespace {

// A graph of n nodes and wires "a-b" (first node a, second node b), in the order given.
struct wire_graph {
  test_board board;
  QList<node_data*> nodes;

  wire_graph(int count, const QString& wires)
  {
    for (int i = 0; i < count; ++i)
      nodes << board.node(i * 1000, 0);
    for (const QString& w : wires.split(' ', Qt::SkipEmptyParts)) {
      const QStringList ends = w.split('-');
      board.track(nodes[ends[0].toInt()], nodes[ends[1].toInt()], 100);
    }
  }

  QString indexes(const QList<node_data*>& list) const
  {
    QStringList out;
    for (node_data* n : list)
      out << QString::number(nodes.indexOf(n));
    return out.join(' ');
  }
};

// A random board: junctions, vias and pads of paired, unpaired and no footprints, nets as a
// file could give them, and wires between random nodes, some ending where they start.
void random_board(test_board& b, QRandomGenerator& random)
{
  const int count = 2 + int(random.bounded(60));
  QList<node_data*> nodes;
  for (int i = 0; i < count; ++i) {
    const int x = int(random.bounded(200)) * 1000;
    const int y = int(random.bounded(200)) * 1000;
    const int net = int(random.bounded(6)) - 1;
    const int kind = int(random.bounded(10));
    if (kind < 4)
      nodes << b.node(x, y, net);
    else if (kind < 6)
      nodes << b.via(x, y, 800, net)->node1;
    else
      nodes << b.pad(x, y, 800, 800, pad_round, layer_copper_top,
                     kind == 9 ? layer_copper_bottom : layer_copper_top, net,
                     kind == 8 ? nullptr : b.footprint(kind < 8))
                   ->node1;
  }
  const int wires = int(random.bounded(count * 2));
  for (int i = 0; i < wires; ++i) {
    node_data* a = nodes[int(random.bounded(count))];
    b.track(a, random.bounded(20) == 0 ? a : nodes[int(random.bounded(count))], 200);
  }
}

QList<int> node_nets(const myGraphicsView& view)
{
  QList<int> nets;
  for (const node_data* n : view.nodes)
    nets << n->net;
  return nets;
}

} // namespace

class test_net_numbering : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString file(const QString& name, const QByteArray& xml)
  {
    const QString path = dir.filePath(name);
    if (!write_design_file(path, xml))
      return QString();
    return path;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }

  void init() { test_reset(); }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void renumbering_data()
  {
    QTest::addColumn<QString>("chain");
    QTest::addColumn<QString>("nets");
    QTest::newRow("a via passes the net on") << "P5 . V . ."
                                             << "5 5 5 5 5";
    QTest::newRow("a pad without net stops it") << "P5 . P0 . ."
                                                << "5 5 0 0 0";
    QTest::newRow("beyond a pad its own net") << "P5 . P7 . ."
                                              << "5 7 7 7 7";
    QTest::newRow("the later pad wins between two nets") << "P5 . V . P7 ."
                                                         << "5 7 7 7 7 7";
    QTest::newRow("no pad: nets from the file cleared") << ". .3 V4 .-1"
                                                        << "0 0 0 0";
    QTest::newRow("unpaired footprint loses its nets") << "U5 . ."
                                                       << "0 0 0";
    QTest::newRow("a pad without footprint is unpaired") << "F5 . P6"
                                                         << "0 6 6";
    QTest::newRow("a conflict net on a pad spreads") << "P-1 . V"
                                                     << "-1 -1 -1";
  }

  void renumbering()
  {
    QFETCH(QString, chain);
    QFETCH(QString, nets);
    window_fixture w;
    test_board b;
    const QList<node_data*> nodes = b.chain(chain);
    w.window->renumber_nets();
    QCOMPARE(nets_of(nodes), nets);
  }

  // The board's copper takes its nets while a sheet is the current document; the sheet and
  // the current document stay as they were.
  void renumbering_works_on_the_board()
  {
    window_fixture w;
    test_board b;
    const QList<node_data*> nodes = b.chain("P5 . V .");
    view_fixture sheet(true);
    myObject* sheet_wire = sheet.add(type_wire);
    sheet_wire->net = 3;
    w.window->renumber_nets();
    QCOMPARE(current_view, &sheet.view);
    QCOMPARE(sheet_wire->net, 3);
    for (const node_data* n : nodes)
      for (const myObject* track : n->wires)
        QCOMPARE(track->net, 5);
    QCOMPARE(nodes[2]->owner->net, 5);
  }

  void nothing_happens_without_a_board()
  {
    window_fixture w;
    test_board b;
    const QList<node_data*> nodes = b.chain("P5 .9");
    board_view = nullptr;
    w.window->renumber_nets();
    QCOMPARE(nets_of(nodes), QString("5 9"));
  }

  void renumbering_matches_the_recursive_walk()
  {
    window_fixture w;
    QRandomGenerator random(1212);
    for (int trial = 0; trial < 300; ++trial) {
      test_board b;
      random_board(b, random);
      const QList<int> read = node_nets(b.view);
      reference::renumber_node_nets(&b.view);
      const QList<int> expected = node_nets(b.view);
      for (int i = 0; i < read.size(); ++i)
        b.view.nodes[i]->net = read[i];
      w.window->renumber_nets();
      QCOMPARE(node_nets(b.view), expected);
    }
  }

  // Far longer than a recursive walk could go on the call stack.
  void a_long_chain_is_walked_without_recursion()
  {
    window_fixture w;
    test_board b;
    QStringList words{"P5"};
    for (int i = 0; i < 100000; ++i)
      words << ".";
    const QList<node_data*> nodes = b.chain(words.join(' '));
    w.window->renumber_nets();
    QCOMPARE(nodes.last()->net, 5);
    QCOMPARE(nodes.last()->wires[0]->net, 5);
    QList<node_data*> list;
    w.window->collect_connected(list, nodes.last());
    QCOMPARE(list.size(), nodes.size());
    QCOMPARE(list.last(), nodes.first());
  }

  void collecting_data()
  {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("wires");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("collected");
    QTest::newRow("an isolated node") << 2 << ""
                                      << ""
                                      << "0";
    QTest::newRow("a wire ending where it starts") << 2 << "0-0 0-1"
                                                   << ""
                                                   << "0 1";
    QTest::newRow("depth first in wire order") << 4 << "0-1 0-2 1-3"
                                               << ""
                                               << "0 1 3 2";
    QTest::newRow("either end of a wire") << 4 << "1-0 2-0 3-2"
                                          << ""
                                          << "0 1 2 3";
    QTest::newRow("a loop, each node once") << 3 << "0-1 1-2 2-0"
                                            << ""
                                            << "0 1 2";
    QTest::newRow("listed nodes stop the walk") << 3 << "0-1 1-2"
                                                << "1"
                                                << "1 0";
  }

  void collecting()
  {
    QFETCH(int, count);
    QFETCH(QString, wires);
    QFETCH(QString, listed);
    QFETCH(QString, collected);
    window_fixture w;
    wire_graph g(count, wires);
    QList<node_data*> list;
    for (const QString& i : listed.split(' ', Qt::SkipEmptyParts))
      list << g.nodes[i.toInt()];
    w.window->collect_connected(list, g.nodes[0]);
    QCOMPARE(g.indexes(list), collected);
  }

  // Owned nodes pass the walk on; the order is the recursive walk's.
  void collecting_matches_the_recursive_walk()
  {
    window_fixture w;
    QRandomGenerator random(3121);
    for (int trial = 0; trial < 300; ++trial) {
      test_board b;
      random_board(b, random);
      for (node_data* start : b.view.nodes) {
        QList<node_data*> expected;
        reference::collect_connected(expected, start);
        QList<node_data*> list;
        w.window->collect_connected(list, start);
        QCOMPARE(list, expected);
      }
    }
  }

  // A footprint paired with the sheet's symbol keeps its pad net and hands it to its track;
  // a hand-placed one loses its net, also in the saved file.
  void opening_a_project_renumbers_its_board()
  {
    window_fixture w;
    const QString pad = "      <pad layerfrom=\"CopperTop\" layerto=\"CopperTop\" node1=\"%1\" "
                        "number=\"1\" net=\"%2\" shape=\"E\" width=\"2000\" height=\"2000\" "
                        "drill=\"0\" />\n";
    const QString track = "    <wire layer=\"CopperTop\" node1=\"%1\" node2=\"%2\" "
                          "penwidth=\"500\" />\n";
    QString unpaired = project_footprint_text(pad.arg(2).arg(6));
    unpaired.replace("idstamp=\"1\"", "idstamp=\"2\"");
    const QString board = node_text(0, 0, 0) + node_text(1, 10000, 0) + node_text(2, 0, 20000) +
                          node_text(3, 10000, 20000) + project_footprint_text(pad.arg(0).arg(5)) +
                          unpaired + track.arg(0).arg(1) + track.arg(2).arg(3);
    const QString path =
        file("nets.vmp", project_text(sheet_text(project_symbol_text("")) + board_text(board)));
    QVERIFY(w.window->open_file(path));
    QCOMPARE(nets_of(board_view->nodes), QString("5 5 0 0"));
    const QString saved = dir.filePath("saved.vmp");
    QVERIFY(w.window->save_file(saved));
    const QByteArray xml = design_file_xml(saved);
    QVERIFY(xml.contains("node1=\"0\" number=\"1\" net=\"5\""));
    QVERIFY(xml.contains("node1=\"2\" number=\"1\" net=\"0\""));
  }

  void opening_a_project_without_a_board()
  {
    window_fixture w;
    QVERIFY(w.window->open_file(
        file("sheets.vmp", project_text(sheet_text(node_text(0, 0, 0)) + info_text()))));
    QVERIFY(!board_view);
    QCOMPARE(sheet_views.size(), 1);
  }
};

QTEST_MAIN(test_net_numbering)
#include "test_net_numbering.moc"
