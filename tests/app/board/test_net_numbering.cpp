/*
 * Checks the window's board net renumbering and its walk over connected nodes. Small chains from
 * test_board::chain and graphs from wire_graph test single rules, and seeded random boards compare
 * renumber_nets and collect_connected with the reference walks, node by node. Saving and opening
 * project files checks that pad nets survive the file. The edit cases build a resistor project
 * through Update Netlist, edit it, and compare board_nets() before the edit, after Undo, after
 * Redo and after a save and reopen. init and cleanup reset the shared window state around each
 * test.
 */
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <QAction>
#include <QTabWidget>

#include "../../files/design_texts.h"
#include "../../files/file_fixtures.h"
#include "board_fixture.h"
#include "random_edits.h"
#include "reference_board.h"
#include "report_checks.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "view/commands/edit_scope.h"
#include "view/commands/geometry_commands.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

// A graph of n nodes and wires "a-b" (first node a, second node b), in the order given.
struct wire_graph {
  // The board owns the nodes and tracks; nodes keeps them in creation order so that a test can
  // name each one by its index.
  test_board board;
  QList<node_data*> nodes;

  // Nodes sit 1000 apart on the x axis, so no two share a point. Each word of wires, for example
  // "0-2", becomes a track of width 100 from nodes[0] to nodes[2].
  wire_graph(int count, const QString& wires)
  {
    for (int i = 0; i < count; ++i)
      nodes << board.node(i * 1000, 0);
    // SkipEmptyParts makes an empty wires string give no tracks at all, which the isolated-node
    // row needs.
    for (const QString& w : wires.split(' ', Qt::SkipEmptyParts)) {
      const QStringList ends = w.split('-');
      board.track(nodes[ends[0].toInt()], nodes[ends[1].toInt()], 100);
    }
  }

  // Maps each node back to its position in nodes, so nodes 0, 1 and 3 give "0 1 3"; a node outside
  // the graph gives -1 through indexOf.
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
  // Between 2 and 61 nodes are placed on a 200 by 200 grid of 1000-unit steps, so two nodes can
  // land on the same point.
  const int count = 2 + int(random.bounded(60));
  QList<node_data*> nodes;
  for (int i = 0; i < count; ++i) {
    const int x = int(random.bounded(200)) * 1000;
    const int y = int(random.bounded(200)) * 1000;
    // Nets run from -1 to 4, so a node can start with a negative, zero or positive net.
    const int net = int(random.bounded(6)) - 1;
    // Kinds 0 to 3 make bare nodes and 4 and 5 make vias. Kinds 6 and 7 make top-copper pads on
    // b.footprint(true), kind 8 a pad with no footprint, and kind 9 a top-to-bottom pad on
    // b.footprint(false).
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
  // There are up to 2 * count - 1 wires, and about one in twenty starts and ends on the same node.
  const int wires = int(random.bounded(count * 2));
  for (int i = 0; i < wires; ++i) {
    node_data* a = nodes[int(random.bounded(count))];
    b.track(a, random.bounded(20) == 0 ? a : nodes[int(random.bounded(count))], 200);
  }
}

// Nets are listed in view.nodes order, so two runs over the same board compare position by
// position.
QList<int> node_nets(const myGraphicsView& view)
{
  QList<int> nets;
  for (const node_data* n : view.nodes)
    nets << n->net;
  return nets;
}

// Every board node that a file keeps (one with an owner or a wire): its owner's type, its
// place and its net, sorted, so that a reopened board compares with the one saved.
QStringList board_nets()
{
  QStringList nets;
  for (const node_data* n : board_view->nodes)
    if (n->owner || !n->wires.isEmpty())
      nets << QString("%1 %2,%3 net %4")
                  .arg(n->owner ? QString::number(n->owner->type) : QString("-"))
                  .arg(n->point.x())
                  .arg(n->point.y())
                  .arg(n->net);
  // Sorting makes the comparison independent of the order of board_view->nodes.
  nets.sort();
  return nets;
}

// Makes the board the current tab and then fires the Update Netlist action; script_report_lines is
// handed a local list first.
void update_netlist(win_main* window)
{
  QStringList lines;
  script_report_lines(lines);
  window->project_tabs->setCurrentWidget(board_view);
  window->update_netlist_action->trigger();
}

// Resistors on the sheet, R1.2 wired to R2.1 and R2.2 to R3.1, taken to the board by Update
// Netlist; there a track runs from R1.1 to a via, and another from R3.2 to a free end beside
// a second via with no track.
struct resistor_project {
  // Board points that the edit cases aim at: via_end is the via on R1.1's track, loose_end is
  // R3.2's free track end, free_via is the via with no track, and r3_pad is the R3.2 pad.
  win_main* window;
  QPoint via_end;
  QPoint loose_end;
  QPoint free_via;
  QPoint r3_pad;

  // The sheet is drawn inside its own braced document_switch, which ends before Update Netlist
  // runs. The board is then drawn under a second switch.
  explicit resistor_project(win_main* w) : window(w)
  {
    window->file_new_prj();
    myGraphicsView* sheet = sheet_views.first();
    {
      const document_switch drawing(sheet, sheet->scene);
      record_builder b(*sheet);
      QList<myComponent*> parts;
      for (int i = 1; i <= 3; ++i) {
        // Each resistor gets idstamp i and the r0805 footprint link. Its pins sit at x = i*50000 +
        // pin*20000, so R2's pins are at 120000 and 140000.
        myComponent* r = b.component(QString("R%1").arg(i));
        r->idstamp = i;
        r->footprintlink = "passive/r0805.pff";
        for (int pin = 1; pin <= 2; ++pin)
          b.pin(r, QPoint(i * 50000 + pin * 20000, 0), 'L', pin_line, pin, "");
        parts << r;
      }
      for (int i = 0; i < 2; ++i)
        b.track(parts[i]->find_pin(2)->node1, parts[i + 1]->find_pin(1)->node1, 0, layer_wire);
      component_serial = 3;
    }
    update_netlist(window);
    const document_switch drawing(board_view, board_view->scene);
    record_builder b(*board_view);
    // Points are read from the pads that Update Netlist placed. Each via sits 60000 below its pad,
    // and the loose end sits 30000 to the right of the free via.
    const QPoint r1_pad = pad_of("R1", 1)->node1->point;
    r3_pad = pad_of("R3", 2)->node1->point;
    via_end = r1_pad + QPoint(0, 60000);
    b.track(pad_of("R1", 1)->node1, b.via(via_end.x(), via_end.y(), 2000)->node1, 1000);
    free_via = r3_pad + QPoint(0, 60000);
    b.via(free_via.x(), free_via.y(), 2000);
    loose_end = free_via + QPoint(30000, 0);
    b.track(pad_of("R3", 2)->node1, b.node(loose_end.x(), loose_end.y()), 1000);
    // As a reopen leaves the board.
    window->renumber_nets();
  }

  // Returns the pad with this number on the first board component named ident, or nullptr when no
  // component has that name.
  static myObject* pad_of(const QString& ident, int number)
  {
    for (myComponent* c : board_view->components)
      if (c->name == ident)
        return c->find_pad(number);
    return nullptr;
  }

  // The window is shown off screen at 1000 by 800 with a scale of 0.002, so 60000 board units span
  // 120 pixels for the view_mouse gestures.
  void show_board(QPoint centre)
  {
    window->project_tabs->setCurrentWidget(board_view);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(1000, 800);
    window->show();
    QApplication::processEvents();
    board_view->setTransform(QTransform::fromScale(0.002, 0.002));
    board_view->centerOn(centre);
  }

  // Node Edit drags a track end from one point to another.
  void drag_track_end(QPoint from, QPoint towards, QPoint to)
  {
    // The pointer first rests a tenth of the way from from toward towards, which is 6000 units
    // toward R1's pad in the pull case. It then rests on from itself before dragging to to.
    show_board(from);
    window->edit_node_action->trigger();
    view_mouse{board_view}.move_to(from + (towards - from) / 10);
    view_mouse{board_view}.move_to(from);
    view_mouse{board_view}.drag(from, to);
  }
};

} // namespace

class test_net_numbering : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // Gives an empty path when write_design_file fails.
  QString file(const QString& name, const QByteArray& xml)
  {
    const QString path = dir.filePath(name);
    if (!write_design_file(path, xml))
      return QString();
    return path;
  }

private slots:
  // Every file() path lives in dir, so the directory must be valid before any test writes to it.
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }

  void init() { test_reset(); }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // Each chain word is one node of test_board::chain, and nets lists the expected net of each node
  // in the same order.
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
    // Node 0 keeps net 5, and the via and every node after it take the 7 of the later pad, giving
    // "5 7 7 7 7 7".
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

  // The chain's nodes are renumbered with nothing else on the board, and their nets are compared
  // as one space-joined string.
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
    // The sheet is made after the board and must stay current through the renumbering. Its wire
    // must keep net 3, and the board's tracks must take net 5.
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
    // nodes[2] is the chain's V, so its owning via must carry net 5 as well.
    QCOMPARE(nodes[2]->owner->net, 5);
  }

  void nothing_happens_without_a_board()
  {
    window_fixture w;
    test_board b;
    const QList<node_data*> nodes = b.chain("P5 .9");
    // With board_view null, renumber_nets must leave the chain's nets exactly as the chain set
    // them.
    board_view = nullptr;
    w.window->renumber_nets();
    QCOMPARE(nets_of(nodes), QString("5 9"));
  }

  // On each of 300 boards, the nets read from the board are saved and the reference renumbers
  // them. The saved nets are then put back, so that renumber_nets starts from the same input the
  // reference had.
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
    // The chain is 100001 nodes long. Walking from its last node must list every node and reach
    // the first pad last.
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

  // listed names the nodes already in the list before the walk, which always starts at node 0.
  // collected is the whole list afterwards.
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
    // Wires "0-1 0-2 1-3" give "0 1 3 2": node 0's first wire leads to 1, node 1's wire leads to
    // 3, and only then does node 0's second wire lead to 2.
    QTest::newRow("depth first in wire order") << 4 << "0-1 0-2 1-3"
                                               << ""
                                               << "0 1 3 2";
    QTest::newRow("either end of a wire") << 4 << "1-0 2-0 3-2"
                                          << ""
                                          << "0 1 2 3";
    QTest::newRow("a loop, each node once") << 3 << "0-1 1-2 2-0"
                                            << ""
                                            << "0 1 2";
    // With 1 already listed, the walk from 0 appends only 0, because it does not pass through 1
    // and so never reaches 2.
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
    // Every node of 300 random boards is used as a start point. QCOMPARE on the two lists checks
    // both which nodes are visited and their order.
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
    // Two copies of the footprint text go on nodes 0 and 2 with pad nets 5 and 6. The second
    // copy's idstamp is changed from 1 to 2, and tracks join 0-1 and 2-3. The expected nets after
    // opening are "5 5 0 0".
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
    // The saved XML must keep net 5 on the first pad and write net 0 on the second.
    const QByteArray xml = design_file_xml(saved);
    QVERIFY(xml.contains("node1=\"0\" number=\"1\" net=\"5\""));
    QVERIFY(xml.contains("node1=\"2\" number=\"1\" net=\"0\""));
  }

  // Each edit that changes the board's connections or its pairing leaves the nets that the
  // saved file reopens with; Undo gives back the nets from before, Redo those after.
  void each_edit_leaves_the_nets_a_reopen_gives_data()
  {
    // undoable is false only for removing the sheet, which is not checked through Undo and Redo.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("undoable");
    QTest::newRow("resistor deleted on the sheet") << "sheet delete" << true;
    QTest::newRow("sheet removed") << "remove sheet" << false;
    QTest::newRow("track end pulled off a via") << "pull" << true;
    QTest::newRow("track end dropped on a via") << "join" << true;
    QTest::newRow("route ending on a via") << "route" << true;
  }
  void each_edit_leaves_the_nets_a_reopen_gives()
  {
    QFETCH(QString, edit);
    QFETCH(bool, undoable);
    window_fixture w;
    resistor_project p(w.window);
    const QStringList before = board_nets();
    // At least six kept nodes must start with a non-zero net, so the edit has nets to change.
    QVERIFY(before.filter(QRegularExpression("net [1-9]")).size() >= 6);
    // edited is the view whose tab is made current before Undo, because the sheet delete happens
    // on the sheet.
    myGraphicsView* edited = board_view;
    if (edit == "sheet delete") {
      edited = sheet_views.first();
      w.window->project_tabs->setCurrentWidget(edited);
      w.window->select_all_action->trigger();
      w.window->delete_action->trigger();
    } else if (edit == "remove sheet") {
      w.window->project_tabs->setCurrentWidget(sheet_views.first());
      w.window->remove_document(w.window->project_tabs->currentIndex());
    } else if (edit == "pull") {
      p.drag_track_end(p.via_end, p.via_end - QPoint(0, 60000), p.via_end + QPoint(30000, 0));
    } else if (edit == "join") {
      // The loose end is dragged from beside R3's pad onto the free via.
      p.drag_track_end(p.loose_end, p.r3_pad, p.free_via);
    } else {
      // The Connection tool clicks R3's pad and then the free via. Escape ends the route if it is
      // still running, so no operation is left open before the nets are read.
      p.show_board(p.free_via);
      w.window->connection_action->trigger();
      view_mouse{board_view}.click(p.r3_pad);
      // The via has no net yet, so the check asks; the user accepts.
      prompt_script_answer(0);
      view_mouse{board_view}.click(p.free_via);
      if (operation_running)
        w.window->escape_action->trigger();
    }
    QVERIFY(!operation_running);
    const QStringList after = board_nets();
    QVERIFY(after != before);
    if (undoable) {
      w.window->project_tabs->setCurrentWidget(edited);
      w.window->undo_action->trigger();
      QCOMPARE(board_nets(), before);
      w.window->redo_action->trigger();
      QCOMPARE(board_nets(), after);
    }
    // The nets must stay the same both after saving and after opening the saved file.
    const QString path = dir.filePath("edited.vmp");
    QVERIFY(w.window->save_file(path));
    QCOMPARE(board_nets(), after);
    QVERIFY(w.window->open_file(path));
    QCOMPARE(board_nets(), after);
  }

  // Seeded random edits of the sheet and the board, each maybe undone and redone; after each
  // the project is saved and opened again, and the board has the nets it had before.
  void random_edits_reopen_with_the_same_nets_data()
  {
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
  }
  void random_edits_reopen_with_the_same_nets()
  {
    QFETCH(quint32, seed);
    window_fixture w;
    resistor_project p(w.window);
    QRandomGenerator random(seed);
    const QString path = dir.filePath(QString("random%1.vmp").arg(seed));
    // About two edits in three go to the board. Kinds 0 to 3 delete, move, rotate or duplicate the
    // selection, and d moves things in 10000 steps from -20000 to 20000 on each axis.
    for (int i = 0; i < 60; ++i) {
      myGraphicsView* v = random.bounded(3) ? board_view : sheet_views.first();
      w.window->project_tabs->setCurrentWidget(v);
      const int kind = int(random.bounded(4));
      v->deselect_all();
      if (select_random_records(v, random)) {
        const QPoint d(int(random.bounded(5)) * 10000 - 20000,
                       int(random.bounded(5)) * 10000 - 20000);
        if (kind == 0) {
          w.window->delete_action->trigger();
        } else if (kind == 1) {
          edit_scope scope(v, "Move");
          push_selection_move(v, d);
          // On a sheet, the moved selection's nodes are joined as well.
          if (v->is_schematic)
            v->join_selected_nodes();
        } else if (kind == 2) {
          edit_scope scope(v, "Rotate");
          push_selection_turn<rotate_node, rotate_obj, rotate_comp>(v, v->selection_anchor(), true);
        } else {
          edit_scope scope(v, "Duplicate");
          v->copy_selection_to_clipboard();
          v->renumber_clipboard();
          place_clipboard_at(v, d);
        }
      }
      // History 0 leaves the edit alone, 1 undoes it, and 2 undoes and then redoes it, each only
      // when the stack allows.
      const int history = int(random.bounded(3));
      if (history > 0 && v->undo_stack.canUndo())
        w.window->undo_action->trigger();
      if (history > 1 && v->undo_stack.canRedo())
        w.window->redo_action->trigger();
      // The nets are taken before the save, so the reopened board is compared with the board as it
      // was edited.
      const QStringList nets = board_nets();
      QVERIFY(w.window->save_file(path));
      QVERIFY(w.window->open_file(path));
      QVERIFY2(board_nets() == nets,
               qPrintable(QString("edit %1 (kind %2, history %3)").arg(i).arg(kind).arg(history)));
    }
  }

  // A project with only a sheet must open with board_view left null and a single sheet view.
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
