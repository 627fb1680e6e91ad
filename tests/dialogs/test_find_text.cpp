/*
 * Checks the Find Text tool window against a QTextEdit: its default options, and what find selects
 * from a given cursor position for each mix of direction and case. A match becomes the editor's
 * selection. When there is no match, the cursor is left unchanged.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "dialogs/win_find_text.h"
#include "test_support.h"

namespace {

// The selection as (start, end), or the cursor position twice.
QPair<int, int> selection(const QTextEdit& edit)
{
  const QTextCursor c = edit.textCursor();
  return {c.selectionStart(), c.selectionEnd()};
}

} // namespace

// Searching a text editor from its cursor, both ways, with and without case.
class test_find_text : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void layout();
  void finds_data();
  void finds();
  void up_stops_at_the_first();
};

void test_find_text::layout()
{
  QTextEdit edit;
  win_find_text d(nullptr, Qt::Tool, &edit);
  QCOMPARE(d.windowTitle(), QString("Find Text"));
  QVERIFY(!d.isModal());
  QVERIFY(d.down_radio->isChecked());
  QVERIFY(!d.up_radio->isChecked());
  QVERIFY(!d.case_check->isChecked());
}

void test_find_text::finds_data()
{
  QTest::addColumn<int>("cursor");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("match_case");
  QTest::addColumn<bool>("up");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("end");
  // "Pad pad PAD pad": occurrences at 0, 4, 8 and 12.
  QTest::newRow("down, any case") << 1 << "pad" << false << false << 4 << 7;
  QTest::newRow("down, case") << 5 << "PAD" << true << false << 8 << 11;
  // Searching up from 8 skips the match that starts at the cursor and takes the one at 4.
  QTest::newRow("up, any case") << 8 << "pad" << false << true << 4 << 7;
  QTest::newRow("up, case") << 15 << "Pad" << true << true << 0 << 3;
  QTest::newRow("not found keeps the cursor") << 2 << "via" << false << false << 2 << 2;
  // With case on, the only "Pad" lies at 0, behind the cursor at 1, so a downward search finds
  // nothing.
  QTest::newRow("case excludes the rest") << 1 << "Pad" << true << false << 1 << 1;
}

void test_find_text::finds()
{
  QFETCH(int, cursor);
  QFETCH(QString, text);
  QFETCH(bool, match_case);
  QFETCH(bool, up);
  QFETCH(int, start);
  QFETCH(int, end);
  QTextEdit edit;
  edit.setPlainText("Pad pad PAD pad");
  QTextCursor c = edit.textCursor();
  c.setPosition(cursor);
  edit.setTextCursor(c);
  win_find_text d(nullptr, Qt::Tool, &edit);
  d.text_edit->setText(text);
  d.case_check->setChecked(match_case);
  (up ? d.up_radio : d.down_radio)->setChecked(true);
  d.find();
  QCOMPARE(selection(edit), qMakePair(start, end));
}

// Up from a found text goes to the one before it; at the first nothing changes.
void test_find_text::up_stops_at_the_first()
{
  QTextEdit edit;
  edit.setPlainText("net net net");
  // Starting at the end, position 11, makes the first upward find take the last "net" at 8.
  edit.moveCursor(QTextCursor::End);
  win_find_text d(nullptr, Qt::Tool, &edit);
  d.text_edit->setText("net");
  d.up_radio->setChecked(true);
  QList<QPair<int, int>> found;
  for (int i = 0; i < 4; ++i) {
    d.find();
    found << selection(edit);
  }
  // Each find starts from the current selection, so it steps back one match. The fourth call finds
  // nothing before 0 and keeps the first selection.
  QCOMPARE(found, (QList<QPair<int, int>>{{8, 11}, {4, 7}, {0, 3}, {0, 3}}));
}

QTEST_MAIN(test_find_text)
#include "test_find_text.moc"
