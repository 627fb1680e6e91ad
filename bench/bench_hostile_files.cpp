// Makes hostile design files of at most 16 MiB on disk and times each through File > Open,
// the library preview and the device list, each in a child process of its own so that its
// peak memory shows. Each should be refused, or open, within 2 s and 500 MB. So should Add
// Component on hostile library folders, the font load on a folder of outsized character
// files and a save that the size limits refuse. Also gives the unpacked size of the
// generated 50,000-object project, and times the XML editor opening and painting texts at
// its own limits, which should take under 2 s, and times info texts through File > Open with
// the window shown and painted, Save and open again, each in a child process stopped after
// 30 s. A child still running after a minute is stopped. Run from a release build (add
// "info" for the info texts alone, "rebuilt" for the texts the rebuild takes apart and the
// refused save of a large info text, "titles" for the long sheet titles, "libraries" for the
// damaged libraries alone):
//   build-rel/bench/bench_hostile_files
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/prompt.h"
#include "app/win_main.h"
#include "bench_start.h"
#include "data/design_limits.h"
#include "data/device_list.h"
#include "data/file_container.h"
#include "data/font_file.h"
#include "data/xml_writer.h"
#include "dialogs/win_add_component.h"
#include "generated_project.h"
#include "outputs/win_xml_editor.h"
#include "outputs/xml_text_edit.h"
#include "state/globals.h"
#include "view/preview_document.h"

namespace {

constexpr qint64 limit_ms = 2000;
constexpr qint64 limit_kib = 500 * 1000;
constexpr int child_timeout_ms = 60000;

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

// The text under the writer's header and a root of its own.
QByteArray design_xml(const QByteArray& root, const QByteArray& root_attributes,
                      const QByteArray& body, const QByteArray& subset = QByteArray())
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root + subset + ">\n<" + root +
         " version=\"1.4.0\"" + root_attributes + ">\n" + body + "</" + root + ">\n";
}

// The text packed as the writer stores it.
bool write_packed(const QString& path, const QByteArray& xml)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(container_text(compress_bytes(xml, -1))) > 0;
}

// The file under a project or a symbol root.
bool write_hostile(const QString& path, const hostile_file& f, bool symbol)
{
  return write_packed(
      path, design_xml(symbol ? "vimaroschsymbol" : "vimaroproject", f.root_attributes(), f.body(),
                       f.declarations ? " [" + f.declarations() + "]" : QByteArray()));
}

// The XML editor's cases: project texts at its own limits, 16 MiB and lines of 4 MiB.
struct editor_text {
  const char* name;
  QByteArray (*body)();
};

// An info text as the writer stores it, its first line `length` bytes long: an escaped
// rich text in one attribute.
QByteArray info_text(int length)
{
  const QByteArray head = "  <document name=\"Info\" type=\"txt\" html=\"";
  const QByteArray paragraph =
      "&lt;p&gt;R1 is 10 k&amp;Omega;, C2 is 100 nF; see &quot;power pin&quot;.&lt;/p&gt;&#10;";
  const int room = length - head.size() - 2;
  return head + paragraph.repeated(room / paragraph.size()) +
         QByteArray(room % paragraph.size(), ' ') + "\">\n  </document>\n";
}

// A sheet of short object lines, some `size` bytes long.
QByteArray sheet_of_short_lines(int size)
{
  const QByteArray object =
      "    <object type=\"text\" layer=\"Normal\" point=\"10000,20000\" text=\"power pin\">\n"
      "    </object>\n";
  return "  <document name=\"Sheet\" type=\"sch\">\n" + object.repeated(size / object.size()) +
         "  </document>\n";
}

QByteArray four_long_lines()
{
  return info_text(max_editor_line_length - 64).repeated(4);
}

QByteArray one_long_line_in_8_mib()
{
  return info_text(max_editor_line_length) + sheet_of_short_lines(max_editor_line_length);
}

const editor_text editor_texts[] = {
    {"four lines of 4 MiB", four_long_lines},
    {"one line of 4 MiB in 8 MiB", one_long_line_in_8_mib},
};

qint64 peak_kib()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The XML editor opens the file and paints it at a desktop size, in this process: prints the
// time, the peak memory and the time of each step.
int run_editor_child(const QString& path)
{
  prompt_script_begin();
  win_xml_editor editor(nullptr, {});
  editor.resize(1600, 1000);
  editor.show();
  QCoreApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  prompt_script_answer(path);
  editor.file_open_prj();
  const qint64 open_ms = clock.elapsed();
  QCoreApplication::processEvents();
  editor.grab();
  const qint64 ms = clock.elapsed();
  QTextStream(stdout) << ms << ' ' << peak_kib() << " (open " << open_ms << " ms, paint "
                      << ms - open_ms << " ms, " << editor.text_edit->document()->characterCount()
                      << " characters)\n";
  return 0;
}

// Info texts of 8 MiB of ampersands, which unpack to 72 MiB each, in a new project.
void add_large_info_texts(win_main& window, int count)
{
  window.file_new_prj();
  for (int i = 0; i < count; ++i) {
    window.add_document(document_info, QString("Info %1").arg(i + 1));
    current_info_editor->setPlainText((QString(1023, '&') + '\n').repeated(8192));
  }
}

// An info text of 70 MiB in lines of 63 letters, in a new project.
void add_info_text_of_short_lines(win_main& window)
{
  window.file_new_prj();
  current_info_editor->setPlainText((QString(63, 'x') + '\n').repeated(70 * mebibyte / 64));
}

// What Add Component lists: its rows, the note on a list cut short and the boxes it showed.
QString listed_rows(const win_add_component& dialog)
{
  int rows = 0;
  for (QTreeWidgetItemIterator it(dialog.tree); *it; ++it)
    ++rows;
  const auto* note = dialog.findChild<QLabel*>("cut_short_note");
  return QString("%1 rows%2, boxes shown: %3,")
      .arg(rows)
      .arg(note ? ", " + note->text() : QString())
      .arg(prompt_script_log().size());
}

// Add Component as the user meets it, on a sheet or on the board: opened, shown and painted,
// and with `walk` its first 1,000 rows made current one after the other, as the arrow keys
// go through them.
QString open_library(win_main& window, const QString& way, const QString& folder)
{
  const bool symbols = way != "board";
  (symbols ? symbol_directory : footprint_directory) = folder;
  if (!symbols)
    window.project_tabs->setCurrentWidget(board_view);
  win_add_component dialog(&window, Qt::Dialog, false);
  if (way == "library")
    return listed_rows(dialog);
  dialog.show();
  QCoreApplication::processEvents();
  dialog.grab();
  int walked = 0;
  for (QTreeWidgetItemIterator it(dialog.tree); *it && walked < 1000; ++it, ++walked)
    dialog.tree->setCurrentItem(*it);
  return listed_rows(dialog);
}

// One way through one file, in this process: prints the time and the peak memory.
int run_child(const QString& way, const QString& path)
{
  prompt_script_begin();
  win_main window;
  main_window = &window;
  const bool chooser = way == "library" || way == "sheet" || way == "board";
  if (chooser)
    window.file_new_prj();
  if (way == "save-lines") {
    add_info_text_of_short_lines(window);
    prompt_script_answer(path);
    prompt_script_answer(int(QMessageBox::Ok));
  } else if (way.startsWith("save")) {
    add_large_info_texts(window, way.mid(4).toInt());
    prompt_script_answer(path);
    prompt_script_answer(int(QMessageBox::Ok));
  }
  const qint64 peak_before = peak_kib();
  QString result;
  QElapsedTimer clock;
  clock.start();
  if (chooser) {
    result = open_library(window, way, path);
  } else if (way == "font") {
    load_vector_font(path);
    result = QString("%1 characters").arg(vector_font.size());
  } else if (way.startsWith("save")) {
    window.file_save_as();
    result = QString("%1 MiB more than before the save").arg((peak_kib() - peak_before) / 1024);
  } else if (way == "open") {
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
  QTextStream(stdout) << ms << ' ' << peak_kib() << ' ' << result << (result.isEmpty() ? "" : " ")
                      << message << '\n';
  window.close_documents();
  // A damaged library costs one box at most.
  return chooser && prompt_script_log().size() > 1 ? 1 : 0;
}

// Saves the generated project of so many objects; returns its unpacked size in bytes.
qint64 save_generated_project(const QString& path, int objects)
{
  prompt_script_begin();
  win_main window;
  main_window = &window;
  build_project(window, objects);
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

// Runs one way through one file in a child process and prints its line; false past the limit.
bool time_child(QTextStream& out, const QString& way, const QString& path)
{
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {way, path});
  if (!child.waitForFinished(child_timeout_ms)) {
    child.kill();
    child.waitForFinished(-1);
    out << "  " << way << ": not done after " << child_timeout_ms / 1000 << " s (past the limit)\n";
    return false;
  }
  const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
  const qint64 ms = fields.value(0).toLongLong();
  const qint64 kib = fields.value(1).toLongLong();
  const bool within = child.exitCode() == 0 && ms < limit_ms && kib < limit_kib;
  out << "  " << way << ": " << ms << " ms, peak " << kib / 1024 << " MiB "
      << (within ? "" : "(past the limit) ") << fields.mid(2).join(' ') << "\n";
  out.flush();
  return within;
}

// A symbol of so many devices, each on its own footprint.
QByteArray symbol_of_devices(int count)
{
  QByteArray devices;
  for (int i = 0; i < count; ++i)
    devices += (i ? ";D" : "D") + QByteArray::number(i) + ";pkg/f" + QByteArray::number(i) + ".pff";
  return design_xml("vimaroschsymbol", QByteArray(),
                    "  <symbol idstamp=\"0\" partcount=\"1\" alias=\"IC\" name=\"IC***\" "
                    "value=\"Value\" pinnumbervisible=\"Y\" pinnamevisible=\"Y\" ungatedpins=\"\" "
                    "devices=\"" +
                        devices + "\">\n  </symbol>\n");
}

// A library folder of so many symbols of so many devices each.
bool write_library(const QString& folder, int symbols, int devices)
{
  QDir().mkpath(folder);
  const QByteArray text = container_text(compress_bytes(symbol_of_devices(devices), -1));
  for (int i = 0; i < symbols; ++i)
    if (!write_whole_file(QString("%1/s%2.ssf").arg(folder).arg(i, 4, 10, QChar('0')), text,
                          QIODevice::WriteOnly)
             .isEmpty())
      return false;
  return true;
}

// A library folder of one symbol and a link named "shared" to `target`.
bool write_linked_library(const QString& folder, const QString& target)
{
  return write_library(folder, 1, 2) && QFile::link(target, folder + "/shared");
}

// A library folder of `count` files named by `name` from their number, made by `make`.
template <typename Make>
bool fill_folder(const QString& folder, const char* name, int count, Make make)
{
  QDir().mkpath(folder);
  for (int i = 0; i < count; ++i)
    if (!make(folder + "/" + QString(name).arg(i, 6, 10, QChar('0'))))
      return false;
  return true;
}

bool make_empty(const QString& path)
{
  return write_whole_file(path, QByteArray(), QIODevice::WriteOnly).isEmpty();
}

bool link_to_zero(const QString& path)
{
  return QFile::link("/dev/zero", path);
}

// Add Component on sheets and on the board over damaged libraries: links that cannot be
// read and a folder of files at the row bound.
bool time_damaged_libraries(QTextStream& out, const QString& home)
{
  struct damaged_case {
    const char* name;
    bool (*make)(const QString&);
    int count;
  };
  const damaged_case cases[] = {
      {"1,000 links to /dev/zero", link_to_zero, 1000},
      {"100,000 empty files", make_empty, max_library_rows},
  };
  bool pass = true;
  for (const damaged_case& c : cases)
    for (const bool symbols : {true, false}) {
      const QString folder = QString("%1/damaged%2%3").arg(home).arg(c.count).arg(symbols);
      if (!fill_folder(folder, symbols ? "f%1.ssf" : "f%1.pff", c.count, c.make))
        return false;
      out << "Add Component on " << (symbols ? "a sheet" : "the board") << ", " << c.name
          << ", shown and 1,000 rows made current\n";
      pass = time_child(out, symbols ? "sheet" : "board", folder) && pass;
    }
  return pass;
}

// Add Component on hostile library folders: links out of the library and a library of a
// million devices.
bool time_libraries(QTextStream& out, const QString& home)
{
  const QString rows = home + "/parent/rows";
  const QString linked = home + "/parent/linked";
  if (!write_library(rows, 1000, 999) || !write_linked_library(linked, ".."))
    return false;
  struct library_case {
    const char* name;
    QString folder;
  };
  const library_case cases[] = {
      {"a library of 1,000 symbols of 999 devices each", rows},
      {"a link to the library's parent, which holds the million devices", linked},
      {"a link to /", home + "/root"},
      {"a link to /proc", home + "/proc"},
  };
  if (!write_linked_library(home + "/root", "/") || !write_linked_library(home + "/proc", "/proc"))
    return false;
  bool pass = true;
  for (const library_case& c : cases) {
    out << "Add Component, " << c.name << "\n";
    pass = time_child(out, "library", c.folder) && pass;
  }
  return pass;
}

// The font load on 200 character files of just under 1 MiB each.
bool time_font(QTextStream& out, const QString& home)
{
  const QString folder = home + "/font";
  QDir().mkpath(folder);
  const QByteArray line = "1;-2;3;-4\n";
  const QByteArray text = "10\n" + line.repeated(int((max_character_file_size - 3) / line.size()));
  for (int i = 0; i < 200; ++i)
    if (!write_whole_file(QString("%1/%2.chr").arg(folder).arg(0x4000 + i, 0, 16), text,
                          QIODevice::WriteOnly)
             .isEmpty())
      return false;
  out << "the font, 200 character files of " << text.size() / 1024 << " KiB\n";
  return time_child(out, "font", folder);
}

// Save As of projects that unpack past the limit.
bool time_refused_saves(QTextStream& out, const QString& home)
{
  bool pass = true;
  for (const int texts : {1, 4}) {
    out << "Save As, " << texts << " info texts of 8 MiB of ampersands (" << texts * 72
        << " MiB unpacked)\n";
    pass = time_child(out, QString("save%1").arg(texts), home + "/refused.vmp") && pass;
  }
  return pass;
}

// Save As of an info text whose own size passes the limit before its rich text is built.
bool time_refused_info_save(QTextStream& out, const QString& home)
{
  out << "Save As, an info text of 70 MiB of short lines\n";
  return time_child(out, "save-lines", home + "/refused.vmp");
}

// The editor's texts, and the largest generated project within its limit.
bool time_editor(QTextStream& out, const QString& folder, qint64 size_of_50000)
{
  bool pass = true;
  const QString path = folder + "/editor.vmp";
  for (const editor_text& t : editor_texts) {
    const QByteArray xml = design_xml("vimaroproject", QByteArray(), t.body());
    if (!write_packed(path, xml))
      return false;
    out << "XML editor, " << t.name << " (" << xml.size() / 1024 << " KiB)\n";
    pass = time_child(out, "editor", path) && pass;
  }
  const int objects = int(qint64(50000) * (max_editor_text_size - mebibyte / 2) / size_of_50000);
  const qint64 size = save_generated_project(path, objects);
  if (size < 0 || size > max_editor_text_size)
    return false;
  out << "XML editor, the generated project of " << objects << " objects (" << size / 1024
      << " KiB)\n";
  return time_child(out, "editor", path) && pass;
}

// Info texts: rich text that is costly to lay out or names files, in a project of its own.
// %1 in a text is the scratch folder, which holds a file and a FIFO.
struct info_case {
  const char* name;
  QString (*html)();
};

QString tables_nested(int depth)
{
  return QString("<table><tr><td>").repeated(depth) + "x";
}

QString tables_nested_20()
{
  return tables_nested(20);
}

QString tables_nested_50()
{
  return tables_nested(50);
}

QString tables_nested_1000()
{
  return tables_nested(1000);
}

QString tables_nested_10000()
{
  return tables_nested(10000);
}

QString divs_nested()
{
  return QString("<div>").repeated(100000) + "x";
}

QString lists_nested()
{
  return QString("<ul><li>").repeated(100000) + "x";
}

QString bold_italic_nested()
{
  return QString("<b><i>").repeated(100000) + "x";
}

QString table_of(int rows, int columns)
{
  const QString row = "<tr>" + QString("<td>x</td>").repeated(columns) + "</tr>";
  return "<table>" + row.repeated(rows) + "</table>";
}

QString table_of_a_million_cells()
{
  return table_of(1000, 1000);
}

// Within the bounds: tables three deep, 1,992 cells in all.
QString tables_3_deep_of_1992_cells()
{
  return QString("<table><tr><td>").repeated(2) + table_of(199, 10) +
         QString("</td></tr></table>").repeated(2);
}

QString png_data_url(const QImage& image)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

QString small_images(int count)
{
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return QString("<img src=\"" + png_data_url(image) + "\">").repeated(count);
}

QString images_20000()
{
  return small_images(20000);
}

QString images_1000()
{
  return small_images(1000);
}

QString images_of_2048(int count)
{
  QString html;
  for (int i = 0; i < count; ++i) {
    QImage image(2048, 2048, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(i * 90, 255, 255));
    html += "<img src=\"" + png_data_url(image) + "\">";
  }
  return html;
}

QString four_images_of_2048()
{
  return images_of_2048(4);
}

QString image_of_16384()
{
  QImage image(16384, 16384, QImage::Format_Grayscale8);
  image.fill(0);
  return "<img src=\"" + png_data_url(image) + "\">";
}

QString style_sheet_link(const char* target)
{
  return QString("<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                 "href=\"%1\"></head><body>x</body></html>")
      .arg(QLatin1String(target));
}

QString style_sheet_import(const char* target)
{
  return QString("<html><head><style>@import url(%1);</style></head><body>x</body></html>")
      .arg(QLatin1String(target));
}

QString link_zero()
{
  return style_sheet_link("/dev/zero");
}

QString import_zero()
{
  return style_sheet_import("/dev/zero");
}

QString link_fifo()
{
  return style_sheet_link("%1/fifo");
}

QString import_fifo()
{
  return style_sheet_import("%1/fifo");
}

QString image_zero()
{
  return "<img src=\"/dev/zero\">";
}

QString image_fifo()
{
  return "<img src=\"%1/fifo\">";
}

QString image_file()
{
  return "<p>x</p><img src=\"%1/secret.png\"><link rel=\"stylesheet\" type=\"text/css\" "
         "href=\"%1/secret.css\">";
}

QString line_of_4_mib()
{
  return QString(4 * mebibyte, 'x');
}

const info_case info_cases[] = {
    {"<table><tr><td> nested 20 times", tables_nested_20},
    {"<table><tr><td> nested 50 times", tables_nested_50},
    {"<table><tr><td> nested 1,000 times", tables_nested_1000},
    {"<table><tr><td> nested 10,000 times", tables_nested_10000},
    {"100,000 nested <div>", divs_nested},
    {"100,000 nested <ul><li>", lists_nested},
    {"100,000 nested <b><i>", bold_italic_nested},
    {"a table of 1,000 x 1,000 cells", table_of_a_million_cells},
    {"20,000 small inline images", images_20000},
    {"a style sheet link to /dev/zero", link_zero},
    {"a style sheet @import of /dev/zero", import_zero},
    {"a style sheet link to a FIFO", link_fifo},
    {"a style sheet @import of a FIFO", import_fifo},
    {"<img src=\"/dev/zero\">", image_zero},
    {"an image naming a FIFO", image_fifo},
    {"a 16,384 x 16,384 PNG as a data URL", image_of_16384},
    {"an image and a style sheet naming local files", image_file},
    {"one line of 4 MiB of 'x'", line_of_4_mib},
    {"tables 3 deep of 1,992 cells (within the bounds)", tables_3_deep_of_1992_cells},
    {"1,000 small inline images (within the bounds)", images_1000},
    {"four 2,048 x 2,048 inline images (two shown, two placeholders)", four_images_of_2048},
};

// Rich text that the toolkit's own parser reads otherwise than a scan of its tags would, and
// layout costs that no count of tags sees, each from a text sent to a user.
QString quoted_table_names(int times)
{
  return QString("<\"t&#97;ble\"><\"t&#116;r\"><\"t&#116;d\"> x </'t&#97;ble'>").repeated(times);
}

QString quoted_names_10000()
{
  return quoted_table_names(10000);
}

QString quoted_names_nested_20()
{
  return QString("<\"t&#97;ble\"><\"t&#116;r\"><\"t&#116;d\">").repeated(20) + "x";
}

QString cell_padding_1e9()
{
  return "<table><tr><td style=\"padding: 1e9px\">a</td></tr></table>";
}

QString margins_1e9()
{
  return QString("<p style=\"margin-top: 1e9px\">a</p>").repeated(100);
}

QString line_heights_huge()
{
  return QString("<p style=\"line-height: 1000000%\">a<br>b</p>").repeated(100);
}

QString floating_images()
{
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  return QString("<img style=\"float:left\" src=\"" + png_data_url(image) + "\">").repeated(1000);
}

QString floating_tables()
{
  return QString("<table style=\"float:left\"><tr><td>x</td></tr></table>").repeated(1000);
}

// Runs of 4,000 letters without a break, which only a tag the toolkit drops splits.
QString runs_split_by(const QString& split, int letters)
{
  return "<nobr>" + (QString(4000, 'x') + split).repeated(letters / 4000) + "</nobr>";
}

QString runs_split_by_meta()
{
  return runs_split_by("<meta>", 200000);
}

QString runs_split_by_title()
{
  return runs_split_by("<title></title>", 200000);
}

QString million_letters_split_by_meta()
{
  return runs_split_by("<meta>", 1000000);
}

QString spans_as_references()
{
  return "<table>" +
         QString("<tr><td colspan=\"&#49;&#48;&#48;&#48;&#48;&#48;\">x</td></tr>").repeated(100) +
         "</table>";
}

// A progressive JPEG of 2,048 x 2,048 whose last scan is repeated 20,000 times.
QString progressive_jpeg_of_many_scans()
{
  QImage image(2048, 2048, QImage::Format_RGB32);
  image.fill(Qt::gray);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  writer.write(image);
  const int last_scan = bytes.lastIndexOf("\xff\xda");
  const int end = bytes.lastIndexOf("\xff\xd9");
  const QByteArray scan = bytes.mid(last_scan, end - last_scan);
  bytes = bytes.left(end) + scan.repeated(20000) + bytes.mid(end);
  return "<img src=\"data:image/jpeg;base64," + QString::fromLatin1(bytes.toBase64()) + "\">";
}

QString style_rules_over_spans()
{
  QString rules;
  for (int i = 0; i < 3000; ++i)
    rules += QString("span.c%1 p span { color: #%2; }\n").arg(i).arg(i % 999, 3, 10, QChar('1'));
  QString spans;
  for (int i = 0; i < 20000; ++i)
    spans += QString("<span class=\"c%1\">w </span>").arg(i % 3000);
  return "<html><head><style>" + rules + "</style></head><body><p>" + spans + "</p></body></html>";
}

QString list_prefix_of_1_mib()
{
  return "<ol style=\"-qt-list-number-prefix: '" + QString(mebibyte, 'p') +
         "'\"><li>a</li><li>b</li></ol>";
}

QString combining_marks()
{
  return "a" + QString(100000, QChar(0x301));
}

QString font_families()
{
  QString html;
  for (int i = 0; i < 20000; ++i)
    html += QString("<span style=\"font-family:'Family %1'\">w </span>").arg(i);
  return html;
}

// Prose of 20,000 characters in one paragraph, in scripts written without spaces.
QString prose(const QString& sentence)
{
  return "<p>" + sentence.repeated(20000 / sentence.size()) + "</p>";
}

QString chinese_prose()
{
  return prose(QString::fromUtf8("电源电路的稳压器从连接器取得十二伏电压。"));
}

QString japanese_prose()
{
  return prose(QString::fromUtf8("電源回路のレギュレータはコネクタから十二ボルトを受け取ります。"));
}

QString thai_prose()
{
  return prose(QString::fromUtf8("วงจรจ่ายไฟรับแรงดันสิบสองโวลต์จากขั้วต่อ"));
}

// A text at every bound at once: tables three deep of 1,992 cells, 998 small images and two
// of 2,048 x 2,048, 100 font families (and the editor's own), 200 runs of 4,096 letters,
// elements 100 deep, 100 letters of 32 combining marks, and the lengths and sizes at their
// clamps.
QString every_bound_at_once()
{
  QString html = tables_3_deep_of_1992_cells() + small_images(998) + images_of_2048(2);
  for (int i = 0; i < 100; ++i)
    html += QString("<p style=\"margin-top: 10000px; line-height: 1000%; text-indent: 10000px\">"
                    "<span style=\"font-family:'Family %1'; font-size: 200pt\">w</span> ")
                .arg(i) +
            QString(4096, 'x') + "</p>";
  html += ("<p>" + QString(4096, 'y') + "</p>").repeated(100);
  html += QString("<div>").repeated(99) + "deep" + QString("</div>").repeated(99);
  html += "<p>" + ("a" + QString(32, QChar(0x301)) + " ").repeated(100) + "</p>";
  html += "<ol style=\"-qt-list-number-prefix: '((((((((((((((((';\"><li>a</li><li>b</li></ol>";
  html += "<table style=\"margin-left: 10000px\" cellpadding=\"10000\" cellspacing=\"10000\" "
          "border=\"10000\"><tr><td style=\"padding: 10000px\">a</td></tr></table>";
  return html;
}

const info_case rebuilt_info_cases[] = {
    {"a text at every bound at once (within the bounds)", every_bound_at_once},
    {"quoted table names with references, 10,000 times", quoted_names_10000},
    {"quoted table names with references, nested 20 deep", quoted_names_nested_20},
    {"a cell of padding 1e9px", cell_padding_1e9},
    {"100 paragraphs of margin-top 1e9px", margins_1e9},
    {"100 paragraphs of line-height 1000000%", line_heights_huge},
    {"1,000 floating images", floating_images},
    {"1,000 floating one-cell tables", floating_tables},
    {"200,000 letters in <nobr>, runs of 4,000 split by <meta>", runs_split_by_meta},
    {"200,000 letters in <nobr>, runs of 4,000 split by <title></title>", runs_split_by_title},
    {"1,000,000 letters in <nobr>, runs of 4,000 split by <meta>", million_letters_split_by_meta},
    {"colspan 100000 as references in 100 rows", spans_as_references},
    {"a progressive 2,048 x 2,048 JPEG of 20,000 scans", progressive_jpeg_of_many_scans},
    {"a style of 3,000 rules over 20,000 spans", style_rules_over_spans},
    {"a list-number prefix of 1 MiB", list_prefix_of_1_mib},
    {"100,000 combining marks on one letter", combining_marks},
    {"20,000 font families", font_families},
    {"Chinese prose of 20,000 characters (within the bounds)", chinese_prose},
    {"Japanese prose of 20,000 characters (within the bounds)", japanese_prose},
    {"Thai prose of 20,000 characters (within the bounds)", thai_prose},
};

constexpr int info_child_ms = 30000;

bool write_info_project(const QString& path, const QString& html)
{
  const QByteArray body =
      "  <document name=\"Info\" type=\"txt\" html=" + xml_writer::quote_text(html).toUtf8() +
      ">\n  </document>\n";
  return write_packed(path, design_xml("vimaroproject", QByteArray(), body));
}

// File > Open, the window shown and painted, Save and open again, in this process: prints the
// time, the peak memory and the last message.
int run_info_child(const QString& path)
{
  prompt_script_begin();
  win_main window;
  main_window = &window;
  window.resize(1600, 1000);
  window.show();
  QCoreApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  if (window.open_file(path)) {
    QCoreApplication::processEvents();
    window.grab();
    const QString copy = path + ".saved.vmp";
    if (window.save_file(copy)) {
      window.close_documents();
      window.open_file(copy);
      QCoreApplication::processEvents();
      window.grab();
    }
  }
  const qint64 ms = clock.elapsed();
  QString message;
  for (const prompt_call& c : prompt_script_log())
    if (c.kind == "message")
      message = c.text.section('\n', -1).left(70);
  QTextStream(stdout) << ms << ' ' << peak_kib() << ' ' << (message.isEmpty() ? "opened" : message)
                      << '\n';
  window.close_documents();
  return 0;
}

// One info text in a child process, stopped when it does not end in time.
bool time_info_case(QTextStream& out, const QString& folder, const info_case& c)
{
  const QString path = folder + "/info.vmp";
  if (!write_info_project(path, c.html().replace("%1", folder)))
    return false;
  out << "info text, " << c.name << " (" << QFileInfo(path).size() / 1024 << " KiB on disk)\n";
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"info", path});
  if (!child.waitForFinished(info_child_ms)) {
    child.kill();
    child.waitForFinished(-1);
    out << "  open, paint, save, open: did not end within " << info_child_ms / 1000 << " s\n";
    return false;
  }
  const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
  const qint64 ms = fields.value(0).toLongLong();
  const qint64 kib = fields.value(1).toLongLong();
  const bool within = child.exitCode() == 0 && ms < limit_ms && kib < limit_kib;
  out << "  open, paint, save, open: " << ms << " ms, peak " << kib / 1024 << " MiB "
      << (within ? "" : "(past the limit) ") << fields.mid(2).join(' ') << "\n";
  out.flush();
  return within;
}

// Each info text in a child process; one that does not end in time is stopped.
bool time_info_texts(QTextStream& out, const QString& folder)
{
  const QString fifo = folder + "/fifo";
  mkfifo(QFile::encodeName(fifo).constData(), 0600);
  for (const char* name : {"/secret.png", "/secret.css"}) {
    QFile secret(folder + name);
    if (!secret.open(QIODevice::WriteOnly) || secret.write("not to be read") < 0)
      return false;
  }
  bool pass = true;
  for (const info_case& c : info_cases)
    pass = time_info_case(out, folder, c) && pass;
  return pass;
}

bool time_rebuilt_info_texts(QTextStream& out, const QString& folder)
{
  bool pass = true;
  for (const info_case& c : rebuilt_info_cases)
    pass = time_info_case(out, folder, c) && pass;
  return pass;
}

// Sheet titles of megabytes of letters, far too wide for the canvas, in a new project that
// is otherwise a few KB: File > Open must refuse them, and the XML editor must not save them.
struct long_title {
  const char* name;
  int letters;
};

const long_title long_titles[] = {
    {"4 MiB", 4 * mebibyte},
    {"20 MiB", 20 * mebibyte},
};

// A new project as the window saves it; empty when it cannot be saved or read back.
QByteArray new_project_xml(const QString& path)
{
  prompt_script_begin();
  win_main window;
  main_window = &window;
  window.file_new_prj();
  if (!window.save_file(path))
    return QByteArray();
  window.close_documents();
  QFile file(path);
  QByteArray xml;
  QString message;
  if (read_design_xml(file, xml, message) != design_read::read)
    return QByteArray();
  return xml;
}

// Where a pasted title's letters go: right after title=" of the first sheet.
int title_start(const QByteArray& xml)
{
  const int at = xml.indexOf("title=\"");
  return at < 0 ? -1 : at + 7;
}

// The last message the prompts were asked to show, shown in a real box as the user sees it;
// gives the time that took.
qint64 show_last_message(QString& message)
{
  for (const prompt_call& c : prompt_script_log())
    if (c.kind == "message")
      message = c.text;
  if (message.isEmpty())
    return 0;
  QElapsedTimer clock;
  clock.start();
  QMessageBox box(QMessageBox::Warning, "Error", message);
  box.show();
  QCoreApplication::processEvents();
  box.grab();
  return clock.elapsed();
}

// File > Open of the project with the title, in this process, with the stroke font loaded so
// that the title has its width, and its message shown: prints the time, the peak memory and
// the message.
int run_title_open_child(const QString& path)
{
  load_vector_font(font_directory);
  prompt_script_begin();
  win_main window;
  main_window = &window;
  QElapsedTimer clock;
  clock.start();
  const bool opened = window.open_file(path);
  const qint64 open_ms = clock.elapsed();
  QString message;
  const qint64 box_ms = show_last_message(message);
  QTextStream(stdout) << clock.elapsed() << ' ' << peak_kib() << " (open " << open_ms
                      << " ms, message box " << box_ms << " ms) "
                      << (opened ? QString("opened") : message.section('\n', -1).left(50)) << " ("
                      << message.size() << " characters)\n";
  window.close_documents();
  return 0;
}

// The XML editor opens the small project, the letters are pasted into its title and File >
// Save runs: prints the time of the save and its message, the peak memory of it all and the
// message or "saved".
int run_title_save_child(const QString& path, int letters)
{
  prompt_script_begin();
  win_xml_editor editor(nullptr, {});
  prompt_script_answer(path);
  editor.file_open_prj();
  QTextCursor cursor(editor.text_edit->document());
  cursor.setPosition(editor.text_edit->toPlainText().indexOf("title=\"") + 7);
  editor.text_edit->setTextCursor(cursor);
  QGuiApplication::clipboard()->setText(QString(letters, 'a'));
  QElapsedTimer clock;
  clock.start();
  editor.text_edit->paste();
  const qint64 paste_ms = clock.elapsed();
  prompt_script_answer(int(QMessageBox::Ok));
  clock.start();
  const bool saved = editor.file_save();
  const qint64 save_ms = clock.elapsed();
  QString message;
  const qint64 box_ms = show_last_message(message);
  QTextStream(stdout) << clock.elapsed() << ' ' << peak_kib() << " (paste before it " << paste_ms
                      << " ms, save " << save_ms << " ms, message box " << box_ms << " ms) "
                      << (saved ? QString("saved") : message.section('\n', -1).left(50)) << " ("
                      << QFileInfo(path).size() / 1024 << " KiB on disk after)\n";
  return 0;
}

// "titleopen" or "titlesave" and the letters.
int run_title_child(const QString& way, const QString& path)
{
  if (way == "titleopen")
    return run_title_open_child(path);
  return run_title_save_child(path, way.mid(9).toInt());
}

bool time_long_titles(QTextStream& out, const QString& folder)
{
  const QString small = folder + "/small.vmp";
  const QByteArray xml = new_project_xml(small);
  const int at = title_start(xml);
  if (at < 0)
    return false;
  bool pass = true;
  for (const long_title& t : long_titles) {
    const QString path = folder + "/title.vmp";
    if (!write_packed(path, QByteArray(xml).insert(at, QByteArray(t.letters, 'a'))))
      return false;
    out << "File > Open, a sheet title of " << t.name << " of letters ("
        << QFileInfo(path).size() / 1024 << " KiB on disk)\n";
    pass = time_child(out, "titleopen", path) && pass;
    if (!write_packed(path, xml))
      return false;
    out << "XML editor, " << t.name << " of letters pasted into a sheet title, File > Save\n";
    pass = time_child(out, QString("titlesave%1").arg(t.letters), path) && pass;
  }
  return pass;
}

} // namespace

int main(int argc, char* argv[])
{
  QTemporaryDir home;
  bench_environment(home);
  QApplication app(argc, argv);
  bench_program_paths();
  if (argc == 3 && QString(argv[1]).startsWith("title"))
    return run_title_child(QString(argv[1]), QString(argv[2]));
  if (argc == 3)
    return QString(argv[1]) == "editor" ? run_editor_child(QString(argv[2]))
           : QString(argv[1]) == "info" ? run_info_child(QString(argv[2]))
                                        : run_child(QString(argv[1]), QString(argv[2]));

  QTextStream out(stdout);
  // "rebuilt" times the rebuilt info texts and the refused save of a large one.
  if (argc == 2 && QString(argv[1]) == "rebuilt")
    return time_rebuilt_info_texts(out, home.path()) && time_refused_info_save(out, home.path())
               ? 0
               : 1;
  // "info" times the info texts alone.
  if (argc == 2 && QString(argv[1]) == "info")
    return time_info_texts(out, home.path()) && time_rebuilt_info_texts(out, home.path()) ? 0 : 1;
  // "titles" times the long sheet titles alone.
  if (argc == 2 && QString(argv[1]) == "titles")
    return time_long_titles(out, home.path()) ? 0 : 1;
  // "libraries" times the damaged libraries alone.
  if (argc == 2 && QString(argv[1]) == "libraries")
    return time_damaged_libraries(out, home.path()) ? 0 : 1;
  bool pass = true;
  for (const hostile_file& f : files) {
    const QString project = home.filePath("hostile.vmp");
    const QString symbol = home.filePath("hostile.ssf");
    if (!write_hostile(project, f, false) || !write_hostile(symbol, f, true))
      return 1;
    out << f.name << " (" << QFileInfo(project).size() / 1024 << " KiB on disk)\n";
    for (const char* way : {"open", "preview", "devices"}) {
      pass = time_child(out, way, QString(way) == "open" ? project : symbol) && pass;
    }
  }
  pass = time_libraries(out, home.path()) && pass;
  pass = time_damaged_libraries(out, home.path()) && pass;
  pass = time_font(out, home.path()) && pass;
  pass = time_refused_saves(out, home.path()) && pass;
  pass = time_refused_info_save(out, home.path()) && pass;
  const qint64 size_of_50000 = save_generated_project(home.filePath("p50000.vmp"), 50000);
  out << "the 50,000-object project unpacks to " << size_of_50000 << " bytes\n";
  pass = time_editor(out, home.path(), size_of_50000) && pass;
  pass = time_long_titles(out, home.path()) && pass;
  pass = time_info_texts(out, home.path()) && pass;
  pass = time_rebuilt_info_texts(out, home.path()) && pass;
  out << "limit " << limit_ms << " ms and " << limit_kib / 1000
      << " MB each: " << (pass ? "PASS" : "FAIL") << "\n";
  return pass ? 0 : 1;
}
