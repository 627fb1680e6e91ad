/*
 * Tests the character editor, whose canvas maps pixels to grid cells and, in draw mode, turns two
 * clicks on one cell into a dot and clicks on two cells into a stroke, while erase mode removes
 * the hovered dot or stroke. Undo and redo, the width combo, opening and saving character files,
 * the close and new prompts and the grey background character are checked through the window's
 * slots and actions. Files live in a temporary folder that init makes font_directory and cleanup
 * empties. Prompts are answered ahead of time through the prompt script, and expect_prompts checks
 * their kinds in order.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/prompt.h"
#include "data/font_char.h"
#include "data/font_file.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "outputs/char_editor.h"
#include "outputs/win_char_editor.h"
#include "state/globals.h"
#include "test_support.h"

namespace {

void send_mouse(QWidget* w, QEvent::Type type, QPoint at)
{
  // Presses carry the left button and moves carry none, for both the button and the buttons held.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, at, button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A click on the centre of a grid cell.
void click(char_editor* c, int x, int y)
{
  send_mouse(c, QEvent::MouseButtonPress, char_pixel(x, y));
}

void hover(char_editor* c, QPoint at)
{
  send_mouse(c, QEvent::MouseMove, at);
}

// Flattened to plain lists so QCOMPARE can print and compare them.
QList<QList<int>> strokes_of(const font_char& c)
{
  QList<QList<int>> out;
  for (const font_stroke& s : c.strokes)
    out.append({s.x1, s.y1, s.x2, s.y2});
  return out;
}

QList<QList<int>> dots_of(const font_char& c)
{
  QList<QList<int>> out;
  for (const font_dot& d : c.dots)
    out.append({d.x, d.y});
  return out;
}

} // namespace

class test_char_editor : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // The file goes in the temporary folder, which is also font_directory; the full path is
  // returned.
  QString write_char(const QString& name, const QByteArray& text)
  {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return f.fileName();
  }

  // An editor with a character file opened through its File menu.
  void open_file(win_char_editor& w, const QString& path)
  {
    // Queues the path for the open dialog; a pending count of 0 shows the dialog took it.
    prompt_script_answer(path);
    w.file_open();
    QCOMPARE(prompt_script_pending(), 0);
  }

  // Compares the kinds of every prompt logged so far, in order, and checks no queued answer is
  // left over.
  void expect_prompts(const QStringList& kinds)
  {
    QStringList seen;
    for (const prompt_call& c : prompt_script_log())
      seen.append(c.kind);
    QCOMPARE(seen, kinds);
    QCOMPARE(prompt_script_pending(), 0);
  }

private slots:
  void init()
  {
    test_reset();
    // The editor lists and saves characters in this folder.
    font_directory = dir.path();
  }
  void cleanup()
  {
    test_done();
    // Empties the folder by removing and remaking it, so one test's files cannot show up in
    // another's background list or block its names.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }
  void cleanupTestCase() { test_reset(); }

  void cell_at_data()
  {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // Row is y / 30 − 14 and column x / 30: pixel (0, 0) gives row −14, 449 / 30 = 14 gives row 0,
    // and 450 / 30 = 15 gives row 1. At pixel 600, column 20 and row 6 are clamped to 19 and 5.
    QTest::newRow("top left") << QPoint(0, 0) << 0 << -14;
    QTest::newRow("above the baseline") << QPoint(29, 449) << 0 << 0;
    QTest::newRow("below the baseline") << QPoint(30, 450) << 1 << 1;
    QTest::newRow("last cell") << QPoint(599, 599) << 19 << 5;
    QTest::newRow("right and bottom border") << QPoint(600, 600) << 19 << 5;
  }

  void cell_at()
  {
    QFETCH(QPoint, pixel);
    QFETCH(int, column);
    QFETCH(int, row);
    const char_cell c = char_editor::cell_at(pixel.x(), pixel.y());
    QCOMPARE(int(c.x), column);
    QCOMPARE(int(c.y), row);
  }

  void clicks_make_dots_and_strokes()
  {
    win_char_editor w(nullptr, {});
    char_editor* c = w.canvas;
    // Two clicks on (3, −2) make a dot and (1, 0) then (5, −10) a stroke; the first point set by
    // (7, 1) is dropped by escape, so (2, 2) twice makes the second dot, and undo removes it.
    click(c, 3, -2);
    click(c, 3, -2);
    click(c, 1, 0);
    click(c, 5, -10);
    click(c, 7, 1);
    w.actions_escape();
    click(c, 2, 2);
    click(c, 2, 2);
    QCOMPARE(dots_of(c->character), (QList<QList<int>>{{3, -2}, {2, 2}}));
    QCOMPARE(strokes_of(c->character), (QList<QList<int>>{{1, 0, 5, -10}}));
    w.edit_undo();
    QCOMPARE(dots_of(c->character), (QList<QList<int>>{{3, -2}}));
  }

  void erasing_and_undo_keep_list_order()
  {
    win_char_editor w(nullptr, {});
    char_editor* c = w.canvas;
    // Three strokes from column 2 to 10 at rows −12, −8 and −4.
    for (int y : {-12, -8, -4}) {
      click(c, 2, y);
      click(c, 10, y);
    }
    w.erase_radio->setChecked(true);
    // The middle of the second stroke is hovered, so it is the one erased; undo puts it back at
    // index 1, not at the end.
    hover(c, char_pixel(6, -8));
    QCOMPARE(c->hovered_line, 1);
    send_mouse(c, QEvent::MouseButtonPress, char_pixel(6, -8));
    QCOMPARE(strokes_of(c->character), (QList<QList<int>>{{2, -12, 10, -12}, {2, -4, 10, -4}}));
    w.edit_undo();
    QCOMPARE(strokes_of(c->character),
             (QList<QList<int>>{{2, -12, 10, -12}, {2, -8, 10, -8}, {2, -4, 10, -4}}));
  }

  void a_dot_wins_over_a_stroke_under_it()
  {
    win_char_editor w(nullptr, {});
    char_editor* c = w.canvas;
    // A stroke along row −5 with a dot on its middle cell; erasing there takes the dot and leaves
    // the stroke.
    click(c, 2, -5);
    click(c, 10, -5);
    click(c, 6, -5);
    click(c, 6, -5);
    w.erase_radio->setChecked(true);
    hover(c, char_pixel(6, -5));
    send_mouse(c, QEvent::MouseButtonPress, char_pixel(6, -5));
    QVERIFY(c->character.dots.isEmpty());
    QCOMPARE(c->character.strokes.size(), 1);
  }

  // The hovered index must not outlive the element: an undo shortens the list under it.
  void hover_then_undo_erases_nothing()
  {
    win_char_editor w(nullptr, {});
    char_editor* c = w.canvas;
    // Three dots on row −3; hovering the last gives index 2, and undo removes that dot, so the
    // index must fall to −1 before the grab paints and the press erases.
    for (int x : {2, 6, 10}) {
      click(c, x, -3);
      click(c, x, -3);
    }
    w.erase_radio->setChecked(true);
    hover(c, char_pixel(10, -3));
    QCOMPARE(c->hovered_dot, 2);
    w.undo_action->trigger();
    QCOMPARE(c->hovered_dot, -1);
    c->grab();
    send_mouse(c, QEvent::MouseButtonPress, char_pixel(10, -3));
    QCOMPARE(dots_of(c->character), (QList<QList<int>>{{2, -3}, {6, -3}}));

    hover(c, char_pixel(6, -3));
    QCOMPARE(c->hovered_dot, 1);
    // Switching to draw mode also clears the hover.
    w.draw_radio->setChecked(true);
    QCOMPARE(c->hovered_dot, -1);
  }

  void picture_shows_strokes_highlight_and_width()
  {
    win_char_editor w(nullptr, {});
    char_editor* c = w.canvas;
    // A dot at (1, −1) and a stroke from (3, −6) to (8, −6); the hovered dot paints red, and
    // unhovered dots and strokes paint black.
    click(c, 1, -1);
    click(c, 1, -1);
    click(c, 3, -6);
    click(c, 8, -6);
    w.erase_radio->setChecked(true);
    hover(c, char_pixel(1, -1));
    QImage on_dot = c->grab().toImage();
    hover(c, char_pixel(15, -12));
    QImage off = c->grab().toImage();
    w.grab().save(test_build_dir() + "/char_editor.png");

    QCOMPARE(on_dot.pixelColor(char_pixel(1, -1)), QColor(Qt::red));
    QCOMPARE(off.pixelColor(char_pixel(1, -1)), QColor(Qt::black));
    QCOMPARE(off.pixelColor(char_pixel(5, -6)), QColor(Qt::black));
    // The colour changes between x 329 and 330, where column 11 begins (11 × 30), and the grey
    // reaches the corner (599, 599).
    QCOMPARE(off.pixelColor(329, 100), QColor(Qt::white));
    QCOMPARE(off.pixelColor(330, 100), QColor(140, 140, 140));
    QCOMPARE(off.pixelColor(599, 599), QColor(140, 140, 140));
  }

  void width_change_is_a_modification()
  {
    // The first line is the width, then one x1;y1;x2;y2 line per element. Width 11 shows as combo
    // index 10, so index 7 means width 8.
    const QString path = write_char("0042.chr", "11\n1;1;5;5\n");
    win_char_editor w(nullptr, {});
    open_file(w, path);
    QVERIFY(!w.isWindowModified());
    w.width_combo->setCurrentIndex(7);
    QVERIFY(w.isWindowModified());
    w.menu_file_open();
    QVERIFY(w.save_action->isEnabled());

    // Undoing the width change restores index 10 and clears the modified mark.
    w.edit_undo();
    QCOMPARE(w.width_combo->currentIndex(), 10);
    QVERIFY(!w.isWindowModified());
    w.edit_redo();
    QCOMPARE(w.width_combo->currentIndex(), 7);

    w.show();
    // Answer 0 to the save-now choice is yes; the file already has a path, so no save dialog
    // follows and "8" becomes its first line.
    prompt_script_answer(0);
    QVERIFY(w.close());
    expect_prompts({"open", "choice"});
    QCOMPARE(prompt_script_log().last().text,
             QString("The char has been modified. Do you want to save it now?"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readLine(), QByteArray("8\n"));
  }

  void widths_read_are_clamped_data()
  {
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<int>("shown");
    // Widths read are kept between 1 and 20, and the combo index is the width minus 1.
    QTest::newRow("zero") << QByteArray("0") << 1;
    QTest::newRow("in range") << QByteArray("7") << 7;
    QTest::newRow("above the list") << QByteArray("35") << 20;
  }

  void widths_read_are_clamped()
  {
    QFETCH(QByteArray, width);
    QFETCH(int, shown);
    win_char_editor w(nullptr, {});
    open_file(w, write_char("0043.chr", width + "\n"));
    QCOMPARE(int(w.canvas->character.width), shown);
    QCOMPARE(w.width_combo->currentIndex(), shown - 1);
    QVERIFY(!w.isWindowModified());
  }

  // A link to a device is refused with its reason, and the open character stays.
  void a_device_link_opens_nothing()
  {
    win_char_editor w(nullptr, {});
    // "1;1;1;1" has equal ends and reads as one dot.
    open_file(w, write_char("0043.chr", "7\n1;1;1;1\n"));
    const QString link = dir.filePath("zero.chr");
    QVERIFY(QFile::link("/dev/zero", link));
    // Restarts the log, since expect_prompts checks every prompt logged and open_file has already
    // logged one.
    prompt_script_begin();
    prompt_script_answer(link);
    prompt_script_answer(int(QMessageBox::Ok));
    w.file_open();
    expect_prompts({"open", "message"});
    QCOMPARE(prompt_script_log().last().title, QString("Vimaro"));
    QCOMPARE(prompt_script_log().last().text,
             "Cannot open file " + link + ":\nnot a regular file.");
    QCOMPARE(int(w.canvas->character.width), 7);
    QCOMPARE(w.canvas->character.dots.size(), 1);
  }

  // Escape and the close button mean "stay"; a failed or cancelled save keeps the work.
  void close_keeps_the_editor_unless_saved_or_discarded_data()
  {
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<bool>("closed");
    // Choice answers are 0 yes, 1 no and 2 cancel. After yes, an empty name cancels the save
    // dialog, taken.chr is the folder made below so the write fails with a message, and 0044.chr
    // saves; in every case the dot is still there.
    QTest::newRow("cancel") << QVariantList{2} << QStringList{"choice"} << false;
    QTest::newRow("no") << QVariantList{1} << QStringList{"choice"} << true;
    QTest::newRow("yes, save dialog cancelled")
        << QVariantList{0, QString()} << QStringList{"choice", "save"} << false;
    QTest::newRow("yes, write fails") << QVariantList{0, QString("taken.chr"), int(QMessageBox::Ok)}
                                      << QStringList{"choice", "save", "message"} << false;
    QTest::newRow("yes, saved") << QVariantList{0, QString("0044.chr")}
                                << QStringList{"choice", "save"} << true;
  }

  void close_keeps_the_editor_unless_saved_or_discarded()
  {
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, prompts);
    QFETCH(bool, closed);
    QVERIFY(QDir(dir.path()).mkdir("taken.chr"));
    win_char_editor w(nullptr, {});
    click(w.canvas, 4, -4);
    click(w.canvas, 4, -4);
    w.show();
    for (QVariant a : answers) {
      // Names of character files become paths in the temporary folder.
      if (a.toString().endsWith(".chr"))
        a = dir.filePath(a.toString());
      prompt_script_answer(a);
    }
    QCOMPARE(w.close(), closed);
    expect_prompts(prompts);
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(w.canvas->character.dots.size(), 1);
  }

  void new_asks_first()
  {
    win_char_editor w(nullptr, {});
    click(w.canvas, 4, -4);
    click(w.canvas, 4, -4);
    // 2 cancels and keeps the dot; 1 then discards it.
    prompt_script_answer(2);
    w.file_new();
    QCOMPARE(w.canvas->character.dots.size(), 1);
    prompt_script_answer(1);
    w.file_new();
    expect_prompts({"choice", "choice"});
    QVERIFY(w.canvas->character.dots.isEmpty());
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.windowTitle(), QString("New[*] - Char Editor"));
  }

  void escape_keeps_the_dialog()
  {
    win_char_editor w(nullptr, {});
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    click(w.canvas, 4, -4);
    // Escape drops the first point of the unfinished stroke but leaves the dialog open.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QVERIFY(!w.canvas->first_point_set);
  }

  // The saved glyph replaces the running one at once, and open texts are laid out with it.
  void saving_updates_the_font_and_open_texts()
  {
    add_test_font();
    view_fixture f(true);
    // Registered so the saved glyph reaches this view's text; cleared after saving so later tests
    // see no dead view.
    all_views.append(&f.view);
    myObject* text = f.add(type_text);
    text->text = "A";
    text->text_height = 10;
    text->update_geometry();
    const QRect before = text->bounds;

    win_char_editor w(nullptr, {});
    // Index 13 is width 14.
    w.width_combo->setCurrentIndex(13);
    click(w.canvas, 0, 0);
    // A stroke from (0, 0) to (14, −12), then a dot at (7, 3).
    click(w.canvas, 14, -12);
    click(w.canvas, 7, 3);
    click(w.canvas, 7, 3);
    prompt_script_answer(dir.filePath("0041.chr"));
    QVERIFY(w.file_save_as());
    expect_prompts({"save"});
    all_views.clear();

    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.windowTitle(), QString("0041[*] - Char Editor"));
    // The file name 0041 is read as the code of 'A', 0x41.
    const font_char* a = vector_font.value('A');
    QCOMPARE(int(a->code), int('A'));
    QCOMPARE(int(a->width), 14);
    QCOMPARE(strokes_of(*a), (QList<QList<int>>{{0, 0, 14, -12}}));
    QVERIFY(text->bounds != before);
    QVERIFY(text->bounds.width() > before.width());
    QCOMPARE(w.background_combo->count(), 1);
    QCOMPARE(w.background_combo->itemText(0), QString("A  0041"));

    QFile saved(dir.filePath("0041.chr"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The dot is written before the stroke with equal ends, and y is stored negated: −12 becomes
    // 12 and 3 becomes −3.
    QCOMPARE(saved.readAll(), QByteArray("14\n7;-3;7;-3\n0;0;14;12\n"));
    win_char_editor again(nullptr, {});
    open_file(again, dir.filePath("0041.chr"));
    QCOMPARE(dots_of(again.canvas->character), (QList<QList<int>>{{7, 3}}));
    QCOMPARE(strokes_of(again.canvas->character), (QList<QList<int>>{{0, 0, 14, -12}}));
    QCOMPARE(again.width_combo->currentIndex(), 13);
  }

  void background_char_is_drawn_grey()
  {
    write_char("0042.chr", "10\n2;0;2;0\n");
    // Only 0042.chr is listed; 042.chr is not.
    write_char("042.chr", "10\n");
    win_char_editor w(nullptr, {});
    QCOMPARE(w.background_combo->count(), 1);
    QVERIFY(!w.background_combo->isEnabled());
    w.background_check->setChecked(true);
    QVERIFY(w.background_combo->isEnabled());
    // The background character's stroke cell paints grey 200 while the check is on and white once
    // it is off, with no prompt shown.
    QCOMPARE(w.canvas->grab().toImage().pixelColor(char_pixel(2, 0)), QColor(200, 200, 200));
    w.background_check->setChecked(false);
    QCOMPARE(w.canvas->grab().toImage().pixelColor(char_pixel(2, 0)), QColor(Qt::white));
    QVERIFY(prompt_script_log().isEmpty());
  }
};

QTEST_MAIN(test_char_editor)
#include "test_char_editor.moc"
