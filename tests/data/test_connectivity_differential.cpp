/*
 * Compares the connectivity passes with the reference:: versions on seeded random boards, object
 * by object, and reports each difference with the seed that rebuilds the board. random_board fills
 * a view_fixture with tracks, pads, vias, polygons, shapes and texts on both copper layers and
 * silk. snapshot copies one field of every object in scene order, and compare checks two such
 * snapshots index by index. boards runs nets, islands, copper sorting, DRC and probe tests;
 * checks_follow_edits asks the per-object tests again after random edits; floods checks the single
 * floods from random starts.
 */
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "data/connectivity.h"
#include "data/design_rules.h"
#include "fixtures.h"
#include "reference_connectivity.h"
#include "test_support.h"

namespace {

// A crowded random board: every kind of copper shape on both layers and across them, with
// nets on many nodes, so that floods meet shorts, long chains and all pair tests.
class random_board {
public:
  // Everything drawn from rng depends only on seed, so the same seed rebuilds the same board and
  // the same probes.
  random_board(view_fixture& board, quint32 seed) : rng(seed), b(board) {}

  // The four components exist before any pad, so pads can be handed to one of them.
  void fill(int count)
  {
    for (int i = 0; i < 4; ++i)
      components.append(b.component());
    for (int i = 0; i < count; ++i)
      add_one();
  }

  // A track not in the scene, as the routing and fill code test them.
  myObject* loose_probe()
  {
    // The caller owns the probe. Its net is drawn from -1 to 6, so some probes already carry the
    // short value.
    const QPoint a = point();
    myObject* o =
        record_builder::loose_track(b.node(a.x(), a.y()), end_near(a), width(), copper_layer());
    o->net = int(rng.bounded(-1, 7));
    return o;
  }

  // Each clearance is drawn independently from 0 to 5999.
  void random_clearances()
  {
    clearance_line_to_line = int(rng.bounded(0, 6000));
    clearance_line_to_via = int(rng.bounded(0, 6000));
    clearance_via_to_via = int(rng.bounded(0, 6000));
  }

  // Public, so tests draw further numbers, such as the object count and edit choices, from the
  // same seeded stream.
  QRandomGenerator rng;
  // Tracks that run across the whole board, along an axis or slanted, in percent of tracks.
  int long_tracks = 0;

private:
  static constexpr int side = 150000;

  QPoint point() { return QPoint(int(rng.bounded(side)), int(rng.bounded(side))); }
  // A value from -reach to reach, both included.
  int spread(int reach) { return int(rng.bounded(-reach, reach + 1)); }
  bool chance(int percent) { return int(rng.bounded(100)) < percent; }
  // 30% get no net, the rest nets 1 to 6.
  int net() { return chance(30) ? 0 : int(rng.bounded(1, 7)); }
  quint8 copper_layer() { return chance(50) ? layer_copper_top : layer_copper_bottom; }
  // 500 to 2999, and in 15% of cases half a unit more, so widths are not always whole numbers.
  double width()
  {
    const double w = 500 + rng.bounded(2500);
    return chance(15) ? w + 0.5 : w;
  }
  // When nodes exist, 30% of ends reuse one of them, which ties the track to earlier copper.
  // Otherwise the end is a new node within 40000 on each axis, with no net in 80% of cases.
  node_data* end_near(QPoint a)
  {
    if (!b.view.nodes.isEmpty() && chance(30))
      return b.view.nodes[int(rng.bounded(b.view.nodes.size()))];
    return b.node(a.x() + spread(40000), a.y() + spread(40000), chance(80) ? 0 : net());
  }
  // k = 0 gives top to top, k = 1 bottom to bottom, and k = 2 top to bottom.
  void span(quint8& first, quint8& last)
  {
    const int k = int(rng.bounded(3));
    first = k == 1 ? layer_copper_bottom : layer_copper_top;
    last = k == 0 ? layer_copper_top : layer_copper_bottom;
  }
  // Points within 20000 on each axis of one random centre, so the outline stays local.
  QPolygon random_points(int count)
  {
    const QPoint c = point();
    QPolygon p;
    for (int i = 0; i < count; ++i)
      p << c + QPoint(spread(20000), spread(20000));
    return p;
  }

public:
  // kind picks the object in percent: 30 tracks, 20 pads, 10 vias, 6 copper polygons, 4 polylines,
  // 8 rectangles or ellipses, 10 texts, 6 silk polygons, 3 ident texts and 3 ground planes.
  void add_one()
  {
    const int kind = int(rng.bounded(100));
    const QPoint a = point();
    if (kind < 30) {
      node_data* start = chance(30) && !b.view.nodes.isEmpty()
                             ? b.view.nodes[int(rng.bounded(b.view.nodes.size()))]
                             : b.node(a.x(), a.y(), chance(80) ? 0 : net());
      // About 8% of tracks go on silk, so non-copper objects mix with the copper.
      const quint8 layer = chance(8) ? quint8(layer_silk_top) : copper_layer();
      if (chance(long_tracks))
        add_long_track(layer);
      else
        b.track(start, end_near(start->point), width(), layer);
    } else if (kind < 50) {
      quint8 first, last;
      span(first, last);
      const int w = int(1500 + rng.bounded(6500));
      const int h = chance(50) ? w : int(1500 + rng.bounded(6500));
      const quint8 shape = chance(3) ? 3 : quint8(rng.bounded(3));
      // 60% of pads belong to one of the four components; the rest are free.
      myComponent* owner = chance(60) ? components[int(rng.bounded(components.size()))] : nullptr;
      b.pad(a.x(), a.y(), w, h, shape, first, last, net(), owner);
    } else if (kind < 60) {
      // Vias span both copper layers unless span redraws them, which happens in 20% of cases.
      quint8 first = layer_copper_top, last = layer_copper_bottom;
      if (chance(20))
        span(first, last);
      b.via(a.x(), a.y(), int(2000 + rng.bounded(3000)), chance(50) ? 0 : net(), first, last);
    } else if (kind < 66) {
      b.polygon(random_points(int(rng.bounded(3, 7))), chance(50), chance(50) ? 0 : width(),
                copper_layer());
    } else if (kind < 70) {
      b.polygon(random_points(int(rng.bounded(2, 6))), false, width(), copper_layer(),
                type_polyline);
    } else if (kind < 78) {
      b.shape(chance(50) ? type_rectangle : type_ellipse, a.x(), a.y(),
              int(2000 + rng.bounded(28000)), int(2000 + rng.bounded(28000)), chance(50),
              chance(50) ? 0 : width(), copper_layer());
    } else if (kind < 88) {
      add_text(a);
    } else if (kind < 94) {
      b.polygon(random_points(4), chance(50), width(), layer_silk_top);
    } else if (kind < 97) {
      b.text(a.x(), a.y(), "IA", 10, false, copper_layer(), type_ident);
    } else {
      b.polygon(random_points(4), true, 1000, copper_layer(), type_groundplane);
    }
  }

private:
  // Across the whole board: along an axis, or slanted from the left edge to the right one.
  void add_long_track(quint8 layer)
  {
    // kind 0 runs along y = u from x = 0 to side, kind 1 along x = u from y = 0 to side, and kind
    // 2 from (0, u) to (side, v). Half the time the ends are swapped.
    const int u = int(rng.bounded(side));
    const int v = int(rng.bounded(side));
    const int kind = int(rng.bounded(3));
    QPoint a = kind == 1 ? QPoint(u, 0) : QPoint(0, u);
    QPoint z = kind == 0 ? QPoint(side, u) : kind == 1 ? QPoint(u, side) : QPoint(side, v);
    if (chance(50))
      std::swap(a, z);
    b.track(b.node(a.x(), a.y(), chance(80) ? 0 : net()),
            b.node(z.x(), z.y(), chance(80) ? 0 : net()), width(), layer);
  }

  // Built by hand so that height, style, mirroring and position all vary. It has 0 to 4 letters,
  // so the text may be empty, and init registers no glyph for 'x'.
  void add_text(QPoint a)
  {
    static const char letters[] = "IoA?x";
    QString s;
    const int length = int(rng.bounded(0, 5));
    for (int i = 0; i < length; ++i)
      s += QChar(letters[rng.bounded(5)]);
    myObject* t = new myObject(type_text);
    t->layer = t->layerto = copper_layer();
    t->point1 = a;
    t->text = s;
    t->text_height = qint8(rng.bounded(4, 21));
    t->bold = chance(30);
    t->italic = chance(30);
    t->textmirror = chance(30);
    t->textposition = "RTLB"[rng.bounded(4)];
    b.place(t);
  }

  view_fixture& b;
  QList<myComponent*> components;
};

// One int per object in list order, so two snapshots line up index by index.
template <typename Field> std::vector<int> snapshot(const QList<myObject*>& objects, Field field)
{
  std::vector<int> values;
  for (const myObject* o : objects)
    values.push_back(int(field(o)));
  return values;
}

// Enough to rebuild a failing board from its seed and find the object in the list.
QString where(quint32 seed, int index, const myObject* o)
{
  return QString("seed %1, object %2 of type %3").arg(seed).arg(index).arg(o->type);
}

} // namespace

class test_connectivity_differential : public QObject {
  Q_OBJECT

  void compare(const QList<myObject*>& objects, const std::vector<int>& expected,
               const std::vector<int>& actual, quint32 seed, const char* what)
  {
    for (int i = 0; i < objects.size(); ++i)
      QVERIFY2(expected[size_t(i)] == actual[size_t(i)],
               qPrintable(QString("%1: %2 is %3, expected %4")
                              .arg(where(seed, i, objects[i]), what)
                              .arg(actual[size_t(i)])
                              .arg(expected[size_t(i)])));
  }

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  // Glyphs for four of the letters the texts use, registered after the reset.
  void init()
  {
    test_reset();
    add_test_glyph('I', 3, {{1, 0, 1, -10}});
    add_test_glyph('o', 3, {}, {{1, -1}});
    add_test_glyph('A', 6, {{0, 0, 3, -10}, {3, -10, 6, 0}, {1, -4, 5, -4}});
    add_test_glyph('?', 4, {{0, -8, 3, -10}}, {{2, -1}});
  }

  // Seeds 1 to 24 with no long tracks, then 101 to 112 with 25% of tracks across the board.
  void boards_data()
  {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("long_tracks");
    for (quint32 seed = 1; seed <= 24; ++seed)
      QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed << 0;
    // Tracks across the board reach far past their neighbours' cells.
    for (quint32 seed = 101; seed <= 112; ++seed)
      QTest::newRow(qPrintable(QString("long tracks, seed %1").arg(seed))) << seed << 25;
  }
  void boards()
  {
    QFETCH(quint32, seed);
    QFETCH(int, long_tracks);
    view_fixture b(false);
    random_board maker(b, seed);
    maker.long_tracks = long_tracks;
    // 250 to 499 objects.
    maker.fill(int(250 + maker.rng.bounded(250)));
    const QList<myObject*>& objects = b.scene.objects;
    auto net_of = [](const myObject* o) { return o->net; };
    auto island_of = [](const myObject* o) { return o->island; };
    auto mark_of = [](const myObject* o) { return o->mark; };

    // Each pass first runs in reference:: form and is snapshotted. The pass under test then
    // rewrites the same records, so both start from one board.
    reference::compute_copper_nets();
    const std::vector<int> nets = snapshot(objects, net_of);
    compute_copper_nets();
    compare(objects, nets, snapshot(objects, net_of), seed, "net");
    // At least one -1 must appear, so every board really exercises shorts.
    QVERIFY(std::count(nets.begin(), nets.end(), -1) > 0);

    reference::number_copper_islands();
    const std::vector<int> islands = snapshot(objects, island_of);
    number_copper_islands();
    compare(objects, islands, snapshot(objects, island_of), seed, "island");

    // The full pass numbers both at once, from whatever the records held.
    for (myObject* o : objects)
      o->net = o->island = 7;
    const std::vector<myObject*> copper = compute_copper_nets_and_islands();
    compare(objects, nets, snapshot(objects, net_of), seed, "net of the full pass");
    compare(objects, islands, snapshot(objects, island_of), seed, "island of the full pass");
    std::vector<myObject*> expected_copper;
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(expected_copper), is_copper);
    // The returned list must be exactly the scene's copper, in scene order.
    QVERIFY(copper == expected_copper);

    // The sort by precomputed keys leaves the records as std::sort by copper_order does.
    std::vector<myObject*> by_order = copper;
    // Shuffled with the row's seed, so the order stays reproducible.
    QRandomGenerator shuffling(seed);
    std::shuffle(by_order.begin(), by_order.end(), shuffling);
    std::vector<myObject*> by_keys = by_order;
    std::sort(by_order.begin(), by_order.end(), copper_order);
    sort_in_copper_order(by_keys);
    QVERIFY(by_keys == by_order);

    // Fresh random clearances before the DRC and probe comparisons.
    maker.random_clearances();
    reference::drc_mark_clearance_errors();
    const std::vector<int> marks = snapshot(objects, mark_of);
    drc_mark_clearance_errors();
    compare(objects, marks, snapshot(objects, mark_of), seed, "mark");

    std::vector<std::unique_ptr<myObject>> probes;
    for (int i = 0; i < 60; ++i)
      probes.emplace_back(maker.loose_probe());
    // Every scene object, plus 60 probes outside the scene, is asked of both versions.
    QList<const myObject*> asked(objects.begin(), objects.end());
    for (const auto& p : probes)
      asked.append(p.get());
    for (int i = 0; i < asked.size(); ++i) {
      const myObject* o = asked[i];
      const QString at = where(seed, i, o);
      QVERIFY2(object_is_clear(o) == reference::object_is_clear(o), qPrintable(at));
      QVERIFY2(object_is_isolated(o) == reference::object_is_isolated(o), qPrintable(at));
      QVERIFY2(touches_same_net_copper(o) == reference::touches_same_net_copper(o), qPrintable(at));
    }
  }

  // The per-object tests keep an index with the scene; after every kind of edit the scene
  // reports, and after moves and layer changes the objects report, they answer as the walk
  // over the whole list does. Some rounds edit so much that the index is built again.
  void checks_follow_edits_data() { boards_data(); }
  void checks_follow_edits()
  {
    QFETCH(quint32, seed);
    QFETCH(int, long_tracks);
    view_fixture b(false);
    random_board maker(b, seed);
    maker.long_tracks = long_tracks;
    maker.fill(300);
    QRandomGenerator& rng = maker.rng;
    QList<myObject*> retired;
    std::vector<std::unique_ptr<myObject>> probes;
    for (int round = 0; round < 12; ++round) {
      // Rounds 3, 7 and 11 make 400 edits each; the rest make 1 to 11.
      const int edits = round % 4 == 3 ? 400 : int(rng.bounded(1, 12));
      for (int e = 0; e < edits; ++e) {
        QList<myObject*>& objects = b.scene.objects;
        myObject* o = objects[int(rng.bounded(objects.size()))];
        // Below 200 objects every edit adds one, so the scene never runs short of objects to pick.
        switch (objects.size() < 200 ? 0 : rng.bounded(6)) {
        case 0:
          maker.add_one();
          break;
        case 1:
          // Removed objects wait in retired, to be added back by case 2 or deleted at the end.
          b.scene.remove_object(o);
          retired.append(o);
          break;
        case 2:
          if (!retired.isEmpty())
            b.scene.add_object(retired.takeAt(int(rng.bounded(retired.size()))));
          break;
        case 3: {
          const int dx = int(rng.bounded(-30000, 30000)), dy = int(rng.bounded(-30000, 30000));
          // Moves the object and then its end nodes, refreshing every wire on those nodes and each
          // node's owner so all geometry agrees with the new positions.
          o->move_by(dx, dy);
          // A set, so a node at both ends is moved once, and objects without end nodes skip the
          // loop.
          QSet<node_data*> ends{o->node1, o->node2};
          ends.remove(nullptr);
          for (node_data* n : ends) {
            n->point += QPoint(dx, dy);
            for (myObject* w : n->wires)
              w->update_geometry();
            if (n->owner)
              n->owner->update_geometry();
          }
          o->update_geometry();
          break;
        }
        case 4:
          // A span change keeps the layer, and so the object's place in the list.
          o->layerto = o->layerto == layer_copper_top ? layer_copper_bottom : layer_copper_top;
          o->update_geometry();
          break;
        default: {
          QSet<myObject*> removed;
          // Up to three distinct objects are removed in one call. The set keeps a repeated pick
          // from being retired twice.
          for (int k = 0; k < 3; ++k) {
            myObject* r = objects[int(rng.bounded(objects.size()))];
            if (!removed.contains(r))
              retired.append(r);
            removed.insert(r);
          }
          b.scene.remove_objects(removed);
          break;
        }
        }
      }
      // Nets are recomputed after the edits, since isolation and clearance compare nets.
      compute_copper_nets();
      maker.random_clearances();
      probes.clear();
      for (int i = 0; i < 40; ++i)
        probes.emplace_back(maker.loose_probe());
      QList<const myObject*> asked;
      // 40 scene objects chosen at random, then 40 probes.
      for (int i = 0; i < 40; ++i)
        asked.append(b.scene.objects[int(rng.bounded(b.scene.objects.size()))]);
      for (const auto& p : probes)
        asked.append(p.get());
      for (int i = 0; i < asked.size(); ++i) {
        const myObject* o = asked[i];
        const QString at = QString("round %1, ").arg(round) + where(seed, i, o);
        QVERIFY2(object_is_isolated(o) == reference::object_is_isolated(o), qPrintable(at));
        QVERIFY2(object_is_clear(o) == reference::object_is_clear(o), qPrintable(at));
      }
    }
    // Objects still out of the scene at the end are deleted here.
    qDeleteAll(retired);
  }

  // The single floods, with the clearances in force and from a fresh state each time.
  void floods_data() { boards_data(); }
  void floods()
  {
    QFETCH(quint32, seed);
    QFETCH(int, long_tracks);
    view_fixture b(false);
    random_board maker(b, seed);
    maker.long_tracks = long_tracks;
    maker.fill(300);
    maker.random_clearances();
    const QList<myObject*>& objects = b.scene.objects;
    auto net_of = [](const myObject* o) { return o->net; };
    auto island_of = [](const myObject* o) { return o->island; };
    for (int round = 0; round < 5; ++round) {
      myObject* start = objects[int(maker.rng.bounded(objects.size()))];

      // Both versions start from set_start_nets with the start forced to net 3, so the flooded
      // nets must match.
      reference::set_start_nets();
      start->net = 3;
      reference::flood_net(start);
      const std::vector<int> nets = snapshot(objects, net_of);
      reference::set_start_nets();
      start->net = 3;
      flood_net(start);
      compare(objects, nets, snapshot(objects, net_of), seed, "flooded net");

      // All islands are reset to -1 before each flood, so only the start's island 2 can spread.
      for (myObject* o : objects)
        o->island = -1;
      start->island = 2;
      reference::flood_island(start);
      const std::vector<int> islands = snapshot(objects, island_of);
      for (myObject* o : objects)
        o->island = -1;
      start->island = 2;
      flood_island(start);
      compare(objects, islands, snapshot(objects, island_of), seed, "flooded island");

      // A list in its own order, which need not be the scene's.
      QList<myObject*> list;
      // Each object is kept with a chance of 2 in 3.
      for (myObject* o : objects)
        if (maker.rng.bounded(3) != 0)
          list.append(o);
      std::shuffle(list.begin(), list.end(), maker.rng);
      for (myObject* o : objects)
        o->island = -1;
      // list[0] gets island 10, which both list floods spread within the list.
      list[0]->island = 10;
      reference::flood_island_in_list(list, list[0]);
      const std::vector<int> listed = snapshot(objects, island_of);
      for (myObject* o : objects)
        o->island = -1;
      list[0]->island = 10;
      flood_island_in_list(list, list[0]);
      compare(objects, listed, snapshot(objects, island_of), seed, "island in list");
    }
  }
};

QTEST_MAIN(test_connectivity_differential)
#include "test_connectivity_differential.moc"
