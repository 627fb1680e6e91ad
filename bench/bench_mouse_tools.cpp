// Times the mouse over the benchmark board in a 1920 x 1080 viewport: Component Edit's hover
// over empty space at fit-to-window (target 1 ms per move), and a drag of 1,000 selected
// objects at fit-to-window and at a routing zoom of 400 %, each move with a repaint of the
// whole viewport, more than the changed area it asks for (target 16 ms per move). The same
// drag on the board eight times as large: 16 ms at 400 %, as the view shows the same area,
// and at fit-to-window 16 ms and at most 1.5 times the drag on the benchmark board. The press
// of a drag, with its repaint, is timed apart: at most 1.5 times a still frame of the same
// view. The pictures of one drag take at most 64 MB, and none is kept after it. Run
// from a release build; the stroke font is read from the build's runtime folder, or from the
// folder given as the first argument.

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/cpu_paths.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "data/font_char.h"
#include "data/font_file.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/commands/properties_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/paint_index.h"

namespace {

void send(myGraphicsView& view, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &e);
}

// Milliseconds per move, the best of five rounds of `moves` moves.
template <typename F> double per_move(int moves, F move)
{
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < moves; ++i)
      move(i);
    best = std::min(best, t.nsecsElapsed() / 1e6 / moves);
  }
  return best;
}

bool hover(myGraphicsView& view)
{
  view.set_tool(tool_edit_component);
  // The margin left of the board holds nothing to hit.
  const QPoint empty = view.mapFromScene(view.scene->sceneRect().left(), 0);
  const QPoint left = QPoint(std::max(empty.x(), 0) + 5, 540);
  const double ms = per_move(
      2000, [&](int i) { send(view, QEvent::MouseMove, left + QPoint(i % 2, 0), Qt::NoButton); });
  const bool idle = !view.edit_ident && !view.edit_value && !view.edit_pad;
  std::printf("Component Edit hover over empty space: %.4f ms per move (target 1 ms)%s\n", ms,
              idle ? "" : ", but something was hit");
  return ms <= 1 && idle;
}

// The first 1,000 free objects, spread over the board.
void select_thousand(myGraphicsView& view)
{
  int selected = 0;
  for (myObject* o : view.scene->objects)
    if (!o->owner && o->type != type_groundplane && selected < 1000) {
      push_command(new select_obj(o));
      ++selected;
    }
  view.selection_bounds(true);
}

struct drag_times {
  double still = 1e9; // a still frame of the same view
  double press = 1e9; // the press with its repaint
  double first = 1e9; // the first step
  double later = 1e9; // each step after it
  qint64 picture_bytes = 0;
};

// A repaint of the whole viewport into a picture kept between repaints, as a window's
// backing store is: a fresh one each time would time the allocator too, whose memory the
// press's own small allocations scatter.
void repaint(myGraphicsView& view)
{
  static QPixmap backing_store;
  const QSize size = view.viewport()->size();
  if (backing_store.size() != size)
    backing_store = QPixmap(size);
  view.viewport()->render(&backing_store);
}

// Milliseconds of a repaint of the whole viewport with nothing running, the best of five.
double still_frame(myGraphicsView& view)
{
  return per_move(1, [&](int) { repaint(view); });
}

// Milliseconds per move of a drag of the selection, each move with its repaint. `plain`
// paints the drag as a still frame is painted, looking at every record.
drag_times drag(myGraphicsView& view, const char* zoom, bool plain = false)
{
  drag_mode = true;
  const QRect bounds = view.selection_bounds(true);
  view.centerOn(bounds.center());
  const QPoint start = view.mapFromScene(bounds.center());
  const int commands = view.undo_stack.count();
  send(view, QEvent::MouseMove, start, Qt::NoButton);
  drag_times t;
  t.still = still_frame(view);
  QElapsedTimer press;
  press.start();
  send(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
  if (plain)
    view.drag_index.reset();
  repaint(view);
  t.press = press.nsecsElapsed() / 1e6;
  int selected = 0;
  for (const myObject* o : view.scene->objects)
    selected += o->selected;
  // Each move lands one more or one fewer grid step away.
  const int step = int(std::ceil(view.grid_step() * view.transform().m11()));
  bool moving = true;
  auto move = [&](int i) {
    send(view, QEvent::MouseMove, start + QPoint(step * (1 + i % 2), step), Qt::LeftButton);
    moving = moving && !drag_offset.isNull();
    repaint(view);
  };
  QElapsedTimer first;
  first.start();
  move(1);
  t.first = first.nsecsElapsed() / 1e6;
  t.later = per_move(20, move);
  if (view.drag_index && view.drag_index->pictures)
    t.picture_bytes = view.drag_index->pictures->bytes();
  send(view, QEvent::MouseMove, start + QPoint(step, step), Qt::LeftButton);
  send(view, QEvent::MouseButtonRelease, start + QPoint(step, step), Qt::NoButton);
  const bool committed =
      view.undo_stack.count() == commands + 1 && !operation_running && !view.drag_index;
  std::printf("  drag of %d selected objects at %s%s: a still frame %.2f ms, the press with its "
              "repaint %.2f ms (%.2f times the still frame), first step %.2f ms, then %.2f ms "
              "per move with its repaint; pictures %.1f MB, none kept after the drag%s\n",
              selected, zoom, plain ? ", painted looking at every record" : "", t.still, t.press,
              t.press / t.still, t.first, t.later, t.picture_bytes / 1048576.0,
              moving && committed ? "" : ", but the drag did not run");
  if (!moving || !committed)
    t = drag_times();
  return t;
}

void show_whole(myGraphicsView& view)
{
  view.setFrameShape(QFrame::NoFrame);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(1920, 1080);
  view.show();
  view.zoom_to_all();
  std::printf("%d objects, scale %.5f pixels per unit\n", int(view.scene->objects.size()),
              view.transform().m11());
}

void zoom_400(myGraphicsView& view)
{
  view.setTransform(QTransform::fromScale(4 * 96 / 25400.0, 4 * 96 / 25400.0));
}

bool pressed_in_time(const drag_times& t)
{
  return t.press <= 1.5 * t.still;
}

bool met(bool ok)
{
  std::printf("    target %s\n", ok ? "met" : "MISSED");
  return ok;
}

} // namespace

int main(int argc, char** argv)
{
  restart_without_avx2_paths(argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench_load_font_and_settings(argc, argv))
    return 2;
  file_type = file_project;

  bool fast = true;
  drag_times benchmark_fit;
  {
    myGraphicsScene scene;
    myGraphicsView view(&scene, nullptr, false, "Board");
    current_view = &view;
    current_scene = &scene;
    build_benchmark_board(view);
    std::printf("The benchmark board: ");
    show_whole(view);
    fast = hover(view) && fast;
    // Choosing the tool clears Component Edit's hover and the selection with it.
    view.set_tool(tool_select);
    select_thousand(view);
    std::printf("  (target 16 ms; the press 1.5 still frames; pictures 64 MB)\n");
    benchmark_fit = drag(view, "fit-to-window");
    fast = met(benchmark_fit.later <= 16 && pressed_in_time(benchmark_fit) &&
               benchmark_fit.picture_bytes <= 64 << 20) &&
           fast;
    zoom_400(view);
    std::printf("  (target 16 ms; the press 1.5 still frames)\n");
    const drag_times close = drag(view, "400 %");
    fast = met(close.later <= 16 && pressed_in_time(close)) && fast;
    view.undo_stack.clear();
  }
  {
    myGraphicsScene scene;
    myGraphicsView view(&scene, nullptr, false, "Board");
    current_view = &view;
    current_scene = &scene;
    build_benchmark_board(view, benchmark_max_blocks, benchmark_max_rows);
    std::printf("The benchmark board of 2 x 80 blocks: ");
    show_whole(view);
    view.set_tool(tool_select);
    select_thousand(view);
    std::printf("  (target at fit-to-window: 16 ms and at most 1.5 times the benchmark board's "
                "drag; the press 1.5 still frames; pictures 64 MB)\n");
    const drag_times fit = drag(view, "fit-to-window");
    std::printf("    ratio %.3f\n", fit.later / benchmark_fit.later);
    fast = met(fit.later <= 16 && fit.later <= 1.5 * benchmark_fit.later && pressed_in_time(fit) &&
               fit.picture_bytes <= 64 << 20) &&
           fast;
    drag(view, "fit-to-window", true);
    zoom_400(view);
    std::printf("  (target 16 ms; the press 1.5 still frames)\n");
    const drag_times large_close = drag(view, "400 %");
    fast = met(large_close.later <= 16 && pressed_in_time(large_close)) && fast;
    drag(view, "400 %", true);
    view.undo_stack.clear();
  }
  current_view = nullptr;
  current_scene = nullptr;
  std::printf("target %s\n", fast ? "met" : "MISSED");
  return fast ? 0 : 1;
}
