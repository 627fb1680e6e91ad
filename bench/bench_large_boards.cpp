// Times what must grow no faster than the board: the fill of both ground planes and the
// pairing of board and sheet components on the benchmark board and its 8-fold sized form,
// and the ratsnest of one net of 4,096 and 16,384 pads. Each target is a ratio of two
// figures of the same run. Run from a release build.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "best_of.h"
#include "data/connectivity.h"
#include "data/file_container.h"
#include "data/ground_plane_fill.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// A sized benchmark board: blocks side by side, rows down.
struct board_size {
  int blocks;
  int rows;
};
constexpr board_size small_board{1, benchmark_rows};
constexpr board_size large_board{benchmark_max_blocks, benchmark_max_rows};

// A board document of its own, so that the small and the large one live side by side.
struct board_document {
  myGraphicsScene scene;
  myGraphicsView view{&scene, nullptr, false, "Board"};
};

struct pair_ms {
  double small;
  double large;
};

// The best of `runs` runs of each, taken in turns, so that a busy spell of the machine
// weighs on both alike.
template <typename Small, typename Large> pair_ms in_turns(int runs, Small small, Large large)
{
  pair_ms best{1e300, 1e300};
  for (int run = 0; run < runs; ++run) {
    best.small = std::min(best.small, best_of(1, small));
    best.large = std::min(best.large, best_of(1, large));
  }
  return best;
}

bool report_ratio(const char* what, pair_ms ms, double limit)
{
  const double ratio = ms.large / ms.small;
  const bool pass = ratio < limit;
  std::printf("%-40s %10.2f ms %10.2f ms %7.1fx (limit %4.0fx) %s\n", what, ms.small, ms.large,
              ratio, limit, pass ? "PASS" : "FAIL");
  return pass;
}

// Fills the board's planes in order, each keeping clear of those before, as Update Netlist
// does. The planes take the first pad's net, so the fill joins to the board's copper.
void fill_planes(board_document& d)
{
  const document_switch on_board(&d.view, &d.scene);
  QList<filled_plane> filled;
  for (myObject* o : d.scene.objects)
    if (o->type == type_groundplane) {
      o->fill_ground_plane(1, filled);
      filled.append({o, 1});
    }
}

void build_board(board_document& d, board_size size)
{
  const document_switch on_board(&d.view, &d.scene);
  build_benchmark_board(d.view, size.blocks, size.rows);
  compute_copper_nets();
}

void print_fill(const board_document& d)
{
  int lines = 0;
  for (const myObject* o : d.scene.objects)
    if (o->type == type_groundplane)
      lines += o->lines.size() / 2;
  std::printf("board of %d objects: %d fill lines\n", int(d.scene.objects.size()), lines);
}

pair_ms fill_ms()
{
  board_document small, large;
  build_board(small, small_board);
  build_board(large, large_board);
  const pair_ms ms = in_turns(
      7, [&] { fill_planes(small); }, [&] { fill_planes(large); });
  print_fill(small);
  print_fill(large);
  return ms;
}

// The pairing runs after a file is read or the netlist updated, so its components come
// from memory, not from the cache: each run starts after a sweep through 64 MB. A repeated
// call measures the cache sizes instead (500 components fit in the nearest cache, 4,000
// do not); it is printed beside.
double pairing_ms(win_main& window, board_size size)
{
  window.setWindowModified(false);
  build_benchmark_project(window, size.blocks, size.rows);
  const double warm = best_of(60, [&] { window.link_board_components(); });
  std::vector<char> other_work(64 << 20);
  std::vector<double> runs;
  for (int run = 0; run < 61; ++run) {
    for (size_t i = 0; i < other_work.size(); i += 64)
      ++other_work[i];
    runs.push_back(best_of(1, [&] { window.link_board_components(); }));
  }
  // The median: a run of some microseconds is easily sped up or held up by what else runs.
  std::nth_element(runs.begin(), runs.begin() + 30, runs.end());
  const double cold = runs[30];
  std::printf("project of %d footprints on %d sheets: pairing %.3f ms, repeated %.3f ms\n",
              int(board_view->components.size()), int(sheet_views.size()), cold, warm);
  return cold;
}

// The sizes of the project in the window, saved: on disk and unpacked.
void print_saved_size(win_main& window)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("large.vmp");
  if (!window.save_file(path)) {
    std::printf("the project was not saved\n");
    return;
  }
  QFile file(path);
  QByteArray xml;
  QString message;
  read_design_xml(file, xml, message);
  std::printf("saved project: %.1f MB on disk, %.1f MB unpacked\n", QFileInfo(path).size() / 1e6,
              xml.size() / 1e6);
}

// One net of `side` x `side` pads at random spots, each its own island.
void build_one_net(board_document& d, int side)
{
  const document_switch on_board(&d.view, &d.scene);
  record_builder b(d.view);
  QRandomGenerator random(3123);
  const int span = 1500000;
  for (int i = 0; i < side * side; ++i)
    b.pad(int(random.bounded(span)), int(random.bounded(span)), 2000, 2000, pad_round,
          layer_copper_top, layer_copper_top, 1);
}

void rebuild_ratsnest(win_main& window, board_document& d)
{
  const document_switch on_board(&d.view, &d.scene);
  window.rebuild_ratsnest();
}

pair_ms one_net_ms(win_main& window)
{
  board_document small, large;
  build_one_net(small, 64);
  build_one_net(large, 128);
  const pair_ms ms = in_turns(
      3, [&] { rebuild_ratsnest(window, small); }, [&] { rebuild_ratsnest(window, large); });
  std::printf("one net of %d pads: %d ratsnest lines\n", 128 * 128, int(ratsnest.size()));
  return ms;
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  bench_environment(home);
  QApplication app(argc, argv);
  bench_program_paths();
  prompt_script_begin();
  win_main window;
  main_window = &window;

  const pair_ms fill = fill_ms();
  const pair_ms pairing{pairing_ms(window, small_board), pairing_ms(window, large_board)};
  print_saved_size(window);
  const pair_ms one_net = one_net_ms(window);

  std::printf("%-40s %13s %13s\n", "", "small", "large");
  bool pass = report_ratio("plane fill, both planes, 20k / 160k", fill, 10);
  pass = report_ratio("board pairing, 500 / 4,000 footprints", pairing, 10) && pass;
  pass = report_ratio("ratsnest, one net of 4k / 16k pads", one_net, 20) && pass;
  return pass ? 0 : 1;
}
