// Times writing every Gerber layer and the drill files of a board of 20,000 objects
// (tracks, pads, vias, texts), files and all. Run from a release build; the stroke font is read
// from the build's runtime folder, or from the folder given as the first argument.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench_start.h"
#include "data/font_char.h"
#include "data/font_file.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "outputs/drill_writer.h"
#include "outputs/gerber_writer.h"
#include "outputs/output_file.h"
#include "parts_board.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Every board layer as a Gerber file, then every span as a drill file; false on a failure.
bool write_all(const QList<myObject*>& objects, const QString& dir, qint64& bytes)
{
  bytes = 0;
  gerber_writer gerber;
  gerber.version = "1.4.0";
  for (int layer = layer_board; layer < layer_count; ++layer) {
    const QByteArray text = gerber.write_layer(objects, layer);
    bytes += text.size();
    if (!save_output_file(dir + "/bench_" + QString::number(layer) + ".gbr", text).isEmpty())
      return false;
  }
  drill_writer drill;
  for (const int span : drill_writer::spans(objects)) {
    const QByteArray text = drill.write_span(objects, span / 256, span % 256);
    bytes += text.size();
    if (!save_output_file(drill_writer::file_name(dir, "bench", span / 256, span % 256), text)
             .isEmpty())
      return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench_load_font_and_settings(argc, argv))
    return 2;

  myGraphicsScene scene;
  myGraphicsView view(&scene, nullptr, false, "Board");
  parts_board::make_parts_board(view);
  QTemporaryDir dir;

  std::printf("board: %d objects\n", int(scene.objects.size()));
  double best = 1e9;
  qint64 bytes = 0;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    if (!write_all(scene.objects, dir.path(), bytes)) {
      std::printf("cannot write into %s\n", qPrintable(dir.path()));
      return 2;
    }
    best = std::min(best, t.nsecsElapsed() / 1e6);
  }
  const bool fast = best <= 300;
  std::printf("all files: %.1f ms for %lld bytes (target 300 ms), target %s\n", best, bytes,
              fast ? "met" : "MISSED");
  return fast ? 0 : 1;
}
