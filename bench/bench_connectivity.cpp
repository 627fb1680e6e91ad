// Times the copper passes on a generated board of 20,000 copper objects and compares them
// with the plain list-walking passes kept with the tests; then times them on the benchmark
// board. Run from a release build.

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "../tests/data/reference_connectivity.h"
#include "benchmark_records.h"
#include "data/connectivity.h"
#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int grid_side = 50; // sites per row and per column
constexpr int pitch = 40000;  // 0.4 inch between sites
constexpr int start = -1000000;

// The board: in every site a two-pad part (a through pad A, a top pad B), a track from B
// to a via, on to the bottom and on to the next site's A, and a bottom bus segment above
// the part. Some bus segments come too close to the pads, a few touch them, and some tracks
// are drawn over the route on nodes of their own, so that the nets must flood into them.
class board_maker {
public:
  explicit board_maker(myGraphicsView& board_view) : b(board_view) {}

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
    std::unique_ptr<myObject> o(
        record_builder::loose_track(b.node(x, y), b.node(x + 16000, y), 1000));
    o->net = 7;
    return o;
  }

private:
  myObject* standing(quint8 type, node_data* n, int w, int h, quint8 shape, quint8 first,
                     quint8 last, myComponent* owner = nullptr)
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
    return b.place(o, owner);
  }

  static int chain_net(int r, int c) { return r * (grid_side + 1) + c + 1; }

  node_data* pad_a_node(int r, int c)
  {
    const int x = start + c * pitch;
    const int y = start + r * pitch;
    return b.node(x, y, chain_net(r, c));
  }

  node_data* site(int r, int c, node_data* bus)
  {
    const int x = start + c * pitch;
    const int y = start + r * pitch;
    const int n = chain_net(r, c + 1);
    const int bus_net = 1000000 + r;
    const int kind = (r * 7 + c * 13) % 100;
    const quint8 top = layer_copper_top;
    const quint8 bottom = layer_copper_bottom;

    myComponent* part = b.component();
    node_data* a = c == 0 ? pad_a_node(r, c) : next_a;
    node_data* pad_b = b.node(x + 12000, y, n);
    standing(type_pad, a, 5000, c % 2 ? 5000 : 3000, c % 2 ? pad_round : pad_rounded_rect, top,
             bottom, part);
    standing(type_pad, pad_b, 4000, 4000, pad_rect, top, top, part);

    node_data* j1 = b.node(x + 24000, y, n);
    node_data* j2 = b.node(x + 24000, y + 14000, n);
    node_data* j3 = b.node(x + pitch, y + 14000, n);
    b.track(pad_b, j1, 1000, top);
    if (kind < 10)
      b.track(b.node(x + 24000, y), b.node(x + 24000, y + 14000), 1000, top);
    else
      b.track(j1, j2, 1000, top);
    standing(type_via, j2, 4000, 4000, pad_round, top, bottom);
    b.track(j2, j3, 1000, bottom);
    next_a = pad_a_node(r, c + 1);
    if (c + 1 < grid_side)
      b.track(j3, next_a, 1000, bottom);
    else
      b.track(j3, b.node(x + pitch, y + 19000, n), 1000, bottom);

    // The bus, 10000 above the pads: 7000 from their copper; closer in a few sites.
    const int offset = kind < 3 ? 2000 : kind < 8 ? 6000 : 10000;
    if (offset != 10000 || !bus)
      bus = b.node(x, y - offset, bus_net);
    node_data* bus_end = b.node(x + pitch, y - offset, bus_net);
    b.track(bus, bus_end, 1000, bottom);
    return offset == 10000 ? bus_end : nullptr;
  }

  record_builder b;
  node_data* next_a = nullptr;
};

double milliseconds(const std::function<void()>& work)
{
  QElapsedTimer timer;
  timer.start();
  work();
  return double(timer.nsecsElapsed()) / 1e6;
}

double best_of(int runs, const std::function<void()>& work)
{
  double best = 1e300;
  for (int i = 0; i < runs; ++i)
    best = std::min(best, milliseconds(work));
  return best;
}

template <typename Field> std::vector<int> snapshot(const QList<myObject*>& objects, Field field)
{
  std::vector<int> values;
  for (const myObject* o : objects)
    values.push_back(int(field(o)));
  return values;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  myGraphicsScene scene;
  myGraphicsView view(&scene, nullptr, false, "Board");
  current_view = &view;
  current_scene = &scene;
  board_maker maker(view);
  maker.make();
  const QList<myObject*>& objects = scene.objects;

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
    tracks.push_back(maker.probe(i * 7));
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
  std::printf("board: %d objects, %ld shorts, %d islands, %ld marked, %ld of %d probes clear\n",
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

  // The same passes on the benchmark board, under the clearance it is laid out for (a new
  // board document sets its own).
  myGraphicsScene shared_scene;
  myGraphicsView shared(&shared_scene, nullptr, false, "Board");
  clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = benchmark_clearance;
  current_view = &shared;
  current_scene = &shared_scene;
  build_benchmark_board(shared);
  const double shared_nets_ms = best_of(5, [] {
    compute_copper_nets();
    number_copper_islands();
  });
  const double shared_drc_ms = best_of(5, [] { drc_mark_clearance_errors(); });
  const std::vector<int> shared_marks = snapshot(shared_scene.objects, mark_of);
  std::printf("benchmark board: %d objects, %ld marked\n", int(shared_scene.objects.size()),
              long(std::count(shared_marks.begin(), shared_marks.end(), 1)));
  std::printf("%-44s %8.2f ms %10s %8s\n", "compute_copper_nets + number_copper_islands",
              shared_nets_ms, "", "100 ms");
  std::printf("%-44s %8.2f ms %10s %8s\n", "drc_mark_clearance_errors", shared_drc_ms, "",
              "200 ms");

  const bool fast =
      nets_ms < 100 && drc_ms < 200 && clear_ms < 1 && shared_nets_ms < 100 && shared_drc_ms < 200;
  std::printf("targets %s\n", fast ? "met" : "MISSED");
  current_view = nullptr;
  current_scene = nullptr;
  return agree && fast ? 0 : 1;
}
