/*
 * Checks that the benchmark inputs built by benchmark_records.h are what the benchmarks assume.
 * The default board is checked for size, layers and footprints. Sized boards must keep each net
 * within one row of one block, and the largest one must fit the canvas. Boards must have no shorts
 * or clearance marks, project sheets must hold symbols matching the footprints, and the
 * thousand-pad footprint must be numbered and shaped as stated. Each test starts and ends with the
 * shared reset helpers, because the builders and passes work through global state.
 */
#include <QSet>
#include <QtTest>

#include "benchmark_records.h"
#include "data/connectivity.h"
#include "data/design_limits.h"
#include "data/design_rules.h"
#include "fixtures.h"
#include "state/globals.h"
#include "test_support.h"
#include "window_fixture.h"

namespace {

int count_of(const myGraphicsView& v, quint8 type, quint8 layer)
{
  int n = 0;
  for (const myObject* o : v.scene->objects)
    n += o->type == type && o->layer == layer;
  return n;
}

QList<int> pad_numbers(const myComponent* c)
{
  QList<int> numbers;
  for (const myObject* o : c->objects)
    if (o->type == type_pad || o->type == type_pin)
      numbers << o->number;
  // Sorted so the list can be compared with one_to.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

QList<int> one_to(int n)
{
  QList<int> numbers;
  for (int i = 1; i <= n; ++i)
    numbers << i;
  return numbers;
}

} // namespace

// The inputs the benchmarks share are what their figures claim to measure.
class test_benchmark_records : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void init() { test_reset(); }
  void cleanup() { test_done(); }

  void board_holds_what_it_claims()
  {
    view_fixture f(false);
    build_benchmark_board(f.view);
    const QList<myObject*>& objects = f.scene.objects;
    // The object count is printed if it falls outside the range.
    QVERIFY2(objects.size() > 19000 && objects.size() < 21000,
             qPrintable(QString::number(objects.size())));
    QCOMPARE(f.view.components.size(), benchmark_footprints);
    const QRect outline(0, 0, benchmark_board_width, benchmark_board_height);
    QCOMPARE(count_of(f.view, type_polygon, layer_board), 1);
    QCOMPARE(count_of(f.view, type_groundplane, layer_copper_top), 1);
    QCOMPARE(count_of(f.view, type_groundplane, layer_copper_bottom), 1);
    QVERIFY(count_of(f.view, type_wire, layer_copper_top) > 0);
    QVERIFY(count_of(f.view, type_wire, layer_copper_bottom) > 0);
    QVERIFY(count_of(f.view, type_via, layer_copper_top) > 0);
    QSet<int> pad_counts;
    QSet<bool> through;
    for (const myComponent* c : f.view.components) {
      QVERIFY(!c->footprintlink.isEmpty());
      const QList<int> numbers = pad_numbers(c);
      // Pads must be numbered 1 to n with no gap or repeat; for example, 1, 2, 4 fails against 1,
      // 2, 3.
      QCOMPARE(numbers, one_to(numbers.size()));
      pad_counts << numbers.size();
      for (const myObject* o : c->objects)
        if (o->type == type_pad)
          through << (o->layer != o->layerto);
    }
    // Exactly these five pad counts must occur, no more and no fewer.
    QCOMPARE(pad_counts, QSet<int>({8, 10, 12, 14, 16}));
    // Both single-layer and through pads must be present.
    QCOMPARE(through, QSet<bool>({false, true}));
    for (const myObject* o : objects)
      if (o->layer != layer_board)
        QVERIFY2(outline.contains(o->bounds), qPrintable(QString::number(o->type)));
  }

  void sized_boards_data()
  {
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("rows");
    QTest::newRow("benchmark board") << 1 << benchmark_rows;
    QTest::newRow("two blocks of three rows") << 2 << 3;
  }

  // A sized board repeats the layout: every footprint and its copper inside the outline, and
  // each net within one row of one block.
  void sized_board_gives_each_block_row_its_nets_data() { sized_boards_data(); }
  void sized_board_gives_each_block_row_its_nets()
  {
    QFETCH(int, blocks);
    QFETCH(int, rows);
    view_fixture f(false);
    build_benchmark_board(f.view, blocks, rows);
    QCOMPARE(f.view.components.size(), blocks * rows * benchmark_columns);
    const QRect outline = benchmark_outline(blocks, rows);
    // Rows have equal height, so a node's row is y divided by row_height and its block is x
    // divided by one board's width.
    const int row_height = outline.height() / rows;
    QHash<int, QPair<int, int>> block_row_of_net;
    for (const myObject* o : f.scene.objects)
      if (o->layer != layer_board)
        QVERIFY(outline.contains(o->bounds));
    for (const node_data* n : f.view.nodes) {
      QVERIFY(n->net > 0);
      const QPair<int, int> at(n->point.x() / benchmark_board_width, n->point.y() / row_height);
      // The first node of a net records its place, since value returns the default at then; later
      // nodes of that net must match it.
      QCOMPARE(block_row_of_net.value(n->net, at), at);
      block_row_of_net[n->net] = at;
    }
    const QList<QPair<int, int>> places = block_row_of_net.values();
    const QSet<QPair<int, int>> distinct(places.begin(), places.end());
    // Every block row must carry at least one net of its own.
    QCOMPARE(distinct.size(), blocks * rows);
  }

  void largest_sized_board_stays_on_the_canvas()
  {
    const QRect outline = benchmark_outline(benchmark_max_blocks, benchmark_max_rows);
    QVERIFY(point_on_canvas(outline.topLeft()) && point_on_canvas(outline.bottomRight()));
  }

  // Nets and clearances are sound, so the copper passes time a board as routed.
  void board_has_no_shorts_or_clearance_faults_data() { sized_boards_data(); }
  void board_has_no_shorts_or_clearance_faults()
  {
    QFETCH(int, blocks);
    QFETCH(int, rows);
    view_fixture f(false);
    build_benchmark_board(f.view, blocks, rows);
    // A net of -1 would be a short and a mark would be a clearance error, so neither may remain.
    clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = benchmark_clearance;
    compute_copper_nets();
    drc_mark_clearance_errors();
    for (const myObject* o : f.scene.objects) {
      QVERIFY(o->net != -1);
      QCOMPARE(int(o->mark), 0);
    }
  }

  void project_sheets_hold_the_boards_symbols_data() { sized_boards_data(); }
  void project_sheets_hold_the_boards_symbols()
  {
    QFETCH(int, blocks);
    QFETCH(int, rows);
    window_fixture w;
    build_benchmark_project(*w.window, blocks, rows);
    const int footprint_count = blocks * rows * benchmark_columns;
    // One sheet per 50 footprints, by integer division.
    QCOMPARE(sheet_views.size(), footprint_count / 50);
    QHash<QString, QList<int>> footprints;
    for (const myComponent* c : board_view->components)
      footprints[c->name] = pad_numbers(c);
    int symbols = 0;
    for (const myGraphicsView* sheet : sheet_views) {
      QVERIFY(count_of(*sheet, type_wire, layer_wire) > 0);
      for (const myComponent* c : sheet->components) {
        // value gives an empty list for a name with no footprint, which fails unless the symbol
        // has no pins either.
        QCOMPARE(pad_numbers(c), footprints.value(c->name));
        ++symbols;
      }
    }
    // The sheets hold as many symbols as the board has footprints.
    QCOMPARE(symbols, footprint_count);
  }

  void thousand_pad_footprint()
  {
    view_fixture f(false);
    build_thousand_pad_footprint(f.view);
    QList<int> numbers;
    QRect bounds;
    for (const myObject* o : f.scene.objects)
      if (o->type == type_pad) {
        numbers << o->number;
        bounds |= o->bounds;
      }
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers, one_to(1000));
    // 32 pads at 1 mm across, the corner pads missing.
    QVERIFY(qAbs(bounds.width() - 31 * 3937 - 1969) < 4);
    // A 32 x 32 grid gives 1024 positions, so 24 are empty. No node lies within two pitches in
    // Manhattan distance of this corner position, which excludes the six positions nearest that
    // corner.
    const QPoint corner(-31 * 3937 / 2, -31 * 3937 / 2);
    for (const node_data* n : f.view.nodes)
      QVERIFY((n->point - corner).manhattanLength() > 2 * 3937);
  }
};

QTEST_MAIN(test_benchmark_records)
#include "test_benchmark_records.moc"
