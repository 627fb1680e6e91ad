#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QtTest>
#include <functional>

#include "outputs/xml_text_edit.h"
#include "test_support.h"

namespace {

constexpr int piece = xml_text_edit::piece_length;

// A line of two and a half pieces between two short ones; its letters run through the
// alphabet, so a character out of place shows.
QString long_line()
{
  QString line;
  for (int i = 0; i < 5 * piece / 2; ++i)
    line += QChar('a' + i % 26);
  return line;
}

const QString head = "head\n";
const QString tail = "\ntail";

QString three_lines()
{
  return head + long_line() + tail;
}

// The cursor at the offset into the block; -1 is the block's end.
QTextCursor cursor_at(xml_text_edit& edit, int block, int offset)
{
  const QTextBlock b = edit.document()->findBlockByNumber(block);
  QTextCursor cursor(b);
  cursor.setPosition(b.position() + (offset < 0 ? b.length() - 1 : offset));
  return cursor;
}

void expect_pieces_within_length(const QTextDocument* document, int longest = piece)
{
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
    QVERIFY(b.length() - 1 <= longest);
    QVERIFY(b.text().isEmpty() || !b.text().at(0).isLowSurrogate());
  }
}

// The line the cursor shows at each block's start, against a plain count of the lines before.
void expect_lines_counted(xml_text_edit& edit)
{
  int line = 0;
  for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
    if (b != edit.document()->begin() && !xml_text_edit::goes_on(b))
      ++line;
    edit.setTextCursor(QTextCursor(b));
    QCOMPARE(edit.cursor_line(), line);
  }
}

// The offset in the edit's text of a document position, counted plainly: every piece that goes
// on before it takes one break away.
int offset_of(const xml_text_edit& edit, int position)
{
  int breaks = 0;
  for (QTextBlock b = edit.document()->begin(); b.isValid() && b.position() <= position;
       b = b.next())
    breaks += xml_text_edit::goes_on(b) ? 1 : 0;
  return position - breaks;
}

// The document position of an offset into the edit's text.
int position_of(const xml_text_edit& edit, int offset)
{
  int position = offset;
  for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
    if (xml_text_edit::goes_on(b) && b.position() - 1 <= position)
      ++position;
  return position;
}

// The plain editor's text, every character as it holds it.
QString joined_blocks(const QTextDocument* document)
{
  QStringList lines;
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
    lines << b.text();
  return lines.join('\n');
}

// Where two texts part, for a failure's message.
QString difference(const QString& a, const QString& b)
{
  int at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at])
    ++at;
  return QString(": at %1, \"%2\" against \"%3\"")
      .arg(at)
      .arg(a.mid(qMax(0, at - 10), 30), b.mid(qMax(0, at - 10), 30))
      .replace('\n', "\\n");
}

const QString plug = QString::fromUtf8("\xf0\x9f\x94\x8c");

// Words of letters between blanks and stops, now and then a character of two code units.
QString words(QRandomGenerator& random, int length)
{
  const QStringList parts = {"a", "b", "c", "x", "y", " ", " ", ".", ", ", "-", plug};
  QString text;
  while (text.size() < length)
    text += parts[random.bounded(parts.size())];
  return text;
}

// One step of a random key sequence, done the same way to either editor.
struct key_step {
  QString name;
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString typed;
  QString pasted;
  int select_from = 0;
  int select_to = 0;
};

key_step random_step(QRandomGenerator& random, const QString& copied)
{
  struct named_key {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  static const named_key keys[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
      {"Delete", Qt::Key_Delete, Qt::NoModifier},
      {"Delete", Qt::Key_Delete, Qt::NoModifier},
      {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier},
      {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
      {"Home", Qt::Key_Home, Qt::NoModifier},
      {"End", Qt::Key_End, Qt::NoModifier},
      {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
      {"Shift+End", Qt::Key_End, Qt::ShiftModifier},
      {"Left", Qt::Key_Left, Qt::NoModifier},
      {"Right", Qt::Key_Right, Qt::NoModifier},
      {"Left", Qt::Key_Left, Qt::NoModifier},
      {"Right", Qt::Key_Right, Qt::NoModifier},
      {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier},
      {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
      {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
      {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
      {"Ctrl+Shift+Left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
      {"Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
      {"Cut", Qt::Key_X, Qt::ControlModifier},
      {"Copy", Qt::Key_C, Qt::ControlModifier},
      {"Undo", Qt::Key_Z, Qt::ControlModifier},
      {"Undo", Qt::Key_Z, Qt::ControlModifier},
      {"Redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
  };
  constexpr int key_count = int(sizeof keys / sizeof keys[0]);
  key_step step;
  const int pick = random.bounded(key_count + 8);
  if (pick < key_count) {
    step.name = keys[pick].name;
    step.key = keys[pick].key;
    step.modifiers = keys[pick].modifiers;
  } else if (pick < key_count + 4) {
    step.typed = words(random, 1).left(2);
    step.name = "type \"" + step.typed + "\"";
  } else if (pick < key_count + 6) {
    step.select_from = random.bounded(-12, 13);
    step.select_to = random.bounded(-12, 13);
    step.name = QString("select %1 to %2").arg(step.select_from).arg(step.select_to);
  } else {
    const int kind = random.bounded(3);
    step.pasted = kind == 0   ? copied
                  : kind == 1 ? words(random, 6)
                              : "q\n" + words(random, 3) + "\n";
    step.name = "paste \"" + QString(step.pasted).replace('\n', "\\n") + "\"";
  }
  return step;
}

// Does the step to the editor; offsets of a selection are relative to its cursor's offset.
// Answers what a copy or cut put on the clipboard.
QString do_step(QTextEdit& editor, const key_step& step, int cursor_offset,
                const std::function<int(int)>& position_of_offset, const QString& text)
{
  const int length = text.size();
  if (!step.typed.isEmpty()) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, step.typed);
    QCoreApplication::sendEvent(&editor, &press);
  } else if (step.select_from != step.select_to) {
    // A mouse selects whole characters.
    const auto place = [&](int offset) {
      offset = qBound(0, cursor_offset + offset, length);
      return position_of_offset(offset < length && text[offset].isLowSurrogate() ? offset - 1
                                                                                 : offset);
    };
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(place(step.select_from));
    cursor.setPosition(place(step.select_to), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
  } else if (!step.pasted.isNull()) {
    QGuiApplication::clipboard()->setText(step.pasted);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  } else if (step.key) {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&editor, Qt::Key(step.key), step.modifiers);
    return QGuiApplication::clipboard()->text();
  }
  return QString();
}

} // namespace

class test_xml_text_edit : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // The text reads back as it was shown, every character kept; only a carriage return, alone
  // or before a line feed, becomes a line feed.
  void text_reads_back_as_shown_data()
  {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QString("<vimaroproject/>");
    QTest::newRow("line breaks of all kinds and characters like them")
        << QString("a\nb\r\nc\rd") + QChar(QChar::LineSeparator) + "f" + QChar(QChar::Nbsp) +
               "\n\n";
    QTest::newRow("lines of pieces") << three_lines() + "\n" + long_line();
    QTest::newRow("a line of whole pieces") << QString(2 * piece, 'x') + "\n";
    QTest::newRow("a piece's end inside a pair")
        << QString(piece - 1, 'x') + QString::fromUtf8("\xf0\x9f\x94\x8c").repeated(piece);
    QTest::newRow("a long line ending in a carriage return")
        << QString(piece + 10, 'x') + "\r\n" + QString(piece + 10, 'y');
  }

  void text_reads_back_as_shown()
  {
    QFETCH(QString, text);
    xml_text_edit edit(nullptr);
    edit.show_text("an older text, typed into");
    edit.textCursor().insertText("!");
    edit.show_text(text);
    QCOMPARE(edit.text(), QString(text).replace("\r\n", "\n").replace('\r', '\n'));
    expect_pieces_within_length(edit.document());
    QCOMPARE(edit.textCursor().position(), 0);
    QVERIFY(!edit.document()->isModified());
    QVERIFY(!edit.document()->isUndoAvailable());
  }

  // What an edit at a piece's edge does to the text: keys at the cursor, then the text's change
  // at a place in it. Undoing all brings the text back, and redoing all the change; the lines
  // stay counted throughout.
  void edits_change_the_text_where_they_show_data()
  {
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    const int second = head.size() + piece;
    QTest::newRow("Enter inside a piece")
        << 2 << 10 << QVector<int>{Qt::Key_Return} << second + 10 << 0 << "\n";
    QTest::newRow("Enter at a piece's start")
        << 2 << 0 << QVector<int>{Qt::Key_Return} << second << 0 << "\n";
    QTest::newRow("Enter at a piece's end")
        << 1 << -1 << QVector<int>{Qt::Key_Return} << second << 0 << "\n";
    QTest::newRow("typing at a piece's start")
        << 2 << 0 << QVector<int>{Qt::Key_Q} << second << 0 << "q";
    QTest::newRow("Backspace inside a piece")
        << 2 << 10 << QVector<int>{Qt::Key_Backspace} << second + 9 << 1 << "";
    QTest::newRow("Backspace at a piece's start")
        << 2 << 0 << QVector<int>{Qt::Key_Backspace} << second - 1 << 1 << "";
    QTest::newRow("Delete at a piece's end")
        << 1 << -1 << QVector<int>{Qt::Key_Delete} << second << 1 << "";
    QTest::newRow("Delete at a line's end")
        << 3 << -1 << QVector<int>{Qt::Key_Delete} << head.size() + long_line().size() << 1 << "";
    QTest::newRow("Enter in a piece typed into after emptying it")
        << 2 << 0
        << QVector<int>{Qt::SHIFT + Qt::Key_End, Qt::Key_Delete, Qt::Key_X, Qt::Key_Y, Qt::Key_Left,
                        Qt::Key_Return}
        << second << long_line().size() - piece << "x\ny";
  }

  void edits_change_the_text_where_they_show()
  {
    QFETCH(int, block);
    QFETCH(int, offset);
    QFETCH(QVector<int>, keys);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    xml_text_edit edit(nullptr);
    edit.show_text(three_lines());
    edit.setTextCursor(cursor_at(edit, block, offset));
    for (int key : keys)
      QTest::keyClick(&edit, Qt::Key(key & ~Qt::KeyboardModifierMask),
                      Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(edit.text(), QString(three_lines()).replace(at, removed, inserted));
    expect_lines_counted(edit);
    while (edit.document()->isUndoAvailable())
      edit.undo();
    QCOMPARE(edit.text(), three_lines());
    expect_lines_counted(edit);
    while (edit.document()->isRedoAvailable())
      edit.redo();
    QCOMPARE(edit.text(), QString(three_lines()).replace(at, removed, inserted));
    expect_lines_counted(edit);
  }

  // A run of Backspace or Delete across a piece's edge is one undo step, as on a whole line,
  // and undoing it leaves the cursor where the plain editor leaves it.
  void a_run_of_removals_is_one_undo_step_data()
  {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("key");
    QTest::newRow("Backspace") << piece + 2 << int(Qt::Key_Backspace);
    QTest::newRow("Delete") << piece - 2 << int(Qt::Key_Delete);
  }

  void a_run_of_removals_is_one_undo_step()
  {
    QFETCH(int, offset);
    QFETCH(int, key);
    xml_text_edit edit(nullptr);
    edit.show_text(three_lines());
    QTextEdit plain;
    plain.setPlainText(three_lines());
    QTextCursor cursor = plain.textCursor();
    cursor.setPosition(head.size() + offset);
    plain.setTextCursor(cursor);
    cursor = edit.textCursor();
    cursor.setPosition(position_of(edit, head.size() + offset));
    edit.setTextCursor(cursor);
    for (QTextEdit* e : {static_cast<QTextEdit*>(&edit), &plain}) {
      for (int i = 0; i < 5; ++i)
        QTest::keyClick(e, Qt::Key(key));
    }
    QCOMPARE(edit.text(), plain.toPlainText());
    edit.undo();
    plain.undo();
    QCOMPARE(edit.text(), three_lines());
    QCOMPARE(plain.toPlainText(), three_lines());
    QCOMPARE(offset_of(edit, edit.textCursor().position()), plain.textCursor().position());
  }

  void line_and_column_count_the_text_data()
  {
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("first line") << 0 << 2 << 0 << 2;
    QTest::newRow("first piece") << 1 << 7 << 1 << 7;
    QTest::newRow("second piece") << 2 << 10 << 1 << piece + 10;
    QTest::newRow("end of the last piece") << 3 << -1 << 1 << long_line().size();
    QTest::newRow("line after the pieces") << 4 << 1 << 2 << 1;
  }

  void line_and_column_count_the_text()
  {
    QFETCH(int, block);
    QFETCH(int, offset);
    QFETCH(int, line);
    QFETCH(int, column);
    xml_text_edit edit(nullptr);
    edit.show_text(three_lines());
    edit.setTextCursor(cursor_at(edit, block, offset));
    QCOMPARE(edit.cursor_line(), line);
    QCOMPARE(edit.cursor_column(), column);
  }

  // Random key sequences at and around the breaks between pieces do to the text, the cursor and
  // the clipboard what they do in a plain editor holding the whole lines.
  void keys_act_as_on_the_whole_lines()
  {
    QRandomGenerator random(47);
    // Lines of three pieces and of two, the last ones short.
    const QString text =
        "<a>\n" + words(random, 2 * piece + 100) + "\n" + words(random, piece + 100) + "\n</a>";
    xml_text_edit edit(nullptr);
    QTextEdit plain;
    for (QTextEdit* e : {static_cast<QTextEdit*>(&edit), &plain}) {
      e->setLineWrapMode(QTextEdit::NoWrap);
      QFont font = e->document()->defaultFont();
      font.setPointSize(12);
      e->document()->setDefaultFont(font);
      e->resize(800, 400);
      e->show();
    }
    edit.show_text(text);
    QVector<int> breaks;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
      if (xml_text_edit::goes_on(b))
        breaks << offset_of(edit, b.position());
    QCOMPARE(breaks.size(), 3);
    const auto plain_position = [](int offset) { return offset; };
    const auto edit_position = [&edit](int offset) { return position_of(edit, offset); };
    for (int sequence = 0; sequence < 200; ++sequence) {
      edit.show_text(text);
      plain.setPlainText(text);
      const int start = breaks[random.bounded(breaks.size())] + random.bounded(-6, 7);
      QTextCursor cursor = plain.textCursor();
      cursor.setPosition(start);
      plain.setTextCursor(cursor);
      cursor = edit.textCursor();
      cursor.setPosition(position_of(edit, start));
      edit.setTextCursor(cursor);
      QString copied = "q\nr";
      QStringList done;
      for (int n = 0; n < 20; ++n) {
        const key_step step = random_step(random, copied);
        done << step.name;
        const QString before = joined_blocks(plain.document());
        const QString by_edit = do_step(edit, step, offset_of(edit, edit.textCursor().position()),
                                        edit_position, before);
        const QString by_plain =
            do_step(plain, step, plain.textCursor().position(), plain_position, before);
        if (!by_plain.isEmpty())
          copied = by_plain;
        // Where the plain editor's document takes two edits as one undo step depends on where
        // it happens to store their characters, which no key shows: every step is an undo step
        // of its own in either editor.
        edit.document()->setModified(false);
        plain.document()->setModified(false);
        const auto seen = [&]() {
          return QString("sequence %1 from %2: %3").arg(sequence).arg(start).arg(done.join(", "));
        };
        const QString shown = edit.text();
        const QString whole = joined_blocks(plain.document());
        if (shown != whole)
          QFAIL(qPrintable(seen() + difference(shown, whole)));
        if (by_edit != by_plain)
          QFAIL(qPrintable(seen() + ": the clipboard differs"));
        const QTextCursor a = edit.textCursor();
        const QTextCursor b = plain.textCursor();
        if (offset_of(edit, a.position()) != b.position() ||
            offset_of(edit, a.anchor()) != b.anchor())
          QFAIL(qPrintable(seen() + QString(": cursor %1 %2, plain %3 %4")
                                        .arg(offset_of(edit, a.anchor()))
                                        .arg(offset_of(edit, a.position()))
                                        .arg(b.anchor())
                                        .arg(b.position())));
        QCOMPARE(edit.cursor_column(), b.columnNumber());
      }
      expect_pieces_within_length(edit.document(), 2 * piece);
    }
  }

  // Find matches a word across the end of a piece, down and up, and selects it whole.
  void find_matches_across_a_piece_end_data()
  {
    QTest::addColumn<bool>("up");
    QTest::newRow("down") << false;
    QTest::newRow("up") << true;
  }

  void find_matches_across_a_piece_end()
  {
    QFETCH(bool, up);
    const QString text = head + QString(piece - 3, 'x') + "needle" + QString(piece, 'x') + tail;
    xml_text_edit edit(nullptr);
    edit.show_text(text);
    if (up)
      edit.moveCursor(QTextCursor::End);
    QVERIFY(!edit.find_text("NEEDLE", QTextDocument::FindCaseSensitively));
    QVERIFY(
        edit.find_text("NEEDLE", up ? QTextDocument::FindBackward : QTextDocument::FindFlags()));
    QCOMPARE(offset_of(edit, edit.textCursor().selectionStart()), text.indexOf("needle"));
    QCOMPARE(offset_of(edit, edit.textCursor().selectionEnd()), text.indexOf("needle") + 6);
    QVERIFY(
        !edit.find_text("needle", up ? QTextDocument::FindBackward : QTextDocument::FindFlags()));
  }

  // Copies, cuts and pastes carry the text, not the breaks between pieces.
  void the_clipboard_holds_the_text()
  {
    xml_text_edit edit(nullptr);
    edit.show_text(three_lines());
    QTextCursor cursor = cursor_at(edit, 1, piece - 6);
    cursor.setPosition(cursor_at(edit, 3, 5).position(), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    const QString selected = long_line().mid(piece - 6, piece + 11);
    edit.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    edit.cut();
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    QCOMPARE(edit.text(), QString(three_lines()).remove(head.size() + piece - 6, piece + 11));

    QGuiApplication::clipboard()->setText("q\nr");
    edit.setTextCursor(cursor_at(edit, 1, 3));
    edit.paste();
    QCOMPARE(edit.text().mid(head.size(), 7), long_line().left(3) + "q\nr" + long_line()[3]);
  }
};

QTEST_MAIN(test_xml_text_edit)
#include "test_xml_text_edit.moc"
