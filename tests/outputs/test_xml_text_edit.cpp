#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QtTest>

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

void expect_pieces_within_length(const QTextDocument* document)
{
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
    QVERIFY(b.length() - 1 <= piece);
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

} // namespace

class test_xml_text_edit : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // The text reads back as the toolkit's own plain text edit gives it back, pieces or not.
  void text_reads_back_as_the_plain_text_data()
  {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QString("<vimaroproject/>");
    QTest::newRow("line breaks of all kinds")
        << QString("a\nb\r\nc\rd") + QChar(QChar::ParagraphSeparator) + "e" +
               QChar(QChar::LineSeparator) + "f" + QChar(QChar::Nbsp) + "\n\n";
    QTest::newRow("lines of pieces") << three_lines() + "\n" + long_line();
    QTest::newRow("a line of whole pieces") << QString(2 * piece, 'x') + "\n";
    QTest::newRow("a piece's end inside a pair")
        << QString(piece - 1, 'x') + QString::fromUtf8("\xf0\x9f\x94\x8c").repeated(piece);
    QTest::newRow("a long line ending in a carriage return")
        << QString(piece + 10, 'x') + "\r\n" + QString(piece + 10, 'y');
  }

  void text_reads_back_as_the_plain_text()
  {
    QFETCH(QString, text);
    QTextEdit plain;
    plain.setPlainText(text);
    xml_text_edit edit(nullptr);
    edit.show_text("an older text, typed into");
    edit.textCursor().insertText("!");
    edit.show_text(text);
    QCOMPARE(edit.text(), plain.toPlainText());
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
    QTest::newRow("Backspace at a piece's start joins the pieces")
        << 2 << 0 << QVector<int>{Qt::Key_Backspace} << 0 << 0 << "";
    QTest::newRow("Delete at a piece's end joins the pieces")
        << 1 << -1 << QVector<int>{Qt::Key_Delete} << 0 << 0 << "";
    QTest::newRow("Delete at a line's end")
        << 3 << -1 << QVector<int>{Qt::Key_Delete} << head.size() + long_line().size() << 1 << "";
    QTest::newRow("Enter in a piece typed into after emptying it")
        << 2 << 0
        << QVector<int>{Qt::SHIFT + Qt::Key_End, Qt::Key_Delete, Qt::Key_X, Qt::Key_Y, Qt::Key_Left,
                        Qt::Key_Return}
        << second << piece << "x\ny";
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
