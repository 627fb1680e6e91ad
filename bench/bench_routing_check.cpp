// Times what routing asks of a board that grows: the ratsnest of one net of 4,096 and of
// 16,384 unconnected pads, against the quadratic tree it replaced; and the realtime check of
// one clear segment on the benchmark board and on the board of 2 x 80 blocks, against the
// walk over every object. Run from a release build.

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../tests/data/reference_connectivity.h"
#include "app/win_main.h"
#include "benchmark_records.h"
#include "best_of.h"
#include "board_document.h"
#include "data/connectivity.h"
#include "data/design_rules.h"
#include "data/island_tree.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// The tree as the window built it before, all pairs over every waiting pad: the pads' nodes
// in the order of joining, each waiting pad before the tree pad it joins.
std::vector<const node_data*> quadratic_tree(const std::vector<myObject*>& pads)
{
  std::vector<QPoint> points;
  std::vector<int> islands;
  for (const myObject* p : pads) {
    points.push_back(p->node1->point);
    islands.push_back(p->island);
  }
  std::vector<const node_data*> lines;
  for (const auto& [pad, nearest] : all_pairs_tree(points, islands))
    lines.insert(lines.end(), {pads[size_t(pad)]->node1, pads[size_t(nearest)]->node1});
  return lines;
}

struct tree_row {
  double window_ms;
  double quadratic_ms;
  bool agree;
};

// One net of `count` pads on a jittered square grid, every pad its own island.
tree_row one_net(win_main& window, int count)
{
  window.file_new_prj();
  window.change_document(1);
  record_builder b(*board_view);
  QRandomGenerator random(count);
  int side = 1;
  while (side * side < count)
    ++side;
  std::vector<myObject*> pads;
  for (int i = 0; i < count; ++i)
    pads.push_back(b.pad((i % side) * 8000 + int(random.bounded(3000)),
                         (i / side) * 8000 + int(random.bounded(3000)), 2000, 2000, pad_round,
                         layer_copper_top, layer_copper_top, 1));
  number_copper_islands();
  tree_row row{};
  row.window_ms = best_of(3, [&] {
    ratsnest.clear();
    window.ratsnest_net(1);
  });
  std::vector<const node_data*> lines;
  for (const ratsnest_entry& e : ratsnest)
    lines.insert(lines.end(), {e.from, e.to});
  std::vector<const node_data*> quadratic;
  // The window takes a net's pads in copper order.
  std::sort(pads.begin(), pads.end(), copper_order);
  row.quadratic_ms = milliseconds([&] { quadratic = quadratic_tree(pads); });
  row.agree = int(lines.size()) == 2 * (count - 1) && lines == quadratic;
  return row;
}

bool realtime_check(const myObject* segment)
{
  return object_is_isolated(segment) && object_is_clear(segment);
}

struct check_row {
  int objects;
  double first_ms;     // builds the index
  double check_ms;     // one clear segment, the index current
  double routed_ms;    // the same after each of 2,000 tracks added, as a route adds them
  double reference_ms; // the walk over every object
  bool agree;
};

// A clear segment in the middle of the board's footprint rows: a short top track between
// two rows of footprints, found by the walk.
myObject* clear_segment(record_builder& b, const QRect& outline)
{
  myObject* s = record_builder::loose_track(b.node(0, 0), b.node(0, 0), 400);
  s->net = 1;
  for (int y = outline.center().y(); y < outline.bottom(); y += 500)
    for (int x = outline.center().x(); x < outline.center().x() + 40000; x += 2500) {
      s->node1->point = QPoint(x, y);
      s->node2->point = QPoint(x + 5000, y);
      s->update_geometry();
      if (reference::object_is_isolated(s) && reference::object_is_clear(s))
        return s;
    }
  return s;
}

check_row check_on_board(int blocks, int rows)
{
  board_document d;
  build_benchmark_board(d.view, blocks, rows);
  clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = benchmark_clearance;
  compute_copper_nets();
  record_builder b(d.view);
  myObject* segment = clear_segment(b, benchmark_outline(blocks, rows));
  check_row row{};
  row.objects = d.scene.objects.size();
  bool clear = true;
  row.first_ms = milliseconds([&] { clear = realtime_check(segment); });
  constexpr int checks = 2000;
  row.check_ms = best_of(5,
                         [&] {
                           for (int i = 0; i < checks; ++i)
                             clear = realtime_check(segment) && clear;
                         }) /
                 checks;
  row.reference_ms = best_of(5, [&] {
    clear = reference::object_is_isolated(segment) && reference::object_is_clear(segment) && clear;
  });
  // Tracks of the segment's net laid beside it one by one, each checked after it entered the
  // scene, so that the grid is built again now and then.
  double routed = 0;
  bool agree = clear;
  for (int i = 0; i < checks; ++i) {
    const int x = segment->point1.x() + (i % 40) * 100;
    b.track(x, segment->point1.y() + 2000, x, segment->point1.y() + 2001, 200, layer_copper_bottom,
            1);
    bool answer = false;
    routed += milliseconds([&] { answer = realtime_check(segment); });
    agree = agree && answer;
  }
  row.routed_ms = routed / checks;
  row.agree = agree && realtime_check(segment) == (reference::object_is_isolated(segment) &&
                                                   reference::object_is_clear(segment));
  delete segment;
  return row;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool good = true;

  const check_row small = check_on_board(1, benchmark_rows);
  const check_row large = check_on_board(benchmark_max_blocks, benchmark_max_rows);
  std::printf("%-46s %12s %12s %8s\n", "realtime check of one clear segment", "benchmark", "2 x 80",
              "ratio");
  std::printf("%-46s %12d %12d %8.1f\n", "objects", small.objects, large.objects,
              double(large.objects) / small.objects);
  std::printf("%-46s %9.4f ms %9.4f ms %8.1f\n", "indexed, the index current", small.check_ms,
              large.check_ms, large.check_ms / small.check_ms);
  std::printf("%-46s %9.4f ms %9.4f ms %8.1f\n", "indexed, after each of 2,000 added tracks",
              small.routed_ms, large.routed_ms, large.routed_ms / small.routed_ms);
  std::printf("%-46s %9.2f ms %9.2f ms %8.1f\n", "first check on the board (builds the index)",
              small.first_ms, large.first_ms, large.first_ms / small.first_ms);
  std::printf("%-46s %9.4f ms %9.4f ms %8.1f\n", "walk over every object (before)",
              small.reference_ms, large.reference_ms, large.reference_ms / small.reference_ms);
  const bool check_fast = large.check_ms <= 2 * small.check_ms;
  const bool check_agree = small.agree && large.agree;
  std::printf("answers %s the walk; target (at most 2 x) %s\n\n",
              check_agree ? "agree with" : "DIFFER FROM", check_fast ? "met" : "MISSED");
  good = good && check_fast && check_agree;

  font_directory = QDir::currentPath() + "/Internal_Vector_Font";
  program_version = "1.4.0";
  win_main window;
  main_window = &window;
  const tree_row four = one_net(window, 4096);
  const tree_row sixteen = one_net(window, 16384);
  std::printf("%-46s %12s %12s %8s\n", "ratsnest of one net of unconnected pads", "4,096", "16,384",
              "ratio");
  std::printf("%-46s %9.2f ms %9.2f ms %8.1f\n", "Delaunay tree (ratsnest_net)", four.window_ms,
              sixteen.window_ms, sixteen.window_ms / four.window_ms);
  std::printf("%-46s %9.2f ms %9.2f ms %8.1f\n", "quadratic tree (before)", four.quadratic_ms,
              sixteen.quadratic_ms, sixteen.quadratic_ms / four.quadratic_ms);
  const bool tree_fast = sixteen.window_ms <= 6 * four.window_ms;
  const bool tree_agree = four.agree && sixteen.agree;
  std::printf("lines %s the quadratic tree's; target (at most 6 x) %s\n",
              tree_agree ? "equal" : "DIFFER FROM", tree_fast ? "met" : "MISSED");
  good = good && tree_fast && tree_agree;
  window.close_documents();
  main_window = nullptr;
  return good ? 0 : 1;
}
