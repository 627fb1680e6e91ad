// Times writing every Gerber layer and the drill files of a board of 20,000 objects
// (tracks, pads, vias, texts), files and all. Run from a release build; the stroke font is read
// from the build's runtime folder, or from the folder given as the first argument.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "data/font_char.h"
#include "data/font_file.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "outputs/drill_writer.h"
#include "outputs/gerber_writer.h"
#include "outputs/output_file.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int sites = 50;    // parts per row and per column
constexpr int pitch = 20000; // 0.2 inch between parts
constexpr int start = -(sites * pitch) / 2;

// Eight objects per part: two through pads, a top pad, a via, two top tracks, a bottom
// track on to the next part and the part's silk-screen ident.
class board_maker {
public:
  board_maker(myGraphicsView& board_view, myGraphicsScene& board_scene)
      : view(board_view), scene(board_scene)
  {}

  void make()
  {
    for (int r = 0; r < sites; ++r)
      for (int c = 0; c < sites; ++c)
        part(r, c);
  }

private:
  node_data* node(int x, int y)
  {
    node_data* n = view.new_node();
    n->point = QPoint(x, y);
    view.nodes.append(n);
    return n;
  }

  myObject* add(myObject* o)
  {
    scene.add_object(o);
    o->update_geometry();
    return o;
  }

  node_data* pad(quint8 type, quint8 shape, int x, int y, int w, int h, int drill, quint8 last)
  {
    myObject* o = new myObject(type);
    o->layer = layer_copper_top;
    o->layerto = last;
    o->shape = shape;
    o->width = w;
    o->height = h;
    o->drill = drill;
    o->node1 = node(x, y);
    o->node1->owner = o;
    add(o);
    return o->node1;
  }

  void track(node_data* a, node_data* b, quint8 layer, int width)
  {
    myObject* o = new myObject(type_wire);
    o->layer = o->layerto = layer;
    o->penwidth = width;
    o->node1 = a;
    o->node2 = b;
    a->wires.append(o);
    b->wires.append(o);
    add(o);
  }

  void ident(int x, int y, int n)
  {
    myObject* o = new myObject(type_text);
    o->layer = o->layerto = layer_silk_top;
    o->point1 = QPoint(x, y);
    o->text = QString("R%1").arg(n);
    o->text_height = 8;
    o->textposition = 'R';
    add(o);
  }

  void part(int r, int c)
  {
    const int x = start + c * pitch;
    const int y = start + r * pitch;
    node_data* a = pad(type_pad, pad_round, x, y, 6000, 6000, 3000, layer_copper_bottom);
    pad(type_pad, pad_rect, x + 10000, y, 6000, 6000, 3000, layer_copper_bottom);
    node_data* smd =
        pad(type_pad, pad_rounded_rect, x + 5000, y + 8000, 4000, 2500, 0, layer_copper_top);
    node_data* via =
        pad(type_via, pad_round, x + 15000, y + 12000, 4000, 4000, 2000, layer_copper_bottom);
    track(a, smd, layer_copper_top, 1500);
    track(smd, via, layer_copper_top, 1500);
    if (c + 1 < sites)
      track(via, node(x + pitch, y + 12000), layer_copper_bottom, 2500);
    else
      track(via, node(x + 15000, y + 18000), layer_copper_bottom, 2500);
    ident(x - 2000, y - 5000, r * sites + c + 1);
  }

  myGraphicsView& view;
  myGraphicsScene& scene;
};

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
  const QString font_folder =
      argc > 1 ? QString(argv[1])
               : QCoreApplication::applicationDirPath() + "/../runtime/Internal_Vector_Font";
  load_vector_font(font_folder);
  if (vector_font.isEmpty()) {
    std::printf("no stroke font in %s\n", qPrintable(font_folder));
    return 2;
  }
  settings_restore_defaults();
  settings_to_globals();
  fill_layer_and_colour_tables();

  myGraphicsScene scene;
  myGraphicsView view(&scene, nullptr, false, "Board");
  board_maker(view, scene).make();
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
