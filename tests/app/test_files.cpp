#include <QActionEvent>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QTextTableFormat>
#include <QTimer>
#include <QUndoCommand>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

#include "../files/design_texts.h"
#include "../files/file_fixtures.h"
#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "data/info_text.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "dialogs/win_object_prop.h"
#include "dialogs/win_part_select.h"
#include "document_signature.h"
#include "file_size_limit.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

// A change that marks its document modified through its undo stack.
struct touch_command : QUndoCommand {
  touch_command() : QUndoCommand("Touch") {}
  void undo() override {}
  void redo() override {}
};

QByteArray file_bytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a save must leave alone when it fails: every document's tab, texts, title block with its
// geometry and undo history, and the window's file, title and mark.
QStringList save_signature(win_main* w)
{
  QStringList s{w->windowTitle(), current_file_path, QString::number(w->isWindowModified())};
  for (int i = 0; i < w->project_tabs->count(); ++i) {
    QWidget* page = w->project_tabs->widget(i);
    s << w->project_tabs->tabText(i);
    if (auto* editor = qobject_cast<QTextEdit*>(page)) {
      s << QString("info %1 undo %2 modified %3")
               .arg(qHash(editor->toPlainText()))
               .arg(editor->document()->isUndoAvailable())
               .arg(editor->document()->isModified());
      continue;
    }
    auto* v = static_cast<myGraphicsView*>(page);
    s << QString("undo %1 at %2 clean %3")
             .arg(v->undo_stack.count())
             .arg(v->undo_stack.index())
             .arg(v->undo_stack.cleanIndex());
    for (const myObject* t : {v->organization_text, v->title_text, v->docnum_text, v->rev_text,
                              v->date_text, v->page_text})
      if (t)
        s << QString("%1 at %2,%3 %4x%5")
                 .arg(t->text)
                 .arg(t->bounds.x())
                 .arg(t->bounds.y())
                 .arg(t->bounds.width())
                 .arg(t->bounds.height());
    s << undo_signature(v);
  }
  return s;
}

void accept_part_select(int index)
{
  prompt_script_dialog([index](QDialog* d) {
    d->findChild<QComboBox*>()->setCurrentIndex(index);
    d->accept();
    return int(QDialog::Accepted);
  });
}

void reject_part_select()
{
  prompt_script_dialog([](QDialog* d) {
    d->reject();
    return int(QDialog::Rejected);
  });
}

// Creates a new file of the given type (1 project, 2 symbol, 3 footprint).
void new_file(win_main* w, int type)
{
  if (type == file_project) {
    w->file_new_prj();
  } else if (type == file_symbol) {
    accept_part_select(0);
    w->file_new_ssf();
  } else {
    w->file_new_pff();
  }
}

// Runs one of the file dialogs by name.
QString run_dialog(win_main* w, const QString& dialog, const QString& suggested)
{
  if (dialog == "open project")
    return ask_open_project(w);
  if (dialog == "save project")
    return ask_save_project(w, suggested);
  if (dialog == "open symbol")
    return ask_open_symbol(w);
  if (dialog == "save symbol")
    return ask_save_symbol(w, suggested);
  if (dialog == "open footprint")
    return ask_open_footprint(w);
  if (dialog == "save footprint")
    return ask_save_footprint(w, suggested);
  if (dialog == "open char")
    return ask_open_char(w);
  if (dialog == "save char")
    return ask_save_char(w, suggested);
  if (dialog == "pdf")
    return ask_pdf_file(w, suggested);
  if (dialog == "bom")
    return ask_bom_file(w);
  return ask_directory(w, "Gerber output", suggested);
}

int count_prompts(const QString& kind)
{
  int n = 0;
  for (const prompt_call& c : prompt_script_log())
    n += c.kind == kind;
  return n;
}

// Info texts that ask the rich-text engine for files or for costly layout. "%1" stands for
// a scratch folder that holds a FIFO and two small files.
QString nested(const QString& open, int times)
{
  return open.repeated(times) + "x";
}

QString table_rows(int rows, int columns)
{
  return "<table>" + ("<tr>" + QString("<td>x</td>").repeated(columns) + "</tr>").repeated(rows) +
         "</table>";
}

QString tiny_png_url()
{
  QImage image(2, 2, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

QByteArray png_chunk(const QByteArray& type_and_data)
{
  quint32 crc = 0xffffffffu;
  for (const char byte : type_and_data) {
    crc ^= quint8(byte);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  QByteArray chunk;
  for (const quint32 word : {quint32(type_and_data.size() - 4), crc})
    for (int shift = 24; shift >= 0; shift -= 8)
      chunk += char(word >> shift);
  return chunk.left(4) + type_and_data + chunk.mid(4);
}

// A PNG of 16,384 x 16,384 pixels of 32 bits whose pixel data is cut short: its size can be
// read, and decoding it takes a gigabyte.
QString huge_png_url()
{
  const QByteArray ihdr("IHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 17);
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk(ihdr) +
                         png_chunk(QByteArray("IDAT\x78\x9c\x63\0\0", 9)) +
                         png_chunk(QByteArray("IEND"));
  return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

void add_hostile_info_rows()
{
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("kept");
  const QString tables = "nests tables more than 3 deep";
  const QString elements = "nests elements more than 100 deep";
  const QString cells = "holds tables of more than 2000 cells";
  const QString table = "<table><tr><td>";
  for (int depth : {20, 50})
    QTest::newRow(qPrintable(QString("tables nested %1 deep").arg(depth)))
        << nested(table, depth) << tables << QString();
  // The parse stops at the element depth before it reaches the tables' bound.
  for (int depth : {1000, 10000})
    QTest::newRow(qPrintable(QString("tables nested %1 deep").arg(depth)))
        << nested(table, depth) << elements << QString();
  const QString quoted = "<\"t&#97;ble\"><\"t&#116;r\"><\"t&#116;d\">";
  QTest::newRow("quoted table names with references, 10,000 times")
      << (quoted + " x </'t&#97;ble'>").repeated(10000) << QString() << "&lt;&quot;table&quot;&gt;";
  QTest::newRow("table names as references nested 20 deep")
      << nested("<t&#97;ble><t&#116;r><t&#116;d>", 20) << QString() << QString();
  QTest::newRow("a cell of padding 1e9px")
      << "<table><tr><td style=\"padding: 1e9px\">a</td></tr></table>" << QString()
      << "padding-left:10000";
  QTest::newRow("colspan 100000 as references in 100 rows")
      << "<table>" +
             QString("<tr><td colspan=\"&#49;&#48;&#48;&#48;&#48;&#48;\">x</td></tr>")
                 .repeated(100) +
             "</table>"
      << cells << QString();
  QTest::newRow("runs of 4,000 letters in <nobr> split by <meta>")
      << "<nobr>" + (QString(4000, 'x') + "<meta>").repeated(50) + "</nobr>"
      << "holds a run of more than 4096 letters without a space" << QString();
  const struct {
    const char* name;
    const char* sentence;
  } prose[] = {{"Chinese", "电源电路的稳压器从连接器取得十二伏电压。"},
               {"Japanese", "電源回路のレギュレータはコネクタから十二ボルトを受け取ります。"},
               {"Thai", "วงจรจ่ายไฟรับแรงดันสิบสองโวลต์จากขั้วต่อ"}};
  for (const auto& p : prose) {
    const QString sentence = QString::fromUtf8(p.sentence);
    QTest::newRow(qPrintable(QString("%1 prose of 20,000 characters").arg(p.name)))
        << "<p>" + sentence.repeated(20000 / sentence.size()) + "</p>" << QString()
        << sentence.repeated(3);
  }
  QTest::newRow("tables nested 4 deep") << nested(table, 4) << tables << QString();
  QTest::newRow("tables nested 3 deep") << nested(table, 3) << QString() << QString();
  const QString closed = "</td></tr></table>";
  QTest::newRow("tables nested 4 deep and closed")
      << table.repeated(4) + "x" + closed.repeated(4) << tables << QString();
  QTest::newRow("tables 3 deep side by side")
      << (table.repeated(3) + "x" + closed.repeated(3)).repeated(50) << QString() << QString();
  QTest::newRow("100,000 nested div") << nested("<div>", 100000) << elements << QString();
  QTest::newRow("100,000 nested ul li") << nested("<ul><li>", 100000) << elements << QString();
  QTest::newRow("100,000 nested b i") << nested("<b><i>", 100000) << elements << QString();
  QTest::newRow("100 nested div") << nested("<div>", 100) << QString() << QString();
  QTest::newRow("a table of 1,000 x 1,000 cells") << table_rows(1000, 1000) << cells << QString();
  QTest::newRow("a row of 100 cells over 21 rows")
      << "<table><tr>" + QString("<td>x</td>").repeated(100) + "</tr>" +
             QString("<tr><td>y</td></tr>").repeated(20) + "</table>"
      << cells << QString();
  QTest::newRow("a cell 3,000 columns wide")
      << "<table><tr><td colspan=\"3000\">x</td></tr></table>" << cells << QString();
  const QString image = "<img src=\"" + tiny_png_url() + "\">";
  QTest::newRow("1,001 small inline images")
      << image.repeated(1001) << "holds more than 1000 images" << QString();
  QTest::newRow("an inline image") << image << QString() << tiny_png_url();
  const QString link =
      "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%2\"></head><body>x</body>";
  const QString import = "<html><head><style>@import url(%2);</style></head><body>x</body>";
  for (const char* target : {"/dev/zero", "%1/fifo", "%1/secret.css"}) {
    QTest::newRow(qPrintable(QString("a style sheet link to ") + target))
        << link.arg(target) << QString() << QString();
    QTest::newRow(qPrintable(QString("a style sheet import of ") + target))
        << import.arg(target) << QString() << QString();
  }
  for (const char* target : {"/dev/zero", "%1/fifo", "%1/secret.png", "qrc:/Resources/board.png"})
    QTest::newRow(qPrintable(QString("an image naming ") + target))
        << QString("<p>x<img src=\"%1\"></p>").arg(target) << QString()
        << QString("src=\"%1\"").arg(target);
  QTest::newRow("a 16,384 x 16,384 PNG as a data URL")
      << "<img src=\"" + huge_png_url() + "\">" << QString() << huge_png_url();
  QTest::newRow("one line of 4 MiB of x")
      << QString(4 * 1024 * 1024, 'x') << "holds a run of more than 4096 letters without a space"
      << QString();
  QTest::newRow("a run of 4,096 letters") << QString(4096, 'x') << QString() << QString();
}

// Notices every open of the scratch folder's FIFO for reading, and lets it go on at once,
// so a read of it is seen and never blocks a test.
struct fifo_watch {
  QByteArray path;
  std::atomic<bool> stop{false};
  std::atomic<int> opened{0};
  std::thread watcher;

  explicit fifo_watch(const QString& fifo) : path(QFile::encodeName(fifo))
  {
    mkfifo(path.constData(), 0600);
    watcher = std::thread([this] {
      while (!stop) {
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          ++opened;
          ::close(fd);
        }
        usleep(2000);
      }
    });
  }
  ~fifo_watch()
  {
    stop = true;
    watcher.join();
  }
};

// Small files whose last access lies far back, so a read of them shows.
void write_untouched(const QString& path)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("p { color: red; }");
  f.close();
  utimbuf times{946684800, 946684800};
  QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);
}

bool read_since_written(const QString& path)
{
  struct stat st = {};
  return ::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_atime != 946684800;
}

// Whether the folder's file system records reads at all.
bool reads_are_recorded(const QString& folder)
{
  const QString probe = folder + "/probe";
  write_untouched(probe);
  read_bytes(probe);
  return read_since_written(probe);
}

// A scratch folder beside a hostile info text: a FIFO that would block a read, and a style
// sheet and an image that show whether they were read.
struct outside_files {
  QString folder;
  fifo_watch fifo;
  bool recorded;

  explicit outside_files(const QString& scratch)
      : folder(scratch), fifo(scratch + "/fifo"), recorded(false)
  {
    write_untouched(folder + "/secret.css");
    write_untouched(folder + "/secret.png");
    recorded = reads_are_recorded(folder);
  }
  bool untouched() const
  {
    return fifo.opened == 0 && (!recorded || (!read_since_written(folder + "/secret.css") &&
                                              !read_since_written(folder + "/secret.png")));
  }
};

QString info_project_path(const QString& folder, const QString& html)
{
  const QString path = folder + "/info.vmp";
  const QString body =
      "  <document name=\"Notes\" type=\"txt\" html=" + xml_writer::quote_text(html) +
      ">\n  </document>\n";
  return write_design_file(path, project_text(body)) ? path : QString();
}

// A document of every character, block, list, table, frame and image format the toolkit's
// export writes, as that export.
QString every_format_html()
{
  QTextDocument document;
  QTextCursor c(&document);
  QTextCharFormat f;
  f.setFontWeight(QFont::Bold);
  f.setFontItalic(true);
  f.setFontUnderline(true);
  f.setFontStrikeOut(true);
  f.setFontOverline(true);
  f.setForeground(QColor(255, 0, 0, 128));
  f.setBackground(Qt::yellow);
  f.setFontFamily("DejaVu Sans");
  f.setFontPointSize(14.5);
  f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  f.setFontCapitalization(QFont::SmallCaps);
  f.setFontWordSpacing(3);
  c.insertText("styled", f);
  QTextCharFormat sub;
  sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  sub.setFontPointSize(8);
  c.insertText("sub", sub);
  QTextCharFormat link;
  link.setAnchor(true);
  link.setAnchorHref("https://example.com/?a=1&b=2");
  link.setAnchorNames({"n1"});
  c.insertText("link", link);
  c.insertText(" plain", QTextCharFormat());
  QTextBlockFormat b;
  b.setAlignment(Qt::AlignCenter);
  b.setTopMargin(3);
  b.setBottomMargin(4);
  b.setLeftMargin(5);
  b.setRightMargin(6);
  b.setIndent(2);
  b.setTextIndent(7);
  b.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
  b.setBackground(Qt::cyan);
  b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  b.setLayoutDirection(Qt::RightToLeft);
  c.insertBlock(b, QTextCharFormat());
  c.insertText("block");
  QTextBlockFormat fixed;
  fixed.setLineHeight(20, QTextBlockFormat::FixedHeight);
  fixed.setNonBreakableLines(true);
  c.insertBlock(fixed);
  c.insertText("fixed");
  QTextListFormat list;
  list.setStyle(QTextListFormat::ListUpperRoman);
  list.setIndent(2);
  list.setNumberPrefix("(");
  list.setNumberSuffix(")");
  c.insertBlock(QTextBlockFormat());
  c.insertList(list);
  c.insertText("item");
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListCircle);
  c.insertBlock(QTextBlockFormat());
  c.insertList(bullets);
  c.insertText("bullet");
  c.insertBlock(QTextBlockFormat());
  c.setBlockFormat(QTextBlockFormat());
  QTextTableFormat tf;
  tf.setBorder(2);
  tf.setCellPadding(3);
  tf.setCellSpacing(4);
  tf.setWidth(QTextLength(QTextLength::PercentageLength, 80));
  tf.setAlignment(Qt::AlignRight);
  tf.setBackground(Qt::gray);
  tf.setHeaderRowCount(1);
  tf.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
  tf.setBorderBrush(Qt::red);
  tf.setBorderCollapse(true);
  QTextTable* table = c.insertTable(3, 3, tf);
  table->mergeCells(1, 0, 2, 2);
  QTextTableCellFormat cell;
  cell.setBackground(Qt::blue);
  cell.setTopPadding(1);
  cell.setLeftPadding(2);
  cell.setBottomPadding(3);
  cell.setRightPadding(4);
  cell.setVerticalAlignment(QTextCharFormat::AlignMiddle);
  cell.setTopBorder(1);
  cell.setTopBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
  cell.setTopBorderBrush(Qt::green);
  table->cellAt(0, 0).setFormat(cell);
  c = table->cellAt(0, 1).firstCursorPosition();
  c.insertText("cell");
  c = document.rootFrame()->lastCursorPosition();
  QTextFrameFormat frame;
  frame.setBorder(1);
  frame.setMargin(2);
  c.insertFrame(frame);
  c.insertText("in a frame");
  c = document.rootFrame()->lastCursorPosition();
  QTextImageFormat image;
  image.setName(tiny_png_url());
  image.setWidth(10);
  image.setHeight(20);
  image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
  c.insertImage(image);
  c.insertHtml("<hr><p>a&nbsp;&nbsp;b\tc<br>&lt;&amp;&gt;&quot;'</p>");
  c.insertBlock();
  return document.toHtml();
}

QString last_message()
{
  QString text;
  for (const prompt_call& c : prompt_script_log())
    if (c.kind == "message")
      text = c.text;
  return text;
}

} // namespace

// New, open, save and close, the save prompt, the recent files and the file dialogs.
class test_files : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void init();
  void cleanup();

  void new_save_reopen_close_data();
  void new_save_reopen_close();
  void new_project_asks_nothing_without_changes();
  void emptied_pad_number_is_refused_and_the_project_reopens();
  void track_joined_onto_one_node_reopens();
  void stored_defaults_that_files_refuse_data();
  void stored_defaults_that_files_refuse();
  void save_prompt_data();
  void save_prompt();
  void real_save_prompt_left_stays_data();
  void real_save_prompt_left_stays();
  void untitled_save_prompt_data();
  void untitled_save_prompt();
  void failed_save_keeps_everything();
  void save_past_the_limits_keeps_everything_data();
  void save_past_the_limits_keeps_everything();
  void refused_save_keeps_the_documents_data();
  void refused_save_keeps_the_documents();
  void failed_save_stops_close_and_new();
  void declined_anchor_stops_close();
  void save_clears_undo_and_marks();
  void changes_outside_undo_ask_to_save();
  void extension_and_overwrite_data();
  void extension_and_overwrite();
  void overwrite_declined_asks_again();
  void dialog_captions_and_starts_data();
  void dialog_captions_and_starts();
  void recent_file_order();
  void recent_entry_asks_to_save();
  void cancelled_part_count_keeps_open_file();
  void anchor_check_data();
  void anchor_check();
  void open_sets_component_serial();
  void open_stamps_unstamped_components_data();
  void open_stamps_unstamped_components();
  void open_shows_the_first_document_once_data();
  void open_shows_the_first_document_once();
  void link_board_components();
  void link_board_components_matches_the_plain_loop();
  void close_forgets_current_documents();
  void close_ends_a_route_under_way();
  void close_and_save_end_a_polyline_first();
  void new_library_labels_data();
  void new_library_labels();
  void hostile_info_text_data() { add_hostile_info_rows(); }
  void hostile_info_text();
  void hostile_info_text_paste_data() { add_hostile_info_rows(); }
  void hostile_info_text_paste();
  void plain_text_paste_keeps_the_run_bound();
  void ordinary_info_text_is_kept_byte_for_byte_data();
  void ordinary_info_text_is_kept_byte_for_byte();
  void info_text_past_a_bound_is_not_saved();

private:
  QTemporaryDir* dir = nullptr;
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
  QString path(const QString& name) const { return dir->filePath(name); }
  // A titled project saved at name, modified through its first sheet's undo stack.
  void modified_project(const QString& name);
};

void test_files::init()
{
  dir = new QTemporaryDir;
  fixture = new window_fixture;
  w = fixture->window;
}

void test_files::cleanup()
{
  test_done();
  delete fixture;
  delete dir;
}

void test_files::modified_project(const QString& name)
{
  w->file_new_prj();
  QVERIFY(w->save_file(path(name)));
  sheet_views[0]->undo_stack.push(new touch_command);
  QVERIFY(w->isWindowModified());
}

void test_files::new_save_reopen_close_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("new_name");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("saved");
  QTest::addColumn<int>("documents");
  QTest::addColumn<bool>("anchor_asked");
  QTest::newRow("project") << int(file_project) << "New Project.vmp"
                           << "design"
                           << "design.vmp" << 3 << false;
  QTest::newRow("symbol") << int(file_symbol) << "New SCH Symbol.ssf"
                          << "gate.ssf"
                          << "gate.ssf" << 1 << false;
  // The ident's first glyph starts right of its anchor, so the origin is just outside.
  QTest::newRow("footprint") << int(file_footprint) << "New PCB Footprint.pff"
                             << "dip8"
                             << "dip8.pff" << 1 << true;
}

void test_files::new_save_reopen_close()
{
  QFETCH(int, type);
  QFETCH(QString, new_name);
  QFETCH(QString, typed);
  QFETCH(QString, saved);
  QFETCH(int, documents);
  QFETCH(bool, anchor_asked);
  new_file(w, type);
  QCOMPARE(int(file_type), type);
  QVERIFY(w->untitled);
  QVERIFY(!w->save_action->isEnabled());
  QCOMPARE(w->windowTitle(), new_name + "[*] - Vimaro");
  QCOMPARE(all_views.size() + info_editors.size(), documents);
  QVERIFY(current_view && current_scene);

  if (anchor_asked)
    prompt_script_answer(0);
  prompt_script_answer(path(typed));
  w->file_save_as();
  QVERIFY(QFile::exists(path(saved)));
  QCOMPARE(current_file_path, path(saved));
  QCOMPARE(w->windowTitle(), saved + "[*] - Vimaro");
  QVERIFY(!w->untitled);
  QVERIFY(w->save_action->isEnabled());
  QCOMPARE(recent_files[0], path(saved));

  w->file_close();
  QCOMPARE(int(file_type), int(file_none));
  QCOMPARE(w->windowTitle(), QString("Vimaro"));
  QVERIFY(!current_view && all_views.isEmpty());

  QVERIFY(w->open_file(path(saved)));
  QCOMPARE(int(file_type), type);
  QCOMPARE(all_views.size() + info_editors.size(), documents);
  QCOMPARE(w->windowTitle(), saved + "[*] - Vimaro");
  QVERIFY(!w->isWindowModified());
  if (type == file_project) {
    QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1"));
    QCOMPARE(w->project_tabs->tabText(1), QString("Board 1"));
    QCOMPARE(w->project_tabs->tabText(2), QString("Info 1"));
    QVERIFY(w->project_tabs->updatesEnabled());
  } else {
    QVERIFY(current_view->updatesEnabled());
    QCOMPARE(current_scene->objects.size(), type == file_symbol ? 2 : 1);
  }
  w->file_close();
  QCOMPARE(int(file_type), int(file_none));
  QCOMPARE(count_prompts("choice"), anchor_asked ? 1 : 0);
}

// A board pad whose number the user empties: the dialog refuses it, so what is saved opens
// again.
void test_files::emptied_pad_number_is_refused_and_the_project_reopens()
{
  w->file_new_prj();
  w->project_tabs->setCurrentIndex(1);
  myObject* pad = record_builder(*current_view).pad(0, 0, 5000, 5000, pad_round);
  pad->number = 5;
  pad->set_selected(true);
  prompt_script_dialog([](QDialog* d) {
    auto* dialog = static_cast<win_object_prop*>(d);
    dialog->number_edit->clear();
    dialog->accept();
    return dialog->result();
  });
  prompt_script_answer(int(QMessageBox::Ok));
  w->edit_properties();
  QCOMPARE(prompt_script_log().size(), 2);
  QCOMPARE(prompt_script_log()[1].text, QString("Number can't be empty"));
  QCOMPARE(pad->number, 5);

  QVERIFY(w->save_file(path("pad.vmp")));
  w->file_close();
  QVERIFY(w->open_file(path("pad.vmp")));
  QCOMPARE(count_prompts("message"), 1);
  QVERIFY(board_view);
  QCOMPARE(board_view->scene->objects.size(), 1);
  QCOMPARE(board_view->scene->objects[0]->number, 5);
}

// Node Edit drags the middle of a track that runs out and back onto its ends, which joins
// them into one node under a track with both ends on it.
void test_files::track_joined_onto_one_node_reopens()
{
  w->file_new_prj();
  w->change_document(1);
  myGraphicsView* board = board_view;
  fixture->show_view(board, 0.01);
  w->connection_action->trigger();
  for (const QPoint at : {QPoint(5000, 0), QPoint(0, 0), QPoint(5000, 0)})
    view_mouse{board}.click(at);
  w->escape_action->trigger();
  w->edit_node_action->trigger();
  view_mouse{board}.move_to({0, 0});
  view_mouse{board}.drag({0, 0}, {5000, 0});
  bool loop = false;
  for (const myObject* o : board->scene->objects)
    loop = loop || (o->type == type_wire && o->node1 == o->node2);
  QVERIFY(loop);
  const QStringList before = file_signature(board);

  QVERIFY(w->save_file(path("loop.vmp")));
  w->file_close();
  QVERIFY(w->open_file(path("loop.vmp")));
  QVERIFY(prompt_script_log().isEmpty());
  QVERIFY(board_view);
  QCOMPARE(file_signature(board_view), before);
}

void test_files::stored_defaults_that_files_refuse_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<QVariantMap>("stored");
  QTest::newRow("footprint via from the top silk")
      << int(file_footprint) << QVariantMap{{"PCB_via_layer_from", 5}};
  QTest::newRow("footprint via from bottom to top copper")
      << int(file_footprint) << QVariantMap{{"PCB_via_layer_from", 8}, {"PCB_via_layer_to", 7}};
  QTest::newRow("via to Help") << int(file_project) << QVariantMap{{"PCB_via_layer_to", 12}};
  QTest::newRow("via from Normal") << int(file_project) << QVariantMap{{"PCB_via_layer_from", 0}};
  QTest::newRow("grid whose text reads below a unit")
      << int(file_project) << QVariantMap{{"PCB_grid_thou", false}, {"PCB_grid_size", 0.0002541}};
  QTest::newRow("grid just above a unit whose text reads below")
      << int(file_project)
      << QVariantMap{{"PCB_grid_thou", false}, {"PCB_grid_size", 0.0002540001}};
}

// Defaults that a damaged or older settings store holds, and that a file cannot take: a new
// document, one via from the tool, Save and Open.
void test_files::stored_defaults_that_files_refuse()
{
  QFETCH(int, type);
  QFETCH(QVariantMap, stored);
  for (auto i = stored.cbegin(); i != stored.cend(); ++i)
    app_settings->setValue(i.key(), i.value());
  new_file(w, type);
  if (type == file_project)
    w->change_document(1);
  myGraphicsView* board = current_view;
  fixture->show_view(board, 0.01);
  w->padvia_action->trigger();
  if (type == file_footprint)
    prompt_script_answer(1); // a via: the pad panel offers only the copper spans
  prompt_script_dialog([](QDialog* d) {
    d->accept();
    return d->result();
  });
  view_mouse{board}.click({0, 0});
  QCOMPARE(board->scene->objects.size() - (type == file_project ? 0 : 1), 1);

  const QString file = path(type == file_project ? "stored.vmp" : "stored.pff");
  QVERIFY(w->save_file(file));
  w->file_close();
  QVERIFY(w->open_file(file));
  QCOMPARE(count_prompts("message"), 0);
}

void test_files::new_project_asks_nothing_without_changes()
{
  w->file_new_prj();
  w->file_new_prj();
  QVERIFY(prompt_script_log().isEmpty());
  QCOMPARE(w->project_tabs->count(), 3);
}

void test_files::save_prompt_data()
{
  QTest::addColumn<QVariant>("answer");
  QTest::addColumn<bool>("go_ahead");
  QTest::addColumn<bool>("saved");
  QTest::newRow("yes saves") << QVariant(0) << true << true;
  QTest::newRow("no gives up the changes") << QVariant(1) << true << false;
  QTest::newRow("cancel stays") << QVariant(2) << false << false;
  // Escape leaves the user where they were instead of throwing the work away.
  QTest::newRow("escape answers cancel") << QVariant() << false << false;
}

void test_files::save_prompt()
{
  QFETCH(QVariant, answer);
  QFETCH(bool, go_ahead);
  QFETCH(bool, saved);
  modified_project("p.vmp");
  const QByteArray before = file_bytes(path("p.vmp"));
  w->project_tabs->setCurrentIndex(2);
  current_info_editor->setPlainText("changed");
  prompt_script_begin();
  if (answer.isValid())
    prompt_script_answer(answer);
  else
    prompt_script_escape();
  QCOMPARE(w->ask_save_changes(), go_ahead);
  QCOMPARE(prompt_script_log().size(), 1);
  const prompt_call& asked = prompt_script_log()[0];
  QCOMPARE(asked.title, QString("Vimaro"));
  QCOMPARE(asked.text, QString("The project p.vmp has been modified. Do you want to save it now?"));
  QCOMPARE(file_bytes(path("p.vmp")) != before, saved);
  QCOMPARE(!w->isWindowModified(), saved);
}

// The real box: Escape and its close button both answer Cancel.
void test_files::real_save_prompt_left_stays_data()
{
  QTest::addColumn<bool>("by_key");
  QTest::newRow("escape key") << true;
  QTest::newRow("close button") << false;
}

void test_files::real_save_prompt_left_stays()
{
  QFETCH(bool, by_key);
  modified_project("p.vmp");
  const QByteArray before = file_bytes(path("p.vmp"));
  prompt_script_end();
  bool box_seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    box_seen = qobject_cast<QMessageBox*>(box);
    if (!box_seen)
      return;
    if (by_key)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->close();
  });
  QVERIFY(!w->ask_save_changes());
  QVERIFY(box_seen);
  QVERIFY(w->isWindowModified());
  QCOMPARE(file_bytes(path("p.vmp")), before);
}

void test_files::untitled_save_prompt_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("go_ahead");
  QTest::newRow("name chosen") << "fresh" << true;
  QTest::newRow("dialog cancelled") << "" << false;
}

void test_files::untitled_save_prompt()
{
  QFETCH(QString, name);
  QFETCH(bool, go_ahead);
  w->file_new_prj();
  w->mark_project_modified();
  const QString start = project_directory;
  prompt_script_answer(0);
  prompt_script_answer(name.isEmpty() ? QString() : path(name));
  QCOMPARE(w->ask_save_changes(), go_ahead);
  QCOMPARE(prompt_script_log()[1].title, QString("Save Project"));
  QCOMPARE(prompt_script_log()[1].text, start);
  QCOMPARE(QFile::exists(path(name + ".vmp")), go_ahead);
  QCOMPARE(w->untitled, !go_ahead);
  QCOMPARE(project_directory, go_ahead ? dir->path() : start);
  if (go_ahead)
    QCOMPARE(QSettings("Dunel", "Vimaro").value("directory_prj").toString(), dir->path());
}

void test_files::failed_save_keeps_everything()
{
  QDir(dir->path()).mkdir("sub");
  modified_project("sub/p.vmp");
  const QByteArray before = file_bytes(path("sub/p.vmp"));
  const QString title = w->windowTitle();
  prompt_script_begin();
  prompt_script_answer(path("missing/q.vmp"));
  prompt_script_answer(int(QMessageBox::Ok));
  w->file_save_as();
  QCOMPARE(count_prompts("message"), 1);
  QCOMPARE(prompt_script_log().last().title, QString("Vimaro"));
  QVERIFY(prompt_script_log().last().text.startsWith("Cannot write file " + path("missing/q.vmp") +
                                                     ":\n"));
  QCOMPARE(file_bytes(path("sub/p.vmp")), before);
  QCOMPARE(sheet_views[0]->undo_stack.count(), 1);
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1*"));
  QVERIFY(w->isWindowModified());
  QCOMPARE(w->windowTitle(), title);
  QCOMPARE(current_file_path, path("sub/p.vmp"));
  QCOMPARE(recent_files[0], path("sub/p.vmp"));
}

// A record that the reader would refuse, or a file it would refuse as too large, stops the
// save before anything is written.
void test_files::save_past_the_limits_keeps_everything_data()
{
  QTest::addColumn<bool>("large_info_text");
  QTest::addColumn<QString>("message");
  QTest::newRow("record past the edge")
      << false << QRegularExpression::escape("R1 lies outside the drawing area (x = 2060000).");
  // Written as HTML and then quoted, each ampersand takes nine bytes.
  QTest::newRow("info text unpacking past 64 MiB")
      << true
      << "The design would unpack to more than 64 MiB, and files of more than 64 MiB can't be "
         "opened\\. Nothing was saved\\.";
}

void test_files::save_past_the_limits_keeps_everything()
{
  QFETCH(bool, large_info_text);
  QFETCH(QString, message);
  modified_project("p.vmp");
  const QByteArray before = file_bytes(path("p.vmp"));
  if (large_info_text) {
    info_editors[0]->setPlainText((QString(1023, '&') + '\n').repeated(8192));
  } else {
    record_builder sheet(*sheet_views[0]);
    sheet.pin(sheet.component("R1"), QPoint(2060000, 0), 'R', pin_line, 1, "A");
  }
  prompt_script_begin();
  prompt_script_answer(int(QMessageBox::Ok));
  w->file_save();
  QCOMPARE(count_prompts("message"), 1);
  QCOMPARE(prompt_script_log().last().title, QString("Vimaro"));
  const QString shown = prompt_script_log().last().text;
  QVERIFY2(QRegularExpression("^" + message + "$").match(shown).hasMatch(), qPrintable(shown));
  QCOMPARE(file_bytes(path("p.vmp")), before);
  QCOMPARE(sheet_views[0]->undo_stack.count(), 1);
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1*"));
  QVERIFY(w->isWindowModified());
}

// A save refused after the sheets were written, as the file passes the size limit or the disk
// fills, leaves the changed sheet's date as it was, with the rest of every document.
void test_files::refused_save_keeps_the_documents_data()
{
  QTest::addColumn<bool>("large_info_text");
  QTest::addColumn<QString>("message");
  // Each ampersand of the info text takes nine bytes written, so it stays within the limit
  // alone, and passes it after the sheet.
  QTest::newRow("the design unpacking past 64 MiB")
      << true
      << "The design would unpack to more than 64 MiB, and files of more than 64 MiB can't be "
         "opened\\. Nothing was saved\\.";
  QTest::newRow("a full disk") << false << "Cannot write file .*";
}

void test_files::refused_save_keeps_the_documents()
{
  QFETCH(bool, large_info_text);
  QFETCH(QString, message);
  w->file_new_prj();
  sheet_views[0]->date_text->text = "1 January 2000";
  sheet_views[0]->date_text->update_geometry();
  QVERIFY(w->save_file(path("p.vmp")));
  QCOMPARE(sheet_views[0]->date_text->text, QString("1 January 2000"));
  const QByteArray before = file_bytes(path("p.vmp"));
  record_builder sheet(*sheet_views[0]);
  sheet.text(1000, 1000, "R1", 8);
  sheet_views[0]->undo_stack.push(new touch_command);
  QString info = random_text(100000);
  for (int i = 50; i < info.size(); i += 50)
    info[i] = ' ';
  if (large_info_text) {
    // Some 4 MiB written on the sheet, after which the info text passes the limit.
    for (int i = 0; i < 40; ++i)
      sheet.text(1000, 2000 * i, QString(20000, '&'), 8);
    info = (QString(1023, '&') + '\n').repeated(7 * 1024);
  }
  info_editors[0]->setPlainText(info);
  const QStringList signature = save_signature(w);
  prompt_script_begin();
  prompt_script_answer(int(QMessageBox::Ok));
  {
    const file_size_limit limit(large_info_text ? RLIM_INFINITY : 20000);
    w->file_save();
  }
  QCOMPARE(count_prompts("message"), 1);
  const QString shown = prompt_script_log().last().text;
  QVERIFY2(QRegularExpression("^" + message + "$", QRegularExpression::DotMatchesEverythingOption)
               .match(shown)
               .hasMatch(),
           qPrintable(shown.left(200)));
  QCOMPARE(file_bytes(path("p.vmp")), before);
  QCOMPARE(save_signature(w), signature);
  QCOMPARE(sheet_views[0]->date_text->text, QString("1 January 2000"));
}

void test_files::failed_save_stops_close_and_new()
{
  QDir(dir->path()).mkdir("sub");
  modified_project("sub/p.vmp");
  // The file's directory becomes a plain file, so saving there fails.
  QDir(path("sub")).removeRecursively();
  QFile(path("sub")).open(QIODevice::WriteOnly);
  prompt_script_begin();
  // Each time: save, and the error box.
  prompt_script_answer(0);
  prompt_script_answer(int(QMessageBox::Ok));
  w->file_close();
  QCOMPARE(int(file_type), int(file_project));
  QVERIFY(w->isWindowModified());
  prompt_script_answer(0);
  prompt_script_answer(int(QMessageBox::Ok));
  w->file_new_prj();
  QCOMPARE(sheet_views[0]->undo_stack.count(), 1);
  prompt_script_answer(0);
  prompt_script_answer(int(QMessageBox::Ok));
  QVERIFY(!w->close());
  QCOMPARE(count_prompts("message"), 3);
}

void test_files::declined_anchor_stops_close()
{
  w->file_new_pff();
  QVERIFY(w->save_file(path("f.pff")));
  auto* r = new myObject(type_rectangle);
  r->point1 = QPoint(1000, 1000);
  r->width = 500;
  r->height = 500;
  r->update_geometry();
  current_scene->add_object(r);
  current_view->undo_stack.push(new touch_command);
  prompt_script_begin();
  prompt_script_answer(0); // save
  prompt_script_answer(1); // anchor outside: no
  w->file_close();
  QCOMPARE(int(file_type), int(file_footprint));
  QCOMPARE(prompt_script_log().size(), 2);
  QVERIFY(prompt_script_log()[1].text.startsWith("Anchor point is outside"));
}

void test_files::save_clears_undo_and_marks()
{
  modified_project("p.vmp");
  board_view->undo_stack.push(new touch_command);
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1*"));
  w->file_save();
  QVERIFY(!w->isWindowModified());
  QVERIFY(!w->undo_action->isEnabled());
  for (int i = 0; i < w->project_tabs->count(); ++i)
    QVERIFY(!w->project_tabs->tabText(i).endsWith("*"));
  for (myGraphicsView* v : all_views)
    QVERIFY(!v->undo_stack.canUndo());
}

void test_files::changes_outside_undo_ask_to_save()
{
  w->file_new_prj();
  QVERIFY(w->save_file(path("p.vmp")));
  w->mark_project_modified();
  sheet_views[0]->undo_stack.push(new touch_command);
  sheet_views[0]->undo_stack.undo();
  QVERIFY(w->isWindowModified());
  prompt_script_begin();
  prompt_script_answer(2);
  w->file_close();
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(int(file_type), int(file_project));
}

void test_files::extension_and_overwrite_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("result");
  QTest::addColumn<bool>("exists");
  QTest::addColumn<int>("questions");
  QTest::newRow("appended") << "board"
                            << "board.vmp" << false << 0;
  QTest::newRow("kept") << "board.vmp"
                        << "board.vmp" << false << 0;
  QTest::newRow("capitals get it too") << "board.VMP"
                                       << "board.VMP.vmp" << false << 0;
  QTest::newRow("completed name that exists asks") << "board"
                                                   << "board.vmp" << true << 1;
  QTest::newRow("seen name is the dialog's to ask") << "board.vmp"
                                                    << "board.vmp" << true << 0;
}

void test_files::extension_and_overwrite()
{
  QFETCH(QString, typed);
  QFETCH(QString, result);
  QFETCH(bool, exists);
  QFETCH(int, questions);
  if (exists)
    QFile(path(result)).open(QIODevice::WriteOnly);
  prompt_script_answer(path(typed));
  if (questions)
    prompt_script_answer(int(QMessageBox::Yes));
  QCOMPARE(ask_save_project(w, QString()), path(result));
  QCOMPARE(count_prompts("message"), questions);
  QCOMPARE(prompt_script_log()[0].title, QString("Save Project"));
  QCOMPARE(prompt_script_log()[0].text, project_directory);
}

void test_files::dialog_captions_and_starts_data()
{
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("suggested");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("result");
  const QString projects = "/work/projects";
  const QString symbols = test_runtime_dir() + "/Library/SDT";
  const QString footprints = test_runtime_dir() + "/Library/PCB";
  const QString font = test_runtime_dir() + "/Internal_Vector_Font";
  QTest::newRow("open project") << "open project"
                                << ""
                                << "open"
                                << "Open Project" << projects << "/a/b"
                                << "/a/b";
  QTest::newRow("save project") << "save project"
                                << ""
                                << "save"
                                << "Save Project" << projects << "/a/b"
                                << "/a/b.vmp";
  QTest::newRow("save project suggested") << "save project"
                                          << "/s/t.vmp"
                                          << "save"
                                          << "Save Project"
                                          << "/s/t.vmp"
                                          << "/a/b.vmp"
                                          << "/a/b.vmp";
  QTest::newRow("open symbol") << "open symbol"
                               << ""
                               << "open"
                               << "Open Schematic Symbol File" << symbols << "/a/b"
                               << "/a/b";
  QTest::newRow("save symbol") << "save symbol"
                               << ""
                               << "save"
                               << "Save Schematic Symbol File" << symbols << "/a/b"
                               << "/a/b.ssf";
  QTest::newRow("open footprint") << "open footprint"
                                  << ""
                                  << "open"
                                  << "Open PCB footprint File" << footprints << "/a/b"
                                  << "/a/b";
  QTest::newRow("save footprint") << "save footprint"
                                  << ""
                                  << "save"
                                  << "Save PCB Footprint File" << footprints << "/a/b"
                                  << "/a/b.pff";
  QTest::newRow("open char") << "open char"
                             << ""
                             << "open"
                             << "Open Char Symbol File" << font << "/a/b"
                             << "/a/b";
  QTest::newRow("save char") << "save char"
                             << ""
                             << "save"
                             << "Save Char Symbol File" << font << "/a/b"
                             << "/a/b.chr";
  QTest::newRow("pdf") << "pdf"
                       << ""
                       << "save"
                       << "Print to PDF" << projects << "/a/b"
                       << "/a/b.pdf";
  QTest::newRow("pdf suggested") << "pdf"
                                 << "/s/t.pdf"
                                 << "save"
                                 << "Print to PDF"
                                 << "/s/t.pdf"
                                 << "/a/b"
                                 << "/a/b.pdf";
  QTest::newRow("pdf typed suffix") << "pdf"
                                    << ""
                                    << "save"
                                    << "Print to PDF" << projects << "/a/b.PDF"
                                    << "/a/b.PDF";
  QTest::newRow("bom") << "bom"
                       << ""
                       << "save"
                       << "Save As CSV file" << projects + "/bom.txt"
                       << "/a/b"
                       << "/a/b.txt";
  QTest::newRow("bom typed suffix") << "bom"
                                    << ""
                                    << "save"
                                    << "Save As CSV file" << projects + "/bom.txt"
                                    << "/a/bom.csv"
                                    << "/a/bom.csv";
  QTest::newRow("directory") << "directory"
                             << "/out"
                             << "directory"
                             << "Gerber output"
                             << "/out"
                             << "/a/b"
                             << "/a/b";
  QTest::newRow("cancel stays null")
      << "save symbol"
      << ""
      << "save"
      << "Save Schematic Symbol File" << symbols << QString() << QString();
}

void test_files::dialog_captions_and_starts()
{
  QFETCH(QString, dialog);
  QFETCH(QString, suggested);
  QFETCH(QString, kind);
  QFETCH(QString, caption);
  QFETCH(QString, start);
  QFETCH(QString, typed);
  QFETCH(QString, result);
  project_directory = "/work/projects";
  current_file_path = "/work/projects/design.vmp";
  prompt_script_answer(typed);
  const QString chosen = run_dialog(w, dialog, suggested);
  QCOMPARE(chosen, result);
  QCOMPARE(chosen.isNull(), result.isNull());
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].kind, kind);
  QCOMPARE(prompt_script_log()[0].title, caption);
  QCOMPARE(prompt_script_log()[0].text, start);
}

void test_files::overwrite_declined_asks_again()
{
  QFile(path("board.vmp")).open(QIODevice::WriteOnly);
  prompt_script_answer(path("board"));
  prompt_script_answer(int(QMessageBox::No));
  prompt_script_answer(QString());
  QVERIFY(ask_save_project(w, QString()).isNull());
  QCOMPARE(count_prompts("save"), 2);
  QCOMPARE(prompt_script_log()[2].text, path("board.vmp"));
}

void test_files::recent_file_order()
{
  for (const char* name : {"a.vmp", "b.vmp", "c.vmp", "d.vmp", "e.vmp"})
    QFile(path(name)).open(QIODevice::WriteOnly);
  recent_files[0] = path("a.vmp");
  recent_files[1] = path("b.vmp");
  recent_files[2] = path("c.vmp");
  recent_files[3] = path("d.vmp");
  w->add_recent_file(path("c.vmp"));
  QCOMPARE(QStringList(recent_files, recent_files + 4),
           QStringList({path("c.vmp"), path("a.vmp"), path("b.vmp"), path("d.vmp")}));
  QCOMPARE(w->recent_file_actions[0]->text(), QString("c.vmp"));
  QCOMPARE(QSettings("Dunel", "Vimaro").value("recent_file_1").toString(), path("c.vmp"));

  QFile::remove(path("a.vmp"));
  const QString other_spelling = dir->path() + "//./b.vmp";
  recent_files[2] = other_spelling;
  w->add_recent_file(path("e.vmp"));
  QCOMPARE(QStringList(recent_files, recent_files + 4),
           QStringList({path("e.vmp"), path("c.vmp"), other_spelling, path("d.vmp")}));
  recent_files[3] = QString();
  w->add_recent_file(path("b.vmp"));
  QCOMPARE(QStringList(recent_files, recent_files + 4),
           QStringList({path("b.vmp"), path("e.vmp"), path("c.vmp"), QString("")}));
}

void test_files::recent_entry_asks_to_save()
{
  w->file_new_pff();
  QVERIFY(w->save_file(path("f.pff")));
  modified_project("p.vmp");
  QCOMPARE(recent_files[1], path("f.pff"));
  prompt_script_begin();
  prompt_script_answer(2);
  w->file_recent_2();
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(int(file_type), int(file_project));
  QCOMPARE(sheet_views[0]->undo_stack.count(), 1);
}

void test_files::cancelled_part_count_keeps_open_file()
{
  modified_project("p.vmp");
  prompt_script_begin();
  reject_part_select();
  w->file_new_ssf();
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(int(file_type), int(file_project));
  QCOMPARE(w->project_tabs->count(), 3);
  QVERIFY(w->isWindowModified());

  prompt_script_answer(1); // give up the changes
  w->file_close();
  prompt_script_begin();
  accept_part_select(2);
  w->file_new_ssf();
  QCOMPARE(current_view->library_component->partcount, 3);
  QCOMPARE(w->part_menu->actions().size(), 3);
  QCOMPARE(w->part_menu->actions()[0]->text(), QString("A"));
  QVERIFY(w->part_menu->actions()[0]->isChecked());
  QCOMPARE(w->part_menu->actions()[2]->text(), QString("C"));
  QVERIFY(w->part_menu->isEnabled());
  accept_part_select(0);
  w->file_new_ssf();
  QCOMPARE(w->part_menu->actions().size(), 1);
  QVERIFY(!w->part_menu->isEnabled());
}

void test_files::anchor_check_data()
{
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<bool>("asks");
  QTest::newRow("empty symbol") << QRect() << false;
  QTest::newRow("right of the origin") << QRect(100, -50, 200, 100) << true;
  QTest::newRow("origin on the border") << QRect(0, -50, 200, 100) << false;
}

void test_files::anchor_check()
{
  QFETCH(QRect, rect);
  QFETCH(bool, asks);
  accept_part_select(0);
  w->file_new_ssf();
  current_scene->clear();
  if (!rect.isNull()) {
    auto* r = new myObject(type_rectangle);
    r->point1 = rect.topLeft();
    r->width = rect.width();
    r->height = rect.height();
    r->update_geometry();
    current_scene->add_object(r);
  }
  prompt_script_begin();
  if (asks)
    prompt_script_answer(1);
  QCOMPARE(w->check_anchor_inside(), !asks);
  QCOMPARE(prompt_script_log().size(), asks ? 1 : 0);
}

void test_files::open_sets_component_serial()
{
  w->file_new_prj();
  for (int stamp : {5, 2}) {
    auto* c = new myComponent;
    c->name = "R" + QString::number(stamp);
    c->idstamp = stamp;
    c->partcount = 1;
    c->part = 1;
    sheet_views[0]->components.append(c);
  }
  auto* footprint = new myComponent;
  footprint->name = "R9";
  footprint->idstamp = -9;
  board_view->components.append(footprint);
  QVERIFY(w->save_file(path("p.vmp")));
  w->file_close();
  QVERIFY(w->open_file(path("p.vmp")));
  // No new component takes the stamp of the footprint pasted on the board.
  QCOMPARE(component_serial, 9);
}

namespace {

// Puts components on a view from words: "R1" a one-part component without a stamp, "R1=5"
// one with stamp 5, "U1/2" part 2 of a component of two parts.
void put_components(myGraphicsView* v, const QString& words)
{
  for (const QString& word : words.split(' ', Qt::SkipEmptyParts)) {
    auto* c = new myComponent;
    const QString ident = word.section('=', 0, 0);
    c->name = ident.section('/', 0, 0);
    c->idstamp = word.section('=', 1).toInt();
    c->partcount = ident.contains('/') ? 2 : 1;
    c->part = ident.contains('/') ? ident.section('/', 1).toInt() : 1;
    v->components.append(c);
  }
}

QString stamps_of(const myGraphicsView* v)
{
  QStringList stamps;
  for (const myComponent* c : v->components)
    stamps << QString::number(c->idstamp);
  return stamps.join(' ');
}

} // namespace

void test_files::open_stamps_unstamped_components_data()
{
  QTest::addColumn<QString>("sheets"); // separated by "|"
  QTest::addColumn<QString>("board");
  QTest::addColumn<QString>("sheet_stamps");
  QTest::addColumn<QString>("board_stamps");
  QTest::addColumn<QString>("to_place"); // the parts Insert Component offers
  QTest::newRow("one-part components of one ident, stamped") << "R?=1 R?=2"
                                                             << ""
                                                             << "1 2"
                                                             << ""
                                                             << "";
  QTest::newRow("one-part components of one ident") << "R? R?"
                                                    << ""
                                                    << "1 2"
                                                    << ""
                                                    << "";
  QTest::newRow("stamps go on from the highest") << "R1=5 R2 R3=2 R4"
                                                 << ""
                                                 << "5 6 2 7"
                                                 << ""
                                                 << "";
  QTest::newRow("stamps go on past the largest board stamp") << "R1=5 R2"
                                                             << "X1=-9"
                                                             << "5 10"
                                                             << "-9"
                                                             << "";
  QTest::newRow("the parts of one ident, on two sheets") << "U1/1 R1 | U1/2"
                                                         << ""
                                                         << "1 2 | 1"
                                                         << ""
                                                         << "";
  QTest::newRow("a repeated part starts the next component") << "U1/1 U1/2 U1/2 | U1/1"
                                                             << ""
                                                             << "1 1 2 | 2"
                                                             << ""
                                                             << "";
  QTest::newRow("two chips of one ident, each short of a part") << "U1/1 U1/1"
                                                                << ""
                                                                << "1 2"
                                                                << ""
                                                                << "U1B U1B";
  QTest::newRow("a part to place, stamped") << "R1=1 U1/1=2"
                                            << ""
                                            << "1 2"
                                            << ""
                                            << "U1B";
  QTest::newRow("a part to place") << "R1 U1/1"
                                   << ""
                                   << "1 2"
                                   << ""
                                   << "U1B";
  QTest::newRow("a part joins its stamped chip") << "U1/1=5 U1/2"
                                                 << ""
                                                 << "5 5"
                                                 << ""
                                                 << "";
  QTest::newRow("a part joins its stamped chip on another sheet") << "U1/2 | U1/1=5"
                                                                  << ""
                                                                  << "5 | 5"
                                                                  << ""
                                                                  << "";
  QTest::newRow("a part the stamped chip has starts another") << "U1/1=5 U1/1 U1/2"
                                                              << ""
                                                              << "5 6 5"
                                                              << ""
                                                              << "U1B";
  QTest::newRow("a part of an ident of two stamped chips") << "U1/1=5 U1/1=6 U1/2"
                                                           << ""
                                                           << "5 6 7"
                                                           << ""
                                                           << "U1B U1B U1A";
  QTest::newRow("footprints take their symbols' stamps") << "R1 C1 U1/1 | U1/2"
                                                         << "C1 U1 R1"
                                                         << "1 2 3 | 3"
                                                         << "2 3 1"
                                                         << "";
  QTest::newRow("a footprint of a stamped symbol") << "R1=4"
                                                   << "R1"
                                                   << "4"
                                                   << "4"
                                                   << "";
  QTest::newRow("a symbol takes its footprint's stamp") << "R1 C1"
                                                        << "C1=4"
                                                        << "5 4"
                                                        << "4"
                                                        << "";
  QTest::newRow("a chip takes its footprint's stamp") << "U1/1 | U1/2"
                                                      << "U1=4"
                                                      << "4 | 4"
                                                      << "4"
                                                      << "";
  QTest::newRow("a footprint's stamp another symbol holds") << "R1 R2=4"
                                                            << "R1=4"
                                                            << "5 4"
                                                            << "4"
                                                            << "";
  QTest::newRow("a pasted footprint of the symbol's ident") << "R1"
                                                            << "R1=-4"
                                                            << "5"
                                                            << "-4"
                                                            << "";
  QTest::newRow("an ident of two footprints") << "R1"
                                              << "R1=4 R1=5"
                                              << "6"
                                              << "4 5"
                                              << "";
  QTest::newRow("a second footprint of one symbol") << "R1"
                                                    << "R1 R1"
                                                    << "1"
                                                    << "1 -2"
                                                    << "";
  QTest::newRow("a symbol that has its footprint") << "R1=4"
                                                   << "R1=4 R1"
                                                   << "4"
                                                   << "4 -5"
                                                   << "";
  QTest::newRow("an ident of two components") << "R? R?"
                                              << "R?"
                                              << "1 2"
                                              << "-3"
                                              << "";
  QTest::newRow("an ident of two components and one stamped footprint") << "R? R?"
                                                                        << "R?=4"
                                                                        << "5 6"
                                                                        << "4"
                                                                        << "";
  QTest::newRow("an ident of two chips") << "U1/1 U1/2 U1/1"
                                         << "U1"
                                         << "1 1 2"
                                         << "-3"
                                         << "U1B";
  QTest::newRow("footprints of no symbol") << ""
                                           << "X1 X2=-3"
                                           << ""
                                           << "-4 -3"
                                           << "";
}

// Components without a stamp, as older or hand-made files have them, get the stamps the
// program would have given them, without marking the project modified; Save writes them.
void test_files::open_stamps_unstamped_components()
{
  QFETCH(QString, sheets);
  QFETCH(QString, board);
  QFETCH(QString, sheet_stamps);
  QFETCH(QString, board_stamps);
  QFETCH(QString, to_place);
  w->file_new_prj();
  const QStringList pages = sheets.split('|');
  for (int i = 1; i < pages.size(); ++i)
    w->add_document(document_sheet, w->default_document_name(document_sheet));
  for (int i = 0; i < pages.size(); ++i)
    put_components(sheet_views[i], pages[i]);
  put_components(board_view, board);
  QVERIFY(w->save_file(path("p.vmp")));
  prompt_script_answer(path("p.vmp"));
  w->file_open_prj();
  QStringList read;
  int highest = 0;
  const QList<myGraphicsView*> views = QList<myGraphicsView*>(sheet_views) << board_view;
  for (const myGraphicsView* v : views) {
    read << stamps_of(v);
    for (const myComponent* c : v->components)
      highest = qMax(highest, qAbs(c->idstamp));
  }
  QCOMPARE(read.mid(0, pages.size()).join(" | "), sheet_stamps);
  QCOMPARE(read.last(), board_stamps);
  QCOMPARE(component_serial, highest);
  QVERIFY(!w->isWindowModified());
  // Insert Component on the first sheet, the part select and the library chooser cancelled.
  QStringList offered;
  prompt_script_dialog([&offered](QDialog* d) {
    if (auto* select = dynamic_cast<win_part_select*>(d))
      for (int i = 0; i < select->parts_combo->count(); ++i)
        offered << select->parts_combo->itemText(i);
    d->reject();
    return int(QDialog::Rejected);
  });
  if (!to_place.isEmpty())
    prompt_script_escape();
  w->project_tabs->setCurrentIndex(0);
  w->add_component_action->trigger();
  QCOMPARE(offered.join(' '), to_place);
  QVERIFY(w->save_file(path("p.vmp")));
  QCOMPARE(design_file_xml(path("p.vmp")).count("idstamp=\"0\""),
           board_stamps.split(' ').count("0"));
}

namespace {

// Counts the rebuilds of the menu bar, each of which starts with the File menu.
struct menu_bar_rebuilds : QObject {
  QAction* first;
  int count = 0;
  explicit menu_bar_rebuilds(QMenu* file_menu) : first(file_menu->menuAction()) {}
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::ActionAdded &&
        static_cast<QActionEvent*>(event)->action() == first)
      ++count;
    return false;
  }
};

const QString sheet_shape = "    <rectangle layer=\"Normal\" point1=\"-90000,-30000\" "
                            "width=\"40000\" height=\"20000\" fillpolygon=\"N\" "
                            "penwidth=\"Normal\" />\n";
const QString board_shape = "    <rectangle layer=\"SilkTop\" point1=\"10000,20000\" "
                            "width=\"300000\" height=\"5000\" fillpolygon=\"N\" "
                            "penwidth=\"1000\" />\n";

} // namespace

void test_files::open_shows_the_first_document_once_data()
{
  QTest::addColumn<QString>("documents");
  QTest::addColumn<QStringList>("names");
  QTest::newRow("sheet first") << sheet_text(sheet_shape, "Main") + board_text(board_shape) +
                                      info_text("", "Notes") + sheet_text("", "Power")
                               << QStringList{"Main", "Board", "Notes", "Power"};
  QTest::newRow("info text first")
      << info_text("", "Notes") + sheet_text("", "Power") + board_text(board_shape) +
             info_text("", "More") + sheet_text(sheet_shape, "Main")
      << QStringList{"Notes", "Power", "Board", "More", "Main"};
}

// Each document is read behind the first, which is shown once at the end, with the menus of
// its kind; every view is zoomed at the size it is shown at.
void test_files::open_shows_the_first_document_once()
{
  QFETCH(QString, documents);
  QFETCH(QStringList, names);
  QVERIFY(write_design_file(path("p.vmp"), project_text(documents)));
  w->resize(1000, 800);
  w->show();
  QApplication::processEvents();
  menu_bar_rebuilds rebuilds(w->file_menu);
  w->menuBar()->installEventFilter(&rebuilds);
  QVERIFY(w->open_file(path("p.vmp")));
  QApplication::processEvents();
  // Once as the open closes what was open, once as the first document is shown.
  QCOMPARE(rebuilds.count, 2);
  w->menuBar()->removeEventFilter(&rebuilds);

  QTabWidget* tabs = w->project_tabs;
  QVERIFY(tabs->isVisible() && tabs->updatesEnabled());
  QCOMPARE(tabs->currentIndex(), 0);
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i)
    texts << tabs->tabText(i);
  QCOMPARE(texts, names);
  const bool info_first = w->document_kind(tabs->widget(0)) == document_info;
  QCOMPARE(info_first ? static_cast<QWidget*>(current_info_editor) : current_view, tabs->widget(0));
  const QList<QMenu*> menus =
      info_first ? QList<QMenu*>{w->file_menu, w->info_edit_menu, w->project_menu, w->tools_menu,
                                 w->help_menu}
                 : QList<QMenu*>{w->file_menu,   w->edit_menu,  w->project_menu, w->document_menu,
                                 w->output_menu, w->tools_menu, w->help_menu};
  QList<QAction*> expected;
  for (QMenu* m : menus)
    expected << m->menuAction();
  QCOMPARE(w->menuBar()->actions(), expected);

  // Shown at last, each view still has the zoom its objects gave it as it was read.
  for (myGraphicsView* v : QList<myGraphicsView*>(all_views)) {
    const QTransform read = v->transform();
    const QPointF centre = v->mapToScene(v->viewport()->rect().center());
    w->change_document(tabs->indexOf(v));
    QApplication::processEvents();
    QCOMPARE(current_view, v);
    v->zoom_to_all();
    QCOMPARE(v->transform(), read);
    QCOMPARE(v->mapToScene(v->viewport()->rect().center()), centre);
  }
}

void test_files::link_board_components()
{
  w->file_new_prj();
  auto make = [](myGraphicsView* v, int stamp) {
    auto* c = new myComponent;
    c->idstamp = stamp;
    v->components.append(c);
    return c;
  };
  w->add_document(document_sheet, w->default_document_name(document_sheet));
  myComponent* a = make(sheet_views[0], 1);
  myComponent* gate = make(sheet_views[1], 1);
  myComponent* lonely = make(sheet_views[0], 2);
  myComponent* fp = make(board_view, 1);
  myComponent* board_only = make(board_view, -3);
  lonely->counterpart = fp;
  w->link_board_components();
  QCOMPARE(a->counterpart, fp);
  QCOMPARE(gate->counterpart, fp);
  QCOMPARE(fp->counterpart, gate);
  QVERIFY(!lonely->counterpart);
  QVERIFY(!board_only->counterpart);
}

namespace {

// The pairing as one loop over every footprint, sheet and symbol.
void plain_link_board_components()
{
  for (myGraphicsView* v : sheet_views)
    for (myComponent* c : v->components)
      c->counterpart = nullptr;
  if (!board_view)
    return;
  for (myComponent* c : board_view->components)
    c->counterpart = nullptr;
  for (myComponent* b : board_view->components)
    for (myGraphicsView* v : sheet_views)
      for (myComponent* s : v->components)
        if (s->idstamp == b->idstamp) {
          s->counterpart = b;
          b->counterpart = s;
        }
}

} // namespace

// Random projects with few idstamps, so that gates, footprints and symbols share them, 0 and
// negative ones among them, and stale links from before.
void test_files::link_board_components_matches_the_plain_loop()
{
  w->file_new_prj();
  for (int sheet = 0; sheet < 2; ++sheet)
    w->add_document(document_sheet, w->default_document_name(document_sheet));
  const QList<myGraphicsView*> views = QList<myGraphicsView*>(sheet_views) << board_view;
  QRandomGenerator random(3120);
  for (int trial = 0; trial < 200; ++trial) {
    QList<myComponent*> all;
    for (myGraphicsView* v : views) {
      qDeleteAll(v->components);
      v->components.clear();
      const int count = int(random.bounded(12));
      for (int i = 0; i < count; ++i) {
        auto* c = new myComponent;
        c->idstamp = int(random.bounded(8)) - 2;
        v->components.append(c);
        all << c;
      }
    }
    for (myComponent* c : all)
      c->counterpart = all[int(random.bounded(all.size()))];
    plain_link_board_components();
    QList<myComponent*> expected;
    for (const myComponent* c : all)
      expected << c->counterpart;
    for (myComponent* c : all)
      c->counterpart = all[int(random.bounded(all.size()))];
    w->link_board_components();
    for (int i = 0; i < all.size(); ++i)
      QVERIFY2(all[i]->counterpart == expected[i], qPrintable(QString("trial %1").arg(trial)));
  }
}

void test_files::close_forgets_current_documents()
{
  w->file_new_prj();
  w->change_document(2);
  QVERIFY(current_info_editor);
  w->close_documents();
  QVERIFY(!current_view && !current_scene && !current_info_editor && !w->project_tabs);
  QVERIFY(sheet_views.isEmpty() && info_editors.isEmpty() && all_views.isEmpty());
  QVERIFY(!board_view);
  // Safe again with nothing open, as a failed read calls it.
  w->close_documents();
  QCOMPARE(int(file_type), int(file_none));
}

// A route under way when the project closes must not carry over into the next one.
void test_files::close_ends_a_route_under_way()
{
  w->file_new_prj();
  w->change_document(1);
  current_view->tool = tool_connection;
  current_view->new_wire = new myObject(type_wire);
  operation_running = true;
  click_count = 2;
  net_highlight_on = dynamic_ratsnest_on = true;
  w->close_documents();
  QVERIFY(!operation_running);
  QCOMPARE(click_count, 0);
  QVERIFY(!net_highlight_on && !dynamic_ratsnest_on);
}

// The polyline under way is a change: Close asks to save it, and Save As writes it.
void test_files::close_and_save_end_a_polyline_first()
{
  w->file_new_prj();
  myGraphicsView* sheet = current_view;
  fixture->show_view(sheet);
  const auto draw_polyline = [&](int y) {
    w->polyline_action->trigger();
    for (int x : {0, 20000, 40000})
      view_mouse{sheet}.click({x, y}, Qt::ControlModifier);
    QVERIFY(operation_running);
  };
  draw_polyline(0);
  prompt_script_answer(2); // Cancel
  w->file_close();
  QCOMPARE(count_prompts("choice"), 1);
  QCOMPARE(int(file_type), int(file_project));
  QVERIFY(!operation_running);
  QCOMPARE(sheet->undo_stack.count(), 1);
  QCOMPARE(sheet->undo_stack.text(0), QString("Insert Polyline"));

  draw_polyline(20000);
  prompt_script_answer(path("polylines.vmp"));
  w->file_save_as();
  QVERIFY(!operation_running);
  QVERIFY(w->open_file(path("polylines.vmp")));
  int polylines = 0;
  for (const myObject* o : sheet_views.first()->scene->objects)
    polylines += o->type == type_polyline;
  QCOMPARE(polylines, 2);
}

void test_files::new_library_labels_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("document");
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("labels");
  QTest::addColumn<int>("label");
  QTest::addColumn<int>("layer");
  QTest::addColumn<QPoint>("at");
  QTest::newRow("symbol ident") << int(file_symbol) << "Schematic Symbol"
                                << "New SCH Symbol.ssf[*] - Vimaro" << 2 << int(type_ident)
                                << int(layer_normal) << QPoint(0, 0);
  QTest::newRow("symbol value") << int(file_symbol) << "Schematic Symbol"
                                << "New SCH Symbol.ssf[*] - Vimaro" << 2 << int(type_value)
                                << int(layer_normal) << QPoint(0, 10000);
  QTest::newRow("footprint ident") << int(file_footprint) << "PCB Footprint"
                                   << "New PCB Footprint.pff[*] - Vimaro" << 1 << int(type_ident)
                                   << int(layer_silk_top) << QPoint(0, 0);
}

void test_files::new_library_labels()
{
  QFETCH(int, type);
  QFETCH(QString, document);
  QFETCH(QString, title);
  QFETCH(int, labels);
  QFETCH(int, label);
  QFETCH(int, layer);
  QFETCH(QPoint, at);
  new_file(w, type);
  QCOMPARE(current_view->name, document);
  QCOMPARE(w->windowTitle(), title);
  QVERIFY(w->untitled);
  QVERIFY(!w->save_action->isEnabled());
  QCOMPARE(current_scene->objects.size(), labels);
  const myObject* found = nullptr;
  for (const myObject* o : current_scene->objects)
    if (o->type == label)
      found = o;
  QVERIFY(found);
  QCOMPARE(int(found->layer), layer);
  QCOMPARE(int(found->layerto), layer);
  QCOMPARE(found->point1, at);
  QCOMPARE(int(found->text_height), 8);
  QCOMPARE(found->textposition, 'R');
  QVERIFY(!found->bold && !found->italic);
}

// File > Open with the window shown and painted, Save and open again: a text past a bound is
// refused as the reader refuses other files, and nothing outside the project is read.
void test_files::hostile_info_text()
{
  QFETCH(QString, html);
  QFETCH(QString, fault);
  QFETCH(QString, kept);
  const QString folder = dir->path();
  html.replace("%1", folder);
  kept.replace("%1", folder);
  const outside_files outside(folder);
  const QString path = info_project_path(folder, html);
  w->resize(1000, 800);
  w->show();
  QApplication::processEvents();
  prompt_script_begin();
  if (!fault.isEmpty())
    prompt_script_answer(int(QMessageBox::Ok));
  const bool opened = w->open_file(path);
  if (!fault.isEmpty()) {
    QVERIFY(!opened);
    QCOMPARE(last_message(), "File " + path + "\nParse error at line 4 in XML data:\n" +
                                 "The info text Notes " + fault + ".");
    QVERIFY(info_editors.isEmpty());
    QVERIFY(!w->project_tabs);
  } else {
    QVERIFY(opened);
    QApplication::processEvents();
    w->grab();
    const QString saved = folder + "/saved.vmp";
    QVERIFY(w->save_file(saved));
    w->close_documents();
    QVERIFY(w->open_file(saved));
    QApplication::processEvents();
    w->grab();
    QCOMPARE(info_editors.size(), 1);
    QVERIFY(info_editors[0]->toHtml().contains(kept));
    // An inline image within the bounds shows itself, a larger one the placeholder.
    if (kept.startsWith("data:")) {
      const QVariant picture =
          info_editors[0]->document()->resource(QTextDocument::ImageResource, QUrl(kept));
      const int width = picture.value<QPixmap>().width();
      QVERIFY(kept == tiny_png_url() ? width == 2 : width > 0 && width <= 2048);
    }
    QVERIFY(last_message().isEmpty());
  }
  QVERIFY(outside.untouched());
}

// Paste takes the same rule: the text is refused with a message, or pasted without a read.
void test_files::hostile_info_text_paste()
{
  QFETCH(QString, html);
  QFETCH(QString, fault);
  QFETCH(QString, kept);
  const QString folder = dir->path();
  html.replace("%1", folder);
  kept.replace("%1", folder);
  const outside_files outside(folder);
  w->file_new_prj();
  w->project_tabs->setCurrentIndex(2);
  QCOMPARE(current_info_editor, info_editors[0]);
  w->resize(1000, 800);
  w->show();
  QApplication::processEvents();
  auto* data = new QMimeData;
  data->setHtml(html);
  QApplication::clipboard()->setMimeData(data);
  prompt_script_begin();
  if (!fault.isEmpty())
    prompt_script_answer(int(QMessageBox::Ok));
  const QString before = current_info_editor->toHtml();
  w->edit_paste();
  QApplication::processEvents();
  w->grab();
  if (!fault.isEmpty()) {
    QCOMPARE(last_message(), "The text is not pasted: it " + fault + ".");
    QCOMPARE(current_info_editor->toHtml(), before);
  } else {
    QVERIFY(last_message().isEmpty());
    QVERIFY(current_info_editor->toHtml() != before);
    QVERIFY(current_info_editor->toHtml().contains(kept));
    QVERIFY(w->save_file(folder + "/pasted.vmp"));
  }
  QVERIFY(outside.untouched());
}

void test_files::plain_text_paste_keeps_the_run_bound()
{
  w->file_new_prj();
  w->project_tabs->setCurrentIndex(2);
  QApplication::clipboard()->setText(QString(max_info_unbroken_run + 1, 'x'));
  prompt_script_begin();
  prompt_script_answer(int(QMessageBox::Ok));
  w->edit_paste();
  QCOMPARE(last_message(),
           QString("The text is not pasted: it holds a run of more than 4096 letters without a "
                   "space."));
  QVERIFY(current_info_editor->toPlainText().isEmpty());
  QApplication::clipboard()->setText(QString(max_info_unbroken_run, 'x'));
  w->edit_paste();
  QCOMPARE(current_info_editor->toPlainText(), QString(max_info_unbroken_run, 'x'));
}

// An info text as the program writes it opens, shows and saves exactly as the toolkit's own
// editor kept it before: hand-written rich text, and a document of every format the toolkit's
// export writes.
void test_files::ordinary_info_text_is_kept_byte_for_byte_data()
{
  QTest::addColumn<QString>("ordinary");
  QTest::newRow("headings, lists, tables and a link")
      << "<h1>Power supply</h1><p>The <b>regulator</b> takes <i>12 V</i> from J1.</p>"
         "<ul><li>R1 10 k&Omega;</li><li>C2 100 nF</li></ul><ol><li>first</li></ol>"
         "<table border=\"1\"><tr><th>Ref</th><th>Value</th></tr><tr><td>R1</td><td>10k</td>"
         "</tr></table><table><tr><td>a</td><td><table><tr><td>b</td></tr></table></td></tr>"
         "</table><p><a href=\"https://example.com/datasheet.pdf\">datasheet</a></p>";
  QTest::newRow("every format of the export") << every_format_html();
  QTest::newRow("elements of other rich text")
      << "<h3 align=justify>x</h3><p>The <u>u</u> <s>s</s> <sub>a</sub><sup>b</sup> <font "
         "color=red size=5 face=\"Arial\">f</font> <span style=\"font-size:16px\">px</span> "
         "<tt>tt</tt> <code>c</code><em>e</em><strong>st</strong></p><ul "
         "type=square><li>a</li></ul><ol type=a><li>b</li></ol><table border=\"1\" "
         "width=300><tr><th width=\"30%\">V</th><td valign=bottom align=right>R1</td></tr>"
         "</table><blockquote>q</blockquote><div>div</div><p "
         "style=\"-qt-user-state: 3; line-height: 20px\">nw</p><hr "
         "width=50%><p>a&nbsp;&nbsp;b\tc &lt;&amp;&gt;&quot;'</p><p><br></p>";
}

void test_files::ordinary_info_text_is_kept_byte_for_byte()
{
  QFETCH(QString, ordinary);
  QTextEdit plain;
  const QFont font("Arial", 12, QFont::Normal);
  plain.setCurrentFont(font);
  plain.setFont(font);
  plain.setHtml(ordinary);
  const QString today = plain.toHtml();
  w->file_new_prj();
  info_editors[0]->setHtml(ordinary);
  QCOMPARE(info_editors[0]->toHtml(), today);
  const QString first = path("first.vmp");
  QVERIFY(w->save_file(first));
  w->close_documents();
  w->resize(1000, 800);
  w->show();
  QVERIFY(w->open_file(first));
  w->project_tabs->setCurrentIndex(2);
  QApplication::processEvents();
  w->grab();
  QCOMPARE(info_editors[0]->toHtml(), today);
  const QString second = path("second.vmp");
  QVERIFY(w->save_file(second));
  QCOMPARE(design_file_xml(second), design_file_xml(first));
  QVERIFY(design_file_xml(first).contains(xml_writer::quote_text(today).toUtf8()));
}

// The save's guard refuses what the reader would, before anything is written.
void test_files::info_text_past_a_bound_is_not_saved()
{
  w->file_new_prj();
  const QString file = path("kept.vmp");
  QVERIFY(w->save_file(file));
  const QByteArray old = read_bytes(file);
  QTextCursor cursor(info_editors[0]->document());
  QTextTableFormat format;
  for (int depth = 0; depth < 4; ++depth)
    cursor.insertTable(1, 1, format);
  prompt_script_begin();
  prompt_script_answer(int(QMessageBox::Ok));
  QVERIFY(!w->save_file(file));
  QCOMPARE(last_message().section('\n', -1),
           QString("The info text Info 1 nests tables more than 3 deep."));
  QCOMPARE(read_bytes(file), old);
}

QTEST_MAIN(test_files)
#include "test_files.moc"
