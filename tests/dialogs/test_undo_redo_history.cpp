/*
 * Opens the undo/redo history dialog on a fresh project in a window_fixture, with three add_object
 * commands pushed onto the current view's undo stack. The list has one row per stack state, row 0
 * being the state before any command, so three commands give four rows and the row picked equals
 * the stack index reached. Making a row current is what performs the jump. The tests also check
 * that jumps and closing the dialog clear the view's selection, that reject keeps the jump, and
 * that the tab's "*" mark follows the stack. The last test reaches the dialog through the window's
 * action, with prompt_script_dialog answering it.
 */
#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include "app/prompt.h"
#include "dialogs/win_undo_redo_history.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/commands/creation_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

// Jumps through the current document's undo history from the history list.
class test_undo_redo_history : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void fresh_document_lists_only_the_start();
  void jumps_run_the_commands_between_data();
  void jumps_run_the_commands_between();
  void escape_keeps_the_jump_and_the_mark_follows();
  void slot_ends_the_operation_and_opens_the_dialog();

private:
  // Three wires, each its own command, all selected.
  void draw_three_wires();
  void click_entry(win_undo_redo_history& d, int row);

  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
  int objects_before = 0;
};

void test_undo_redo_history::init()
{
  // Each test gets its own window, which cleanup deletes after test_done.
  fixture = new window_fixture;
  w = fixture->window;
  // A new project starts each test with an empty undo stack.
  w->file_new_prj();
}

void test_undo_redo_history::cleanup()
{
  test_done();
  delete fixture;
}

void test_undo_redo_history::draw_three_wires()
{
  // Wire counts are checked relative to this count, not to zero.
  objects_before = current_scene->objects.size();
  record_builder b(*current_view);
  for (int i = 0; i < 3; ++i) {
    // The wires run parallel at y 0, 10000 and 20000, each 50000 long.
    myObject* wire = record_builder::loose_track(b.node(0, i * 10000), b.node(50000, i * 10000),
                                                 1000, layer_wire);
    // Pushing each wire separately gives the history three entries instead of one.
    push_command(new add_object(wire));
  }
  current_view->select_all();
  QCOMPARE(current_view->selected_objects.size(), 3);
}

void test_undo_redo_history::click_entry(win_undo_redo_history& d, int row)
{
  // Setting the current index, rather than a mouse click, is what fires the jump.
  d.history->setCurrentIndex(d.history->model()->index(row, 0));
}

void test_undo_redo_history::fresh_document_lists_only_the_start()
{
  win_undo_redo_history d(w, Qt::Dialog);
  QCOMPARE(d.windowTitle(), QString("Undo/Redo History"));
  QCOMPARE(d.history->model()->rowCount(), 1);
  QCOMPARE(d.history->currentIndex().row(), 0);
}

void test_undo_redo_history::jumps_run_the_commands_between_data()
{
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<int>("wires");
  // Each row jumps to first and then to second; for "start, then redo two", row 0 undoes all three
  // wires and row 2 redoes two, leaving stack index 2 and objects_before + 2.
  QTest::newRow("to the start undoes all") << 0 << 0 << 0;
  QTest::newRow("back one") << 2 << 2 << 2;
  QTest::newRow("start, then redo two") << 0 << 2 << 2;
  QTest::newRow("start, then redo all") << 0 << 3 << 3;
}

void test_undo_redo_history::jumps_run_the_commands_between()
{
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(int, wires);
  draw_three_wires();
  win_undo_redo_history d(w, Qt::Dialog);
  QCOMPARE(d.history->model()->rowCount(), 4);
  click_entry(d, first);
  QVERIFY(current_view->selected_objects.isEmpty());
  // Selecting again lets the check after accept show that closing the dialog clears the selection
  // too.
  current_view->select_all();
  click_entry(d, second);
  QCOMPARE(current_view->undo_stack.index(), second);
  QCOMPARE(current_scene->objects.size(), objects_before + wires);
  QCOMPARE(d.history->currentIndex().row(), second);
  d.accept();
  QVERIFY(current_view->selected_objects.isEmpty());
}

void test_undo_redo_history::escape_keeps_the_jump_and_the_mark_follows()
{
  draw_three_wires();
  const QString name = current_view->name;
  QCOMPARE(w->project_tabs->tabText(0), name + "*");
  {
    win_undo_redo_history d(w, Qt::Dialog);
    click_entry(d, 0);
    d.reject();
  }
  QCOMPARE(current_view->undo_stack.index(), 0);
  QCOMPARE(current_scene->objects.size(), objects_before);
  // Back at index 0 of a fresh project, the tab title loses its "*".
  QCOMPARE(w->project_tabs->tabText(0), name);
}

void test_undo_redo_history::slot_ends_the_operation_and_opens_the_dialog()
{
  draw_three_wires();
  QString title;
  // The scripted dialog records its title, jumps to row 1 and is then rejected, which keeps the
  // jump.
  prompt_script_dialog([&](QDialog* d) {
    title = d->windowTitle();
    static_cast<win_undo_redo_history*>(d)->history->setCurrentIndex(
        static_cast<win_undo_redo_history*>(d)->history->model()->index(1, 0));
    return int(QDialog::Rejected);
  });
  w->undo_history_action->trigger();
  QCOMPARE(title, QString("Undo/Redo History"));
  // Index 1 leaves only the first wire in place.
  QCOMPARE(current_view->undo_stack.index(), 1);
  QVERIFY(current_view->selected_objects.isEmpty());
}

QTEST_MAIN(test_undo_redo_history)
#include "test_undo_redo_history.moc"
