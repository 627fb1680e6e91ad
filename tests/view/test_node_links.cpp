#include <QRandomGenerator>
#include <QtTest>

#include "board_session.h"
#include "finished_design.h"
#include "random_edits.h"
#include "view/commands/deletion_commands.h"
#include "view/my_graphics_scene.h"
#include "walked_links.h"

// After every step of a user's random editing of a routed board, what the board finds without
// walking its records equals the walk: each node's wires, in the scene's order, and owner;
// the chains Delete and the transforms take away with a random selection; the nodes whose
// owners meet an area, in the order of the view's list.

namespace {

QRect random_area(QRandomGenerator& random, const QRect& board)
{
  const QPoint at(board.left() + int(random.bounded(qMax(1, board.width()))),
                  board.top() + int(random.bounded(qMax(1, board.height()))));
  switch (random.bounded(3)) {
  case 0:
    return board.adjusted(-100000, -100000, 100000, 100000);
  case 1:
    return QRect(at, QSize(1, 1));
  default:
    return QRect(at, QSize(int(random.bounded(60000)), int(random.bounded(60000))));
  }
}

} // namespace

class test_node_links : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void a_board_session_finds_what_a_walk_finds_data()
  {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 4; ++seed)
      QTest::addRow("seed %u", seed) << seed;
  }
  void a_board_session_finds_what_a_walk_finds()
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
    for (int step = 0; step < 150; ++step) {
      const QMap<QString, int> before = session.operations;
      session.run(1);
      QString what;
      for (auto op = session.operations.begin(); op != session.operations.end(); ++op)
        if (before.value(op.key()) != op.value())
          what = op.key();
      const QString where = QString("step %1 (%2): ").arg(step).arg(what);
      myGraphicsView* v = board_view;
      const document_switch board(v, v->scene);
      const QString fault = node_links_fault(v);
      QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
      for (int q = 0; q < 4; ++q) {
        const QRect a = random_area(random, area);
        shown_records found;
        v->scene->records_index.find(a, a, v->nodes, found);
        QVERIFY2(found.nodes == walked_owned_nodes(v->nodes, a), qPrintable(where + "owners"));
      }
      v->deselect_all();
      for (int picks = int(random.bounded(3)); picks >= 0; --picks)
        select_random_records(v, random);
      for (const bool selected_wires_too : {false, true}) {
        const QList<myObject*> chains = pad_chains(v, selected_wires_too);
        QVERIFY2(chains == walked_pad_chains(v, selected_wires_too), qPrintable(where + "chains"));
      }
      v->deselect_all();
    }
  }
};

QTEST_MAIN(test_node_links)
#include "test_node_links.moc"
