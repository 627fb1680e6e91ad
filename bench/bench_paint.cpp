// Times one frame of a board of 20,000 objects (tracks, pads, vias, texts), and of the
// benchmark board, each seen whole in a 1920 x 1080 viewport, in both pad modes. Run from a release
// build; the stroke font is read from the build's runtime folder, or from the folder given as the
// first argument.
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
#include <algorithm>
#include <cstdio>

#include "app/cpu_paths.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "best_of.h"
#include "data/font_char.h"
#include "data/font_file.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "parts_board.h"
#include "record_builder.h"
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
  std::printf("target %s\n", fast ? "met" : "MISSED");
  return fast ? 0 : 1;
}
