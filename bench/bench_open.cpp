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
#include "bench_start.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// The six counts add up to 50,000 records, 30,000 on the sheet and 20,000 on the board.
constexpr int sheet_wires = 10000;
constexpr int sheet_texts = 10000;
constexpr int sheet_rectangles = 10000;
constexpr int board_tracks = 10000;
constexpr int board_pads = 5000;
constexpr int board_vias = 5000;
constexpr double limit_ms = 1500.0;

// Chains of wires, texts and rectangles spread over the sheet.
void fill_sheet(myGraphicsView* view)
{
  record_builder b(*view);
  // Each wire starts at the node where the last one ended, so the wires form one chain. Nodes step
  // 10,000 units across in 100 columns and 7,000 units down per row: for example, i = 250 lands at
  // (0, -336,000).
  node_data* previous = b.node(-500000, -350000);
  for (int i = 1; i <= sheet_wires; ++i) {
    node_data* next = b.node(-500000 + (i % 100) * 10000, -350000 + (i / 100) * 7000);
    b.track(previous, next, 1000, layer_wire);
    previous = next;
  }
  for (int i = 0; i < sheet_texts; ++i)
    b.text(-500000 + (i % 100) * 10000, -346000 + (i / 100) * 7000, QString("N%1").arg(i), 8, false,
           layer_normal);
  for (int i = 0; i < sheet_rectangles; ++i)
    b.shape(type_rectangle, -498000 + (i % 100) * 10000, -349000 + (i / 100) * 7000, 3000, 2000,
            false, 1000, layer_normal);
}

// Tracks between pads and vias on both copper layers.
void fill_board(myGraphicsView* view)
{
  record_builder b(*view);
  for (int i = 0; i < board_pads; ++i)
    b.pad((i % 100) * 20000, (i / 100) * 20000, 6000, 6000, pad_round, layer_copper_top,
          layer_copper_bottom)
        ->number = i + 1;
  for (int i = 0; i < board_vias; ++i)
    b.via((i % 100) * 20000 + 10000, (i / 100) * 20000 + 10000, 6000);
  // The track loop takes the first board_pads nodes as pad ends and the next board_vias as via
  // ends, so it relies on the list holding one node per pad and then one per via. Track i joins
  // pad i % 5000 to via i % 5000, so tracks 3 and 5003 both join pad 3 and via 3.
  const QList<node_data*> ends = view->nodes;
  for (int i = 0; i < board_tracks; ++i) {
    node_data* from = ends[i % board_pads];
    node_data* to = ends[board_pads + i % board_vias];
    b.track(from, to, 1000, i % 2 ? layer_copper_top : layer_copper_bottom);
  }
}

// Records when the watched viewport has finished its first paint.
struct first_paint : QObject {
  QElapsedTimer* clock;
  qint64 at = -1;
  explicit first_paint(QElapsedTimer* c) : clock(c) {}
  // The first paint is handled here rather than passed on. The viewport's own event() runs it, and
  // the time is read afterwards, so it includes the painting. Returning true keeps the paint from
  // being delivered a second time.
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
  bench_environment(home);
  QApplication app(argc, argv);
  QTextStream out(stdout);

  bench_program_paths();
  prompt_script_begin();

  win_main window;
  bench_show_window(window);

  window.file_new_prj();
  fill_sheet(sheet_views[0]);
  fill_board(board_view);
  const int objects = sheet_views[0]->scene->objects.size() + board_view->scene->objects.size();
  const QString path = home.filePath("big.vmp");
  // The project is saved and closed first, so each timed run reads it back from disk.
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
    // The path is queued as the scripted answer before the clock starts.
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
    // The clock has run since before the open, so painted.at covers reading, building and the
    // first paint. If no paint comes within 20 s, -1 is recorded instead.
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
  // After sorting the five runs, index 2 is the median.
  out << "open to first painted frame: min " << totals[0] << " ms, median " << totals[2]
      << " ms, max " << totals[4] << " ms (limit " << limit_ms << " ms)\n";
  // A timed-out run sorts first as -1, so the median fails only when three or more runs timed out.
  out << (totals[2] >= 0 && totals[2] < limit_ms ? "PASS" : "FAIL") << "\n";
  return totals[2] >= 0 && totals[2] < limit_ms ? 0 : 1;
}
