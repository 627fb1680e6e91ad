// Times saving and opening generated projects of 12,500, 25,000 and 50,000 objects, and the
// benchmark project: the writer and the reader alone, and the window's save and open around
// them. Times that grow
// with the object count and not faster show that node and position look-ups stay linear.
// Run from a release build:
//   build-rel/bench/bench_files
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/xml_sax_handler.h"
#include "data/xml_writer.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int largest = 50000;
constexpr double limit_ms = 1000.0;
constexpr int runs = 5;

// A bare object at the point, filled in by the caller; geometry comes when all is built.
myObject* add(record_builder& b, quint8 type, quint8 layer, QPoint at, node_data* n1 = nullptr,
              node_data* n2 = nullptr)
{
  myObject* o = b.add(type, layer, n1, n2);
  o->point1 = at;
  o->textposition = 'R';
  o->text_height = 8;
  return o;
}

myObject* add_on_node(record_builder& b, quint8 type, quint8 layer, QPoint at)
{
  return add(b, type, layer, at, b.node(at.x(), at.y()));
}

myObject* add_wire(record_builder& b, quint8 layer, node_data* from, node_data* to, double pen)
{
  myObject* w = add(b, type_wire, layer, QPoint(), from, to);
  w->penwidth = pen;
  return w;
}

// One site: on the sheet a symbol (two pins, ident, value, body) wired on to the next
// site, with a note; on the board its footprint (two pads, ident, value), a track and a
// via. 14 objects.
constexpr int objects_per_site = 14;

void add_site(record_builder& sheet, record_builder& board, int i, node_data*& last_pin)
{
  const QPoint at((i % 100) * 30000 - 1500000, (i / 100) * 40000 - 1900000);
  auto* symbol = new myComponent;
  sheet.document.components.append(symbol);
  symbol->alias = "R";
  symbol->name = QString("R%1").arg(i + 1);
  symbol->value = "10k";
  symbol->idstamp = i + 1;
  symbol->partcount = 1;
  symbol->part = 1;
  symbol->anchorpoint = at;
  myObject* p1 = add_on_node(sheet, type_pin, layer_normal, at);
  myObject* p2 = add_on_node(sheet, type_pin, layer_normal, at + QPoint(20000, 0));
  p1->number = 1;
  p2->number = 2;
  p1->shape = p2->shape = pin_line;
  myObject* body = add(sheet, type_rectangle, layer_normal, at + QPoint(2000, -3000));
  body->width = 16000;
  body->height = 6000;
  body->penwidth = 1000;
  for (myObject* o : {p1, p2, body, add(sheet, type_ident, layer_normal, at + QPoint(0, -8000)),
                      add(sheet, type_value, layer_normal, at + QPoint(0, 8000))})
    symbol->add_object(o);
  if (last_pin)
    add_wire(sheet, layer_wire, last_pin, p1->node1, 1000);
  node_data* free_end = sheet.node(at.x() + 20000, at.y() + 15000);
  add_wire(sheet, layer_wire, p2->node1, free_end, 1000);
  last_pin = p2->node1;
  add(sheet, type_text, layer_normal, at + QPoint(0, 12000))->text = QString("net %1").arg(i);

  auto* footprint = new myComponent;
  board.document.components.append(footprint);
  footprint->alias = "R";
  footprint->name = symbol->name;
  footprint->value = "10k";
  footprint->idstamp = i + 1;
  footprint->footprintlink = "r/r0805.pff";
  footprint->anchorpoint = at;
  myObject* a = add_on_node(board, type_pad, layer_copper_top, at);
  myObject* b = add_on_node(board, type_pad, layer_copper_top, at + QPoint(8000, 0));
  for (myObject* pad : {a, b}) {
    pad->layerto = layer_copper_bottom;
    pad->width = pad->height = 6000;
    pad->drill = 3000;
    pad->node1->net = i + 1;
  }
  a->number = 1;
  b->number = 2;
  for (myObject* o : {a, b, add(board, type_ident, layer_silk_top, at + QPoint(0, -6000)),
                      add(board, type_value, layer_silk_top, at + QPoint(0, 6000))})
    footprint->add_object(o);
  myObject* via = add_on_node(board, type_via, layer_copper_top, at + QPoint(8000, 15000));
  via->layerto = layer_copper_bottom;
  via->width = via->height = 5511;
  via->drill = 3149;
  add_wire(board, layer_copper_top, b->node1, via->node1, 1500);
}

void build_project(win_main& window, int objects)
{
  window.file_new_prj();
  record_builder sheet(*sheet_views[0]);
  record_builder board(*board_view);
  node_data* last_pin = nullptr;
  for (int i = 0; i < objects / objects_per_site; ++i)
    add_site(sheet, board, i, last_pin);
  for (myGraphicsView* v : all_views)
    for (myObject* o : v->scene->objects)
      o->update_geometry();
}

qint64 median_ms(const std::function<void()>& step, const std::function<void()>& after)
{
  QList<qint64> times;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    clock.start();
    step();
    times << clock.elapsed();
    after();
  }
  std::sort(times.begin(), times.end());
  return times[runs / 2];
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  QLoggingCategory::setFilterRules("vimaro.reader.debug=false");
  QTextStream out(stdout);

  bench_program_paths();
  prompt_script_begin();
  win_main window;
  main_window = &window;

  // Saves and opens what build made; false when a prompt came up.
  const auto measure = [&](const QString& name, const std::function<void()>& build, qint64* save,
                           qint64* open) {
    build();
    int count = 0;
    for (const myGraphicsView* v : all_views)
      count += v->scene->objects.size();
    const QString path = home.filePath(name + ".vmp");
    const auto nothing = [] {};
    const qint64 writer = median_ms(
        [&] {
          xml_writer w;
          w.save_file(path, file_project, program_version, window.written_documents());
        },
        nothing);
    *save = median_ms([&] { window.save_file(path); }, nothing);
    window.close_documents();
    const qint64 reader = median_ms(
        [&] {
          xml_sax_handler r;
          r.open_file(path, false);
        },
        [&] { window.close_documents(); });
    *open = median_ms([&] { window.open_file(path); }, [&] { window.close_documents(); });
    if (!prompt_script_log().isEmpty()) {
      out << "a prompt came up: " << prompt_script_log()[0].text << "\n";
      return false;
    }
    out << name << ": " << count << " objects (" << QFileInfo(path).size() / 1024
        << " KiB): writer " << writer << " ms, save " << *save << " ms, reader " << reader
        << " ms, open " << *open << " ms\n";
    return true;
  };

  bool pass = true;
  for (int objects : {largest / 4, largest / 2, largest}) {
    qint64 save = 0;
    qint64 open = 0;
    if (!measure(
            QString("p%1").arg(objects), [&] { build_project(window, objects); }, &save, &open))
      return 1;
    if (objects == largest)
      pass = save < limit_ms && open < limit_ms;
  }
  qint64 save = 0;
  qint64 open = 0;
  if (!measure(
          "benchmark project", [&] { build_benchmark_project(window); }, &save, &open))
    return 1;
  out << "limit " << limit_ms << " ms for save and open of " << largest
      << " objects: " << (pass ? "PASS" : "FAIL") << "\n";
  return pass ? 0 : 1;
}
