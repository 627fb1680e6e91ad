#include <QDir>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "../view/paint_canvas.h"
#include "data/connectivity.h"
#include "data/copper_clearance.h"
#include "data/design_rules.h"
#include "fixtures.h"
#include "reference_plane_fill.h"
#include "test_support.h"

namespace {

constexpr int gnd = 1;
constexpr int vcc = 2;

QPolygon square(int left, int top, int right, int bottom)
{
  return QPolygon(
      {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
}

myObject* plane(view_fixture& b, const QPolygon& outline, int grid, double spacing,
                quint8 style = 0, quint8 layer = layer_copper_top)
{
  myObject* p = b.polygon(outline, true, 0, layer, type_groundplane);
  p->width = grid;
  p->penwidth = spacing;
  p->shape = style;
  return p;
}

// A line of the plane widened by the spacing on both sides, as the fill's probe lays it.
bool line_touches(const myObject* p, int i, const myObject* other)
{
  free_wire w(p->lines[i * 2], p->lines[i * 2 + 1],
              reference::plane_fill::line_width(p) + 2 * p->penwidth);
  w.wire.layer = p->layer;
  w.wire.layerto = p->layerto;
  const zero_clearances touching;
  return !objects_clear(&w.wire, other);
}

bool any_line_touches(const myObject* p, const myObject* other)
{
  for (int i = 0; i < p->lines.size() / 2; ++i)
    if (line_touches(p, i, other))
      return true;
  return false;
}

bool is_row(const myObject* p, int i)
{
  return p->lines[i * 2].y() == p->lines[i * 2 + 1].y();
}

QLineF line_of(const myObject* p, int i)
{
  return QLineF(p->lines[i * 2], p->lines[i * 2 + 1]);
}

double point_gap(QPointF p, const QLineF& s)
{
  const QPointF d = s.p2() - s.p1();
  const double length = QPointF::dotProduct(d, d);
  const double t = length > 0 ? QPointF::dotProduct(p - s.p1(), d) / length : 0;
  const QPointF foot = s.p1() + std::clamp(t, 0.0, 1.0) * d;
  return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

double segment_gap(const QLineF& a, const QLineF& b)
{
  if (a.intersects(b, nullptr) == QLineF::BoundedIntersection)
    return 0;
  return std::min(
      {point_gap(a.p1(), b), point_gap(a.p2(), b), point_gap(b.p1(), a), point_gap(b.p2(), a)});
}

// How far the copper of the plane's lines, each a stadium of the line width, reaches past the
// outline at most: 0 when it lies inside.
double copper_past_outline(const myObject* p)
{
  const double half = reference::plane_fill::line_width(p) / 2.0;
  const QPolygon& outline = p->points;
  double past = 0;
  for (int i = 0; i < p->lines.size() / 2; ++i) {
    if (!outline.containsPoint(p->lines[i * 2], Qt::OddEvenFill))
      return qInf();
    for (int e = 0; e < outline.size(); ++e) {
      const QLineF edge(outline[e], outline[(e + 1) % outline.size()]);
      past = std::max(past, half - segment_gap(line_of(p, i), edge));
    }
  }
  return past;
}

// Whether every line is joined to copper of the net: touching it, or overlapping a line that
// is.
bool lines_joined_to_net(const myObject* p, qint32 net)
{
  const int count = p->lines.size() / 2;
  const int width = reference::plane_fill::line_width(p);
  std::vector<int> joined;
  std::vector<bool> seen(size_t(count), false);
  const zero_clearances touching;
  for (int i = 0; i < count; ++i) {
    free_wire w(p->lines[i * 2], p->lines[i * 2 + 1], width);
    w.wire.layer = p->layer;
    w.wire.layerto = p->layerto;
    for (const myObject* o : current_scene->objects)
      if (!seen[size_t(i)] && is_copper(o) && o->net == net && !objects_clear(&w.wire, o)) {
        seen[size_t(i)] = true;
        joined.push_back(i);
      }
  }
  while (!joined.empty()) {
    const int i = joined.back();
    joined.pop_back();
    for (int j = 0; j < count; ++j)
      if (!seen[size_t(j)] && segment_gap(line_of(p, i), line_of(p, j)) <= width) {
        seen[size_t(j)] = true;
        joined.push_back(j);
      }
  }
  return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

// Boards crowded with pads, vias and tracks of four nets on both sides.
void random_copper(view_fixture& b, QRandomGenerator& rng, int count, int span = 60000)
{
  auto any = [&](int low, int high) { return int(rng.bounded(low, high)); };
  for (int i = 0; i < count; ++i) {
    const int net = any(0, 4), x = any(0, span), y = any(0, span);
    const quint8 layer = rng.bounded(2) ? layer_copper_top : layer_copper_bottom;
    switch (any(0, 4)) {
    case 0:
      b.pad(x, y, any(500, 5000), any(500, 5000), quint8(any(0, 3)), layer, layer, net);
      break;
    case 1:
      b.via(x, y, any(1500, 4000), net);
      break;
    default:
      b.track(x, y, x + any(-15000, 15000), y + any(-15000, 15000), 300 + any(0, 2000) + 0.5, layer,
              net);
      break;
    }
  }
}

// A random outline within 0..60000 of one kind: a star round the middle, a rectangle with
// notches cut into its sides, or one with narrow slots from its top and bottom.
QPolygon random_outline(const QString& kind, QRandomGenerator& rng)
{
  auto any = [&](int low, int high) { return int(rng.bounded(low, high)); };
  QPolygon outline;
  if (kind == "concave") {
    const int corners = any(5, 12);
    for (int i = 0; i < corners; ++i) {
      const double angle = 2 * M_PI * i / corners;
      const int radius = any(8000, 30000);
      outline << QPoint(30000 + int(radius * std::cos(angle)),
                        30000 + int(radius * std::sin(angle)));
    }
    return outline;
  }
  const int left = any(0, 5000), top = any(0, 5000), right = any(55000, 60000),
            bottom = any(55000, 60000);
  const bool slotted = kind == "slotted";
  outline << QPoint(left, top);
  for (int x = left + any(5000, 9000); x + 4000 < right; x += any(8000, 14000)) {
    const int w = slotted ? any(300, 2500) : any(2000, 6000);
    const int depth = slotted ? any(10000, 40000) : any(2000, 12000);
    outline << QPoint(x, top) << QPoint(x, top + depth) << QPoint(x + w, top + depth)
            << QPoint(x + w, top);
  }
  outline << QPoint(right, top) << QPoint(right, bottom);
  for (int x = right - any(5000, 9000); x - 4000 > left; x -= any(8000, 14000)) {
    const int w = slotted ? any(300, 2500) : any(2000, 6000);
    const int depth = slotted ? any(5000, 15000) : any(2000, 12000);
    outline << QPoint(x, bottom) << QPoint(x, bottom - depth) << QPoint(x - w, bottom - depth)
            << QPoint(x - w, bottom);
  }
  outline << QPoint(left, bottom);
  return outline;
}

} // namespace

class test_ground_plane_fill : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // GND pads and a VCC pad with its track under one plane: the fill keeps the spacing from
  // VCC, reaches the GND pads and leaves a VCC-fenced pocket without GND copper empty.
  void keeps_clear_of_other_nets()
  {
    view_fixture b{false};
    myObject* gnd_pad =
        b.pad(-20000, -20000, 6000, 6000, pad_round, layer_copper_top, layer_copper_top, gnd);
    b.pad(20000, 20000, 6000, 6000, pad_rect, layer_copper_top, layer_copper_top, gnd);
    myObject* vcc_pad =
        b.pad(0, 0, 8000, 4000, pad_rounded_rect, layer_copper_top, layer_copper_top, vcc);
    myObject* vcc_track = b.track(b.node(0, 0, vcc), b.node(30000, -30000, vcc), 2000);
    // A fence of VCC tracks round a pocket.
    const QPolygon fence = square(-40000, 10000, -15000, 35000);
    QList<myObject*> fence_tracks;
    for (int i = 0; i < 4; ++i)
      fence_tracks << b.track(b.node(fence[i].x(), fence[i].y(), vcc),
                              b.node(fence[(i + 1) % 4].x(), fence[(i + 1) % 4].y(), vcc), 1500);
    myObject* p = plane(b, square(-50000, -50000, 50000, 50000), 1000, 1500);
    compute_copper_nets();
    p->fill_ground_plane(gnd);

    QVERIFY(!p->lines.isEmpty());
    QVERIFY(any_line_touches(p, gnd_pad));
    for (const myObject* other : QList<myObject*>{vcc_pad, vcc_track} + fence_tracks)
      QVERIFY(!any_line_touches(p, other));
    const QRect pocket = fence.boundingRect().adjusted(1000, 1000, -1000, -1000);
    for (const QPoint& end : p->lines)
      QVERIFY2(!pocket.contains(end), qPrintable(QString("%1,%2").arg(end.x()).arg(end.y())));
    QCOMPARE(p->lines, reference_lines(p, gnd));

    load_factory_settings();
    b.view.planes_stale = false;
    paint_canvas c(800, 800, 0.0075);
    c.paint(*p, Qt::darkGreen);
    for (myObject* o : b.scene.objects)
      if (o != p)
        c.paint(*o, o->net == gnd ? Qt::green : Qt::red);
    c.image.save(QDir(VIMARO_BUILD_DIR).filePath("ground_plane_fill.png"));
  }

  // Lines kept only through crossings, and runs of one grid point.
  void lines_kept_through_crossings()
  {
    view_fixture b{false};
    // Between two rows, on the column x = 5000: only that column touches it.
    b.pad(5000, 10500, 200, 200, pad_round, layer_copper_top, layer_copper_top, gnd);
    myObject* p = plane(b, square(0, 0, 20000, 20000), 1000, 0, 2);
    compute_copper_nets();
    p->fill_ground_plane(gnd);
    int rows = 0;
    for (int i = 0; i < p->lines.size() / 2; ++i)
      rows += is_row(p, i);
    QVERIFY(rows > 0);
    QVERIFY(rows < p->lines.size() / 2);
    QCOMPARE(p->lines, reference_lines(p, gnd));
  }

  void single_point_runs_give_no_line()
  {
    view_fixture b{false};
    b.pad(5000, 10000, 1000, 1000, pad_round, layer_copper_top, layer_copper_top, gnd);
    // One grid point wide: every row's run is that one point.
    myObject* p = plane(b, square(4500, 0, 5500, 20000), 1000, 0);
    compute_copper_nets();
    p->fill_ground_plane(gnd);
    QVERIFY(!p->lines.isEmpty());
    for (int i = 0; i < p->lines.size() / 2; ++i)
      QVERIFY(!is_row(p, i));
  }

  // No copper of the plane's net, or values the scan cannot step through: no lines, and no
  // hang.
  void gives_no_lines_data()
  {
    QTest::addColumn<int>("pad_net");
    QTest::addColumn<int>("grid");
    QTest::addColumn<double>("spacing");
    QTest::newRow("nothing of its net") << vcc << 1000 << 500.0;
    QTest::newRow("grid 0") << gnd << 0 << 500.0;
    QTest::newRow("grid 1, too fine") << gnd << 1 << 500.0;
    QTest::newRow("grid 499, too fine") << gnd << 499 << 500.0;
    QTest::newRow("negative grid") << gnd << -2500 << 500.0;
    QTest::newRow("huge grid") << gnd << 2000000000 << 500.0;
    QTest::newRow("negative spacing") << gnd << 1000 << -1000.0;
    QTest::newRow("spacing not a number") << gnd << 1000 << qQNaN();
  }
  void gives_no_lines()
  {
    QFETCH(int, pad_net);
    QFETCH(int, grid);
    QFETCH(double, spacing);
    view_fixture b{false};
    b.pad(5000, 5000, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, pad_net);
    myObject* p = plane(b, square(0, 0, 20000, 20000), grid, spacing);
    p->lines << QPoint(0, 0) << QPoint(1000, 0);
    compute_copper_nets();
    p->fill_ground_plane(gnd);
    QVERIFY(p->lines.isEmpty());
  }

  // The probe ends the fill with the retain test's width, the drawn line's; the scan's probe,
  // wider by the spacing on both sides, is checked against the plain passes.
  void probe_width_follows_the_style_data()
  {
    QTest::addColumn<quint8>("style");
    QTest::addColumn<double>("width");
    QTest::newRow("style 0") << quint8(0) << 2000.0;
    QTest::newRow("style 1") << quint8(1) << 1000.0;
    QTest::newRow("style 2") << quint8(2) << 500.0;
  }
  void probe_width_follows_the_style()
  {
    QFETCH(quint8, style);
    QFETCH(double, width);
    view_fixture b{false};
    myObject* p = plane(b, square(0, 0, 20000, 20000), 2000, 300, style);
    p->fill_ground_plane(gnd);
    QCOMPARE(b.view.probe_wire->penwidth, width);
  }

  // A VCC plane filled first and a GND plane over it: the GND fill keeps the spacing from the
  // VCC lines instead of lying across them.
  void later_planes_keep_clear_of_earlier_fills()
  {
    view_fixture b{false};
    b.pad(10000, 10000, 3000, 3000, pad_round, layer_copper_top, layer_copper_top, vcc);
    b.pad(30000, 10000, 3000, 3000, pad_round, layer_copper_top, layer_copper_top, gnd);
    myObject* first = plane(b, square(0, 0, 25000, 20000), 1000, 500);
    myObject* second = plane(b, square(5000, 0, 40000, 20000), 1000, 500);
    compute_copper_nets();
    first->fill_ground_plane(vcc);
    QVERIFY(!first->lines.isEmpty());

    second->fill_ground_plane(gnd);
    QVERIFY(overlaps(first, second));
    second->fill_ground_plane(gnd, {{first, vcc}});
    QVERIFY(!second->lines.isEmpty());
    QVERIFY(!overlaps(first, second));
    QCOMPARE(second->lines, reference_lines(second, gnd, {{first, vcc}}));

    // Lines of the same net are no obstacle.
    const QPolygon alone = (second->fill_ground_plane(gnd), second->lines);
    second->fill_ground_plane(gnd, {{first, gnd}});
    QCOMPARE(second->lines, alone);
  }

  // Each line's copper, not only its grid points, lies inside the outline: on a board outline
  // off the grid, across a slot narrower than a line, and on random concave, notched and
  // slotted outlines.
  void fill_copper_stays_inside_the_outline_data()
  {
    QTest::addColumn<QPolygon>("outline");
    QTest::addColumn<int>("grid");
    QTest::addColumn<quint8>("style");
    QTest::newRow("board outline") << square(10000, 10000, 60000, 40000) << 2500 << quint8(0);
    QTest::newRow("slot") << QPolygon({QPoint(10000, 10000), QPoint(40400, 10000),
                                       QPoint(40400, 40000), QPoint(41600, 40000),
                                       QPoint(41600, 10000), QPoint(70000, 10000),
                                       QPoint(70000, 50000), QPoint(10000, 50000)})
                          << 2000 << quint8(0);
    for (const QString kind : {"concave", "notched", "slotted"})
      for (quint32 seed = 1; seed <= 4; ++seed) {
        QRandomGenerator rng(seed);
        const QPolygon outline = random_outline(kind, rng);
        QTest::newRow(qPrintable(QString("%1 %2").arg(kind).arg(seed)))
            << outline << int(rng.bounded(1, 5)) * 700 << quint8(rng.bounded(3));
      }
  }
  void fill_copper_stays_inside_the_outline()
  {
    QFETCH(QPolygon, outline);
    QFETCH(int, grid);
    QFETCH(quint8, style);
    view_fixture b{false};
    for (int x = 0; x <= 70000; x += 7000)
      for (int y = 0; y <= 60000; y += 7000)
        b.pad(x, y, 600, 600, pad_round, layer_copper_top, layer_copper_top, gnd);
    b.pad(33000, 30000, 4000, 4000, pad_rect, layer_copper_top, layer_copper_top, vcc);
    myObject* p = plane(b, outline, grid, 500, style);
    compute_copper_nets();
    p->fill_ground_plane(gnd);
    QVERIFY(!p->lines.isEmpty());
    const double past = copper_past_outline(p);
    QVERIFY2(past <= 1, qPrintable(QString::number(past)));
    QCOMPARE(p->lines, reference_lines(p, gnd));
  }

  // A GND pad 2000 beyond the reach of the plane's copper but within the spacing of it: a
  // probe as wide as the scan's would join the whole plane to it.
  void a_line_joins_its_net_only_through_its_own_copper()
  {
    view_fixture b{false};
    b.pad(60000, 20000, 5000, 5000, pad_round, layer_copper_top, layer_copper_top, gnd);
    myObject* p = plane(b, square(10000, 0, 55500, 40000), 1000, 2500);
    compute_copper_nets();
    p->fill_ground_plane(gnd);
    QCOMPARE(p->lines, QPolygon());
  }

  // On crowded random boards with planes of every style and earlier fills of other nets: the
  // copper stays inside the outline, every kept line is joined to its net, and the indexed
  // scan and the breadth-first spread agree with the plain passes.
  // The wider boards keep the density, so the scan's runs and the copper near them grow.
  void random_boards_data()
  {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("count");
    for (quint32 seed = 1; seed <= 16; ++seed)
      QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed << 60000 << 120;
    for (quint32 seed = 17; seed <= 18; ++seed)
      QTest::newRow(qPrintable(QString("wide, seed %1").arg(seed))) << seed << 100000 << 330;
  }
  void random_boards()
  {
    QFETCH(quint32, seed);
    QFETCH(int, span);
    QFETCH(int, count);
    QRandomGenerator rng(seed);
    view_fixture b{false};
    auto any = [&](int low, int high) { return int(rng.bounded(low, high)); };
    random_copper(b, rng, count, span);
    QList<filled_plane> filled;
    for (int k = 0; k < 3; ++k) {
      QPolygon outline;
      for (int i = 0; i < any(3, 7); ++i)
        outline << QPoint(any(-5000, span + 5000), any(-5000, span + 5000));
      myObject* p = plane(b, outline, any(1, 4) * 700, any(0, 1500) + 0.25 * any(0, 4),
                          quint8(any(0, 3)), k == 2 ? layer_copper_bottom : layer_copper_top);
      compute_copper_nets();
      const int net = any(0, 4);
      p->fill_ground_plane(net, filled);
      QVERIFY(copper_past_outline(p) <= 1);
      QVERIFY(lines_joined_to_net(p, net));
      const QPolygon fast = p->lines;
      QCOMPARE(fast, reference_lines(p, net, filled));
      filled.append({p, net});
    }
  }

private:
  static QPolygon reference_lines(myObject* p, qint32 net, const QList<filled_plane>& filled = {})
  {
    const QPolygon saved = p->lines;
    reference::fill_ground_plane(p, net, filled);
    const QPolygon expected = p->lines;
    p->lines = saved;
    return expected;
  }

  static bool overlaps(const myObject* first, const myObject* second)
  {
    for (int i = 0; i < second->lines.size() / 2; ++i) {
      const zero_clearances touching;
      free_wire a(second->lines[i * 2], second->lines[i * 2 + 1],
                  reference::plane_fill::line_width(second));
      for (int j = 0; j < first->lines.size() / 2; ++j) {
        free_wire c(first->lines[j * 2], first->lines[j * 2 + 1],
                    reference::plane_fill::line_width(first));
        a.wire.layer = a.wire.layerto = c.wire.layer = c.wire.layerto = layer_copper_top;
        if (!objects_clear(&a.wire, &c.wire))
          return true;
      }
    }
    return false;
  }
};

QTEST_MAIN(test_ground_plane_fill)
#include "test_ground_plane_fill.moc"
