// Times the board's editing steps through the window at 400 %, on the benchmark project and
// on the project of 2 x 80 blocks in one run, both planes filled by Update Netlist: a track
// end dragged in Node Edit and released, with its Undo and Redo; a footprint deleted, with
// its Undo and Redo; the connection tool's press on a pad and the Escape that ends it; Select
// Net. Each step is timed from its events until its frame is painted, and printed as the
// step's own work and its repaint apart, against the targets: 16 ms on the benchmark board
// on a quiet machine, at most 1.5 times that on the large board. Best of five. Run from a
// release build.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int rounds = 5;

struct step_ms {
  double work = 1e9;
  double paint = 1e9;
};

void send(QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
  myGraphicsView* v = board_view;
  const QPoint p = v->mapFromScene(at);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, p, v->viewport()->mapToGlobal(p), button, held, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &e);
}

void click(QPoint at)
{
  send(QEvent::MouseMove, at, Qt::NoButton);
  send(QEvent::MouseButtonPress, at, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Runs the step, then paints its frame; keeps the best of each part.
template <typename F> void timed(step_ms& best, F step)
{
  QElapsedTimer t;
  t.start();
  step();
  const double work = t.nsecsElapsed() / 1e6;
  t.restart();
  board_view->viewport()->repaint();
  const double paint = t.nsecsElapsed() / 1e6;
  best.work = std::min(best.work, work);
  best.paint = std::min(best.paint, paint);
}

void look_at(QPoint at)
{
  board_view->setTransform(QTransform::fromScale(4 * 96 / 25400.0, 4 * 96 / 25400.0));
  board_view->centerOn(at);
  board_view->viewport()->repaint();
}

// Node Edit's hover over a track end, from a little way along the track.
bool hover_end(node_data* end)
{
  const QPoint from = end->point;
  const QPoint towards = end->wires.first()->node1->point;
  look_at(from);
  send(QEvent::MouseMove, from + (towards - from) / 10, Qt::NoButton);
  send(QEvent::MouseMove, from, Qt::NoButton);
  return board_view->edit_wire_node == end;
}

// The end node of a top track that ends free, near the board's middle, that Node Edit
// picks at the cursor.
node_data* free_track_end(win_main& window)
{
  const QPoint middle = board_view->sceneRect().center().toPoint();
  std::vector<std::pair<qint64, node_data*>> ends;
  for (const myObject* o : board_view->scene->objects) {
    if (o->type != type_wire || o->layer != layer_copper_top)
      continue;
    node_data* n = o->node2;
    if (n->owner || n->wires.size() != 1)
      continue;
    const QPoint d = n->point - middle;
    ends.emplace_back(qint64(d.x()) * d.x() + qint64(d.y()) * d.y(), n);
  }
  std::sort(ends.begin(), ends.end());
  window.edit_node_action->trigger();
  for (const auto& e : ends)
    if (hover_end(e.second))
      return e.second;
  return nullptr;
}

myComponent* middle_footprint()
{
  return board_view->components[board_view->components.size() / 2];
}

struct board_steps {
  step_ms release, release_undo, release_redo;
  step_ms remove, remove_undo, remove_redo;
  step_ms route_press, route_escape;
  step_ms select_net;
};

board_steps run_steps(win_main& window)
{
  board_steps s;
  // Node Edit picks tracks of the active layer, at the cursor itself.
  window.layer_combo->setCurrentIndex(layer_copper_top - layer_board);
  snap_mode = 'N';
  node_data* end = free_track_end(window);
  const QPoint from = end->point;
  // Two grid steps along, as the drag keeps to the grid.
  const QPoint to = from + QPoint(0, 2 * int(board_view->grid_step()));
  int dragged = 0;
  for (int round = 0; round < 3 * rounds && dragged < rounds; ++round) {
    window.edit_node_action->trigger();
    if (!hover_end(end))
      continue;
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    const int steps = board_view->undo_stack.index();
    step_ms release;
    timed(release, [&] { send(QEvent::MouseButtonRelease, to, Qt::NoButton); });
    if (board_view->undo_stack.index() != steps + 1) {
      continue;
    }
    ++dragged;
    s.release.work = std::min(s.release.work, release.work);
    s.release.paint = std::min(s.release.paint, release.paint);
    timed(s.release_undo, [&] { window.undo_action->trigger(); });
    timed(s.release_redo, [&] { window.redo_action->trigger(); });
    window.undo_action->trigger();
  }
  if (dragged < rounds)
    std::printf("the track end was dragged %d times of %d\n", dragged, rounds);
  window.select_action->trigger();
  myComponent* footprint = middle_footprint();
  look_at(footprint->bounds.center());
  for (int round = 0; round < rounds; ++round) {
    board_view->deselect_all();
    click(footprint->objects.first()->bounds.center());
    timed(s.remove, [&] { window.delete_action->trigger(); });
    timed(s.remove_undo, [&] { window.undo_action->trigger(); });
    timed(s.remove_redo, [&] { window.redo_action->trigger(); });
    window.undo_action->trigger();
  }
  board_view->deselect_all();
  myObject* pad = nullptr;
  for (myObject* o : footprint->objects)
    if (o->type == type_pad && o->node1->net > 0)
      pad = o;
  look_at(pad->node1->point);
  for (int round = 0; round < rounds; ++round) {
    window.connection_action->trigger();
    timed(s.route_press, [&] { click(pad->node1->point); });
    timed(s.route_escape, [&] { window.escape_action->trigger(); });
  }
  window.select_action->trigger();
  myObject* track = end->wires.first();
  look_at(from);
  for (int round = 0; round < rounds; ++round) {
    board_view->deselect_all();
    track->set_selected(true);
    board_view->selected_objects = {track};
    timed(s.select_net, [&] { window.select_net_action->trigger(); });
  }
  board_view->deselect_all();
  return s;
}

constexpr double frame_ms = 16;
constexpr double large_frame_ms = 1.5 * frame_ms;

// Prints the row and tells whether both boards' frames keep to the targets.
bool print_row(const char* action, const step_ms& small, const step_ms& large)
{
  const double a = small.work + small.paint;
  const double b = large.work + large.paint;
  const bool met = a <= frame_ms && b <= large_frame_ms;
  std::printf("%-28s %7.2f + %6.2f = %7.2f   %7.2f + %6.2f = %7.2f   %5.2f%s\n", action, small.work,
              small.paint, a, large.work, large.paint, b, b / a, met ? "" : "  MISSED");
  return met;
}

board_steps project_steps(win_main& window, int blocks, int rows)
{
  window.setWindowModified(false);
  build_benchmark_project(window, blocks, rows);
  window.project_tabs->setCurrentWidget(board_view);
  clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = benchmark_clearance;
  prompt_script_dialog([](QDialog*) { return int(QDialog::Accepted); });
  QElapsedTimer t;
  t.start();
  window.update_netlist_action->trigger();
  QApplication::processEvents();
  std::printf("board of %d objects: Update Netlist %.0f ms\n",
              int(board_view->scene->objects.size()), t.nsecsElapsed() / 1e6);
  return run_steps(window);
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  bench_environment(home);
  QApplication app(argc, argv);
  bench_program_paths();
  if (!bench_load_font_and_settings(argc, argv))
    return 2;
  prompt_script_begin();
  win_main window;
  bench_show_window(window);
  const board_steps small = project_steps(window, 1, benchmark_rows);
  const board_steps large = project_steps(window, benchmark_max_blocks, benchmark_max_rows);
  std::printf("\n%-28s %-28s %-28s %s\n", "ms: work + repaint = frame", "benchmark board",
              "large board", "ratio");
  bool met = print_row("track end released", small.release, large.release);
  met &= print_row("  its Undo", small.release_undo, large.release_undo);
  met &= print_row("  its Redo", small.release_redo, large.release_redo);
  met &= print_row("footprint deleted", small.remove, large.remove);
  met &= print_row("  its Undo", small.remove_undo, large.remove_undo);
  met &= print_row("  its Redo", small.remove_redo, large.remove_redo);
  met &= print_row("route: press on a pad", small.route_press, large.route_press);
  met &= print_row("  Esc", small.route_escape, large.route_escape);
  met &= print_row("Select Net", small.select_net, large.select_net);
  std::printf("%s: %.0f ms a frame on the benchmark board, %.0f ms on the large one\n",
              met ? "targets met" : "MISSED", frame_ms, large_frame_ms);
  for (const prompt_call& c : prompt_script_log())
    if (!c.scripted)
      std::printf("unanswered %s: %s\n", qPrintable(c.title), qPrintable(c.text));
  return 0;
}
