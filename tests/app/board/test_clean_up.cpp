/*
 * Tests the board clean-up: the search for free copper, such as a dead-end stub, a lone via or a
 * spare parallel track, and the prompts that delete, skip or stop at each group. The search is
 * compared with the plain working-list version from reference_board.h, both on hand-built boards
 * and on 300 random ones. The window tests either script the prompt answers or click the real
 * message boxes from timers. They then check the undo stack, the scene and the selection.
 */
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include "../../support/window_fixture.h"
#include "app/board/clean_up_search.h"
#include "app/prompt.h"
#include "board_fixture.h"
#include "reference_board.h"

namespace {

// A pad of a paired footprint, with net 0 because no file net is given.
myObject* footprint_pad(test_board& b, int x, int y)
{
  return b.pad(x, y, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 0,
               b.footprint(true));
}

// Random copper: pads of footprints and free ones, vias and junctions, joined by tracks
// between random nodes, close enough that some touch without a track.
void random_copper(test_board& b, QRandomGenerator& random)
{
  // From 2 to 41 nodes on a 40 by 40 grid 1500 apart. Three in ten are junctions and two in ten
  // vias. The rest are pads, where kind 9 reaches the bottom layer and kind 8 has no footprint.
  const int count = 2 + int(random.bounded(40));
  QList<node_data*> nodes;
  for (int i = 0; i < count; ++i) {
    const int x = int(random.bounded(40)) * 1500;
    const int y = int(random.bounded(40)) * 1500;
    const int kind = int(random.bounded(10));
    if (kind < 3)
      nodes << b.node(x, y);
    else if (kind < 5)
      nodes << b.via(x, y, 1000)->node1;
    else
      nodes << b.pad(x, y, 1200, 1200, pad_round, layer_copper_top,
                     kind == 9 ? layer_copper_bottom : layer_copper_top, 0,
                     kind == 8 ? nullptr : b.footprint(true))
                   ->node1;
  }
  // Up to twice as many tracks as nodes, with ends picked at random, so a track may loop onto one
  // node or repeat another. Widths are 200, 500 or 800, and one track in three is on the bottom
  // layer.
  const int tracks = int(random.bounded(count * 2));
  for (int i = 0; i < tracks; ++i)
    b.track(nodes[int(random.bounded(count))], nodes[int(random.bounded(count))],
            200 + int(random.bounded(3)) * 300,
            random.bounded(3) == 0 ? layer_copper_bottom : layer_copper_top);
}

// A lone via for each x; they are offered one by one.
QList<myObject*> lone_vias(test_board& b, const QList<int>& xs)
{
  QList<myObject*> vias;
  for (int x : xs)
    vias << b.via(x, 0, 2000);
  return vias;
}

} // namespace

class test_clean_up : public QObject {
  Q_OBJECT

private slots:
  // test_done runs after each test and test_reset once after all of them.
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void needed_copper_stays_and_free_copper_is_offered()
  {
    test_board b;
    myObject* a = footprint_pad(b, 0, 0);
    myObject* c = footprint_pad(b, 50000, 0);
    b.track(a->node1, c->node1, 500); // needed: the only path
    myObject* stub = b.track(a->node1, b.node(0, 30000), 500);
    myObject* lone = b.via(200000, 200000, 2000);
    // A via where the only path between two pads changes sides.
    myObject* d = footprint_pad(b, 0, 100000);
    myObject* e = b.pad(50000, 100000, 2000, 2000, pad_round, layer_copper_top, layer_copper_bottom,
                        0, b.footprint(true));
    myObject* middle = b.via(25000, 100000, 2000);
    b.track(d->node1, middle->node1, 500);
    b.track(middle->node1, e->node1, 500, layer_copper_bottom);
    // Two tracks side by side between two pads: one of them is spare.
    myObject* f = footprint_pad(b, 0, -100000);
    myObject* g = footprint_pad(b, 50000, -100000);
    myObject* first = b.track(f->node1, g->node1, 500);
    b.track(g->node1, f->node1, 500);

    // The stub to a dead end, the lone via and one of the two parallel tracks are offered. The
    // only track between a and c and the via that changes sides stay. The order must match the
    // reference exactly, not just the set.
    const QList<myObject*> offered = clean_up_candidates();
    QCOMPARE(QSet<myObject*>(offered.begin(), offered.end()), QSet<myObject*>({stub, lone, first}));
    QCOMPARE(offered, reference::clean_up_candidates());
  }

  // The islands a plane joins to its net are not free copper even with one pad.
  void a_plane_keeps_its_stitching_data()
  {
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("offered");
    QTest::newRow("stale: the outline counts as filled") << true << false << false;
    QTest::newRow("a fill line over the via") << false << true << false;
    QTest::newRow("a fill that gave no lines") << false << false << true;
  }

  void a_plane_keeps_its_stitching()
  {
    QFETCH(bool, stale);
    QFETCH(bool, filled);
    QFETCH(bool, offered);
    test_board b;
    myObject* gnd = footprint_pad(b, 0, 0);
    myObject* via = b.via(20000, 0, 2000);
    b.track(gnd->node1, via->node1, 500);
    myObject* plane = b.polygon(QPolygon({QPoint(10000, -10000), QPoint(60000, -10000),
                                          QPoint(60000, 10000), QPoint(10000, 10000)}),
                                false, 0, layer_copper_bottom, type_groundplane);
    // The plane lies on the bottom layer over the via, which a top track joins to the one pad.
    plane->width = 1000;
    if (filled)
      plane->lines << QPoint(12000, 0) << QPoint(58000, 0);
    b.view.planes_stale = stale;
    QCOMPARE(clean_up_candidates().contains(via), offered);
  }

  void the_search_matches_the_plain_working_lists()
  {
    // A fixed seed makes the 300 boards the same on every run, so a failure can be replayed.
    QRandomGenerator random(3127);
    for (int trial = 0; trial < 300; ++trial) {
      test_board b;
      random_copper(b, random);
      const QList<myObject*> expected = reference::clean_up_candidates();
      QCOMPARE(clean_up_candidates(), expected);
    }
  }

  void a_board_without_free_copper_asks_nothing()
  {
    window_fixture w;
    test_board b;
    b.track(footprint_pad(b, 0, 0)->node1, footprint_pad(b, 50000, 0)->node1, 500);
    w.window->documents_clean_up();
    // With nothing to offer, no prompt is shown and no undo step is pushed.
    QVERIFY(prompt_script_log().isEmpty());
    QCOMPARE(b.view.undo_stack.count(), 0);
  }

  // Each Delete is one undo step; Skip keeps the group; Exit stops with the group selected.
  void each_answer_does_its_part()
  {
    window_fixture w;
    test_board b;
    const QList<myObject*> vias = lone_vias(b, {0, 100000, 200000, 300000, 400000});
    // Two touching vias are one group.
    myObject* twin = b.via(401000, 0, 2000);
    // Answers in prompt order, read from the outcome: 0 deletes, 1 skips and 2 exits. Vias 0, 2
    // and 3 go, via 1 stays, and the last group, via 4 with its twin, is left selected.
    for (int answer : {0, 1, 0, 0, 2})
      prompt_script_answer(answer);
    w.window->documents_clean_up();
    QCOMPARE(prompt_script_log().size(), 5);
    QCOMPARE(prompt_script_log()[0].text, QString("Clean Up?"));
    QCOMPARE(prompt_script_log()[0].title, QString());
    // Three deletions give three undo steps, each named Clean Up.
    QCOMPARE(b.view.undo_stack.count(), 3);
    QCOMPARE(b.view.undo_stack.text(0), QString("Clean Up"));
    const QList<myObject*>& scene = b.scene.objects;
    QVERIFY(!scene.contains(vias[0]) && scene.contains(vias[1]));
    QVERIFY(!scene.contains(vias[2]) && !scene.contains(vias[3]));
    QCOMPARE(QSet<myObject*>(b.view.selected_objects.begin(), b.view.selected_objects.end()),
             QSet<myObject*>({vias[4], twin}));

    // Undo restores the deletions in reverse order, one via per step.
    b.view.undo_stack.undo();
    QVERIFY(scene.contains(vias[3]) && !scene.contains(vias[2]));
    b.view.undo_stack.undo();
    QVERIFY(scene.contains(vias[2]) && !scene.contains(vias[0]));
    b.view.undo_stack.undo();
    QVERIFY(scene.contains(vias[0]));
  }

  // The real boxes: the second question opens where the first was moved to.
  void each_question_opens_where_the_last_closed()
  {
    window_fixture w;
    test_board b;
    lone_vias(b, {0, 100000});
    // From here the boxes are answered by the timer callback clicking their buttons.
    prompt_script_end();
    QList<QRect> shown, closed;
    // The callback retries every 10 ms until a fresh modal box is up. On the first box it moves
    // the box by (37,23), records its geometry, clicks Skip and rearms itself. On the second box
    // it records the geometry and clicks Exit.
    std::function<void()> answer = [&] {
      QWidget* box = QApplication::activeModalWidget();
      // The first box may still be closing when the second is looked for.
      if (!qobject_cast<QMessageBox*>(box) || box->property("answered").toBool()) {
        QTimer::singleShot(10, answer);
        return;
      }
      // Marking the box keeps one that is still closing from being answered twice.
      box->setProperty("answered", true);
      shown << box->geometry();
      if (shown.size() == 1)
        box->move(box->pos() + QPoint(37, 23));
      closed << box->geometry();
      const QString button = shown.size() == 1 ? "&Skip" : "&Exit";
      for (QPushButton* p : box->findChildren<QPushButton*>())
        if (p->text() == button)
          p->click();
      if (shown.size() == 1)
        QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(0, answer);
    w.window->documents_clean_up();
    QCOMPARE(shown.size(), 2);
    // The second box must open at the moved geometry of the first.
    QCOMPARE(shown[1], closed[0]);
  }
};

QTEST_MAIN(test_clean_up)
#include "test_clean_up.moc"
