// Times the mouse over the benchmark board in a 1920 x 1080 viewport: Component Edit's hover
// over empty space (target 1 ms per move), and a drag of 1,000 selected objects, each move
// with the repaint it causes (target 16 ms per move). Run from a release build; the stroke
// font is read from the build's runtime folder, or from the folder given as the first
// argument.

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QMouseEvent>
#include <algorithm>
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
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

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

bool drag(myGraphicsView& view)
{
  view.set_tool(tool_select);
  drag_mode = true;
  int selected = 0;
  for (myObject* o : view.scene->objects)
    if (!o->owner && o->type != type_groundplane && selected < 1000) {
      o->set_selected(true);
      ++selected;
    }
  const QRect bounds = view.selection_bounds(true);
  const QPoint start = view.mapFromScene(bounds.center());
  send(view, QEvent::MouseMove, start, Qt::NoButton);
  send(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
  const double ms = per_move(20, [&](int i) {
    send(view, QEvent::MouseMove, start + QPoint(10 + 10 * (i % 2), 10), Qt::LeftButton);
    view.viewport()->repaint();
  });
  send(view, QEvent::MouseButtonRelease, start, Qt::NoButton);
  std::printf("Drag of %d selected objects: %.2f ms per move with its repaint (target 16 ms)\n",
              selected, ms);
  return ms <= 16 && selected == 1000 && !operation_running;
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

  myGraphicsScene scene;
  myGraphicsView view(&scene, nullptr, false, "Board");
  current_view = &view;
  current_scene = &scene;
  build_benchmark_board(view);
  view.setFrameShape(QFrame::NoFrame);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(1920, 1080);
  view.show();
  view.zoom_to_all();
  std::printf("%d objects, scale %.5f pixels per unit\n", int(view.scene->objects.size()),
              view.transform().m11());
  const bool hovered = hover(view);
  const bool fast = drag(view) && hovered;
  view.undo_stack.clear();
  current_view = nullptr;
  current_scene = nullptr;
  std::printf("target %s\n", fast ? "met" : "MISSED");
  return fast ? 0 : 1;
}
