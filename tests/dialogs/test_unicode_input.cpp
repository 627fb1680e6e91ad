/*
 * Opens the character picker, binds a QLineEdit with set_lineedit and double-clicks cells of its
 * CharacterWidget grid. Cells are 24-pixel squares in rows of ten, and cell_centre turns a cell
 * index into its centre point. The electronic set holds two characters and the other set four;
 * cells past the count are empty and yield a null character. Binding paints the edit's base colour
 * yellow in every colour group, and destroying the picker puts the edit's own palette back.
 * Tooltips come from hovering, so those tests show the window and send plain mouse moves.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include "dialogs/character_widget.h"
#include "dialogs/win_unicode_input.h"
#include "test_support.h"

// The character picker: insertions at the cursor, empty cells, the two sets and the marked edit.
class test_unicode_input : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void double_clicks_insert_at_the_cursor();
  void empty_cells_and_other_buttons_insert_nothing_data();
  void empty_cells_and_other_buttons_insert_nothing();
  void sets_switch_data();
  void sets_switch();
  void tooltips_follow_the_cells();
  void edit_background_is_restored();
};

namespace {

QPoint cell_centre(int index)
{
  // Index 12, for example, gives (2 * 24 + 12, 1 * 24 + 12) = (60, 36).
  return QPoint(index % 10 * 24 + 12, index / 10 * 24 + 12);
}

void move_over(QWidget* w, QPoint p)
{
  // A move with no buttons held is a hover, which is what brings up the tooltip.
  QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &move);
}

} // namespace

void test_unicode_input::double_clicks_insert_at_the_cursor()
{
  QLineEdit edit("10k");
  // The third argument is where the picker is placed, as the pos check confirms.
  win_unicode_input picker(nullptr, Qt::Tool, QPoint(40, 50));
  QCOMPARE(picker.windowTitle(), QString("Insert Character"));
  QCOMPARE(picker.pos(), QPoint(40, 50));
  picker.set_lineedit(&edit);
  // The cursor sits between "10" and "k".
  edit.setCursorPosition(2);
  QTest::mouseDClick(picker.characters, Qt::LeftButton, {}, cell_centre(0));
  // The second character goes after the first because the cursor advances past each insertion.
  QTest::mouseDClick(picker.characters, Qt::LeftButton, {}, cell_centre(0));
  QCOMPARE(edit.text(), QString("10") + QChar(0x03A9) + QChar(0x03A9) + "k");
  // The selected "10" is replaced by the character, not pushed aside.
  edit.setSelection(0, 2);
  QTest::mouseDClick(picker.characters, Qt::LeftButton, {}, cell_centre(1));
  QCOMPARE(edit.text(), QString(QChar(0x03BC)) + QChar(0x03A9) + QChar(0x03A9) + "k");
  picker.adjustSize();
  // The picker is resized to fit, then saved as a picture in the build directory.
  picker.grab().save(test_build_dir() + "/insert_character.png");
}

void test_unicode_input::empty_cells_and_other_buttons_insert_nothing_data()
{
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("button");
  // Cell 2 and the whole second row lie past the two electronic characters.
  QTest::newRow("third cell") << 2 << int(Qt::LeftButton);
  QTest::newRow("second row") << 10 << int(Qt::LeftButton);
  // The right and middle buttons insert nothing, even on filled cells.
  QTest::newRow("right button") << 0 << int(Qt::RightButton);
  QTest::newRow("middle button") << 1 << int(Qt::MiddleButton);
}

void test_unicode_input::empty_cells_and_other_buttons_insert_nothing()
{
  QFETCH(int, index);
  QFETCH(int, button);
  QLineEdit edit("R");
  win_unicode_input picker(nullptr, Qt::Tool, QPoint());
  picker.set_lineedit(&edit);
  QTest::mouseDClick(picker.characters, Qt::MouseButton(button), {}, cell_centre(index));
  QCOMPARE(edit.text(), QString("R"));
}

void test_unicode_input::sets_switch_data()
{
  QTest::addColumn<bool>("others");
  QTest::addColumn<QString>("characters");
  QTest::newRow("electronic") << false << QString::fromUtf8("Ωμ");
  QTest::newRow("others") << true << QString::fromUtf8("©®²³");
}

void test_unicode_input::sets_switch()
{
  QFETCH(bool, others);
  QFETCH(QString, characters);
  QLineEdit edit;
  win_unicode_input picker(nullptr, Qt::Tool, QPoint());
  picker.show();
  (others ? picker.others_button : picker.electronic_button)->click();
  CharacterWidget* grid = picker.characters;
  QCOMPARE(grid->count, characters.size());
  // Both sets fit one row of ten 24-pixel cells, so the size hint is 240 by 24.
  QCOMPARE(grid->sizeHint(), QSize(240, 24));
  for (int i = 0; i < characters.size(); ++i)
    QCOMPARE(grid->character_at(i), characters[i]);
  // One past the last character reads back as a null character.
  QVERIFY(grid->character_at(characters.size()).isNull());
  picker.set_lineedit(&edit);
  QTest::mouseDClick(grid, Qt::LeftButton, {}, cell_centre(characters.size() - 1));
  QCOMPARE(edit.text(), QString(characters.back()));
  // Back to the other set, through the button that was not checked.
  (others ? picker.electronic_button : picker.others_button)->click();
  // The count switches back to the set that was not chosen first.
  QCOMPARE(grid->count, others ? 2 : 4);
}

void test_unicode_input::tooltips_follow_the_cells()
{
  win_unicode_input picker(nullptr, Qt::Tool, QPoint());
  picker.show();
  // The window must be exposed before hovering can raise a tooltip.
  QVERIFY(QTest::qWaitForWindowExposed(&picker));
  CharacterWidget* grid = picker.characters;
  move_over(grid, cell_centre(0));
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(),
           QString("<p>Character: <span style=\"font-size: 24pt; font-family: %1\">")
                   .arg(grid->font.family()) +
               QChar(0x03A9) + "</span><p>Unicode: 0x3a9");
  // Cell 3 is empty in the electronic set, so the tooltip goes away.
  move_over(grid, cell_centre(3));
  QTRY_VERIFY(!QToolTip::isVisible());
  picker.others_button->click();
  move_over(grid, cell_centre(3));
  // In the other set cell 3 holds its fourth character, and the tooltip ends with that character's
  // code.
  QTRY_VERIFY(QToolTip::text().endsWith("0xb3"));
}

void test_unicode_input::edit_background_is_restored()
{
  QLineEdit edit;
  QPalette own = edit.palette();
  own.setColor(QPalette::Base, QColor(10, 20, 30));
  edit.setPalette(own);
  {
    win_unicode_input picker(nullptr, Qt::Tool, QPoint());
    picker.set_lineedit(&edit);
    // All three groups are checked, so the edit looks marked whether or not it has focus.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      QCOMPARE(edit.palette().color(group, QPalette::Base), QColor(255, 255, 0));
  }
  // The edit's own colour is back once the picker has been destroyed.
  QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base), QColor(10, 20, 30));
  // A picker closed before an edit was bound to it restores nothing.
  {
    win_unicode_input unbound(nullptr, Qt::Tool, QPoint());
  }
}

QTEST_MAIN(test_unicode_input)
#include "test_unicode_input.moc"
