// Times one frame of a board of 20,000 objects (tracks, pads, vias, texts), and of the
// benchmark board, each seen whole in a 1920 x 1080 viewport, in both pad modes. Then what a
// frame costs where the view shows the same area of a small and a large board: the benchmark
// board and its form of 2 x 80 blocks, both planes filled, side by side in one run: a still
// frame, an arrow-key pan, a wheel zoom step and a routing mouse move at 400 %, each at most
// 1.3 times on the large board what it costs on the small one, and a routing move at
// fit-to-window at most 2 times. Run from a release build; the stroke font is read from the
// build's runtime folder, or from the folder given as the first argument.
//
// Qt 5.15's AVX2 span fill leaves the upper vector registers dirty, and on some processors
// every later span then pays for the switch back to SSE code. Qt reads QT_NO_CPU_FEATURE at
// load time, so compare a run with QT_NO_CPU_FEATURE=avx2 in the environment: the pictures
// are the same.

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/cpu_paths.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "best_of.h"
#include "data/connectivity.h"
#include "data/font_char.h"
#include "data/font_file.h"
#include "data/ground_plane_fill.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "parts_board.h"
#include "record_builder.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Paints the whole board in a 1920 x 1080 viewport in both pad modes; true when both are fast.
bool frames(myGraphicsView& view, const char* name)
{
  view.setFrameShape(QFrame::NoFrame);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(1920, 1080);
  view.show();
  view.zoom_to_all();
  std::printf("%s: %d objects, %d nodes, scale %.5f pixels per unit\n", name,
              int(view.scene->objects.size()), int(view.nodes.size()), view.transform().m11());
  bool fast = true;
  for (const bool gerber : {false, true}) {
    PCB_pad_via_filled = gerber;
    QImage frame;
    const double ms = best_of(10, [&] { frame = view.viewport()->grab().toImage(); });
    const QByteArray sum = QCryptographicHash::hash(
        QByteArray::fromRawData(reinterpret_cast<const char*>(frame.constBits()),
                                int(frame.sizeInBytes())),
        QCryptographicHash::Md5);
    std::printf("  %-12s %7.2f ms (target 33 ms), picture %s\n",
                gerber ? "Gerber Mode" : "Draft Mode", ms, sum.toHex().constData());
    fast = fast && ms <= 33;
  }
  return fast;
}

// A board document of its own, so that the small and the large board live side by side,
// shown as a user sees it: 1920 x 1080, both planes filled.
struct board_document {
  myGraphicsScene scene;
  myGraphicsView view{&scene, nullptr, false, "Board"};

  board_document(int blocks, int rows)
  {
    const document_switch on_board(&view, &scene);
    build_benchmark_board(view, blocks, rows);
    compute_copper_nets();
    QList<filled_plane> filled;
    for (myObject* o : scene.objects)
      if (o->type == type_groundplane) {
        o->fill_ground_plane(1, filled);
        filled.append({o, 1});
      }
    view.planes_stale = false;
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
  }
};

// The same place on both boards: the middle of the first block.
const QPoint board_middle(benchmark_board_width / 2, benchmark_board_height / 2);

void zoom_400(myGraphicsView& view)
{
  view.setTransform(QTransform::fromScale(4 * 96 / 25400.0, 4 * 96 / 25400.0));
  view.centerOn(board_middle);
  QApplication::processEvents();
}

void fit(myGraphicsView& view)
{
  view.zoom_to_all();
  QApplication::processEvents();
}

// Paints what the last step asked to repaint, as the event loop does.
void settle()
{
  QApplication::processEvents();
}

void still_frame(myGraphicsView& view)
{
  view.viewport()->repaint();
}

// A tenth of a page right or left, as the arrow keys scroll.
void pan(myGraphicsView& view, int step)
{
  QScrollBar* bar = view.horizontalScrollBar();
  bar->setValue(bar->value() + (step % 2 ? 1 : -1) * (bar->pageStep() / 10));
  settle();
}

// One notch in or out at the middle of the viewport.
void wheel(myGraphicsView& view, int step)
{
  const QPointF at(960, 540);
  const int delta = step % 2 ? -120 : 120;
  QWheelEvent e(at, view.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &e);
  settle();
}

void send_mouse(myGraphicsView& view, QEvent::Type type, QPoint at)
{
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &e);
}

// The pad nearest the middle of the view, where a track starts.
QPoint pad_near_middle(const myGraphicsView& view)
{
  const QPoint middle = view.mapToScene(view.viewport()->rect().center()).toPoint();
  QPoint best;
  qint64 best_d = std::numeric_limits<qint64>::max();
  for (const node_data* n : view.nodes) {
    if (!n->owner || n->owner->type != type_pad)
      continue;
    const qint64 dx = n->point.x() - middle.x();
    const qint64 dy = n->point.y() - middle.y();
    if (dx * dx + dy * dy < best_d) {
      best_d = dx * dx + dy * dy;
      best = n->point;
    }
  }
  return best;
}

// Starts a track on the pad nearest the middle of the view; the moves then swing its end
// between two points a few grid steps away.
struct routing {
  myGraphicsView& view;
  QPoint start;

  explicit routing(myGraphicsView& v) : view(v)
  {
    const document_switch on_board(&view, view.scene);
    view.set_tool(tool_connection);
    start = view.mapFromScene(pad_near_middle(view));
    send_mouse(view, QEvent::MouseMove, start);
    send_mouse(view, QEvent::MouseButtonPress, start);
    send_mouse(view, QEvent::MouseButtonRelease, start);
    settle();
  }
  ~routing()
  {
    const document_switch on_board(&view, view.scene);
    view.set_tool(tool_select);
    settle();
  }
  void move(int step)
  {
    const int reach = std::max(24, int(view.grid_step() * view.transform().m11()) * 3);
    send_mouse(view, QEvent::MouseMove, start + QPoint(reach * (1 + step % 2), reach));
    settle();
  }
};

struct pair_ms {
  double small = 1e9;
  double large = 1e9;
};

// The best of `runs` rounds of `steps` steps on each board, taken in turns so that a busy
// spell of the machine weighs on both alike; milliseconds per step.
template <typename Step>
pair_ms in_turns(board_document& small, board_document& large, int runs, int steps, Step step)
{
  pair_ms best;
  for (int run = 0; run < runs; ++run)
    for (board_document* d : {&small, &large}) {
      const document_switch on_board(&d->view, &d->scene);
      const double ms = best_of(1,
                                [&] {
                                  for (int i = 0; i < steps; ++i)
                                    step(d->view, i);
                                }) /
                        steps;
      double& kept = d == &small ? best.small : best.large;
      kept = std::min(kept, ms);
    }
  return best;
}

bool report_ratio(const char* what, pair_ms ms, double limit)
{
  const double ratio = ms.large / ms.small;
  const bool pass = ratio <= limit;
  std::printf("  %-34s %9.2f ms %9.2f ms %6.2fx (limit %.1fx) %s\n", what, ms.small, ms.large,
              ratio, limit, pass ? "met" : "MISSED");
  return pass;
}

// What a frame costs on the small and the large board where the view shows the same area.
bool frames_follow_what_is_shown()
{
  PCB_pad_via_filled = false;
  board_document small(1, benchmark_rows);
  board_document large(benchmark_max_blocks, benchmark_max_rows);
  std::printf("the benchmark board %d objects, the large board %d objects, both planes "
              "filled, Draft Mode\n",
              int(small.scene.objects.size()), int(large.scene.objects.size()));
  std::printf("  %-34s %12s %12s\n", "", "small board", "large board");
  bool fast = true;
  for (board_document* d : {&small, &large})
    zoom_400(d->view);
  fast = report_ratio("still frame at 400 %",
                      in_turns(small, large, 7, 3, [](myGraphicsView& v, int) { still_frame(v); }),
                      1.3) &&
         fast;
  fast = report_ratio("arrow-key pan at 400 %", in_turns(small, large, 7, 10, pan), 1.3) && fast;
  fast = report_ratio("wheel zoom step at 400 %", in_turns(small, large, 7, 4, wheel), 1.3) && fast;
  // The editing state is the process's: one track runs at a time.
  auto route = [&](const char* what, double limit) {
    pair_ms best;
    for (int run = 0; run < 7; ++run)
      for (board_document* d : {&small, &large}) {
        const document_switch on_board(&d->view, &d->scene);
        routing r(d->view);
        const double ms = best_of(1,
                                  [&] {
                                    for (int i = 0; i < 10; ++i)
                                      r.move(i);
                                  }) /
                          10;
        double& kept = d == &small ? best.small : best.large;
        kept = std::min(kept, ms);
      }
    return report_ratio(what, best, limit);
  };
  fast = route("routing mouse move at 400 %", 1.3) && fast;
  for (board_document* d : {&small, &large}) {
    const document_switch on_board(&d->view, &d->scene);
    fit(d->view);
  }
  fast = route("routing mouse move at fit", 2) && fast;
  return fast;
}

} // namespace

int main(int argc, char** argv)
{
  // Measure what the program paints with: it restarts itself the same way.
  restart_without_avx2_paths(argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench_load_font_and_settings(argc, argv))
    return 2;
  file_type = file_project;

  std::printf("QT_NO_CPU_FEATURE: %s\n", qEnvironmentVariableIsEmpty("QT_NO_CPU_FEATURE")
                                             ? "(not set)"
                                             : qgetenv("QT_NO_CPU_FEATURE").constData());
  bool fast = true;
  for (const bool shared : {false, true}) {
    myGraphicsScene scene;
    myGraphicsView view(&scene, nullptr, false, "Board");
    current_view = &view;
    current_scene = &scene;
    if (shared)
      build_benchmark_board(view);
    else
      parts_board::make_parts_board(view);
    fast = frames(view, shared ? "the benchmark board" : "parts board") && fast;
    current_view = nullptr;
    current_scene = nullptr;
  }
  fast = frames_follow_what_is_shown() && fast;
  std::printf("target %s\n", fast ? "met" : "MISSED");
  return fast ? 0 : 1;
}
