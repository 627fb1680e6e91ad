#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>

#include "../files/file_fixtures.h"
#include "app/prompt.h"
#include "data/design_limits.h"
#include "data/file_container.h"
#include "data/xml_sax_handler.h"
#include "dialogs/win_find_text.h"
#include "outputs/highlighter.h"
#include "outputs/win_xml_editor.h"
#include "outputs/xml_editor_file.h"
#include "outputs/xml_text_edit.h"
#include "test_support.h"
#include "window_fixture.h"

namespace {

const QString project_xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE vimaroproject>\n"
                            "<vimaroproject version=\"1.4.0\">\n"
                            "  <object type=\"text\" name=\"power pin\"/>\n"
                            "</vimaroproject>\n";

// The unpacked bytes of the file as it lies on disk.
QByteArray bytes_on_disk(const QString& path)
{
  QFile file(path);
  QByteArray xml;
  QString message;
  if (read_design_xml(file, xml, message) != design_read::read)
    return message.toUtf8();
  return xml;
}

QString read_back(const QString& path)
{
  QString xml;
  const QString error = editor_file_read(path, xml);
  return error.isEmpty() ? xml : error;
}

// The format the highlighter gave the character at `pos` of the block.
QTextCharFormat format_at(const QTextBlock& block, int pos)
{
  for (const QTextLayout::FormatRange& r : block.layout()->formats())
    if (pos >= r.start && pos < r.start + r.length)
      return r.format;
  return QTextCharFormat();
}

// The colour one rule for each element word gives each character of the line: 1 for an element
// word, 2 for a value, 0 for none. As plain as it comes, to check the editor's one pattern for
// all the words against.
QVector<int> colours_by_word(const QString& line)
{
  QVector<int> colours(line.size(), 0);
  QStringList patterns;
  for (const QString& word : highlighted_words())
    patterns.append("\\b" + word + "\\b");
  patterns.append("\"[a-zA-Z0-9 .,-]*\"");
  for (int rule = 0; rule < patterns.size(); ++rule) {
    QRegularExpressionMatchIterator it = QRegularExpression(patterns[rule]).globalMatch(line);
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      std::fill(colours.begin() + m.capturedStart(), colours.begin() + m.capturedEnd(),
                rule + 1 < patterns.size() ? 1 : 2);
    }
  }
  return colours;
}

// The colours the editor's highlighter gave the block, as colours_by_word counts them; -1 for a
// format of neither kind.
QVector<int> colours_shown(const QTextBlock& block)
{
  QVector<int> colours(block.length() - 1, 0);
  for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
    const QColor colour = r.format.foreground().color();
    const bool bold = r.format.fontWeight() == QFont::Bold;
    const int kind = colour == QColor(Qt::darkBlue) && bold     ? 1
                     : colour == QColor(Qt::darkGreen) && !bold ? 2
                                                                : -1;
    std::fill(colours.begin() + r.start, colours.begin() + r.start + r.length, kind);
  }
  return colours;
}

// Lines of element words, parts of them, values and the characters around them, at random.
QString random_lines(int count)
{
  const QStringList parts = {
      "pin",    "partpin",  "pad", "via", "power", "text",  "node", "symbol", "vimaroschsymbol",
      "object", "polyline", "x",   "_",   "1",     " ",     "\"",   "<",      "/",
      ">",      "=",        "-",   ".",   ",",     "\u00e4"};
  QRandomGenerator random(41);
  QString text;
  for (int line = 0; line < count; ++line) {
    for (int n = random.bounded(12); n > 0; --n)
      text += parts[random.bounded(parts.size())];
    text += '\n';
  }
  return text;
}

} // namespace

class test_xml_editor : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString project_file()
  {
    const QString path = dir.filePath("board.vmp");
    if (!editor_file_write(path, project_xml).isEmpty())
      return QString();
    return path;
  }

  void open_project(win_xml_editor& w, const QString& path)
  {
    prompt_script_answer(path);
    w.file_open_prj();
    QCOMPARE(prompt_script_pending(), 0);
    QVERIFY(w.text_edit->isEnabled());
  }

  // File > Open of a file the editor refuses: its message, and nothing to edit.
  void open_refused(win_xml_editor& w, const QString& path, const QString& message)
  {
    prompt_script_answer(path);
    prompt_script_answer(QMessageBox::Ok);
    w.file_open_prj();
    expect_prompts({"Open Project", "Error"});
    QCOMPARE(prompt_script_log().last().text, message);
    QVERIFY(!w.text_edit->isEnabled());
  }

  static void type_at_end(win_xml_editor& w, const QString& text)
  {
    w.text_edit->moveCursor(QTextCursor::End);
    w.text_edit->insertPlainText(text);
  }

  void expect_prompts(const QStringList& titles)
  {
    QStringList seen;
    for (const prompt_call& c : prompt_script_log())
      seen.append(c.title);
    QCOMPARE(seen, titles);
    QCOMPARE(prompt_script_pending(), 0);
  }

private slots:
  void init() { test_reset(); }
  void cleanup()
  {
    test_done();
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }
  void cleanupTestCase() { test_reset(); }

  void nothing_to_edit_before_a_load()
  {
    win_xml_editor w(nullptr, {});
    QVERIFY(!w.text_edit->isEnabled());
    QVERIFY(!w.save_action->isEnabled());
    QVERIFY(!w.save_as_action->isEnabled());
    emit w.edit_menu->aboutToShow();
    QVERIFY(!w.paste_action->isEnabled());
    QVERIFY(!w.find_action->isEnabled());
  }

  // One find box, kept for the editor's life, searching its text.
  void find_searches_the_loaded_text()
  {
    const QString path = project_file();
    {
      win_xml_editor w(nullptr, {});
      open_project(w, path);
      w.find_action->trigger();
      auto* find = qobject_cast<win_find_text*>(xml_find_dialog);
      QVERIFY(find);
      QCOMPARE(find->target, w.text_edit);
      QCOMPARE(find->parentWidget(), &w);
      QVERIFY(find->isVisible());
      find->text_edit->setText("power");
      find->find();
      QCOMPARE(w.text_edit->textCursor().selectedText(), QString("power"));
      find->close();
      w.find_action->trigger();
      QCOMPARE(xml_find_dialog, find);
      QVERIFY(find->isVisible());
    }
    QVERIFY(!xml_find_dialog);
  }

  void load_edit_and_save()
  {
    const QString path = project_file();
    win_xml_editor w(nullptr, {});
    open_project(w, path);
    QCOMPARE(w.text_edit->toPlainText(), project_xml);
    QCOMPARE(w.windowTitle(), QString("board.vmp[*] - XML Editor"));
    QVERIFY(w.save_as_action->isEnabled());
    QCOMPARE(w.row_label->text(), QString("Row 1"));
    QCOMPARE(w.column_label->text(), QString("Column 1"));
    emit w.edit_menu->aboutToShow();
    QVERIFY(w.find_action->isEnabled());
    w.resize(640, 360);
    w.grab().save(test_build_dir() + "/xml_editor.png");

    type_at_end(w, "<!-- note -->\n");
    QVERIFY(w.isWindowModified());
    QVERIFY(w.save_action->isEnabled());
    QVERIFY(w.undo_action->isEnabled());
    QVERIFY(w.file_save());
    QVERIFY(!w.isWindowModified());
    QVERIFY(!w.save_action->isEnabled());
    QVERIFY(!w.text_edit->document()->isUndoAvailable());
    QCOMPARE(read_back(path), project_xml + "<!-- note -->\n");
    QTextEdit by_reader;
    QVERIFY(xml_sax_handler().load_to_editor(path, &by_reader));
    QCOMPARE(by_reader.toPlainText(), project_xml + "<!-- note -->\n");
    QVERIFY(prompt_script_log().size() == 1);
  }

  // The check before writing must not complain about what the program itself writes.
  void a_saved_project_passes_the_syntax_check()
  {
    window_fixture f;
    f.window->file_new_prj();
    const QString path = dir.filePath("new.vmp");
    QVERIFY(f.window->save_file(path));
    QString xml;
    QCOMPARE(editor_file_read(path, xml), QString());
    QVERIFY(xml.contains("<vimaroproject"));
    QCOMPARE(xml_syntax_error(xml), QString());
    QVERIFY(prompt_script_log().isEmpty());
  }

  // The parser would expand them without bound; the text is refused without parsing.
  void declared_entities_fail_the_syntax_check()
  {
    QString xml = project_xml;
    xml.replace("<!DOCTYPE vimaroproject>", "<!DOCTYPE vimaroproject [<!ENTITY a \"x\">]>");
    xml.replace("power pin", "&a;&a;");
    QCOMPARE(xml_syntax_error(xml),
             QString("The file declares its own entities, which design files never hold. in "
                     "line 2."));
  }

  void element_words_and_values_are_coloured()
  {
    win_xml_editor w(nullptr, {});
    open_project(w, project_file());
    const QTextBlock line = w.text_edit->document()->findBlockByNumber(3);
    const int word = line.text().indexOf("object");
    const int value = line.text().indexOf("\"text\"");
    const int inside = line.text().indexOf("power");
    QCOMPARE(format_at(line, word).foreground().color(), QColor(Qt::darkBlue));
    QCOMPARE(format_at(line, word).fontWeight(), int(QFont::Bold));
    QCOMPARE(format_at(line, value).foreground().color(), QColor(Qt::darkGreen));
    QCOMPARE(format_at(line, value + 1).foreground().color(), QColor(Qt::darkGreen));
    QCOMPARE(format_at(line, inside).foreground().color(), QColor(Qt::darkGreen));
    QCOMPARE(format_at(line, line.text().indexOf("name")).foreground().style(), Qt::NoBrush);
  }

  void one_pattern_colours_as_a_rule_per_word()
  {
    const QString text = "<object type=\"pin\" name=\"partpin pin_1 pinpad\"/>\n"
                         "via-pad power.text \"node\"symbol vimaroschsymbol\u00e4pin\n" +
                         random_lines(3000);
    QTextDocument document(text);
    Highlighter highlighter(&document);
    highlighter.rehighlight();
    int coloured = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
      QCOMPARE(colours_shown(b), colours_by_word(b.text()));
      coloured += b.layout()->formats().size();
    }
    QVERIFY(coloured > 1000);
  }

  void a_cancelled_open_keeps_the_kind()
  {
    const QString path = project_file();
    win_xml_editor w(nullptr, {});
    open_project(w, path);
    prompt_script_answer(QString());
    w.file_open_ssf();
    QCOMPARE(int(w.file_kind), 1);
    prompt_script_answer(QString());
    QVERIFY(!w.file_save_as());
    expect_prompts({"Open Project", "Open Schematic Symbol File", "Save Project"});
  }

  void a_file_that_is_not_ours_loads_nothing()
  {
    QFile f(dir.filePath("plain.ssf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<vimaroschsymbol/>\xff");
    f.close();
    win_xml_editor w(nullptr, {});
    prompt_script_answer(f.fileName());
    prompt_script_answer(QMessageBox::Ok);
    w.file_open_ssf();
    expect_prompts({"Open Schematic Symbol File", "Error"});
    QVERIFY(prompt_script_log().last().text.contains("is not an Vimaro file"));
    QCOMPARE(int(w.file_kind), 0);
    QVERIFY(!w.text_edit->isEnabled());
  }

  // Blank lines between the elements make texts past the editor's bounds, in files written by
  // another program: they are refused before the editor lays them out.
  void texts_past_the_editor_bounds_load_nothing_data()
  {
    QTest::addColumn<int>("line_length");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("refused");
    QTest::newRow("one line past 4 MiB") << 4 * 1024 * 1024 + 1 << 1 << true;
    QTest::newRow("one line of 4 MiB") << 4 * 1024 * 1024 << 1 << false;
    QTest::newRow("short lines past 16 MiB") << 63 << 256 * 1024 << true;
    QTest::newRow("short lines within 16 MiB") << 63 << 255 * 1024 << false;
  }

  void texts_past_the_editor_bounds_load_nothing()
  {
    QFETCH(int, line_length);
    QFETCH(int, lines);
    QFETCH(bool, refused);
    const QString root_line = "<vimaroproject version=\"1.4.0\">\n";
    QString xml = project_xml;
    xml.insert(xml.indexOf(root_line) + root_line.size(),
               (QString(line_length, ' ') + '\n').repeated(lines));
    const QString path = dir.filePath("blank.vmp");
    QCOMPARE(write_whole_file(path, container_text(compress_bytes(xml.toUtf8(), -1)),
                              QIODevice::WriteOnly),
             QString());
    const QString message = "File " + path + " is too large for the XML editor.";
    QString read;
    QCOMPARE(editor_file_read(path, read), refused ? message : QString());
    if (!refused)
      return;
    win_xml_editor w(nullptr, {});
    open_refused(w, path, message);
    QVERIFY(w.text_edit->toPlainText().isEmpty());
  }

  // The save keeps to the editor's bounds and to the reader's limits, so that what it writes
  // opens again; past them the old file stays as it was. The editor's size bound comes before
  // the reader's limit on the unpacked text.
  void texts_past_the_file_limits_are_not_written_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString line = QString(1023, ' ') + '\n';
    QTest::newRow("16 MiB in short lines") << line.repeated(16 * 1024) << QString();
    QTest::newRow("unpacks to 64 MiB")
        << line.repeated(64 * 1024)
        << "The text takes 67108864 bytes, and the XML editor opens no text of more than 16 "
           "MiB\\. Nothing was saved\\.";
    QTest::newRow("unpacks past 64 MiB")
        << line.repeated(65 * 1024)
        << "The text takes 68157440 bytes, and the XML editor opens no text of more than 16 "
           "MiB\\. Nothing was saved\\.";
    // Letters that hardly compress take more room on disk than in the editor.
    QString letters = random_text(16 * 1024 * 1024);
    for (int i = 1023; i < letters.size(); i += 1024)
      letters[i] = '\n';
    QTest::newRow("past 16 MiB on disk")
        << letters
        << "The design would take \\d+ MiB on disk, and files of more than 16 MiB can't be "
           "opened\\. Nothing was saved\\.";
  }

  void texts_past_the_file_limits_are_not_written()
  {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString path = project_file();
    const QByteArray old = read_bytes(path);
    const QString error = editor_file_write(path, text);
    QVERIFY2(QRegularExpression("^" + message + "$").match(error).hasMatch(), qPrintable(error));
    if (!message.isEmpty()) {
      QCOMPARE(read_bytes(path), old);
      return;
    }
    QFile file(path);
    QByteArray xml;
    QString reason;
    QCOMPARE(int(read_design_xml(file, xml, reason)), int(design_read::read));
    QCOMPARE(xml.size(), text.size());
  }

  // File > Save keeps to the editor's own bounds, so that what it saves, it opens again, and
  // so does the window: past them the message names the line or the size and the old file
  // stays. Into a new project as the window saved it, pasted: letters into its sheet's title
  // (line 4), or blank lines before the sheet, of a given length or filling the text to a size.
  void saves_past_the_editor_bounds_are_refused_data()
  {
    QTest::addColumn<bool>("into_title");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("filled_to");
    QTest::addColumn<QString>("message");
    const int line = max_editor_line_length;
    const int size = max_editor_text_size;
    QTest::newRow("a title past the line bound")
        << true << QString(4194314, 'a') << 0
        << "Line 4 is \\d+ bytes long, and the XML editor opens no line of more than 4 MiB\\. "
           "Nothing was saved\\.";
    // The bound is told first: no question whether to save a text that would not be saved.
    QTest::newRow("a title past the line bound, not well-formed")
        << true << QString(4194314, 'a') + '<' << 0
        << "Line 4 is \\d+ bytes long, and the XML editor opens no line of more than 4 MiB\\. "
           "Nothing was saved\\.";
    QTest::newRow("a blank line past the line bound")
        << false << QString(line + 1, ' ') + '\n'
        << 0
        << "Line 4 is 4194305 bytes long, and the XML editor opens no line of more than 4 MiB\\. "
           "Nothing was saved\\.";
    QTest::newRow("a blank line at the line bound") << false << QString(line, ' ') + '\n'
                                                    << 0 << QString();
    QTest::newRow("blank lines past the size bound")
        << false << QString() << size + 1
        << "The text takes 16777217 bytes, and the XML editor opens no text of more than 16 "
           "MiB\\. Nothing was saved\\.";
    QTest::newRow("blank lines up to the size bound") << false << QString() << size << QString();
  }

  void saves_past_the_editor_bounds_are_refused()
  {
    QFETCH(bool, into_title);
    QFETCH(QString, pasted);
    QFETCH(int, filled_to);
    QFETCH(QString, message);
    const QString path = dir.filePath("new.vmp");
    {
      window_fixture f;
      f.window->file_new_prj();
      QVERIFY(f.window->save_file(path));
    }
    const QByteArray old = read_bytes(path);
    const QString project = read_back(path);
    const int at = into_title ? project.indexOf("title=\"") + 7
                              : project.indexOf("  <document name=\"Schematic 1\"");
    if (filled_to > 0) {
      const int room = filled_to - project.toUtf8().size();
      pasted = (QString(63, ' ') + '\n').repeated(room / 64) + QString(room % 64, '\n');
    }
    const QString text = QString(project).insert(at, pasted);

    win_xml_editor w(nullptr, {});
    open_project(w, path);
    QTextCursor cursor(w.text_edit->document());
    cursor.setPosition(at);
    w.text_edit->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    w.paste_action->trigger();
    QCOMPARE(w.text_edit->text(), text);
    if (!message.isEmpty())
      prompt_script_answer(QMessageBox::Ok);
    w.save_action->trigger();
    if (!message.isEmpty()) {
      expect_prompts({"Open Project", "Vimaro"});
      const QString shown = prompt_script_log().last().text;
      QVERIFY2(QRegularExpression("^" + message + "$").match(shown).hasMatch(), qPrintable(shown));
      QCOMPARE(read_bytes(path), old);
      QVERIFY(w.isWindowModified());
      return;
    }
    expect_prompts({"Open Project"});
    QVERIFY(!w.isWindowModified());
    win_xml_editor again(nullptr, {});
    open_project(again, path);
    QCOMPARE(again.text_edit->text(), text);
    window_fixture f;
    QVERIFY(f.window->open_file(path));
    QCOMPARE(sheet_views.size(), 1);
    QVERIFY(prompt_script_log().isEmpty());
  }

  // A line at the editor's limit, such as a project's info text, is laid out in pieces of a
  // screen's width or so, never whole; it shows, counts, copies and saves as one line.
  void a_long_line_is_shown_in_pieces()
  {
    const QString head = "<document name=\"Info\" type=\"txt\" html=\"";
    const QString line = head + QString(max_editor_line_length - head.size() - 2, 'x') + "\">";
    const QString root_line = "<vimaroproject version=\"1.4.0\">\n";
    QString xml = project_xml;
    xml.insert(xml.indexOf(root_line) + root_line.size(), line + "\n</document>\n");
    const QString path = dir.filePath("info.vmp");
    QCOMPARE(editor_file_write(path, xml), QString());
    win_xml_editor w(nullptr, {});
    open_project(w, path);
    QTextDocument* document = w.text_edit->document();
    int longest = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
      longest = qMax(longest, b.length() - 1);
    QVERIFY2(longest <= xml_text_edit::piece_length,
             qPrintable(QString("a block of %1 characters").arg(longest)));
    QVERIFY(!w.isWindowModified());

    QVERIFY(w.text_edit->find(head));
    QTextCursor cursor = w.text_edit->textCursor();
    cursor.setPosition(cursor.selectionStart());
    QVERIFY(w.text_edit->find("</document>"));
    cursor.setPosition(w.text_edit->textCursor().selectionStart() - 1, QTextCursor::KeepAnchor);
    w.text_edit->setTextCursor(cursor);
    QCOMPARE(w.row_label->text(), QString("Row 4"));
    QCOMPARE(w.column_label->text(), QString("Column %1").arg(line.size() + 1));
    w.copy_action->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), line);

    type_at_end(w, "<!-- end -->\n");
    QVERIFY(w.file_save());
    QCOMPARE(read_back(path), xml + "<!-- end -->\n");
    QVERIFY(prompt_script_log().size() == 1);
  }

  // Edits at and across the breaks between pieces, each saved and read back: the file holds
  // exactly the text a plain editor holding the whole line would.
  void edits_across_pieces_are_saved_as_seen_data()
  {
    constexpr int piece = xml_text_edit::piece_length;
    QString letters;
    for (int i = 0; i < 2 * piece; ++i)
      letters += QChar('a' + i % 26);
    const QString word = QString(2 * piece, 'w');
    const QString odd = QString("10") + QChar(QChar::Nbsp) + "k" + QChar(0x2126) +
                        QChar(QChar::LineSeparator) + QString::fromUtf8("\xf0\x9f\x94\x8c");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("saved");
    // `cursor` is a document position from the line's start: each break between pieces
    // counts one.
    QTest::newRow("lines pasted into an emptied last piece")
        << QString(2 * piece + 1, 'b') << 2 * piece + 3
        << QVector<int>{Qt::SHIFT + Qt::Key_Left, Qt::Key_Delete, Qt::CTRL + Qt::Key_V} << "1\n2\n"
        << QString(2 * piece, 'b') + "1\n2\n";
    QTest::newRow("Ctrl+Backspace deletes a word of three pieces")
        << "x " + word + " y" << 2 * piece + 4 << QVector<int>{Qt::CTRL + Qt::Key_Backspace}
        << QString() << "x  y";
    QTest::newRow("Ctrl+Delete deletes a word of three pieces")
        << "x " + word + " y" << 2 << QVector<int>{Qt::CTRL + Qt::Key_Delete} << QString() << "x y";
    QTest::newRow("End goes to the line's end")
        << QString(piece + 5, 'e') << 3 << QVector<int>{Qt::Key_End, Qt::Key_Q} << QString()
        << QString(piece + 5, 'e') + "q";
    QTest::newRow("Home goes to the line's start")
        << QString(piece + 5, 'e') << piece + 4 << QVector<int>{Qt::Key_Home, Qt::Key_Q}
        << QString() << "q" + QString(piece + 5, 'e');
    QTest::newRow("Shift+End and Delete delete the rest of the line")
        << QString(2 * piece + 5, 'e') << 10
        << QVector<int>{Qt::SHIFT + Qt::Key_End, Qt::Key_Delete} << QString() << QString(10, 'e');
    QTest::newRow("Backspace at a piece's start")
        << letters << piece + 1 << QVector<int>{Qt::Key_Backspace} << QString()
        << QString(letters).remove(piece - 1, 1);
    QTest::newRow("Delete at a piece's end") << letters << piece << QVector<int>{Qt::Key_Delete}
                                             << QString() << QString(letters).remove(piece, 1);
    QTest::newRow("a piece grown past its length by typing")
        << letters << piece - 1
        << QVector<int>{Qt::SHIFT + Qt::Key_Right, Qt::SHIFT + Qt::Key_Right, Qt::Key_Q, Qt::Key_Q,
                        Qt::Key_Q}
        << QString() << QString(letters).replace(piece - 1, 2, "qqq");
    QTest::newRow("a long line pasted")
        << "short" << 5 << QVector<int>{Qt::CTRL + Qt::Key_V} << QString(3 * piece, 'p')
        << "short" + QString(3 * piece, 'p');
    QTest::newRow("a no-break space, a line separator and a character above U+FFFF")
        << odd << odd.size() << QVector<int>{Qt::Key_Q} << QString() << odd + "q";
  }

  void edits_across_pieces_are_saved_as_seen()
  {
    QFETCH(QString, line);
    QFETCH(int, cursor);
    QFETCH(QVector<int>, keys);
    QFETCH(QString, pasted);
    QFETCH(QString, saved);
    const QString head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vimaroproject>\n";
    const QString tail = "\nnext\n</vimaroproject>\n";
    const QString path = dir.filePath("pieces.vmp");
    QCOMPARE(editor_file_write(path, head + line + tail), QString());
    win_xml_editor w(nullptr, {});
    open_project(w, path);
    QTextCursor c = w.text_edit->textCursor();
    c.setPosition(head.size() + cursor);
    w.text_edit->setTextCursor(c);
    QGuiApplication::clipboard()->setText(pasted);
    for (int key : keys)
      QTest::keyClick(w.text_edit, Qt::Key(key & ~Qt::KeyboardModifierMask),
                      Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    for (QTextBlock b = w.text_edit->document()->begin(); b.isValid(); b = b.next())
      QVERIFY(b.length() - 1 <= 2 * xml_text_edit::piece_length);
    QVERIFY(w.file_save());
    QCOMPARE(bytes_on_disk(path), (head + saved + tail).toUtf8());
    QVERIFY(prompt_script_log().size() == 1);
  }

  // Characters the editor's document would turn into line breaks are refused with a message,
  // in a file opened and in a text pasted.
  void characters_the_editor_cannot_keep_are_refused_data()
  {
    QTest::addColumn<QChar>("character");
    QTest::newRow("paragraph separator") << QChar(QChar::ParagraphSeparator);
    QTest::newRow("U+FDD0") << QChar(0xfdd0);
    QTest::newRow("U+FDD1") << QChar(0xfdd1);
  }

  void characters_the_editor_cannot_keep_are_refused()
  {
    QFETCH(QChar, character);
    const QString message = QString("The text holds the character U+%1, which the XML editor "
                                    "would turn into a line break.")
                                .arg(QString::number(character.unicode(), 16).toUpper());
    const QString path = dir.filePath("odd.vmp");
    QString xml = project_xml;
    QCOMPARE(editor_file_write(path, xml.replace("power pin", QString("power") + character)),
             QString());
    win_xml_editor w(nullptr, {});
    open_refused(w, path, message);

    open_project(w, project_file());
    QGuiApplication::clipboard()->setText(QString("a") + character + "b");
    prompt_script_answer(QMessageBox::Ok);
    w.paste_action->trigger();
    QCOMPARE(prompt_script_log().last().text, message);
    QCOMPARE(w.text_edit->text(), project_xml);
    QVERIFY(!w.isWindowModified());
  }

  void broken_text_is_written_only_when_asked_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
  }

  void broken_text_is_written_only_when_asked()
  {
    QFETCH(int, answer);
    QFETCH(bool, written);
    const QString path = project_file();
    win_xml_editor w(nullptr, {});
    open_project(w, path);
    type_at_end(w, "<object type=\"text\"\n");
    prompt_script_answer(answer);
    QCOMPARE(w.file_save(), written);
    expect_prompts({"Open Project", "Vimaro"});
    QVERIFY(prompt_script_log().last().text.contains("line 7"));
    QCOMPARE(read_back(path) != project_xml, written);
    QCOMPARE(w.isWindowModified(), !written);
  }

  // Escape and the close button mean "stay"; so does a save that fails.
  void close_keeps_the_editor_unless_saved_or_discarded_data()
  {
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<bool>("target_taken");
    QTest::addColumn<bool>("closed");
    QTest::newRow("cancel") << QVariantList{2} << false << false;
    QTest::newRow("no") << QVariantList{1} << false << true;
    QTest::newRow("yes, saved") << QVariantList{0} << false << true;
    QTest::newRow("yes, write fails") << QVariantList{0, int(QMessageBox::Ok)} << true << false;
  }

  void close_keeps_the_editor_unless_saved_or_discarded()
  {
    QFETCH(QVariantList, answers);
    QFETCH(bool, target_taken);
    QFETCH(bool, closed);
    const QString path = project_file();
    win_xml_editor w(nullptr, {});
    open_project(w, path);
    type_at_end(w, "<!-- kept -->\n");
    if (target_taken) {
      QVERIFY(QFile::remove(path));
      QVERIFY(QDir(dir.path()).mkdir("board.vmp"));
    }
    w.show();
    for (const QVariant& a : answers)
      prompt_script_answer(a);
    QCOMPARE(w.close(), closed);
    QCOMPARE(prompt_script_pending(), 0);
    QCOMPARE(prompt_script_log()[1].text,
             QString("The file board.vmp has been modified. Do you want to save it now?"));
    QCOMPARE(w.isVisible(), !closed);
    QVERIFY(w.text_edit->toPlainText().endsWith("<!-- kept -->\n"));
    QCOMPARE(w.isWindowModified(), !closed || answers[0] == 1);
  }
};

QTEST_MAIN(test_xml_editor)
#include "test_xml_editor.moc"
