// Makes hostile design files of at most 16 MiB on disk and times each through File > Open,
// the library preview and the device list, each in a child process of its own so that its
// peak memory shows. Each should be refused, or open, within 2 s and 500 MB. Also gives the
// unpacked size of the generated 50,000-object project. Run from a release build:
//   build-rel/bench/bench_hostile_files
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidgetItem>
#include <sys/resource.h>

#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "data/device_list.h"
#include "data/file_container.h"
#include "data/xml_writer.h"
#include "generated_project.h"
#include "state/globals.h"
#include "view/preview_document.h"

namespace {

constexpr qint64 limit_ms = 2000;
constexpr qint64 limit_kib = 500 * 1000;

struct hostile_file {
  const char* name;
  // The text between the root's start and its end.
  QByteArray (*body)();
  // Extra attributes on the root.
  QByteArray (*root_attributes)();
  // Declarations inside the document type declaration, which the writer never writes.
  QByteArray (*declarations)() = nullptr;
};

QByteArray nothing()
{
  return QByteArray();
}

QByteArray blank_line_past_the_bound()
{
  return QByteArray(255 * mebibyte, ' ');
}

QByteArray blank_line_within_the_bound()
{
  return QByteArray(63 * mebibyte, ' ');
}

QByteArray short_lines_past_the_bound()
{
  return QByteArray(63, ' ').append('\n').repeated(255 * mebibyte / 64);
}

QByteArray short_lines_within_the_bound()
{
  return QByteArray(63, ' ').append('\n').repeated(63 * mebibyte / 64);
}

QByteArray long_name_past_the_bound()
{
  return "<document name=\"" + QByteArray(200 * 1000 * 1000, 'n') + "\" type=\"sch\"/>\n";
}

QByteArray long_name_within_the_bound()
{
  return "<document name=\"" + QByteArray(60 * 1000 * 1000, 'n') + "\" type=\"sch\"/>\n";
}

QByteArray many_attributes()
{
  QByteArray a;
  for (int i = 0; i < 3800000; ++i)
    a += " a" + QByteArray::number(i) + "=\"\"";
  return a;
}

// Entities, deep nesting and devices.

QByteArray entity_of_letters()
{
  return "<!ENTITY a \"" + QByteArray(4000, 'x') + "\">";
}

QByteArray entity_of_ten_entities()
{
  return "<!ENTITY b \"" + QByteArray(400, 'x') + "\"><!ENTITY a \"" +
         QByteArray("&b;").repeated(10) + "\">";
}

QByteArray references_in_a_name(int count)
{
  return "<document name=\"" + QByteArray("&a;").repeated(count) + "\" type=\"sch\"/>\n";
}

QByteArray million_references_in_a_name()
{
  return references_in_a_name(1000000);
}

QByteArray hundred_thousand_references_in_a_name()
{
  return references_in_a_name(100000);
}

QByteArray million_references_in_text()
{
  return "<document name=\"S\" type=\"sch\">" + QByteArray("&a;").repeated(1000000) +
         "</document>\n";
}

QByteArray nested_30000_deep()
{
  return QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000) + "\n";
}

QByteArray symbol_of_millions_of_devices()
{
  return "<symbol idstamp=\"0\" partcount=\"1\" alias=\"IC\" name=\"IC***\" value=\"Value\" "
         "pinnumbervisible=\"Y\" pinnamevisible=\"Y\" ungatedpins=\"\" devices=\"" +
         QByteArray("d;f.pff;").repeated(7864323) + "\">\n</symbol>\n";
}

const hostile_file files[] = {
    {"255 MiB of blanks on one line", blank_line_past_the_bound, nothing},
    {"63 MiB of blanks on one line", blank_line_within_the_bound, nothing},
    {"255 MiB of short lines", short_lines_past_the_bound, nothing},
    {"63 MiB of short lines", short_lines_within_the_bound, nothing},
    {"an attribute of 200 MB", long_name_past_the_bound, nothing},
    {"an attribute of 60 MB", long_name_within_the_bound, nothing},
    {"3.8 million attributes on the root", nothing, many_attributes},
    // Entities, deep nesting and devices.
    {"an entity of 4,000 letters a million times in a name", million_references_in_a_name, nothing,
     entity_of_letters},
    {"an entity of 4,000 letters 100,000 times in a name", hundred_thousand_references_in_a_name,
     nothing, entity_of_letters},
    {"an entity of 4,000 letters a million times in text", million_references_in_text, nothing,
     entity_of_letters},
    {"an entity of ten entities a million times in a name", million_references_in_a_name, nothing,
     entity_of_ten_entities},
    {"30,000 nested elements", nested_30000_deep, nothing},
    {"a symbol of 7.9 million devices", symbol_of_millions_of_devices, nothing},
};

// The file as the writer stores it, under a project or a symbol root.
bool write_hostile(const QString& path, const hostile_file& f, bool symbol)
{
  const QByteArray root = symbol ? "vimaroschsymbol" : "vimaroproject";
  const QByteArray subset = f.declarations ? " [" + f.declarations() + "]" : QByteArray();
  const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root + subset +
                         ">\n<" + root + " version=\"1.4.0\"" + f.root_attributes() + ">\n" +
                         f.body() + "</" + root + ">\n";
  const QByteArray block = compress_bytes(xml, -1);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(QString::fromLatin1(block.constData(), block.size()).toUtf8()) > 0;
}

qint64 peak_kib()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One way through one file, in this process: prints the time and the peak memory.
int run_child(const QString& way, const QString& path)
{
  prompt_script_begin();
  win_main window;
  main_window = &window;
  QElapsedTimer clock;
  clock.start();
  if (way == "open") {
    window.open_file(path);
  } else if (way == "preview") {
    create_preview_view();
    load_preview_file(path, true);
  } else {
    xml_sax_handler_read_devices devices;
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> rows;
    devices.read_devices(path, &parent, rows);
  }
  const qint64 ms = clock.elapsed();
  QString message;
  for (const prompt_call& c : prompt_script_log())
    if (c.kind == "message")
      message = c.text.section('\n', -1).left(70);
  QTextStream(stdout) << ms << ' ' << peak_kib() << ' ' << message << '\n';
  window.close_documents();
  return 0;
}

// The unpacked size of the generated 50,000-object project, in bytes.
qint64 generated_project_size(const QString& folder)
{
  prompt_script_begin();
  win_main window;
  main_window = &window;
  build_project(window, 50000);
  const QString path = folder + "/p50000.vmp";
  xml_writer writer;
  if (!writer.save_file(path, file_project, program_version, window.written_documents()).isEmpty())
    return -1;
  window.close_documents();
  QFile file(path);
  QByteArray xml;
  QString message;
  if (read_design_xml(file, xml, message) != design_read::read)
    return -1;
  return xml.size();
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  bench_environment(home);
  QApplication app(argc, argv);
  QLoggingCategory::setFilterRules("vimaro.reader.debug=false");
  bench_program_paths();
  if (argc == 3)
    return run_child(QString(argv[1]), QString(argv[2]));

  QTextStream out(stdout);
  bool pass = true;
  for (const hostile_file& f : files) {
    const QString project = home.filePath("hostile.vmp");
    const QString symbol = home.filePath("hostile.ssf");
    if (!write_hostile(project, f, false) || !write_hostile(symbol, f, true))
      return 1;
    out << f.name << " (" << QFileInfo(project).size() / 1024 << " KiB on disk)\n";
    for (const char* way : {"open", "preview", "devices"}) {
      QProcess child;
      child.start(QCoreApplication::applicationFilePath(),
                  {way, QString(way) == "open" ? project : symbol});
      child.waitForFinished(-1);
      const QStringList fields =
          QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
      const qint64 ms = fields.value(0).toLongLong();
      const qint64 kib = fields.value(1).toLongLong();
      const bool within = child.exitCode() == 0 && ms < limit_ms && kib < limit_kib;
      pass = pass && within;
      out << "  " << way << ": " << ms << " ms, peak " << kib / 1024 << " MiB "
          << (within ? "" : "(past the limit) ") << fields.mid(2).join(' ') << "\n";
      out.flush();
    }
  }
  out << "the 50,000-object project unpacks to " << generated_project_size(home.path())
      << " bytes\n";
  out << "limit " << limit_ms << " ms and " << limit_kib / 1000
      << " MB each: " << (pass ? "PASS" : "FAIL") << "\n";
  return pass ? 0 : 1;
}
