/*
 * Checks that island_tree, all_pairs_tree and, when delaunay_range_ok accepts the points,
 * delaunay_tree give exactly the same ordered list of joining lines as a brute-force reference on
 * random nets. Each result is compared on its summed Euclidean length and on its "from>to" text.
 * The random pads lie on grids, lines or a circle, which forces ties, shared spots and cocircular
 * points. A second test checks delaunay_edges: no edge may appear twice, the edge count may not
 * exceed 3n-3, and every pair whose diameter disc holds no third point must be present. Both tests
 * use fixed seeds, so any failure repeats.
 */
#include <QtTest>

#include <QRandomGenerator>
#include <set>

#include "data/delaunay.h"
#include "data/island_tree.h"

namespace {

using lines = std::vector<std::pair<int, int>>;

// The tree as the plain loops build it: every waiting pad against every tree pad each
// round, the strictly nearest pair met first joining its island.
lines plain_tree(const std::vector<QPoint>& points, const std::vector<int>& islands)
{
  lines out;
  std::vector<int> waiting;
  std::vector<int> tree;
  // Pads on the same island as pad 0 form the starting tree and all others wait. Each call here
  // has at least one point, so islands[0] is always in range.
  for (size_t i = 0; i < points.size(); ++i)
    (islands[i] == islands[0] ? tree : waiting).push_back(int(i));
  while (!waiting.empty()) {
    // This start is above every squared distance the data can give. Beyond the exact span has step
    // 40000000 on lattice 50, so x and y lie in -1e9..0.96e9 and a squared distance stays below
    // 8e18.
    qint64 best = 9000000000000000000;
    int from = -1;
    int to = -1;
    for (int a : waiting)
      for (int b : tree) {
        const qint64 dx = qint64(points[size_t(a)].x()) - points[size_t(b)].x();
        const qint64 dy = qint64(points[size_t(a)].y()) - points[size_t(b)].y();
        // Strict < keeps the first pair met at the least distance. Ties therefore go to the
        // earliest waiting pad, then to the earliest tree pad in vector order.
        if (dx * dx + dy * dy < best) {
          best = dx * dx + dy * dy;
          from = a;
          to = b;
        }
      }
    // The line runs from the waiting pad to the tree pad it joins.
    out.emplace_back(from, to);
    std::vector<int> kept;
    // Every waiting pad on the joining pad's island moves into the tree at once, so each round
    // adds one whole island. There is one line per island other than pad 0's. kept keeps the
    // waiting order.
    for (int a : waiting)
      (islands[size_t(a)] == islands[size_t(from)] ? tree : kept).push_back(a);
    waiting = kept;
  }
  return out;
}

// Adds the Euclidean length of each line in doubles, so equal trees with lines in another order
// still give the same sum.
double length(const std::vector<QPoint>& points, const lines& tree)
{
  double sum = 0;
  for (auto [a, b] : tree)
    sum += std::hypot(double(points[size_t(a)].x()) - points[size_t(b)].x(),
                      double(points[size_t(a)].y()) - points[size_t(b)].y());
  return sum;
}

// Writes each line as "from>to" in order, joined by spaces, so the text comparison fails on any
// differing pair, direction or order.
QString text(const lines& tree)
{
  QStringList out;
  for (auto [a, b] : tree)
    out << QString("%1>%2").arg(a).arg(b);
  return out.join(' ');
}

// A point of the net's shape: anywhere on a coarse lattice (many equal distances, shared
// spots and cocircular squares), on one line, or on a circle's lattice points.
QPoint shaped_point(QRandomGenerator& random, const QString& shape, int lattice, int step)
{
  // Both draws happen for every shape, so each point takes two values from the generator whichever
  // shape is asked for.
  const int u = int(random.bounded(lattice));
  const int v = int(random.bounded(lattice));
  if (shape == "line")
    return QPoint(u * step, 0);
  if (shape == "diagonal")
    return QPoint(u * step - 1000000, -u * step);
  if (shape == "circle") {
    static const QPoint on_circle[] = {{5, 0},  {4, 3},   {3, 4},   {0, 5},  {-3, 4}, {-4, 3},
                                       {-5, 0}, {-4, -3}, {-3, -4}, {0, -5}, {3, -4}, {4, -3}};
    // Twelve integer points at distance 5 from the origin, scaled by step; with lattice 12, u
    // picks each with equal chance, so repeats are common.
    return on_circle[u % 12] * step;
  }
  // The grid is centred on the origin: lattice 4 and step 5000 give coordinates -10000, -5000, 0
  // and 5000.
  return QPoint(u * step - lattice * step / 2, v * step - lattice * step / 2);
}

} // namespace

class test_island_tree : public QObject {
  Q_OBJECT

private slots:
  void matches_the_plain_loops_data()
  {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("lattice");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("islands");
    QTest::addColumn<int>("trials");
    // most caps the pad count; island numbers are drawn below islands, so 100000 makes shared
    // islands rare and 3 makes a few large ones.
    QTest::newRow("small nets on a fine lattice") << "grid" << 12 << 4 << 5000 << 6 << 3000;
    QTest::newRow("ties and shared spots") << "grid" << 80 << 6 << 2500 << 30 << 600;
    QTest::newRow("every pad its own island") << "grid" << 200 << 40 << 100 << 100000 << 100;
    QTest::newRow("few large islands") << "grid" << 300 << 30 << 1000 << 3 << 100;
    QTest::newRow("collinear") << "line" << 60 << 20 << 3000 << 25 << 400;
    QTest::newRow("collinear slanted") << "diagonal" << 60 << 20 << 3000 << 25 << 400;
    QTest::newRow("cocircular") << "circle" << 40 << 12 << 40000 << 20 << 400;
    QTest::newRow("across the canvas") << "grid" << 100 << 1000 << 4000 << 50 << 100;
    QTest::newRow("beyond the exact span") << "grid" << 60 << 50 << 40000000 << 40 << 100;
  }

  void matches_the_plain_loops()
  {
    QFETCH(QString, shape);
    QFETCH(int, most);
    QFETCH(int, lattice);
    QFETCH(int, step);
    QFETCH(int, islands);
    QFETCH(int, trials);
    QRandomGenerator random(3123);
    for (int trial = 0; trial < trials; ++trial) {
      // Between 1 and most pads, so a net of one pad, which needs no lines, is also tested.
      const int count = 1 + int(random.bounded(most));
      std::vector<QPoint> points;
      std::vector<int> island;
      for (int i = 0; i < count; ++i) {
        points.push_back(shaped_point(random, shape, lattice, step));
        // Island numbers run from -1 to islands - 2.
        island.push_back(int(random.bounded(islands)) - 1);
      }
      const lines expected = plain_tree(points, island);
      std::vector<lines> ways{island_tree(points, island), all_pairs_tree(points, island)};
      // delaunay_tree is compared only on point sets that delaunay_range_ok accepts.
      if (delaunay_range_ok(points))
        ways.push_back(delaunay_tree(points, island));
      for (const lines& got : ways) {
        // The length is compared before the text.
        QCOMPARE(length(points, got), length(points, expected));
        QCOMPARE(text(got), text(expected));
      }
    }
  }

  // The tree's candidates rest on this: a pair whose diameter disc holds no third point is
  // an edge, whatever the degeneracies.
  void delaunay_holds_every_empty_disc_pair_data()
  {
    QTest::addColumn<int>("lattice");
    QTest::addColumn<int>("most");
    QTest::newRow("fine lattice, many cocircular") << 5 << 25;
    QTest::newRow("coarse lattice") << 1000 << 60;
  }

  void delaunay_holds_every_empty_disc_pair()
  {
    QFETCH(int, lattice);
    QFETCH(int, most);
    QRandomGenerator random(1108);
    for (int trial = 0; trial < 300; ++trial) {
      std::set<std::pair<int, int>> seen;
      std::vector<QPoint> points;
      // Repeated lattice spots are dropped through seen, so a trial may end with fewer than two
      // points.
      const int count = 2 + int(random.bounded(most));
      for (int i = 0; i < count; ++i) {
        const std::pair<int, int> at(int(random.bounded(lattice)), int(random.bounded(lattice)));
        if (seen.insert(at).second)
          points.emplace_back(at.first * 7, at.second * 7);
      }
      std::set<std::pair<int, int>> edges;
      for (auto [a, b] : delaunay_edges(points))
        QVERIFY(edges.insert({std::min(a, b), std::max(a, b)}).second);
      QVERIFY(points.size() < 3 || edges.size() <= 3 * points.size() - 3);
      for (int a = 0; a < int(points.size()); ++a)
        for (int b = a + 1; b < int(points.size()); ++b) {
          // c lies in the closed disc on a-b as diameter when the angle at c is not acute.
          bool empty = true;
          for (int c = 0; c < int(points.size()) && empty; ++c) {
            const QPoint ca = points[size_t(a)] - points[size_t(c)];
            const QPoint cb = points[size_t(b)] - points[size_t(c)];
            empty = c == a || c == b || QPoint::dotProduct(ca, cb) > 0;
          }
          // Only empty-disc pairs are required; edges between other pairs are allowed.
          if (empty)
            QVERIFY2(edges.count({a, b}), qPrintable(QString("%1-%2").arg(a).arg(b)));
        }
    }
  }
};

QTEST_GUILESS_MAIN(test_island_tree)
#include "test_island_tree.moc"
