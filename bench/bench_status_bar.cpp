// Times the status bar's update for one mouse move over the benchmark project's board: the
// four coordinate labels while a track is being drawn, with and without the labels' repaint.
// The goal is under 0.2 ms per move for what the user meets, the update with its repaint.
// Run from a release build.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int moves = 5000;
// Best of several runs: the machine may be busy with other work.
constexpr int runs = 7;

// Milliseconds per move, best run; each move goes one unit further than the last.
template <typename F> double per_move(F move)
{
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < moves; ++i)
      move(QPoint(100000 + i * 37, 50000 + i * 11));
    best = std::min(best, t.nsecsElapsed() / 1e6 / moves);
  }
  return best;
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
  window.resize(1920, 1080);
  window.show();
  build_benchmark_project(window);
  window.project_tabs->setCurrentWidget(board_view);
  QApplication::processEvents();
  std::printf("board: %d objects\n", int(current_view->scene->objects.size()));

  current_view->tool = tool_connection;
  operation_running = true;
  start_point = QPoint(0, 0);
  const double update = per_move([&](QPoint at) {
    end_point = at;
    window.sb_show_position(at);
  });
  const double painted = per_move([&](QPoint at) {
    end_point = at;
    window.sb_show_position(at);
    QApplication::processEvents();
  });
  operation_running = false;
  std::printf("status bar update: %.4f ms per move\n", update);
  std::printf("status bar update and label repaint: %.4f ms per move\n", painted);
  const bool fast = painted < 0.2;
  std::printf("update and repaint %s\n", fast ? "under 0.2 ms" : "over 0.2 ms");
  return fast ? 0 : 1;
}
