/*
 * Drives the text style dialog against a QTextEdit that style_fixture installs as
 * current_info_editor, then reads the resulting character and block formats back from the
 * document. Each test builds the fixture before the dialog, because the dialog's controls already
 * show the format at the cursor right after construction. Later cursor moves in the editor also
 * update the controls without any call on the dialog. format_at reads the format of the character
 * at a position, and alignment_checks gathers the four alignment buttons' states in a fixed order.
 */
#include <QComboBox>
#include <QFontComboBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "dialogs/win_style.h"
#include "state/globals.h"
#include "test_support.h"

namespace {

// An editor made the current info text, with its cursor at a position.
struct style_fixture {
  QTextEdit edit;
  style_fixture(const QString& text, int cursor)
  {
    // Globals are reset first, so the editor installed below is the only info editor any test
    // sees.
    test_reset();
    edit.setPlainText(text);
    edit.setFont(QFont("Arial", 12));
    place_cursor(cursor);
    // The pointer is set only after the text, font and cursor are ready, so anything reading it
    // finds a prepared editor.
    current_info_editor = &edit;
  }
  // The pointer is cleared because the QTextEdit dies with the fixture, and a later test must not
  // reach it.
  ~style_fixture() { current_info_editor = nullptr; }
  void place_cursor(int position)
  {
    QTextCursor c = edit.textCursor();
    c.setPosition(position);
    edit.setTextCursor(c);
  }
  QTextCharFormat format_at(int position) const
  {
    QTextCursor c(edit.document());
    // QTextCursor::charFormat gives the format of the character before the cursor, hence the +1:
    // format_at(4) puts the cursor at 5 and reads index 4, the 't' of "one two three".
    c.setPosition(position + 1);
    return c.charFormat();
  }
};

// The order is left, centre, right, justify, matching the button indices in alignment_buttons_data
// and the array in alignment_buttons.
QList<bool> alignment_checks(const win_style& d)
{
  return {d.left_button->isChecked(), d.center_button->isChecked(), d.right_button->isChecked(),
          d.justify_button->isChecked()};
}

} // namespace

// The text style dialog: formats at the cursor, alignment buttons, and controls that follow.
class test_style : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void size_changes_word_and_typing();
  void size_between_blanks_changes_typing_only();
  void bold_off_gives_normal_weight();
  void alignment_buttons_data();
  void alignment_buttons();
  void controls_follow_the_cursor();
  void size_outside_the_list_selects_none();
};

void test_style::size_changes_word_and_typing()
{
  // Position 5 falls inside "two", which spans indices 4 to 6.
  style_fixture f("one two three", 5);
  win_style d(nullptr, Qt::Tool);
  QCOMPARE(d.windowTitle(), QString("Style"));
  // The size covers the whole word under the cursor (indices 4 to 6), while index 2 in "one" and
  // index 9 in "three" keep their size.
  d.change_size("20");
  for (int i = 4; i < 7; ++i)
    QCOMPARE(f.format_at(i).fontPointSize(), 20.0);
  QVERIFY(f.format_at(2).fontPointSize() != 20.0);
  QVERIFY(f.format_at(9).fontPointSize() != 20.0);
  // Text typed at the cursor takes the new size as well, and the inserted X lands at index 5.
  f.edit.textCursor().insertText("X");
  QCOMPARE(f.format_at(5).fontPointSize(), 20.0);
}

void test_style::size_between_blanks_changes_typing_only()
{
  // Position 4 lies among the three blanks at indices 3 to 5, so there is no word to resize.
  style_fixture f("one   two", 4);
  win_style d(nullptr, Qt::Tool);
  d.change_size("24");
  for (int i = 0; i < 9; ++i)
    QVERIFY(f.format_at(i).fontPointSize() != 24.0);
  // Only the typing format changes, so every existing character keeps its size while the next
  // typed text would be 24 points.
  QCOMPARE(f.edit.currentCharFormat().fontPointSize(), 24.0);
}

void test_style::bold_off_gives_normal_weight()
{
  style_fixture f("bold", 0);
  QTextCursor all(f.edit.document());
  all.select(QTextCursor::Document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  all.mergeCharFormat(bold);
  // The cursor goes inside the bold word before the dialog is built, so the bold button starts
  // checked.
  f.place_cursor(2);
  win_style d(nullptr, Qt::Tool);
  QVERIFY(d.bold_button->isChecked());
  d.bold_button->click();
  // Unchecking bold must give exactly QFont::Normal, not just some weight below bold.
  QCOMPARE(f.format_at(1).fontWeight(), int(QFont::Normal));
  QVERIFY(!d.bold_button->isChecked());
}

void test_style::alignment_buttons_data()
{
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("alignment");
  QTest::newRow("left") << 0 << int(Qt::AlignLeft);
  // The centre button sets vertical centring along with horizontal.
  QTest::newRow("centre") << 1 << int(Qt::AlignHCenter | Qt::AlignVCenter);
  QTest::newRow("right") << 2 << int(Qt::AlignRight);
  QTest::newRow("justify") << 3 << int(Qt::AlignJustify);
}

// Each sets the paragraph and leaves only itself checked, even when clicked again.
void test_style::alignment_buttons()
{
  QFETCH(int, button);
  QFETCH(int, alignment);
  // The cursor is in the first paragraph "one"; the second paragraph must keep the default left
  // alignment.
  style_fixture f("one\ntwo", 1);
  win_style d(nullptr, Qt::Tool);
  QToolButton* buttons[] = {d.left_button, d.center_button, d.right_button, d.justify_button};
  QList<bool> expected = {false, false, false, false};
  expected[button] = true;
  // The second click of the same button must leave it checked rather than toggle it off.
  for (int click = 0; click < 2; ++click) {
    buttons[button]->click();
    QCOMPARE(alignment_checks(d), expected);
  }
  QCOMPARE(int(f.edit.document()->firstBlock().blockFormat().alignment()), alignment);
  QCOMPARE(int(f.edit.document()->lastBlock().blockFormat().alignment()), int(Qt::AlignLeft));
}

void test_style::controls_follow_the_cursor()
{
  // Position 1 is in "plain"; "fancy" occupies positions 6 to 10 as the second block.
  style_fixture f("plain\nfancy", 1);
  QTextCursor second(f.edit.document()->lastBlock());
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  second.mergeBlockFormat(right);
  second.select(QTextCursor::BlockUnderCursor);
  QTextCharFormat fancy;
  fancy.setFontItalic(true);
  fancy.setFontUnderline(true);
  fancy.setFontPointSize(18);
  second.mergeCharFormat(fancy);
  win_style d(nullptr, Qt::Tool);
  // At construction the controls describe the unformatted first block.
  QCOMPARE(alignment_checks(d), (QList<bool>{true, false, false, false}));
  QVERIFY(!d.italic_button->isChecked());
  // Position 9 lies inside "fancy". Only the editor's cursor moves here, and the dialog's controls
  // follow it.
  f.place_cursor(9);
  QCOMPARE(alignment_checks(d), (QList<bool>{false, false, true, false}));
  QVERIFY(d.italic_button->isChecked());
  QVERIFY(d.underline_button->isChecked());
  QCOMPARE(d.size_combo->currentText(), QString("18"));
  // The family is compared with what QFontInfo resolves for the character, not with the requested
  // "Arial", which may be substituted.
  QCOMPARE(d.family_combo->currentText(), QFontInfo(f.format_at(8).font()).family());
}

void test_style::size_outside_the_list_selects_none()
{
  style_fixture f("odd", 0);
  QTextCursor all(f.edit.document());
  all.select(QTextCursor::Document);
  QTextCharFormat odd;
  // 13.5 points is not in the size list, so the combo box can show no entry.
  odd.setFontPointSize(13.5);
  all.mergeCharFormat(odd);
  f.place_cursor(1);
  win_style d(nullptr, Qt::Tool);
  QCOMPARE(d.size_combo->currentIndex(), -1);
  f.place_cursor(0);
  // Position 0 starts the word "odd", and choosing a listed size makes the combo box show it
  // again.
  d.change_size("12");
  QCOMPARE(d.size_combo->currentText(), QString("12"));
}

QTEST_MAIN(test_style)
#include "test_style.moc"
