// Times saving and opening generated projects of 12,500, 25,000 and 50,000 objects, and the
// benchmark project: the writer and the reader alone, and the window's save and open around
// them. Times that grow
// with the object count and not faster show that node and position look-ups stay linear.
// Run from a release build:
//   build-rel/bench/bench_files
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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
#include "generated_project.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int largest = 50000;
constexpr double limit_ms = 1000.0;
constexpr int runs = 5;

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
  bench_environment(home);
  QApplication app(argc, argv);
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
