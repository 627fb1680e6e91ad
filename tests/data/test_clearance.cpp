/*
 * Tests objects_clear and its parts against hand-worked geometry. It covers layer spans, which of
 * the three rules a pair of kinds uses, and exact touching limits for tracks, pads, shapes, point
 * lists and text. It also covers the shape letter and reach each object adds, and segment
 * intersection. Each test builds its objects in a fresh view_fixture and sets the global
 * clearances itself, and init installs three tiny glyphs so text geometry is known. A randomized
 * test checks that the bounding-box rejection skips only pairs the pair test alone finds clear.
 */
#include <QRandomGenerator>
#include <QtTest>
#include <map>

#include "data/connectivity.h"
#include "data/copper_clearance.h"
#include "data/design_rules.h"
#include "fixtures.h"
#include "test_support.h"

namespace {

void set_clearances(int line_to_line, int line_to_via, int via_to_via)
{
  // These globals stay set until the next call or reset.
  clearance_line_to_line = line_to_line;
  clearance_line_to_via = line_to_via;
  clearance_via_to_via = via_to_via;
}

// A track of width 0 from a to b: the test then measures against the bare centre line.
myObject* probe(view_fixture& b, QPoint from, QPoint to, quint8 layer = layer_copper_top)
{
  return b.track(from.x(), from.y(), to.x(), to.y(), 0, layer);
}

// The answer must not depend on which object comes first.
void verify_clear(const myObject* a, const myObject* b, bool expected)
{
  QCOMPARE(objects_clear(a, b), expected);
  QCOMPARE(objects_clear(b, a), expected);
}

// Kinds of object in the clearance choice table.
constexpr int kind_track = 0, kind_pad = 1, kind_rounded_pad = 2, kind_via = 3;

// The pair test alone, without the bounding-box rejection in front of it.
bool pair_test_clear(const myObject* a, const myObject* b, int clearance)
{
  // clearance_shape_b adds its object's reach to clearance_distance, as reduction checks, so the
  // square is taken only after the shape calls.
  clearance_distance = clearance;
  const char first = clearance_shape_a(a);
  const char second = clearance_shape_b(b);
  clearance_distance *= clearance_distance;
  static const std::map<QByteArray, bool (*)()> tests = {
      {"CC", clear_circle_circle},   {"CL", clear_circle_segment}, {"LC", clear_segment_circle},
      {"LL", clear_segment_segment}, {"PP", clear_points_points},  {"CP", clear_circle_points},
      {"PC", clear_points_circle},   {"LP", clear_segment_points}, {"PL", clear_points_segment},
      {"CT", clear_circle_text},     {"TC", clear_text_circle},    {"TL", clear_text_segment},
      {"LT", clear_segment_text},    {"TP", clear_text_points},    {"PT", clear_points_text},
      {"TT", clear_text_text}};
  // The key is the two shape letters in order. A pair with no entry, such as one with letter 0,
  // counts as clear.
  const auto test = tests.find(QByteArray() + first + second);
  return test == tests.end() || test->second();
}

// A copper object of the given kind at a random place near the origin, in the scene.
myObject* random_copper(view_fixture& b, int kind, QRandomGenerator& random)
{
  // Coordinates run from -30000 to 29999 and sizes from 1 to 19999, so objects often overlap.
  auto coordinate = [&] { return random.bounded(-30000, 30000); };
  auto size = [&] { return random.bounded(1, 20000); };
  // One pen in three is 0; the rest are 1 to 4000.
  const double pen = random.bounded(3) == 0 ? 0.0 : random.bounded(1, 4001);
  const bool filled = random.bounded(2) == 1;
  // Kinds follow the list in rejection_never_skips_a_conflict_data, with 7 and above giving a via.
  switch (kind) {
  case 0:
    return b.track(coordinate(), coordinate(), coordinate(), coordinate(), pen);
  case 1:
  case 2: {
    QPolygon points;
    const int count = random.bounded(2, 6);
    for (int i = 0; i < count; ++i)
      points << QPoint(coordinate(), coordinate());
    return b.polygon(points, filled, pen, layer_copper_top,
                     kind == 1 ? type_polygon : type_polyline);
  }
  case 3:
  case 4:
    return b.shape(kind == 3 ? type_rectangle : type_ellipse, coordinate(), coordinate(), size(),
                   size(), filled, pen);
  case 5:
    // A prefix of one to three test glyphs, at heights 1 to 39.
    return b.text(coordinate(), coordinate(), QString("Io?").left(random.bounded(1, 4)),
                  random.bounded(1, 40), filled);
  case 6:
    return b.pad(coordinate(), coordinate(), size(), size(), quint8(random.bounded(3)));
  default:
    return b.via(coordinate(), coordinate(), size());
  }
}

// A 20000 square listed as a U. As a polygon, its closing edge runs from (20000, 0) back to (0,
// 0).
const QPolygon square_u({QPoint(0, 0), QPoint(0, 20000), QPoint(20000, 20000), QPoint(20000, 0)});

} // namespace

// Glyphs: "I" a stroke 10 units tall at x = 1, "o" a dot at (1, -1); both advance 3. At
// text height 10 a unit is 600, the clearance half width 420 (bold 540).
class test_clearance : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init()
  {
    test_reset();
    add_test_glyph('I', 3, {{1, 0, 1, -10}});
    add_test_glyph('o', 3, {}, {{1, -1}});
    // '?' is another single dot, the same as 'o'.
    add_test_glyph('?', 3, {}, {{1, -1}});
  }

  void layer_spans_data()
  {
    QTest::addColumn<bool>("pad_first");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("track_layer");
    QTest::addColumn<bool>("clear");
    QTest::newRow("top pad, top track") << true << 7 << 7 << 7 << false;
    QTest::newRow("top pad, bottom track") << true << 7 << 7 << 8 << true;
    QTest::newRow("bottom pad, top track") << true << 8 << 8 << 7 << true;
    QTest::newRow("through pad, top track") << true << 7 << 8 << 7 << false;
    QTest::newRow("through pad, bottom track") << true << 7 << 8 << 8 << false;
    QTest::newRow("top pad, silk track") << true << 7 << 7 << 5 << true;
    QTest::newRow("top track, bottom track") << false << 7 << 7 << 8 << true;
    QTest::newRow("bottom tracks") << false << 8 << 8 << 8 << false;
  }
  void layer_spans()
  {
    QFETCH(bool, pad_first);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, track_layer);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(5000, 5000, 5000);
    // The pad, or a vertical track, crosses the horizontal track at the origin, so the geometry
    // always conflicts and only the layer spans decide. Copper conflicts when the track's layer is
    // within from..to; the row names give 7 and 8 as the copper sides and 5 as silk.
    myObject* first = pad_first ? b.pad(0, 0, 4000, 4000, pad_round, quint8(from), quint8(to))
                                : probe(b, QPoint(0, -5000), QPoint(0, 5000), quint8(from));
    myObject* track = probe(b, QPoint(-5000, 0), QPoint(5000, 0), quint8(track_layer));
    verify_clear(first, track, clear);
  }

  void track_pairs_data()
  {
    QTest::addColumn<QLine>("a");
    QTest::addColumn<QLine>("b");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("clearance");
    QTest::addColumn<bool>("clear");
    const QLine low(0, 0, 50000, 0);
    QTest::newRow("parallel, 10000 apart at 8000")
        << low << QLine(0, 10000, 50000, 10000) << 1000.0 << 8000 << true;
    QTest::newRow("parallel, distance equal to D")
        << low << QLine(0, 10000, 50000, 10000) << 1000.0 << 9000 << false;
    QTest::newRow("parallel, one unit more than D")
        << low << QLine(0, 10000, 50000, 10000) << 1000.0 << 8999 << true;
    // Width 0 and clearance 0 test the centre lines alone: crossing or touching conflicts, and a
    // one-unit gap is clear.
    QTest::newRow("crossing at clearance 0")
        << low << QLine(25000, -100, 25000, 100) << 0.0 << 0 << false;
    QTest::newRow("crossing at clearance 5000")
        << low << QLine(25000, -100, 25000, 100) << 0.0 << 5000 << false;
    QTest::newRow("end short of the other")
        << low << QLine(25000, 1, 25000, 100) << 0.0 << 0 << true;
    QTest::newRow("end on the other") << low << QLine(25000, 0, 25000, 100) << 0.0 << 0 << false;
    QTest::newRow("collinear beyond the end")
        << low << QLine(50001, 0, 60000, 0) << 0.0 << 0 << true;
    QTest::newRow("collinear overlapping") << low << QLine(40000, 0, 60000, 0) << 0.0 << 0 << false;
    // trunc(trunc(0 + 500.5) + 500.5) = 1000.
    QTest::newRow("fractional half widths truncate, 1000 apart")
        << low << QLine(0, 1000, 50000, 1000) << 1001.0 << 0 << false;
    // At 1001 apart, the gap is one unit more than the truncated reach of 1000.
    QTest::newRow("fractional half widths truncate, 1001 apart")
        << low << QLine(0, 1001, 50000, 1001) << 1001.0 << 0 << true;
  }
  void track_pairs()
  {
    QFETCH(QLine, a);
    QFETCH(QLine, b);
    QFETCH(double, width);
    QFETCH(int, clearance);
    QFETCH(bool, clear);
    view_fixture board(false);
    // Between two tracks only line_to_line applies.
    set_clearances(clearance, 0, 0);
    myObject* first = board.track(a.x1(), a.y1(), a.x2(), a.y2(), width);
    myObject* second = board.track(b.x1(), b.y1(), b.x2(), b.y2(), width);
    verify_clear(first, second, clear);
  }

  // Centres 10000 apart; tracks of width 0, round pads and vias 2000 across.
  void clearance_choice_data()
  {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("line_to_line");
    QTest::addColumn<int>("line_to_via");
    QTest::addColumn<int>("via_to_via");
    QTest::addColumn<bool>("clear");
    // With 10000 between centres and reaches of at most 1000, a rule of 20000 always conflicts and
    // 0 never does. Each row raises or zeroes one rule, which shows which rule the pair uses.
    QTest::newRow("tracks use line to line")
        << kind_track << kind_track << 20000 << 0 << 0 << false;
    QTest::newRow("tracks ignore the others")
        << kind_track << kind_track << 0 << 20000 << 20000 << true;
    QTest::newRow("track and pad use line to via")
        << kind_track << kind_pad << 0 << 20000 << 0 << false;
    QTest::newRow("track and pad ignore the others")
        << kind_track << kind_pad << 20000 << 0 << 20000 << true;
    QTest::newRow("pad and track use line to via")
        << kind_pad << kind_track << 0 << 20000 << 0 << false;
    QTest::newRow("track and via use line to via")
        << kind_track << kind_via << 0 << 20000 << 0 << false;
    // A rounded pad with a track uses line_to_via, which this row leaves at 0.
    QTest::newRow("rounded pad and track use line to via")
        << kind_rounded_pad << kind_track << 20000 << 0 << 20000 << true;
    QTest::newRow("two vias use via to via") << kind_via << kind_via << 0 << 0 << 20000 << false;
    QTest::newRow("two vias ignore the others")
        << kind_via << kind_via << 20000 << 20000 << 0 << true;
    // A pad with a via uses via_to_via.
    QTest::newRow("pad and via use via to via")
        << kind_pad << kind_via << 20000 << 20000 << 0 << true;
    QTest::newRow("pad and via at via to via") << kind_pad << kind_via << 0 << 0 << 20000 << false;
  }
  void clearance_choice()
  {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, line_to_line);
    QFETCH(int, line_to_via);
    QFETCH(int, via_to_via);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(line_to_line, line_to_via, via_to_via);
    auto make = [&b](int kind, int x) {
      switch (kind) {
      case kind_pad:
        return b.pad(x, 0, 2000, 2000, pad_round);
      case kind_rounded_pad:
        return b.pad(x, 0, 2000, 2000, pad_rounded_rect);
      case kind_via:
        return b.via(x, 0, 2000);
      }
      // Any other kind gives a bare track one unit long at x.
      return probe(b, QPoint(x, 0), QPoint(x, 1));
    };
    verify_clear(make(first, 0), make(second, 10000), clear);
  }

  // A 6000 x 6000 pad at (0, 0) and a 1000 wide track starting `start` from its centre along
  // an axis: at 3500 the copper touches the pad's edge.
  void touching_edges_data()
  {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPoint>("direction");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("clear");
    const QPoint right(1, 0), left(-1, 0), down(0, 1), up(0, -1);
    // The pad edge is 3000 from its centre and the track's half width is 500. A start of 3500
    // therefore puts copper on the edge, and 3501 leaves a one-unit gap.
    QTest::newRow("touching on the right") << int(pad_rect) << right << 3500 << false;
    QTest::newRow("one unit off on the right") << int(pad_rect) << right << 3501 << true;
    QTest::newRow("touching below") << int(pad_rect) << down << 3500 << false;
    QTest::newRow("one unit off below") << int(pad_rect) << down << 3501 << true;
    QTest::newRow("touching on the left") << int(pad_rect) << left << 3500 << false;
    QTest::newRow("touching above") << int(pad_rect) << up << 3500 << false;
    // A square round pad also reaches 3000 along each axis.
    QTest::newRow("round pad touching on the right") << int(pad_round) << right << 3500 << false;
    QTest::newRow("round pad touching below") << int(pad_round) << down << 3500 << false;
    QTest::newRow("round pad one unit off") << int(pad_round) << down << 3501 << true;
  }
  void touching_edges()
  {
    QFETCH(int, shape);
    QFETCH(QPoint, direction);
    QFETCH(int, start);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(0, 0, 0);
    myObject* pad = b.pad(0, 0, 6000, 6000, quint8(shape));
    // For example, up with 3500 gives (0, -3500).
    const QPoint from = direction * start;
    const QPoint to = direction * (start + 10000);
    myObject* track = b.track(from.x(), from.y(), to.x(), to.y(), 1000);
    verify_clear(pad, track, clear);
  }

  // An ellipse 20000 x 10000 at (0, 0) reaches x = 20000 on its outline; a bare track at
  // x = 21500 is 1500 from the outline and 500 from the outer edge of a 2000 wide rim.
  void ellipse_rim_data()
  {
    QTest::addColumn<double>("pen");
    QTest::addColumn<int>("clearance");
    QTest::addColumn<bool>("clear");
    // The rim's 500 gap conflicts at clearance 1000, and with no rim the 1500 gap is clear. A
    // clearance of exactly 500 conflicts because an equal gap counts.
    QTest::newRow("clear of the outline, not of the rim") << 2000.0 << 1000 << false;
    QTest::newRow("no rim") << 0.0 << 1000 << true;
    QTest::newRow("clear of the rim") << 2000.0 << 400 << true;
    QTest::newRow("just inside the clearance from the rim") << 2000.0 << 500 << false;
  }
  void ellipse_rim()
  {
    QFETCH(double, pen);
    QFETCH(int, clearance);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(clearance, 0, 0);
    myObject* ellipse = b.shape(type_ellipse, 0, 0, 20000, 10000, false, pen);
    myObject* track = probe(b, QPoint(21500, 0), QPoint(21500, 10000));
    verify_clear(ellipse, track, clear);
  }

  void point_lists_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<double>("pen");
    QTest::addColumn<QLine>("track");
    QTest::addColumn<int>("clearance");
    QTest::addColumn<bool>("clear");
    // The inside track is 9000 from the nearest edge. The crossing track meets y = 0 at x = 10000,
    // on the closing edge.
    const QLine inside(9000, 10000, 11000, 10000);
    const QLine across_closing_edge(10000, -3000, 10000, 3000);
    // Filled copper covers the track whatever the clearance. Unfilled, only the 9000 edge distance
    // counts against 5000.
    QTest::newRow("filled polygon, track inside")
        << int(type_polygon) << true << 0.0 << inside << 5000 << false;
    QTest::newRow("unfilled polygon, track inside")
        << int(type_polygon) << false << 0.0 << inside << 5000 << true;
    // The track end is 3000 from the edge at x = 0, equal to the clearance.
    QTest::newRow("unfilled polygon, track near an edge")
        << int(type_polygon) << false << 0.0 << QLine(3000, 10000, 4000, 10000) << 3000 << false;
    QTest::newRow("polygon is closed")
        << int(type_polygon) << false << 0.0 << across_closing_edge << 0 << false;
    // A polyline has no closing edge, so the same crossing is clear.
    QTest::newRow("polyline is open")
        << int(type_polyline) << false << 0.0 << across_closing_edge << 0 << true;
    // A polyline's fill flag is ignored.
    QTest::newRow("polyline is never filled")
        << int(type_polyline) << true << 0.0 << inside << 0 << true;
    QTest::newRow("filled rectangle, track inside")
        << int(type_rectangle) << true << 0.0 << inside << 5000 << false;
    QTest::newRow("unfilled rectangle, track inside")
        << int(type_rectangle) << false << 0.0 << inside << 5000 << true;
    // Half the pen, 500, carries the edge at x = 20000 to 20500, past the track at 20400.
    QTest::newRow("rectangle edge within half the pen")
        << int(type_rectangle) << false << 1000.0 << QLine(20400, 5000, 20400, 6000) << 0 << false;
    // A clearance of 5000 plus the 500 half pen reaches 25500, so 25400 is within and 25501 is one
    // unit beyond.
    QTest::newRow("filled polygon edge within clearance and half the pen")
        << int(type_polygon) << true << 1000.0 << QLine(25400, 5000, 25400, 6000) << 5000 << false;
    QTest::newRow("filled polygon edge beyond clearance and half the pen")
        << int(type_polygon) << true << 1000.0 << QLine(25501, 5000, 25501, 6000) << 5000 << true;
    // Without clearance the rim ends at 20500, one unit short of the track.
    QTest::newRow("polygon edge beyond half the pen")
        << int(type_polygon) << false << 1000.0 << QLine(20501, 5000, 20501, 6000) << 0 << true;
  }
  void point_lists()
  {
    QFETCH(int, type);
    QFETCH(bool, filled);
    QFETCH(double, pen);
    QFETCH(QLine, track);
    QFETCH(int, clearance);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(clearance, 0, 0);
    myObject* list = type == type_rectangle
                         ? b.shape(type_rectangle, 0, 0, 20000, 20000, filled, pen)
                         : b.polygon(square_u, filled, pen, layer_copper_top, quint8(type));
    verify_clear(list, probe(b, track.p1(), track.p2()), clear);
  }

  // Whatever the shapes, the bounding-box rejection only skips pairs the pair test finds clear.
  void rejection_never_skips_a_conflict_data()
  {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    const char* const kinds[] = {"track",   "polygon", "polyline", "rectangle",
                                 "ellipse", "text",    "pad",      "via"};
    // One row for each unordered pair of the eight kinds, a kind with itself included: 36 rows.
    for (int i = 0; i < 8; ++i)
      for (int j = i; j < 8; ++j)
        QTest::addRow("%s, %s", kinds[i], kinds[j]) << i << j;
  }

  void rejection_never_skips_a_conflict()
  {
    QFETCH(int, first);
    QFETCH(int, second);
    // The seed is fixed per row, so a failing round repeats with the number printed.
    QRandomGenerator random(quint32(first * 8 + second + 1));
    view_fixture b(false);
    // Objects build up in one fixture, but each round tests only the pair it just made.
    for (int round = 0; round < 400; ++round) {
      const int clearance = random.bounded(3) == 0 ? 0 : random.bounded(1, 8000);
      set_clearances(clearance, clearance, clearance);
      const myObject* x = random_copper(b, first, random);
      const myObject* y = random_copper(b, second, random);
      // Pairs whose enlarged boxes overlap would reach the pair test anyway, so only rejected
      // pairs are checked.
      if (!bounds_apart(clearance_bounds(x), clearance_bounds(y), clearance))
        continue;
      // The pair test alone must find the pair clear in both orders, and the full test must agree.
      QVERIFY2(pair_test_clear(x, y, clearance) && pair_test_clear(y, x, clearance),
               qPrintable(QString("round %1").arg(round)));
      QVERIFY(objects_clear(x, y));
    }
  }

  // Touching copper joins islands whichever way a filled polygon is turned.
  void filled_polygon_pen_joins_islands_data()
  {
    QTest::addColumn<QPolygon>("polygon");
    QTest::addColumn<QLine>("track");
    // With pen 1000 the copper reaches 500 past the outline, so the bare track 400 past it
    // touches. In the turned square, the nearest outline point is the vertex at (14142, 0).
    QTest::newRow("square") << QPolygon({QPoint(0, 0), QPoint(0, 10000), QPoint(10000, 10000),
                                         QPoint(10000, 0)})
                            << QLine(10400, 0, 10400, 10000);
    QTest::newRow("square turned 45 degrees")
        << QPolygon({QPoint(0, 0), QPoint(7071, 7071), QPoint(14142, 0), QPoint(7071, -7071)})
        << QLine(14142 + 400, -5000, 14142 + 400, 5000);
  }

  void filled_polygon_pen_joins_islands()
  {
    QFETCH(QPolygon, polygon);
    QFETCH(QLine, track);
    view_fixture b(false);
    myObject* plane = b.polygon(polygon, true, 1000);
    myObject* line = probe(b, track.p1(), track.p2());
    number_copper_islands();
    QVERIFY(plane->island > 0);
    QCOMPARE(line->island, plane->island);
  }

  void ellipse_is_solid_whatever_fill()
  {
    view_fixture b(false);
    set_clearances(0, 0, 0);
    myObject* ellipse = b.shape(type_ellipse, 0, 0, 20000, 10000, false, 0);
    // The ellipse is unfilled and has no pen, yet it still conflicts with a track inside it.
    verify_clear(ellipse, probe(b, QPoint(9000, 5000), QPoint(11000, 5000)), false);
  }

  // A 4000 square at (8000, 8000) inside a 20000 square at (0, 0).
  void nested_point_lists_data()
  {
    QTest::addColumn<bool>("outer_filled");
    QTest::addColumn<bool>("inner_filled");
    QTest::addColumn<bool>("clear");
    // The inner square's edges are 8000 from the outer ones, beyond the 1000 clearance. Only a
    // filled outer polygon, which covers the inner square, conflicts.
    QTest::newRow("both filled") << true << true << false;
    QTest::newRow("outer filled") << true << false << false;
    QTest::newRow("inner filled") << false << true << true;
    QTest::newRow("neither filled") << false << false << true;
  }
  void nested_point_lists()
  {
    QFETCH(bool, outer_filled);
    QFETCH(bool, inner_filled);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(1000, 0, 0);
    myObject* outer = b.polygon(square_u, outer_filled, 0);
    myObject* inner = b.shape(type_rectangle, 8000, 8000, 4000, 4000, inner_filled, 0);
    verify_clear(outer, inner, clear);
  }

  // Bare points against pads 4000 x 8000 (or 8000 x 4000) at (0, 0), clearance 0. The
  // rounded rectangle is a segment from (0, -2000) to (0, 2000) of radius 2000.
  void pad_shapes_data()
  {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("clear");
    const QSize tall(4000, 8000), wide(8000, 4000), square(4000, 4000);
    // The segment end (0, 2000) plus radius 2000 reaches y = 4000, and the side reaches x = 2000.
    QTest::newRow("rounded, end of the segment")
        << int(pad_rounded_rect) << tall << QPoint(0, 4000) << false;
    QTest::newRow("rounded, past the end")
        << int(pad_rounded_rect) << tall << QPoint(0, 4001) << true;
    QTest::newRow("rounded, side") << int(pad_rounded_rect) << tall << QPoint(2000, 0) << false;
    QTest::newRow("rounded, past the side")
        << int(pad_rounded_rect) << tall << QPoint(2001, 0) << true;
    // (1900, 3900) is about 2687 from the segment end (0, 2000), beyond the radius, though inside
    // the bounding rectangle.
    QTest::newRow("rounded, cut corner")
        << int(pad_rounded_rect) << tall << QPoint(1900, 3900) << true;
    QTest::newRow("rounded wide, cut corner")
        << int(pad_rounded_rect) << wide << QPoint(3900, 1900) << true;
    QTest::newRow("rounded wide, end")
        << int(pad_rounded_rect) << wide << QPoint(-4000, 0) << false;
    QTest::newRow("rectangle, corner") << int(pad_rect) << tall << QPoint(1900, 3900) << false;
    QTest::newRow("rectangle, on the edge") << int(pad_rect) << tall << QPoint(0, 4000) << false;
    // For semi-axes 2000 and 4000, (1900/2000)² + (3900/4000)² ≈ 1.85 > 1, so the point is
    // outside. (0, 3900) gives 0.95, so it is inside.
    QTest::newRow("ellipse, off the corner")
        << int(pad_round) << tall << QPoint(1900, 3900) << true;
    QTest::newRow("ellipse, inside") << int(pad_round) << tall << QPoint(0, 3900) << false;
    // 2 × 1414² = 3998792 is under 2000² = 4000000, while 2 × 1415² = 4004450 is over.
    QTest::newRow("circle, inside the radius")
        << int(pad_round) << square << QPoint(1414, 1414) << false;
    QTest::newRow("circle, outside the radius")
        << int(pad_round) << square << QPoint(1415, 1415) << true;
    // A square rounded pad leaves the same point outside as the circle above.
    QTest::newRow("square rounded pad is a circle")
        << int(pad_rounded_rect) << square << QPoint(1415, 1415) << true;
  }
  void pad_shapes()
  {
    QFETCH(int, shape);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(0, 0, 0);
    myObject* pad = b.pad(0, 0, size.width(), size.height(), quint8(shape));
    verify_clear(pad, probe(b, point, point), clear);
  }

  void texts_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QLine>("track");
    QTest::addColumn<bool>("clear");
    // "I" strokes from (600, 0) to (600, -6000); "o" has its dot at (600, -600).
    QTest::newRow("stroke within the half width")
        << "I" << false << QLine(1020, 0, 1020, -6000) << false;
    // The stroke is at x = 600, so 1020 is exactly the 420 half width away and 1021 is one unit
    // beyond. Bold text moves the limit to 1140.
    QTest::newRow("stroke beyond the half width")
        << "I" << false << QLine(1021, 0, 1021, -6000) << true;
    QTest::newRow("bold stroke within") << "I" << true << QLine(1140, 0, 1140, -6000) << false;
    QTest::newRow("bold stroke beyond") << "I" << true << QLine(1141, 0, 1141, -6000) << true;
    QTest::newRow("track across the stroke")
        << "I" << false << QLine(0, -3000, 1200, -3000) << false;
    QTest::newRow("dot within") << "o" << false << QLine(1020, -600, 1020, -600) << false;
    QTest::newRow("dot beyond") << "o" << false << QLine(1021, -600, 1021, -600) << true;
    // In "oI" the "I" starts one advance of 3 units (1800) to the right, putting its stroke at
    // 2400; 2820 is its half width beyond.
    QTest::newRow("second character") << "oI" << false << QLine(2820, 0, 2820, -6000) << false;
  }
  void texts()
  {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QLine, track);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(0, 0, 0);
    myObject* t = b.text(0, 0, text, 10, bold);
    verify_clear(t, probe(b, track.p1(), track.p2()), clear);
  }

  void text_against_other_shapes_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("clear");
    // The gap is between the stroke's centre line and the other primitive's.
    QTest::newRow("text and text, touching") << "text" << 840 << false;
    QTest::newRow("text and text, apart") << "text" << 841 << true;
    // A round pad 4000 across reaches 2000, plus the stroke's 420 gives 2420. Two strokes touch at
    // 840, and a bare polygon edge touches at 420.
    QTest::newRow("text and round pad, touching") << "pad" << 2420 << false;
    QTest::newRow("text and round pad, apart") << "pad" << 2421 << true;
    QTest::newRow("text and polygon edge, touching") << "polygon" << 420 << false;
    QTest::newRow("text and polygon edge, apart") << "polygon" << 421 << true;
    // At -3000 the square spans x from -2400 to 6600 and y from -8000 to 2000, enclosing the
    // stroke with every edge at least 2000 away. Only the filled square therefore conflicts.
    QTest::newRow("text inside a filled polygon") << "filled" << -3000 << false;
    QTest::newRow("text inside an unfilled polygon") << "polygon" << -3000 << true;
  }
  void text_against_other_shapes()
  {
    QFETCH(QString, kind);
    QFETCH(int, gap);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(0, 0, 0);
    myObject* t = b.text(0, 0, "I", 10);
    const int x = 600 + gap;
    myObject* other = nullptr;
    if (kind == "text")
      other = b.text(x - 600, 0, "I", 10); // its stroke is 600 right of its origin
    else if (kind == "pad")
      other = b.pad(x, -3000, 4000, 4000, pad_round);
    else
      other = b.polygon(QPolygon({QPoint(x, -8000), QPoint(x, 2000), QPoint(x + 9000, 2000),
                                  QPoint(x + 9000, -8000)}),
                        kind == "filled", 0);
    verify_clear(t, other, clear);
  }

  void objects_without_copper_shape_data()
  {
    QTest::addColumn<int>("type");
    QTest::newRow("ident") << int(type_ident);
    QTest::newRow("value") << int(type_value);
    QTest::newRow("ground plane") << int(type_groundplane);
    QTest::newRow("pad of unknown shape") << int(type_pad);
  }
  void objects_without_copper_shape()
  {
    QFETCH(int, type);
    view_fixture b(false);
    // At 5000 any copper shape near the probe would conflict, so a clear result means these
    // objects add no copper.
    set_clearances(5000, 5000, 5000);
    myObject* o = nullptr;
    if (type == type_pad)
      o = b.pad(0, 0, 8000, 8000, 3);
    else if (type == type_groundplane)
      o = b.polygon(square_u, true, 1000, layer_copper_top, type_groundplane);
    else
      o = b.text(0, 0, "I", 10, false, layer_copper_top, quint8(type));
    // The object has a real extent on the board.
    QVERIFY(!o->bounds.isEmpty());
    // The probe runs through the dot of the ident's first "?" and along the plane's edge.
    verify_clear(o, probe(b, QPoint(0, -1200), QPoint(1200, 0)), true);
  }

  void reduction_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("added");
    QTest::newRow("track") << "track" << 'L' << 500;
    QTest::newRow("polyline") << "polyline" << 'P' << 1000;
    QTest::newRow("filled polygon keeps its pen") << "polygon" << 'P' << 150;
    QTest::newRow("rectangle") << "rectangle" << 'P' << 1000;
    QTest::newRow("ellipse adds half its pen") << "ellipse" << 'P' << 1000;
    QTest::newRow("text") << "text" << 'T' << 420;
    QTest::newRow("bold text") << "bold" << 'T' << 540;
    QTest::newRow("round pad") << "round" << 'C' << 2000;
    QTest::newRow("elliptic pad") << "elliptic" << 'P' << 0;
    QTest::newRow("rectangular pad") << "rect" << 'P' << 0;
    QTest::newRow("rounded pad") << "rounded" << 'L' << 2000;
    QTest::newRow("via") << "via" << 'C' << 1500;
    QTest::newRow("ident") << "ident" << char(0) << 0;
  }
  void reduction()
  {
    QFETCH(QString, kind);
    QFETCH(char, letter);
    QFETCH(int, added);
    view_fixture b(false);
    myObject* o = nullptr;
    if (kind == "track")
      o = b.track(0, 0, 1000, 0, 1000);
    else if (kind == "polyline")
      o = b.polygon(square_u, false, 2000, layer_copper_top, type_polyline);
    else if (kind == "polygon")
      o = b.polygon(square_u, true, 300);
    else if (kind == "rectangle")
      o = b.shape(type_rectangle, 0, 0, 100, 100, false, 2000);
    else if (kind == "ellipse")
      o = b.shape(type_ellipse, 0, 0, 100, 100, true, 2000);
    else if (kind == "text" || kind == "bold")
      o = b.text(0, 0, "I", 10, kind == "bold");
    else if (kind == "round")
      o = b.pad(0, 0, 4000, 4000, pad_round);
    else if (kind == "elliptic")
      o = b.pad(0, 0, 4000, 6000, pad_round);
    else if (kind == "rect")
      o = b.pad(0, 0, 4000, 6000, pad_rect);
    else if (kind == "rounded")
      o = b.pad(0, 0, 4000, 8000, pad_rounded_rect);
    else if (kind == "via")
      o = b.via(0, 0, 3000);
    else
      o = b.text(0, 0, "I", 10, false, layer_copper_top, type_ident);
    // Starting from 100, the rows show what each object adds. A track adds half its width (1000
    // gives 500), pen-drawn outlines add half the pen, and text adds its half width. Round pads
    // and vias add their radius, and a rounded pad adds half its shorter side; elliptic and
    // rectangular pads add nothing as point lists.
    clearance_distance = 100;
    QCOMPARE(clearance_shape_b(o), letter);
    QCOMPARE(clearance_distance, qint64(100 + added));
  }

  void rounded_pad_segment_runs_along_the_longer_side()
  {
    view_fixture b(false);
    // A 4000 x 8000 pad at (1000, 2000) gets a vertical segment of length 8000 - 4000, from y = 0
    // to 4000. At 8000 x 4000 the segment runs from x = -1000 to 3000 instead.
    clearance_shape_a(b.pad(1000, 2000, 4000, 8000, pad_rounded_rect));
    QCOMPARE(clearance_a.p1, QPoint(1000, 0));
    QCOMPARE(clearance_a.p2, QPoint(1000, 4000));
    clearance_shape_a(b.pad(1000, 2000, 8000, 4000, pad_rounded_rect));
    QCOMPARE(clearance_a.p1, QPoint(-1000, 2000));
    QCOMPARE(clearance_a.p2, QPoint(3000, 2000));
  }

  void segments_intersect_test_data()
  {
    QTest::addColumn<QLine>("a");
    QTest::addColumn<QLine>("b");
    QTest::addColumn<bool>("crossing");
    // Touching counts as crossing, so an end on the other segment or a shared end gives true.
    QTest::newRow("crossing") << QLine(0, 0, 10, 10) << QLine(0, 10, 10, 0) << true;
    QTest::newRow("end on the other") << QLine(0, 0, 10, 0) << QLine(5, 0, 5, 10) << true;
    QTest::newRow("shared end") << QLine(0, 0, 10, 0) << QLine(10, 0, 10, 10) << true;
    QTest::newRow("short of the other") << QLine(0, 0, 10, 0) << QLine(5, 1, 5, 10) << false;
    QTest::newRow("lines cross beyond the ends")
        << QLine(0, 0, 10, 0) << QLine(20, -5, 20, 5) << false;
    QTest::newRow("parallel") << QLine(0, 0, 10, 0) << QLine(0, 1, 10, 1) << false;
    // Collinear overlap, parallel segments and a zero-length segment all give false.
    QTest::newRow("collinear overlapping") << QLine(0, 0, 10, 0) << QLine(5, 0, 15, 0) << false;
    QTest::newRow("zero length") << QLine(5, 0, 5, 0) << QLine(0, 0, 10, 0) << false;
    // Coordinates of two million test the function far from the origin.
    QTest::newRow("far coordinates") << QLine(-2000000, -2000000, 2000000, 2000000)
                                     << QLine(-2000000, 2000000, 2000000, -2000000) << true;
  }
  void segments_intersect_test()
  {
    QFETCH(QLine, a);
    QFETCH(QLine, b);
    QFETCH(bool, crossing);
    QCOMPARE(segments_intersect(a.p1(), a.p2(), b.p1(), b.p2()), crossing);
    // Swapping the segments must not change the answer.
    QCOMPARE(segments_intersect(b.p1(), b.p2(), a.p1(), a.p2()), crossing);
  }
};

QTEST_MAIN(test_clearance)
#include "test_clearance.moc"
