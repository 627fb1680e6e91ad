#include <QCheckBox>
#include <QLineEdit>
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
#include "window_fixture.h"

namespace {

void type_into(QLineEdit* edit, const QString& text)
{
  edit->clear();
  QTest::keyClicks(edit, text);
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

private:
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
  QTest::newRow("thou") << 2 << "50" << QPoint(0, 0);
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
  QVERIFY(d.relative_check);
  d.relative_check->setChecked(false);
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
  QCOMPARE(current_view->find_pad(9998) != nullptr, true);
  QCOMPARE(current_view->find_pad(9999) != nullptr, true);
}

QTEST_MAIN(test_move_to)
#include "test_move_to.moc"
