/*
 * Checks the Move To dialog on a fresh window each test, whose view holds one selected component,
 * R1, with anchor and ident text at (1000, 2000). A drag moves the selection by the typed offset,
 * or to the typed position when the relative box is cleared, and pushes one undo step. Duplicate
 * copies through the clipboard, restores the user's copy and takes new pad numbers. The last test
 * drags a placed footprint after saves and an open.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/prompt.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/win_move_to.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

// Clearing first makes the typed keys replace the text rather than add to it.
void type_into(QLineEdit* edit, const QString& text)
{
  edit->clear();
  QTest::keyClicks(edit, text);
}

// Each pad's node as seen from its component's anchor.
QList<QPoint> pads_from_anchor(const myComponent* c)
{
  QList<QPoint> offsets;
  for (const myObject* o : c->objects)
    if (o->type == type_pad)
      offsets << o->node1->point - c->anchorpoint;
  return offsets;
}

// Edit Position with the typed relative X, Drag, and the dialog closed.
void drag_by_dialog(win_main* w, const QString& x)
{
  prompt_script_dialog([x](QDialog* d) {
    auto* m = static_cast<win_move_to*>(d);
    type_into(m->x_row->edit, x);
    m->drag_move();
    return int(QDialog::Rejected);
  });
  w->position_action->trigger();
}

} // namespace

// The move-to dialog: exact moves in any unit, and the duplicate it makes.
class test_move_to : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void absolute_drag_moves_exactly_data();
  void absolute_drag_moves_exactly();
  void no_reference_means_relative();
  void zero_drag_pushes_nothing();
  void duplicate_in_place_warns_and_undoes_at_once();
  void duplicate_numbers_end_at_the_largest_data();
  void duplicate_numbers_end_at_the_largest();
  void duplicate_keeps_the_users_clipboard();
  void drag_after_a_save_takes_the_pads_along_data();
  void drag_after_a_save_takes_the_pads_along();

private:
  // Created in init and deleted in cleanup, so each test gets a fresh window.
  window_fixture* fixture = nullptr;
  myComponent* part = nullptr;
};

void test_move_to::init()
{
  fixture = new window_fixture;
  fixture->window->file_new_prj();
  record_builder b(*current_view);
  part = b.component("R1");
  b.text(1000, 2000, "R1", 2000, false, layer_normal, type_ident, part);
  part->anchorpoint = QPoint(1000, 2000);
  part->update_bounds();
  part->set_selected(true);
}

void test_move_to::cleanup()
{
  test_done();
  delete fixture;
}

void test_move_to::absolute_drag_moves_exactly_data()
{
  QTest::addColumn<int>("unit");
  QTest::addColumn<QString>("x");
  QTest::addColumn<QPoint>("origin");
  // Typed text is truncated to whole units: 1.27 mm would be 4999.
  QTest::newRow("mm") << 0 << "1.2701" << QPoint(0, 0);
  // 50 thou is also 5000 units, so one unit is a hundredth of a thou.
  QTest::newRow("thou") << 2 << "50" << QPoint(0, 0);
  // 0.2541 mm is 1000 units, and 1000 from the origin's x of 4000 is again 5000, so every row
  // lands on the same anchor.
  QTest::newRow("mm, moved origin") << 0 << "0.2541" << QPoint(4000, 700);
}

void test_move_to::absolute_drag_moves_exactly()
{
  QFETCH(int, unit);
  QFETCH(QString, x);
  QFETCH(QPoint, origin);
  measure_unit = quint8(unit);
  y_axis_is_up = true;
  current_view->origin = origin;
  win_move_to d(fixture->window, Qt::Dialog);
  // The check box is present here because the single selected R1 gives a reference position.
  QVERIFY(d.relative_check);
  d.relative_check->setChecked(false);
  // With the box cleared, the rows show the reference's position from the origin. Y is negated
  // because y_axis_is_up is set: y 2000 with origin y 0 shows as -2000.
  QCOMPARE(d.x_row->value, 1000 - origin.x());
  QCOMPARE(d.y_row->value, -(2000 - origin.y()));
  type_into(d.x_row->edit, x);
  d.drag_move();
  QCOMPARE(part->anchorpoint, QPoint(5000, 2000));
  QCOMPARE(current_view->undo_stack.count(), 1);
  // The reference followed the part: the same values again do nothing.
  d.drag_move();
  QCOMPARE(part->anchorpoint, QPoint(5000, 2000));
  QCOMPARE(current_view->undo_stack.count(), 1);
}

void test_move_to::no_reference_means_relative()
{
  part->set_selected(false);
  record_builder b(*current_view);
  b.text(0, 0, "A", 2000)->set_selected(true);
  b.text(0, 5000, "B", 2000)->set_selected(true);
  win_move_to d(fixture->window, Qt::Dialog);
  QVERIFY(!d.relative_check);
  QCOMPARE(d.offset(), QPoint(0, 0));
}

void test_move_to::zero_drag_pushes_nothing()
{
  win_move_to d(fixture->window, Qt::Dialog);
  // The rows start at a zero relative offset, so the drag moves nothing and must leave no undo
  // step.
  d.drag_move();
  QCOMPARE(current_view->undo_stack.count(), 0);
  QCOMPARE(part->anchorpoint, QPoint(1000, 2000));
}

void test_move_to::duplicate_in_place_warns_and_undoes_at_once()
{
  const int before = current_view->components.size();
  win_move_to d(fixture->window, Qt::Dialog);
  prompt_script_answer(int(QMessageBox::Ok));
  d.duplicate();
  QCOMPARE(prompt_script_log().last().text, QString("Duplication at same position."));
  QCOMPARE(current_view->components.size(), before + 1);
  // The warning does not stop the copy: it lands on the original's anchor, and a single undo
  // removes it.
  QCOMPARE(current_view->components.last()->anchorpoint, QPoint(1000, 2000));
  QCOMPARE(current_view->undo_stack.count(), 1);
  current_view->undo_stack.undo();
  QCOMPARE(current_view->components.size(), before);
}

// New pad numbers end at 9999. A duplicate that finds none is refused before anything is
// placed; one that takes the last numbers is made, though its copies for a later paste then
// find none.
void test_move_to::duplicate_numbers_end_at_the_largest_data()
{
  QTest::addColumn<int>("taken");
  QTest::addColumn<bool>("refused");
  QTest::newRow("the last two numbers free") << 9997 << false;
  QTest::newRow("one number short") << 9998 << true;
}

void test_move_to::duplicate_numbers_end_at_the_largest()
{
  QFETCH(int, taken);
  QFETCH(bool, refused);
  fixture->window->file_new_pff();
  record_builder b(*current_view);
  for (int n = 1; n <= taken; ++n)
    b.pad((n % 100) * 10000, (n / 100) * 10000, 3000, 3000, pad_round)->number = n;
  for (myObject* o : current_view->scene->objects)
    if (o->type == type_pad && o->number <= 2)
      o->set_selected(true);
  const int objects = current_view->scene->objects.size();
  win_move_to d(fixture->window, Qt::Dialog);
  type_into(d.x_row->edit, "1");
  prompt_script_begin();
  if (refused)
    prompt_script_answer(int(QMessageBox::Ok));
  d.duplicate();
  if (refused) {
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
    QCOMPARE(prompt_script_log()[0].text, QString("Every number up to 9999 is taken."));
    QCOMPARE(current_view->scene->objects.size(), objects);
    QCOMPARE(current_view->undo_stack.count(), 0);
    return;
  }
  QVERIFY(prompt_script_log().isEmpty());
  QCOMPARE(current_view->scene->objects.size(), objects + 2);
  QCOMPARE(current_view->undo_stack.count(), 1);
  // With 9997 numbers taken, the two copies take 9998 and 9999.
  QCOMPARE(current_view->find_pad(9998) != nullptr, true);
  QCOMPARE(current_view->find_pad(9999) != nullptr, true);
}

// The dialog duplicates through the clipboard, and then gives the user's copy back for a
// later Paste.
void test_move_to::duplicate_keeps_the_users_clipboard()
{
  fixture->window->copy_action->trigger();
  // The anchor of the user's own copied part, compared again after the duplicate has used the
  // clipboard.
  const QPoint anchor = clipboard_components.first()->anchorpoint;
  win_move_to d(fixture->window, Qt::Dialog);
  type_into(d.x_row->edit, "1");
  d.duplicate();
  QCOMPARE(current_view->components.size(), 2);
  QCOMPARE(clipboard_components.size(), 1);
  QCOMPARE(clipboard_components.first()->name, QString("R1"));
  QCOMPARE(clipboard_components.first()->anchorpoint, anchor);
  // Afterwards, backup_components matches the clipboard, and its R1 still holds its one ident
  // object.
  QCOMPARE(backup_components, clipboard_components);
  QCOMPARE(backup_components.first()->objects.size(), 1);
  QVERIFY(fixture->window->paste_available());
}

// The saves drop the board's isolated nodes; the footprint's own nodes stay with the
// selection, so a Drag afterwards moves the pads with their part.
void test_move_to::drag_after_a_save_takes_the_pads_along_data()
{
  QTest::addColumn<QString>("save");
  QTest::newRow("save as") << "save as";
  QTest::newRow("save") << "save";
  QTest::newRow("refused save") << "refused save";
}

void test_move_to::drag_after_a_save_takes_the_pads_along()
{
  QFETCH(QString, save);
  QTemporaryDir dir;
  const QString path = dir.filePath("drag.vmp");
  win_main* w = fixture->window;
  measure_unit = 0;
  // The window can be laid out and shown without appearing on screen.
  w->setAttribute(Qt::WA_DontShowOnScreen);
  w->project_tabs->setCurrentWidget(board_view);
  fixture->show_view(board_view);
  fixture->insert_component("r_axial");
  // The footprint is placed by a click at (-10000, 0), then escape; one board component with two
  // pads must remain.
  view_mouse{board_view}.click(QPoint(-10000, 0));
  w->escape_action->trigger();
  QCOMPARE(board_view->components.size(), 1);
  myComponent* r1 = board_view->components.first();
  const QPoint anchor = r1->anchorpoint;
  const QList<QPoint> pads = pads_from_anchor(r1);
  QCOMPARE(pads.size(), 2);

  // A plain Save needs a path already set, so a Save As runs first, before the part is selected.
  if (save == "save") {
    prompt_script_answer(path);
    w->save_as_action->trigger();
  }
  view_mouse{board_view}.click(anchor);
  QCOMPARE(board_view->selected_components, QList<myComponent*>{r1});
  if (save == "save") {
    w->save_action->trigger();
  } else if (save == "save as") {
    prompt_script_answer(path);
    w->save_as_action->trigger();
  } else {
    // A path inside a missing directory makes the save fail; Ok is queued for the prompt that
    // follows, and no file may appear.
    prompt_script_answer(dir.filePath("missing/drag.vmp"));
    prompt_script_answer(int(QMessageBox::Ok));
    w->save_as_action->trigger();
    QVERIFY(!QFile::exists(dir.filePath("missing/drag.vmp")));
  }
  drag_by_dialog(w, "5");
  // 5 mm is 19685 units: 1.27 mm is 5000 units, so 5 mm is 5000 × 5 / 1.27 = 19685.04, truncated
  // to whole units.
  QCOMPARE(r1->anchorpoint, anchor + QPoint(19685, 0));
  QCOMPARE(pads_from_anchor(r1), pads);

  // A save and open round trip must keep the moved anchor and the pad offsets.
  QVERIFY(w->save_file(path));
  QVERIFY(w->open_file(path));
  QCOMPARE(board_view->components.size(), 1);
  r1 = board_view->components.first();
  QCOMPARE(r1->anchorpoint, anchor + QPoint(19685, 0));
  QCOMPARE(pads_from_anchor(r1), pads);
  // And a Drag after the open.
  w->project_tabs->setCurrentWidget(board_view);
  fixture->show_view(board_view);
  view_mouse{board_view}.click(r1->anchorpoint);
  QCOMPARE(board_view->selected_components, QList<myComponent*>{r1});
  drag_by_dialog(w, "5");
  QCOMPARE(r1->anchorpoint, anchor + QPoint(2 * 19685, 0));
  QCOMPARE(pads_from_anchor(r1), pads);
}

QTEST_MAIN(test_move_to)
#include "test_move_to.moc"
