// Opens a project of 50,000 objects through File > Open Project and measures the time up to
// the first painted frame of the document it shows. Run from a release build:
//   build-rel/bench/bench_open
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int sheet_wires = 10000;
constexpr int sheet_texts = 10000;
constexpr int sheet_rectangles = 10000;
constexpr int board_tracks = 10000;
constexpr int board_pads = 5000;
constexpr int board_vias = 5000;
constexpr double limit_ms = 1500.0;

node_data* add_node(myGraphicsView* view, QPoint at)
{
  node_data* n = view->new_node();
  n->point = at;
  view->nodes.append(n);
  return n;
}

void add_wire(myGraphicsView* view, node_data* a, node_data* b, quint8 layer, double pen)
{
  auto* w = new myObject(type_wire);
  w->layer = w->layerto = layer;
  w->node1 = a;
  w->node2 = b;
  w->penwidth = pen;
  a->wires.append(w);
  b->wires.append(w);
  w->update_geometry();
  view->scene->add_object(w);
}

// Chains of wires, texts and rectangles spread over the sheet.
void fill_sheet(myGraphicsView* view)
{
  node_data* previous = add_node(view, QPoint(-500000, -350000));
  for (int i = 1; i <= sheet_wires; ++i) {
    const QPoint at(-500000 + (i % 100) * 10000, -350000 + (i / 100) * 7000);
    node_data* next = add_node(view, at);
    add_wire(view, previous, next, layer_wire, 1000);
    previous = next;
  }
  for (int i = 0; i < sheet_texts; ++i) {
    auto* t = new myObject(type_text);
    t->layer = t->layerto = layer_normal;
    t->point1 = QPoint(-500000 + (i % 100) * 10000, -346000 + (i / 100) * 7000);
    t->text = QString("N%1").arg(i);
    t->text_height = 8;
    t->textposition = 'R';
    t->update_geometry();
    view->scene->add_object(t);
  }
  for (int i = 0; i < sheet_rectangles; ++i) {
    auto* r = new myObject(type_rectangle);
    r->layer = r->layerto = layer_normal;
    r->point1 = QPoint(-498000 + (i % 100) * 10000, -349000 + (i / 100) * 7000);
    r->width = 3000;
    r->height = 2000;
    r->penwidth = 1000;
    r->update_geometry();
    view->scene->add_object(r);
  }
}

void add_pad(myGraphicsView* view, QPoint at, quint8 type, int number)
{
  auto* p = new myObject(type);
  p->number = number;
  p->layer = layer_copper_top;
  p->layerto = layer_copper_bottom;
  p->node1 = add_node(view, at);
  p->node1->owner = p;
  p->width = p->height = 6000;
  p->drill = 3000;
  p->update_geometry();
  view->scene->add_object(p);
}

// Tracks between pads and vias on both copper layers.
void fill_board(myGraphicsView* view)
{
  for (int i = 0; i < board_pads; ++i)
    add_pad(view, QPoint((i % 100) * 20000, (i / 100) * 20000), type_pad, i + 1);
  for (int i = 0; i < board_vias; ++i)
    add_pad(view, QPoint((i % 100) * 20000 + 10000, (i / 100) * 20000 + 10000), type_via, 0);
  const QList<node_data*> ends = view->nodes;
  for (int i = 0; i < board_tracks; ++i) {
    node_data* a = ends[i % board_pads];
    node_data* b = ends[board_pads + i % board_vias];
    add_wire(view, a, b, i % 2 ? layer_copper_top : layer_copper_bottom, 1000);
  }
}

// Records when the watched viewport has finished its first paint.
struct first_paint : QObject {
  QElapsedTimer* clock;
  qint64 at = -1;
  explicit first_paint(QElapsedTimer* c) : clock(c) {}
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::Paint || at >= 0)
      return false;
    watched->removeEventFilter(this);
    watched->event(event);
    at = clock->elapsed();
    return true;
  }
};

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  QTextStream out(stdout);

  const QString runtime = QCoreApplication::applicationDirPath() + "/../runtime";
  QDir::setCurrent(runtime);
  program_version = "1.4.0";
  state_version = 140;
  symbol_directory = QDir::currentPath() + "/Library/SDT";
  footprint_directory = QDir::currentPath() + "/Library/PCB";
  font_directory = QDir::currentPath() + "/Internal_Vector_Font";
  prompt_script_begin();

  win_main window;
  main_window = &window;
  window.resize(1920, 1080);
  window.show();
  QApplication::processEvents();

  window.file_new_prj();
  fill_sheet(sheet_views[0]);
  fill_board(board_view);
  const int objects = sheet_views[0]->scene->objects.size() + board_view->scene->objects.size();
  const QString path = home.filePath("big.vmp");
  if (!window.save_file(path)) {
    out << "could not write the project\n";
    return 1;
  }
  window.close_documents();

  QList<qint64> totals;
  QList<qint64> opens;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer clock;
    first_paint painted(&clock);
    prompt_script_answer(path);
    clock.start();
    window.file_open_prj();
    const qint64 opened = clock.elapsed();
    if (!current_view) {
      for (const prompt_call& c : prompt_script_log())
        out << c.title << ": " << c.text << "\n";
      out << "the project did not open\n";
      return 1;
    }
    current_view->viewport()->installEventFilter(&painted);
    while (painted.at < 0 && clock.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    totals << painted.at;
    opens << opened;
    window.close_documents();
  }
  std::sort(totals.begin(), totals.end());
  std::sort(opens.begin(), opens.end());
  out << "objects: " << objects << "\n";
  out << "open (read and build) median: " << opens[2] << " ms\n";
  out << "open to first painted frame: min " << totals[0] << " ms, median " << totals[2]
      << " ms, max " << totals[4] << " ms (limit " << limit_ms << " ms)\n";
  out << (totals[2] >= 0 && totals[2] < limit_ms ? "PASS" : "FAIL") << "\n";
  return totals[2] >= 0 && totals[2] < limit_ms ? 0 : 1;
}
