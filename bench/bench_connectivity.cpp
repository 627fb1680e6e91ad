// Times the copper passes on generated boards of about 20,000 copper objects each and
// compares them with the plain list-walking passes kept with the tests: a board of small
// parts, one of long orthogonal buses and one of long diagonal tracks; then times them on the
// benchmark board. Times a ground-plane refill on the board of parts too. Run from a release
// build.

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "../tests/data/reference_connectivity.h"
#include "../tests/data/reference_plane_fill.h"
#include "benchmark_records.h"
#include "best_of.h"
#include "board_document.h"
#include "data/connectivity.h"
#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int grid_side = 50; // sites per row and per column
constexpr int pitch = 40000;  // 0.4 inch between sites
constexpr int start = -1000000;

node_data* add_node(myGraphicsView& view, int x, int y, int net)
{
  node_data* n = view.new_node();
  n->point = QPoint(x, y);
  n->net = net;
  view.nodes.append(n);
  return n;
}

// A track 1000 wide in the scene.
myObject* add_track(myGraphicsScene& scene, node_data* a, node_data* b, quint8 layer)
{
  myObject* o = new myObject(type_wire);
  o->layer = o->layerto = layer;
  o->node1 = a;
  o->node2 = b;
  o->penwidth = 1000;
  a->wires.append(o);
  b->wires.append(o);
  scene.add_object(o);
  o->update_geometry();
  return o;
}

// A new track of net 7 outside the scene, for the single-object tests.
std::unique_ptr<myObject> probe_track(myGraphicsView& view, QPoint a, QPoint b, int width)
{
  auto o = std::make_unique<myObject>(type_wire);
  o->layer = o->layerto = layer_copper_top;
  o->node1 = add_node(view, a.x(), a.y(), 0);
  o->node2 = add_node(view, b.x(), b.y(), 0);
  o->penwidth = width;
  o->net = 7;
  o->update_geometry();
  return o;
}

// The board: in every site a two-pad part (a through pad A, a top pad B), a track from B
// to a via, on to the bottom and on to the next site's A, and a bottom bus segment above
// the part. Some bus segments come too close to the pads, a few touch them, and some tracks
// are drawn over the route on nodes of their own, so that the nets must flood into them.
class board_maker {
public:
  board_maker(myGraphicsView& board_view, myGraphicsScene& board_scene)
      : view(board_view), scene(board_scene)
  {}

  void make()
  {
    for (int r = 0; r < grid_side; ++r) {
      node_data* bus = nullptr;
      for (int c = 0; c < grid_side; ++c)
        bus = site(r, c, bus);
    }
  }

  std::unique_ptr<myObject> probe(int i)
  {
    const int x = start + (i % grid_side) * pitch + 4000;
    // Between the rows, clear of everything, so that every call looks at the whole board.
    const int y = start + ((i / grid_side) % grid_side) * pitch + 25000;
    return probe_track(view, QPoint(x, y), QPoint(x + 16000, y), 1000);
  }

private:
  node_data* node(int x, int y, int net) { return add_node(view, x, y, net); }

  myObject* add(myObject* o)
  {
    scene.add_object(o);
    o->update_geometry();
    return o;
  }

  myObject* track(node_data* a, node_data* b, quint8 layer)
  {
    return add_track(scene, a, b, layer);
  }

  myObject* standing(quint8 type, node_data* n, int w, int h, quint8 shape, quint8 first,
                     quint8 last)
  {
    myObject* o = new myObject(type);
    o->layer = first;
    o->layerto = last;
    o->width = w;
    o->height = h;
    o->drill = first == last ? 0 : 2500;
    o->shape = shape;
    o->node1 = n;
    n->owner = o;
    return o;
  }

  static int chain_net(int r, int c) { return r * (grid_side + 1) + c + 1; }

  node_data* pad_a_node(int r, int c)
  {
    const int x = start + c * pitch;
    const int y = start + r * pitch;
    return node(x, y, chain_net(r, c));
  }

  node_data* site(int r, int c, node_data* bus)
  {
    const int x = start + c * pitch;
    const int y = start + r * pitch;
    const int n = chain_net(r, c + 1);
    const int bus_net = 1000000 + r;
    const int kind = (r * 7 + c * 13) % 100;

    myComponent* part = new myComponent;
    view.components.append(part);
    node_data* a = c == 0 ? pad_a_node(r, c) : next_a;
    node_data* b = node(x + 12000, y, n);
    myObject* pad_a =
        standing(type_pad, a, 5000, c % 2 ? 5000 : 3000, c % 2 ? pad_round : pad_rounded_rect,
                 layer_copper_top, layer_copper_bottom);
    myObject* pad_b =
        standing(type_pad, b, 4000, 4000, pad_rect, layer_copper_top, layer_copper_top);
    part->add_object(pad_a);
    part->add_object(pad_b);
    add(pad_a);
    add(pad_b);

    node_data* j1 = node(x + 24000, y, n);
    node_data* j2 = node(x + 24000, y + 14000, n);
    node_data* j3 = node(x + pitch, y + 14000, n);
    track(b, j1, layer_copper_top);
    if (kind < 10)
      track(node(x + 24000, y, 0), node(x + 24000, y + 14000, 0), layer_copper_top);
    else
      track(j1, j2, layer_copper_top);
    add(standing(type_via, j2, 4000, 4000, pad_round, layer_copper_top, layer_copper_bottom));
    track(j2, j3, layer_copper_bottom);
    next_a = pad_a_node(r, c + 1);
    if (c + 1 < grid_side)
      track(j3, next_a, layer_copper_bottom);
    else
      track(j3, node(x + pitch, y + 19000, n), layer_copper_bottom);

    // The bus, 10000 above the pads: 7000 from their copper; closer in a few sites.
    const int offset = kind < 3 ? 2000 : kind < 8 ? 6000 : 10000;
    if (offset != 10000 || !bus)
      bus = node(x, y - offset, bus_net);
    node_data* bus_end = node(x + pitch, y - offset, bus_net);
    track(bus, bus_end, layer_copper_bottom);
    return offset == 10000 ? bus_end : nullptr;
  }

  myGraphicsView& view;
  myGraphicsScene& scene;
  node_data* next_a = nullptr;
};

// Long tracks over the whole canvas: 2000 lines on each copper layer, 2000 apart across
// them, each cut into five tracks joined end to end. Buses run across on the top copper and
// down on the bottom copper; diagonals rise on the top copper and fall on the bottom one.
// Vias on some crossings join a top line to a bottom line, so that nets meet and short.
class long_track_maker {
public:
  long_track_maker(myGraphicsView& board_view, myGraphicsScene& board_scene, bool slanted)
      : view(board_view), scene(board_scene), diagonal(slanted)
  {}

  void make()
  {
    for (int i = 0; i < lines; ++i) {
      line(i, layer_copper_top);
      line(i, layer_copper_bottom);
    }
    // Where top line i meets bottom line i.
    for (int i = 0; i < lines; i += 10) {
      const QPoint p = diagonal ? QPoint(0, offset(i)) : QPoint(offset(i), offset(i));
      if (std::abs(p.x()) > half_side || std::abs(p.y()) > half_side)
        continue;
      myObject* o = new myObject(type_via);
      o->layer = layer_copper_top;
      o->layerto = layer_copper_bottom;
      o->width = o->height = 1500;
      o->drill = 700;
      o->node1 = node(p.x(), p.y(), 0);
      o->node1->owner = o;
      scene.add_object(o);
      o->update_geometry();
    }
  }

  // A short track halfway between two top lines, clear of both.
  std::unique_ptr<myObject> probe(int i)
  {
    const int k = (offset(i % (lines - 1)) + offset(i % (lines - 1) + 1)) / 2;
    const int along = -half_side / 2 + (i * 7919) % half_side;
    const QPoint a = diagonal ? QPoint(along, along + k) : QPoint(along, k);
    return probe_track(view, a, diagonal ? a + QPoint(8000, 8000) : a + QPoint(8000, 0), 200);
  }

private:
  static constexpr int lines = 2000;
  static constexpr int half_side = 2000000;
  static constexpr int pieces = 5;
  // Buses 2000 apart; diagonals 4000 apart along an axis, about 2830 across them.
  int offset(int i) const
  {
    return diagonal ? -2 * half_side + 2000 + i * 4000 : -half_side + 1000 + i * 2000;
  }

  node_data* node(int x, int y, int net) { return add_node(view, x, y, net); }

  // Line i from one edge of the canvas to the other, clipped to it.
  void line(int i, quint8 layer)
  {
    const bool top = layer == layer_copper_top;
    const int k = offset(i);
    QPoint from, to;
    if (!diagonal) {
      from = top ? QPoint(-half_side, k) : QPoint(k, -half_side);
      to = top ? QPoint(half_side, k) : QPoint(k, half_side);
    } else if (top) {
      // y = x + k, rising to the right.
      from = QPoint(std::max(-half_side, -half_side - k), 0);
      to = QPoint(std::min(half_side, half_side - k), 0);
      from.setY(from.x() + k);
      to.setY(to.x() + k);
    } else {
      // y = -x + k.
      from = QPoint(std::max(-half_side, k - half_side), 0);
      to = QPoint(std::min(half_side, k + half_side), 0);
      from.setY(k - from.x());
      to.setY(k - to.x());
    }
    if (diagonal && from.x() >= to.x())
      return;
    node_data* previous = node(from.x(), from.y(), (top ? 1 : 1 + lines) + i);
    for (int p = 1; p <= pieces; ++p) {
      const QPoint at = from + (to - from) * p / pieces;
      node_data* next = node(at.x(), at.y(), 0);
      add_track(scene, previous, next, layer);
      previous = next;
    }
  }

  myGraphicsView& view;
  myGraphicsScene& scene;
  bool diagonal;
};

// A plane of the given size in internal units, centred on the board, for the net of the bus
// that runs through the middle row.
myObject* centred_plane(myGraphicsScene& scene, int width, int height)
{
  myObject* p = new myObject(type_groundplane);
  p->layer = p->layerto = layer_copper_bottom;
  p->points = QPolygon(QRect(-width / 2, -height / 2, width, height));
  p->fillpolygon = true;
  p->width = 1000;
  p->penwidth = 1000;
  scene.add_object(p);
  p->update_geometry();
  return p;
}

constexpr int middle_bus_net = 1000000 + grid_side / 2;

template <typename Field> std::vector<int> snapshot(const QList<myObject*>& objects, Field field)
{
  std::vector<int> values;
  for (const myObject* o : objects)
    values.push_back(int(field(o)));
  return values;
}

// Times the passes on the board in the current scene and checks them against the plain
// passes; true when they agree and meet the targets.
bool measure(const char* title, const std::function<std::unique_ptr<myObject>(int)>& probe)
{
  const QList<myObject*>& objects = current_scene->objects;
  auto net_of = [](const myObject* o) { return o->net; };
  auto island_of = [](const myObject* o) { return o->island; };
  auto mark_of = [](const myObject* o) { return o->mark; };

  const double nets_ms = best_of(5, [] {
    compute_copper_nets();
    number_copper_islands();
  });
  const std::vector<int> nets = snapshot(objects, net_of);
  const std::vector<int> islands = snapshot(objects, island_of);
  const double drc_ms = best_of(5, [] { drc_mark_clearance_errors(); });
  const std::vector<int> marks = snapshot(objects, mark_of);

  constexpr int probes = 400;
  std::vector<std::unique_ptr<myObject>> tracks;
  for (int i = 0; i < probes; ++i)
    tracks.push_back(probe(i * 7));
  std::vector<int> answers(probes);
  const double clear_ms = best_of(3,
                                  [&] {
                                    for (int i = 0; i < probes; ++i)
                                      answers[size_t(i)] = object_is_clear(tracks[size_t(i)].get());
                                  }) /
                          probes;
  const double isolated_ms = best_of(3,
                                     [&] {
                                       for (int i = 0; i < probes; ++i)
                                         object_is_isolated(tracks[size_t(i)].get());
                                     }) /
                             probes;

  const double reference_nets_ms = milliseconds([] {
    reference::compute_copper_nets();
    reference::number_copper_islands();
  });
  bool agree = snapshot(objects, net_of) == nets && snapshot(objects, island_of) == islands;
  const double reference_drc_ms = milliseconds([] { reference::drc_mark_clearance_errors(); });
  agree = agree && snapshot(objects, mark_of) == marks;
  constexpr int reference_probes = 40;
  const double reference_clear_ms =
      milliseconds([&] {
        for (int i = 0; i < reference_probes; ++i)
          agree =
              agree && reference::object_is_clear(tracks[size_t(i)].get()) == answers[size_t(i)];
      }) /
      reference_probes;

  const long shorts = std::count(nets.begin(), nets.end(), -1);
  const long marked = std::count(marks.begin(), marks.end(), 1);
  const int island_count = *std::max_element(islands.begin(), islands.end());
  const long clear_count = std::count(answers.begin(), answers.end(), 1);
  std::printf("%s: %d objects, %ld shorts, %d islands, %ld marked, %ld of %d probes clear\n", title,
              int(objects.size()), shorts, island_count, marked, clear_count, probes);
  std::printf("%-44s %10s %12s %8s\n", "", "indexed", "reference", "target");
  std::printf("%-44s %8.2f ms %10.1f ms %5s ms\n", "compute_copper_nets + number_copper_islands",
              nets_ms, reference_nets_ms, "100");
  std::printf("%-44s %8.2f ms %10.1f ms %5s ms\n", "drc_mark_clearance_errors", drc_ms,
              reference_drc_ms, "200");
  std::printf("%-44s %8.3f ms %10.3f ms %5s ms\n", "object_is_clear, one new track", clear_ms,
              reference_clear_ms, "1");
  std::printf("%-44s %8.3f ms\n", "object_is_isolated, one new track", isolated_ms);
  std::printf("results %s the reference\n", agree ? "agree with" : "DIFFER FROM");
  const bool fast = nets_ms < 100 && drc_ms < 200 && clear_ms < 1;
  std::printf("targets %s\n\n", fast ? "met" : "MISSED");
  return agree && fast;
}

// Times a plane refill on the board of parts in the current scene and checks a smaller plane
// against the plain passes; true when they agree and meet the target.
bool measure_refill()
{
  // 100 x 80 mm at grid 1000; the plain passes are compared on a smaller plane.
  myObject* plane = centred_plane(*current_scene, 393701, 314961);
  const double fill_ms = best_of(3, [&] { plane->fill_ground_plane(middle_bus_net); });
  const int fill_lines = plane->lines.size() / 2;
  myObject* small = centred_plane(*current_scene, 78740, 62992);
  compute_copper_nets();
  small->fill_ground_plane(middle_bus_net, {{plane, middle_bus_net + 1}});
  const QPolygon small_lines = small->lines;
  const double reference_fill_ms = milliseconds([&] {
    reference::fill_ground_plane(small, middle_bus_net, {{plane, middle_bus_net + 1}});
  });
  const bool agree = small->lines == small_lines;
  std::printf("%-44s %10s %12s %8s\n", "", "indexed", "reference", "target");
  std::printf("%-44s %8.2f ms %5s %5s ms\n", "fill_ground_plane, 100 x 80 mm at grid 1000", fill_ms,
              "", "1000");
  std::printf("%-44s %8s %10.1f ms  (%d lines in the large plane)\n",
              "fill_ground_plane, 20 x 16 mm", "", reference_fill_ms, fill_lines);
  std::printf("plane fill %s the reference\n", agree ? "agrees with" : "DIFFERS FROM");
  const bool fast = fill_ms < 1000;
  std::printf("target %s\n\n", fast ? "met" : "MISSED");
  return agree && fast;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool good = true;
  {
    board_document d;
    board_maker maker(d.view, d.scene);
    maker.make();
    good = measure("board of parts", [&](int i) { return maker.probe(i); }) && good;
    good = measure_refill() && good;
  }
  for (const bool slanted : {false, true}) {
    board_document d;
    long_track_maker maker(d.view, d.scene, slanted);
    maker.make();
    const char* title = slanted ? "board of long diagonals" : "board of long orthogonal buses";
    good = measure(title, [&](int i) { return maker.probe(i); }) && good;
  }
  {
    // The benchmark board, under the clearance it is laid out for (a new board document sets
    // its own).
    board_document d;
    clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = benchmark_clearance;
    build_benchmark_board(d.view);
    const double nets_ms = best_of(5, [] {
      compute_copper_nets();
      number_copper_islands();
    });
    const double drc_ms = best_of(5, [] { drc_mark_clearance_errors(); });
    auto mark_of = [](const myObject* o) { return o->mark; };
    const std::vector<int> marks = snapshot(d.scene.objects, mark_of);
    std::printf("benchmark board: %d objects, %ld marked\n", int(d.scene.objects.size()),
                long(std::count(marks.begin(), marks.end(), 1)));
    std::printf("%-44s %8.2f ms %10s %8s\n", "compute_copper_nets + number_copper_islands", nets_ms,
                "", "100 ms");
    std::printf("%-44s %8.2f ms %10s %8s\n", "drc_mark_clearance_errors", drc_ms, "", "200 ms");
    const bool fast = nets_ms < 100 && drc_ms < 200;
    std::printf("targets %s\n", fast ? "met" : "MISSED");
    good = fast && good;
  }
  return good ? 0 : 1;
}
