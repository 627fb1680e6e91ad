// Times Update Netlist placing 200 starter-library parts onto an empty board and a second
// run that changes nothing, how placing 6,400 small parts grows against 800, the not-connected pins
// report on the benchmark project's sheets, and the clean-up search and first question on its
// board. Run from a release build.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/board/clean_up_search.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "benchmark_records.h"
#include "data/file_container.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "state/netlist.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Best of several runs: the machine may be busy with other work.
double best_ms(const std::function<void()>& work)
{
  double best = 1e300;
  for (int run = 0; run < 7; ++run) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
  }
  return best;
}

double once_ms(const std::function<void()>& work)
{
  QElapsedTimer timer;
  timer.start();
  work();
  return double(timer.nsecsElapsed()) / 1e6;
}

// A footprint of two pads and nothing else, small enough that the rows of 6,400 of them
// lie on the canvas; r0805's rows of that many would reach three times past it.
bool write_small_footprint(const QString& path)
{
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE vimaropcbsymbol>\n"
                   "<vimaropcbsymbol version=\"1.4.0\">\n  <footprint  idstamp=\"0\" "
                   "alias=\"R\" name=\"R***\" value=\"Value\" footprintlink=\"\">\n";
  for (int pad = 0; pad < 2; ++pad)
    xml += QString("      <node index=\"%1\" point=\"%2,0\" />\n"
                   "    <pad layerfrom=\"CopperTop\" layerto=\"CopperTop\" node1=\"%1\" "
                   "number=\"%3\" net=\"0\" shape=\"E\" width=\"2000\" height=\"2000\" "
                   "drill=\"0\" />\n")
               .arg(pad)
               .arg(pad * 4000)
               .arg(pad + 1)
               .toUtf8();
  xml += "  </footprint>\n</vimaropcbsymbol>\n";
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(container_text(compress_bytes(xml, -1))) > 0;
}

// Resistors in a chain on the project's first sheet, in rows of the given length from the
// corner, every tenth joint on GND.
void draw_resistor_chain(myGraphicsView* sheet, int count, int per_row, QPoint corner, int step,
                         const QString& footprint = "passive/r0805.pff")
{
  const document_switch drawing(sheet, sheet->scene);
  record_builder b(*sheet);
  node_data* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    myComponent* c = b.component(QString("R%1").arg(i + 1));
    c->idstamp = i + 1;
    c->value = "10k";
    c->footprintlink = footprint;
    const QPoint at = corner + QPoint((i % per_row) * step, (i / per_row) * step);
    node_data* one = b.pin(c, at, 'L', pin_line, 1, "")->node1;
    node_data* two = b.pin(c, at + QPoint(0, 20000), 'L', pin_line, 2, "")->node1;
    if (previous)
      b.track(previous, one, 0, layer_wire);
    if (i % 10 == 0)
      b.track(one, b.labelled(type_power, at + QPoint(-20000, 0), 'T', power_bar, "GND")->node1, 0,
              layer_wire);
    previous = two;
  }
}

double update_ms(win_main& window)
{
  prompt_script_dialog([](QDialog*) { return int(QDialog::Accepted); });
  const document_switch on_board(board_view, board_view->scene);
  return once_ms([&] { window.documents_update_netlist(); });
}

// Update Netlist of a fresh project of this many small parts onto its empty board. The chain
// lies in rows of 80 so that 6,400 parts stay on the sheet's canvas.
double empty_board_ms(win_main& window, int parts, const QString& footprint)
{
  window.file_new_prj();
  draw_resistor_chain(sheet_views.first(), parts, 80, QPoint(-1800000, -1800000), 45000, footprint);
  const double ms = update_ms(window);
  std::printf("board: %d footprints placed for %d parts\n", int(board_view->components.size()),
              parts);
  window.setWindowModified(false);
  return ms;
}

bool report(const char* what, double ms, double limit_ms)
{
  const bool pass = ms < limit_ms;
  std::printf("%-46s %9.2f ms (limit %5.0f ms) %s\n", what, ms, limit_ms, pass ? "PASS" : "FAIL");
  return pass;
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  bench_environment(home);
  QApplication app(argc, argv);
  bench_program_paths();
  prompt_script_begin();
  win_main window;
  main_window = &window;
  QTemporaryDir library;
  const QString library_path = footprint_directory;
  if (!write_small_footprint(library.filePath("small.pff")))
    return 1;
  footprint_directory = library.path();
  const double small_ms = empty_board_ms(window, 800, "small.pff");
  const double large_ms = empty_board_ms(window, 6400, "small.pff");
  const bool all_placed = board_view->components.size() == 6400;
  footprint_directory = library_path;
  window.file_new_prj();
  draw_resistor_chain(sheet_views.first(), 200, 20, QPoint(0, 0), 50000);
  const double first_ms = update_ms(window);
  std::printf("board: %d footprints placed\n", int(board_view->components.size()));
  double second_ms = 1e300;
  for (int run = 0; run < 3; ++run)
    second_ms = std::min(second_ms, update_ms(window));
  window.setWindowModified(false);

  build_benchmark_project(window);

  bool pass = report("Update Netlist, 200 parts onto an empty board", first_ms, 2000);
  pass = report("Update Netlist, nothing to change", second_ms, 2000) && pass;
  pass = report("Update Netlist, 800 parts onto an empty board", small_ms, 2000) && pass;
  pass = report("Update Netlist, 6,400 parts onto an empty board", large_ms, 20000) && pass;
  if (!all_placed)
    std::printf("6,400 parts: not every footprint was placed: FAIL\n");
  pass = all_placed && pass;
  const double ratio = large_ms / small_ms;
  std::printf("%-46s %9.2f    (limit %5.0f)    %s\n", "6,400 parts against 800", ratio, 10.0,
              ratio < 10 ? "PASS" : "FAIL");
  pass = ratio < 10 && pass;
  myGraphicsView* sheet = sheet_views.first();
  current_view = sheet;
  current_scene = sheet->scene;
  const double report_ms = best_ms([&] {
    prompt_script_answer(int(QMessageBox::Ok));
    window.documents_report();
  });
  std::printf("netlist: %d rows over %d sheets\n", int(netlist_table.size()),
              int(sheet_views.size()));
  pass = report("Report NC, first sheet", report_ms, 500) && pass;

  current_view = board_view;
  current_scene = board_view->scene;
  int offered = 0;
  const double search_ms = best_ms([&] { offered = clean_up_candidates().size(); });
  std::printf("board: %d objects, %d offered\n", int(board_view->scene->objects.size()), offered);
  pass = report("clean-up search", search_ms, 500) && pass;
  if (offered > 0) {
    const double question_ms = best_ms([&] {
      prompt_script_answer(2); // Exit at the first question
      window.documents_clean_up();
      board_view->deselect_all();
    });
    pass = report("Clean Up to its first question", question_ms, 500) && pass;
  }
  return pass ? 0 : 1;
}
