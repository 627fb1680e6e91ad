// Opens projects of many empty sheets and of many info texts through the shown main window,
// each in a child process of its own, and times the open up to the settled window, then
// File > Save As of the project to another file and the closing of its documents with the
// last tab current. Opening, saving and closing must grow linearly with the documents:
// 10,000 of either kind open, save and close within 5 s each, and 10,000 take at most 15
// times as long as 1,000. Closing must not depend on the tab current: 1,000 documents close
// with the first tab current and with the last within 1.5 times of each other. Each figure
// is the best of several runs. A child that takes longer than two minutes is stopped. Run from
// a release build:
//   build-rel/bench/bench_many_documents
// With the argument "pair" only 1,000 and 10,000 documents are timed.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "data/file_container.h"
#include "state/globals.h"

namespace {

constexpr qint64 limit_ms = 5000;
constexpr double limit_ratio = 15.0;
constexpr double limit_tab_ratio = 1.5;
// Best of several runs: the machine may be busy with other work. The closing of 1,000
// documents takes some 50 ms, so the two figures compared get more runs.
constexpr int runs = 3;
constexpr int tab_runs = 7;
constexpr int child_timeout_ms = 120000;
const int counts[] = {500, 1000, 2000, 4000, 10000};

QByteArray sheet_element(int i)
{
  return "  <document name=\"Schematic " + QByteArray::number(i + 1) +
         "\" type=\"sch\" pagewidth=\"1169289\" pageheight=\"826770\" organization=\"\" "
         "title=\"\" docnum=\"\" rev=\"\" date=\"\">\n  </document>\n";
}

QByteArray info_element(int i)
{
  return "  <document name=\"Info " + QByteArray::number(i + 1) +
         "\" type=\"txt\" html=\"&lt;p&gt;Notes " + QByteArray::number(i + 1) +
         "&lt;/p&gt;\">\n  </document>\n";
}

// A project of `count` documents of one kind, as the writer stores it.
bool write_project(const QString& path, bool sheets, int count)
{
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE vimaroproject>\n"
                   "<vimaroproject version=\"1.4.0\">\n";
  for (int i = 0; i < count; ++i)
    xml += sheets ? sheet_element(i) : info_element(i);
  xml += "</vimaroproject>\n";
  return write_whole_file(path, container_text(compress_bytes(xml, -1)), QIODevice::WriteOnly)
      .isEmpty();
}

// The milliseconds a step takes up to the settled window.
template <typename Step> qint64 time_step(Step step)
{
  QElapsedTimer clock;
  clock.start();
  step();
  QApplication::processEvents();
  return clock.elapsed();
}

// Opens the file in a shown window, saves it as another file, makes the first or the last
// tab current and closes it; prints the milliseconds of each step as it ends, with the number
// of tabs open and whether the save wrote its file, so that a child stopped in a step still
// tells the steps before.
int run_child(const QString& path, bool last_tab)
{
  prompt_script_begin();
  win_main window;
  bench_show_window(window);
  QTextStream out(stdout);
  const qint64 open_ms = time_step([&] { window.open_file(path); });
  out << open_ms << ' ' << (window.project_tabs ? window.project_tabs->count() : 0) << ' ';
  out.flush();
  const QString copy = path + ".copy.vmp";
  prompt_script_answer(copy);
  const qint64 save_ms = time_step([&] { window.file_save_as(); });
  out << save_ms << ' ' << (QFileInfo(copy).size() > 0 && current_file_path == copy) << ' ';
  out.flush();
  if (window.project_tabs)
    window.project_tabs->setCurrentIndex(last_tab ? window.project_tabs->count() - 1 : 0);
  QApplication::processEvents();
  out << time_step([&] { window.close_documents(); }) << '\n';
  return 0;
}

struct step_times {
  qint64 open = -1;
  qint64 save = -1;
  qint64 close = -1;
};

// The child's times; -1 where it did not get through that step in time.
step_times time_steps(const QString& path, int count, bool last_tab)
{
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {path, last_tab ? "last" : "first"});
  const bool finished = child.waitForFinished(child_timeout_ms);
  if (!finished) {
    child.kill();
    child.waitForFinished(-1);
  }
  const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).split(' ');
  step_times times;
  if ((finished && child.exitCode() != 0) || fields.value(1).toInt() != count)
    return times;
  times.open = fields.value(0).toLongLong();
  if (fields.size() > 3 && fields.value(3) == "1")
    times.save = fields.value(2).toLongLong();
  if (finished)
    times.close = fields.value(4).trimmed().toLongLong();
  return times;
}

// The fastest of `tries` runs, step by step; -1 where no run got through a step in time.
step_times best_steps(const QString& path, int count, bool last_tab, int tries)
{
  step_times best;
  const auto keep = [](qint64& kept, qint64 ms) {
    if (ms >= 0 && (kept < 0 || ms < kept))
      kept = ms;
  };
  for (int run = 0; run < tries; ++run) {
    const step_times times = time_steps(path, count, last_tab);
    keep(best.open, times.open);
    keep(best.save, times.save);
    keep(best.close, times.close);
  }
  return best;
}

QString time_text(qint64 ms)
{
  return ms < 0 ? QString("failed or out of time") : QString("%1 ms").arg(ms);
}

// The 10,000 / 1,000 line of one step; false past the limits.
bool report_growth(QTextStream& out, const char* step, const QMap<int, qint64>& times)
{
  const qint64 most = times.value(10000, -1);
  const double ratio = most < 0 ? -1.0 : double(most) / qMax<qint64>(times.value(1000), 1);
  const bool within = most >= 0 && most < limit_ms && ratio <= limit_ratio;
  out << "  " << step << " 10,000 / 1,000: " << ratio << (within ? "" : " (past the limit)")
      << "\n";
  return within;
}

// Closes 1,000 documents with the first and with the last tab current; false when one takes
// more than 1.5 times the other.
bool report_tab_independence(QTextStream& out, const QString& path)
{
  const qint64 best[2] = {best_steps(path, 1000, false, tab_runs).close,
                          best_steps(path, 1000, true, tab_runs).close};
  const double ratio = best[0] < 0 || best[1] < 0 ? -1.0
                                                  : double(qMax(best[0], best[1])) /
                                                        qMax<qint64>(qMin(best[0], best[1]), 1);
  const bool within = ratio >= 0 && ratio <= limit_tab_ratio;
  out << "  close 1,000, first tab current " << time_text(best[0]) << ", last tab current "
      << time_text(best[1]) << ": " << ratio << (within ? "" : " (past the limit)") << "\n";
  return within;
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  bench_environment(home);
  QApplication app(argc, argv);
  bench_program_paths();
  if (argc == 3)
    return run_child(QString(argv[1]), QString(argv[2]) == "last");

  const bool pair_only = argc == 2 && QString(argv[1]) == "pair";
  QTextStream out(stdout);
  bool pass = true;
  for (const bool sheets : {true, false}) {
    out << (sheets ? "empty sheets" : "info texts") << ":\n";
    QMap<int, qint64> opened, saved, closed;
    for (const int count : counts) {
      if (pair_only && count != 1000 && count != 10000)
        continue;
      const QString path = home.filePath(QString("documents%1.vmp").arg(count));
      if (!write_project(path, sheets, count))
        return 1;
      const step_times times = best_steps(path, count, true, runs);
      opened[count] = times.open;
      saved[count] = times.save;
      closed[count] = times.close;
      out << "  " << count << " documents (" << QFileInfo(path).size() / 1024 << " KiB): open "
          << time_text(times.open) << ", save as " << time_text(times.save) << ", close "
          << time_text(times.close) << "\n";
      out.flush();
    }
    pass = report_growth(out, "open", opened) && pass;
    pass = report_growth(out, "save as", saved) && pass;
    pass = report_growth(out, "close", closed) && pass;
    pass = report_tab_independence(out, home.filePath("documents1000.vmp")) && pass;
  }
  out << "limit " << limit_ms << " ms for opening, saving or closing 10,000 documents, a ratio of "
      << limit_ratio << " and " << limit_tab_ratio
      << " between the tabs current: " << (pass ? "PASS" : "FAIL") << "\n";
  return pass ? 0 : 1;
}
