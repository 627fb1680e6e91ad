#include <QAction>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The plain connectivity passes first, so that the plain ratsnest numbers islands with them.
#include "../../data/reference_connectivity.h"
#include "../../files/file_fixtures.h"
#include "board_session.h"
#include "finished_design.h"
#include "random_edits.h"
#include "reference_board.h"
#include "state/ratsnest.h"
#include "view/commands/creation_commands.h"
#include "view/commands/edit_scope.h"

namespace {

// Island ids as a partition: each object gets the position of the first object of its
// island, -1 off copper.
QList<int> island_partition(const QList<myObject*>& objects)
{
  QHash<int, int> first;
  QList<int> out;
  for (int i = 0; i < objects.size(); ++i) {
    const int island = objects[i]->island;
    out << (island > 0 ? *first.insert(island, first.value(island, i)) : -1);
  }
  return out;
}

QString at(QPoint p)
{
  return QString("%1,%2").arg(p.x()).arg(p.y());
}

QString lines_text()
{
  QStringList out;
  for (const ratsnest_entry& e : ratsnest)
    out << QString("%1:%2>%3").arg(e.net).arg(at(e.from->point), at(e.to->point));
  return out.join(' ');
}

// What the board keeps between steps, record by record.
struct kept_nets {
  QList<int> node_nets;
  QList<int> object_nets;
  QList<int> islands;
  QList<int> raw_islands;
  QList<ratsnest_entry> lines;

  static kept_nets of_board()
  {
    kept_nets k;
    for (const node_data* n : board_view->nodes)
      k.node_nets << n->net;
    for (const myObject* o : board_view->scene->objects) {
      k.object_nets << o->net;
      k.raw_islands << o->island;
    }
    k.islands = island_partition(board_view->scene->objects);
    k.lines = ratsnest;
    return k;
  }

  void restore() const
  {
    for (int i = 0; i < node_nets.size(); ++i)
      board_view->nodes[i]->net = node_nets[i];
    for (int i = 0; i < object_nets.size(); ++i) {
      board_view->scene->objects[i]->net = object_nets[i];
      board_view->scene->objects[i]->island = raw_islands[i];
    }
    ratsnest = lines;
  }
};

// The first position where two lists differ, told with the record there.
QString difference(const QList<int>& kept, const QList<int>& full, const QString& what)
{
  for (int i = 0; i < std::min(kept.size(), full.size()); ++i)
    if (kept[i] != full[i]) {
      QString record;
      if (what == "node net")
        record = at(board_view->nodes[i]->point);
      else {
        const myObject* o = board_view->scene->objects[i];
        record = QString("type %1 at %2").arg(o->type).arg(at(o->bounds.center()));
      }
      return QString("%1 %2 (%3): kept %4, full %5")
          .arg(what)
          .arg(i)
          .arg(record)
          .arg(kept[i])
          .arg(full[i]);
    }
  return kept.size() == full.size() ? QString() : what + " count";
}

// The board's kept nets, copper nets, islands and ratsnest against the plain passes run from
// scratch on the same records; the kept values stay. Empty when they agree.
QString kept_against_full()
{
  const document_switch board(board_view, board_view->scene);
  main_window->refresh_ratsnest();
  const kept_nets kept = kept_nets::of_board();
  const QString kept_lines = lines_text();
  reference::renumber_node_nets(board_view);
  reference::compute_copper_nets();
  reference::rebuild_ratsnest();
  const kept_nets full = kept_nets::of_board();
  const QString full_lines = lines_text();
  kept.restore();
  QString d = difference(kept.node_nets, full.node_nets, "node net");
  if (d.isEmpty())
    d = difference(kept.object_nets, full.object_nets, "net");
  if (d.isEmpty())
    d = difference(kept.islands, full.islands, "island");
  if (d.isEmpty() && kept_lines != full_lines)
    d = QString("ratsnest: kept %1\nfull %2").arg(kept_lines, full_lines);
  return d;
}

QString object_key(const myObject* o)
{
  return QString("t%1 l%2-%3 %4 %5 w%6 h%7 p%8")
      .arg(o->type)
      .arg(o->layer)
      .arg(o->layerto)
      .arg(at(o->node1 ? o->node1->point : o->bounds.topLeft()))
      .arg(at(o->node2   ? o->node2->point
              : o->node1 ? QPoint()
                         : o->bounds.bottomRight()))
      .arg(o->width)
      .arg(o->height)
      .arg(o->penwidth);
}

// The nets, islands and lines of the board by where things lie, for another copy of it.
QStringList placed_nets()
{
  const document_switch board(board_view, board_view->scene);
  main_window->refresh_ratsnest();
  QStringList out;
  for (const node_data* n : board_view->nodes)
    out << QString("node %1 t%2 net %3")
               .arg(at(n->point))
               .arg(n->owner ? n->owner->type : -1)
               .arg(n->net);
  QMap<int, QStringList> islands;
  for (const myObject* o : board_view->scene->objects) {
    if (!o->on_layers(layer_copper_top, layer_copper_bottom))
      continue;
    out << object_key(o) + QString(" net %1").arg(o->net);
    if (o->island > 0)
      islands[o->island] << object_key(o);
  }
  for (QStringList& island : islands) {
    island.sort();
    out << "island " + island.join(" | ");
  }
  for (const ratsnest_entry& e : ratsnest)
    out << QString("line %1:%2>%3").arg(e.net).arg(at(e.from->point), at(e.to->point));
  out.sort();
  return out;
}

QString first_difference(const QStringList& actual, const QStringList& expected)
{
  for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
    if (actual[i] != expected[i])
      return QString("line %1\n   got: %2\n  want: %3").arg(i).arg(actual[i], expected[i]);
  return actual.size() == expected.size()
             ? QString()
             : QString("%1 lines, want %2").arg(actual.size()).arg(expected.size());
}

// The board's lists in another order: objects within each layer, nodes and components.
void shuffle_board_lists(QRandomGenerator& random)
{
  QList<myObject*>& objects = board_view->scene->objects;
  for (int i = 0; i < objects.size();) {
    int end = i;
    while (end < objects.size() && objects[end]->layer == objects[i]->layer)
      ++end;
    std::shuffle(objects.begin() + i, objects.begin() + end, random);
    i = end;
  }
  std::shuffle(board_view->nodes.begin(), board_view->nodes.end(), random);
  std::shuffle(board_view->components.begin(), board_view->components.end(), random);
}

void paint_board()
{
  QImage image(400, 300, QImage::Format_ARGB32);
  QPainter painter(&image);
  board_view->drawForeground(&painter, QRectF());
}

// A sheet of two parts, R1 pin 2 wired to C1 pin 1, taken to the board by Update Netlist.
struct two_part_project : finished_design {
  two_part_project()
  {
    window->new_prj_action->trigger();
    sheet = sheet_views.first();
    myComponent* r1 = symbol("R1", "passive/r0805.pff", 2);
    next_x = 200000;
    myComponent* c1 = symbol("C1", "passive/r0805.pff", 2);
    wire(r1->find_pin(2)->node1, c1->find_pin(1)->node1);
    component_serial = 2;
    update_netlist();
    paint_board();
  }
};

// Adds a record standing on a new node at `at`, as the pad-or-via tool does.
myObject* add_via_at(QPoint at)
{
  myGraphicsView* v = board_view;
  const document_switch board(v, v->scene);
  edit_scope scope(v, "Via");
  node_data* n = v->new_node();
  n->point = at;
  push_command(new add_node(n));
  auto* via = new myObject(type_via);
  via->width = via->height = 2000;
  via->drill = 800;
  via->shape = pad_round;
  via->layer = layer_copper_top;
  via->layerto = layer_copper_bottom;
  via->node1 = n;
  push_command(new add_object(via));
  return via;
}

// A track from a node to a new free node, on the top copper.
void add_track(node_data* from, QPoint to)
{
  myGraphicsView* v = board_view;
  const document_switch board(v, v->scene);
  edit_scope scope(v, "Track");
  node_data* end = v->new_node();
  end->point = to;
  push_command(new add_node(end));
  auto* w = new myObject(type_wire);
  w->layer = w->layerto = layer_copper_top;
  w->penwidth = 1000;
  w->node1 = from;
  w->node2 = end;
  push_command(new add_object(w));
}

} // namespace

class test_nets_follow_edits : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QStringList reopened(win_main* window)
  {
    const QString path = dir.filePath("reopened.vmp");
    if (!window->save_file(path) || !window->open_file(path))
      return {"not reopened"};
    return placed_nets();
  }

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // R1 deleted, cut or its sheet removed: R1's pads lose their net and its line goes at
  // once, as a reopen shows it.
  void a_sheet_edit_takes_the_line_away_data()
  {
    QTest::addColumn<QString>("edit");
    QTest::newRow("delete") << "delete";
    QTest::newRow("cut") << "cut";
    QTest::newRow("sheet removed") << "remove";
  }
  void a_sheet_edit_takes_the_line_away()
  {
    QFETCH(QString, edit);
    two_part_project p;
    QCOMPARE(ratsnest.size(), 1);
    p.window->project_tabs->setCurrentWidget(p.sheet);
    if (edit == "remove") {
      p.window->remove_document(p.window->project_tabs->currentIndex());
    } else {
      p.sheet->components.first()->set_selected(true);
      p.sheet->collect_selected_nodes();
      (edit == "cut" ? p.window->cut_action : p.window->delete_action)->trigger();
    }
    paint_board();
    QCOMPARE(ratsnest.size(), 0);
    QCOMPARE(kept_against_full(), QString());
    QCOMPARE(reopened(p.window).filter("line").size(), 0);
  }

  // A track from pad 2 straight through pad 1, a via put on pad 1 afterwards: the via is the
  // last record of the live lists and among the first after a reopen, and gets the same net
  // both ways; Update Netlist removes the same.
  void the_nets_do_not_follow_the_order_of_the_records()
  {
    two_part_project p;
    myComponent* r1 = p.footprint("R1");
    myObject* pad1 = r1->find_pad(1);
    node_data* pad2 = r1->find_pad(2)->node1;
    add_track(pad2, pad1->node1->point - QPoint(40000, 0));
    myObject* via = add_via_at(pad1->node1->point);
    QCOMPARE(kept_against_full(), QString());
    const int live_net = via->net;
    QCOMPARE(live_net, pad1->node1->net);
    const QStringList live = placed_nets();
    QCOMPARE(first_difference(reopened(p.window), live), QString());
    QRandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
      shuffle_board_lists(random);
      p.window->renumber_nets();
      QCOMPARE(first_difference(placed_nets(), live), QString());
    }
    QCOMPARE(p.update_netlist().filter("DRC error. Removed").value(0),
             QString("DRC error. Removed 1 object(s)."));
  }

  // Seeded editing of a routed board with a filled plane, on the board and on its sheet,
  // with Update Netlist now and then: after every step the board's kept nets, islands and
  // lines are those of the plain passes from scratch; now and then the board is saved and
  // opened again, and its lists shuffled, and nothing changes by where things lie.
  // A session undone to its start gives every pad its net back, also the pads of footprints
  // deleted on the way.
  void undoing_every_step_gives_the_pad_nets_back()
  {
    finished_design design;
    prompt_script_report_faults([](const QString&) {});
    design.build();
    const QRect area = design.area();
    board_session session(design.window, 1216);
    reopened(design.window);
    session.show_board(area);
    auto pads = [] {
      QStringList out;
      for (const node_data* n : board_view->nodes)
        if (n->owner && n->owner->type == type_pad)
          out << QString("%1 %2 %3").arg(at(n->point)).arg(n->net).arg(n->owner->parked_net);
      out.sort();
      return out;
    };
    const QStringList start = pads();
    for (int step = 0; step < 100; ++step) {
      const QMap<QString, int> before = session.operations;
      session.run(1);
      QString what;
      for (auto op = session.operations.begin(); op != session.operations.end(); ++op)
        if (before.value(op.key()) != op.value())
          what = op.key();
      const QString d = kept_against_full();
      QVERIFY2(d.isEmpty(), qPrintable(QString("step %1 %2: ").arg(step).arg(what) + d));
    }
    while (board_view->undo_stack.canUndo())
      design.window->undo_action->trigger();
    QCOMPARE(kept_against_full(), QString());
    QCOMPARE(first_difference(pads(), start), QString());
  }

  void random_edits_keep_the_full_results_data()
  {
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
  }
  void random_edits_keep_the_full_results()
  {
    QFETCH(quint32, seed);
    finished_design design;
    prompt_script_report_faults([](const QString&) {});
    design.build();
    if (QTest::currentTestFailed())
      return;
    const QRect area = design.area();
    board_session session(design.window, seed);
    session.show_board(area);
    QRandomGenerator random(seed);
    for (int step = 0; step < 120; ++step) {
      const int kind = int(random.bounded(20));
      QString what = "board";
      if (kind == 0) {
        what = "update netlist";
        design.update_netlist();
      } else if (kind <= 2) {
        what = "sheet";
        myGraphicsView* sheet = sheet_views.first();
        design.window->project_tabs->setCurrentWidget(sheet);
        sheet->deselect_all();
        if (random.bounded(2) && sheet->undo_stack.canUndo())
          design.window->undo_action->trigger();
        else if (select_random_records(sheet, random))
          design.window->delete_action->trigger();
      } else {
        const QMap<QString, int> before = session.operations;
        session.run(1);
        for (auto op = session.operations.begin(); op != session.operations.end(); ++op)
          if (before.value(op.key()) != op.value())
            what = op.key();
      }
      if (what != "board") {
        design.window->project_tabs->setCurrentWidget(board_view);
        design.window->select_action->trigger();
      }
      const QString where = QString("seed %1, step %2 (%3): ").arg(seed).arg(step).arg(what);
      const QString d = kept_against_full();
      QVERIFY2(d.isEmpty(), qPrintable(where + d));
      if (step % 15 == 14) {
        const QStringList live = placed_nets();
        QVERIFY2(first_difference(reopened(design.window), live).isEmpty(),
                 qPrintable(where + "reopened: " + first_difference(placed_nets(), live)));
        shuffle_board_lists(random);
        design.window->renumber_nets();
        const QString shuffled = first_difference(placed_nets(), live);
        QVERIFY2(shuffled.isEmpty(), qPrintable(where + "shuffled: " + shuffled));
        session.show_board(area);
      }
    }
  }
};

QTEST_MAIN(test_nets_follow_edits)
#include "test_nets_follow_edits.moc"
