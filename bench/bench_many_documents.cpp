// Opens projects of many empty sheets and of many info texts through the shown main window,
// each in a child process of its own, and times the open up to the settled window. Opening
// must grow linearly with the documents: 10,000 of either kind open within 5 s, and 10,000
// take at most 15 times as long as 1,000. A child that takes longer than a minute is stopped.
// Run from a release build:
//   build-rel/bench/bench_many_documents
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
constexpr int child_timeout_ms = 60000;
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

// Opens the file in a shown window and prints the milliseconds until the window has
// handled what the open left for the event loop, then the number of tabs.
int run_child(const QString& path)
{
  prompt_script_begin();
  win_main window;
  bench_show_window(window);
  QElapsedTimer clock;
  clock.start();
  window.open_file(path);
  QApplication::processEvents();
  const qint64 ms = clock.elapsed();
  QTextStream(stdout) << ms << ' ' << (window.project_tabs ? window.project_tabs->count() : 0)
                      << '\n';
  return 0;
}

// The child's time, or -1 when it did not open the documents in time.
qint64 time_open(const QString& path, int count)
{
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {path});
  if (!child.waitForFinished(child_timeout_ms)) {
    child.kill();
    child.waitForFinished(-1);
    return -1;
  }
  const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
  if (child.exitCode() != 0 || fields.value(1).toInt() != count)
    return -1;
  return fields.value(0).toLongLong();
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  bench_environment(home);
  QApplication app(argc, argv);
  bench_program_paths();
  if (argc == 2)
    return run_child(QString(argv[1]));

  QTextStream out(stdout);
  bool pass = true;
  for (const bool sheets : {true, false}) {
    out << (sheets ? "empty sheets" : "info texts") << ":\n";
    QMap<int, qint64> times;
    for (const int count : counts) {
      const QString path = home.filePath(QString("documents%1.vmp").arg(count));
      if (!write_project(path, sheets, count))
        return 1;
      const qint64 ms = time_open(path, count);
      times[count] = ms;
      out << "  " << count << " documents (" << QFileInfo(path).size() / 1024 << " KiB): ";
      if (ms < 0)
        out << "not open after " << child_timeout_ms / 1000 << " s\n";
      else
        out << ms << " ms\n";
      out.flush();
    }
    const qint64 most = times[10000];
    const double ratio = most < 0 ? -1.0 : double(most) / qMax<qint64>(times[1000], 1);
    const bool within = most >= 0 && most < limit_ms && ratio <= limit_ratio;
    pass = pass && within;
    out << "  10,000 / 1,000: " << ratio << (within ? "" : " (past the limit)") << "\n";
  }
  out << "limit " << limit_ms << " ms for 10,000 documents and a ratio of " << limit_ratio << ": "
      << (pass ? "PASS" : "FAIL") << "\n";
  return pass ? 0 : 1;
}
