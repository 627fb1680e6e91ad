/*
 * Checks the documents manager and the add-document dialog against the main window's tabs and the
 * global lists of views. Each slot starts from a fresh project with three tabs, Schematic 1, Board
 * 1 and Info 1, then opens win_doc_manager or win_add_document. It drives the dialog's slots with
 * answers queued through prompt_script_answer, then compares tab texts, sheet_views, all_views,
 * board_view and info_editors. A document is marked modified by pushing a no-op command onto its
 * view's undo stack, which shows as a star on its tab and as the window's modified state.
 */
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>

#include "app/prompt.h"
#include "dialogs/win_add_document.h"
#include "dialogs/win_doc_manager.h"
#include "record_builder.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// An undo command that does nothing; pushing it only gives the view's undo stack a step, which is
// how the slots mark a document modified.
struct touch_command : QUndoCommand {
  touch_command() : QUndoCommand("Touch") {}
  void undo() override {}
  void redo() override {}
};

// Reads the tab captions through the global main_window, including the trailing star of a modified
// document.
QStringList tab_texts()
{
  QStringList texts;
  for (int i = 0; i < main_window->project_tabs->count(); ++i)
    texts << main_window->project_tabs->tabText(i);
  return texts;
}

QStringList names_of(const QList<myGraphicsView*>& views)
{
  QStringList names;
  for (const myGraphicsView* v : views)
    names << v->name;
  return names;
}

// Removes the row with a yes to the question.
void remove_row(win_doc_manager& d, int row)
{
  d.documents->setCurrentRow(row);
  // Answer 0 is the yes to the removal question; answer 1, used further down, keeps the document.
  prompt_script_answer(0);
  d.remove_doc();
}

} // namespace

// Adding, removing, renaming and reordering the project's documents through the manager.
class test_doc_manager : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void list_mirrors_the_tabs();
  void last_document_cannot_go();
  void answering_no_keeps_the_document();
  void removing_a_modified_sheet_keeps_the_rest_data();
  void removing_a_modified_sheet_keeps_the_rest();
  void removal_clears_counterparts_data();
  void removal_clears_counterparts();
  void board_choice_follows_the_board();
  void add_refuses_bad_names_data();
  void add_refuses_bad_names();
  void add_marks_the_project_modified();
  void rename_reaches_tab_and_file();
  void rename_keeps_the_modified_mark();
  void ends_cannot_move_further();
  void moving_puts_sheets_in_tab_order();
  void slot_opens_the_manager();

private:
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

void test_doc_manager::init()
{
  fixture = new window_fixture;
  w = fixture->window;
  w->file_new_prj();
  // Every slot relies on this starting order of three tabs.
  QCOMPARE(tab_texts(), QStringList({"Schematic 1", "Board 1", "Info 1"}));
}

void test_doc_manager::cleanup()
{
  test_done();
  delete fixture;
}

void test_doc_manager::list_mirrors_the_tabs()
{
  // The list opens on the current tab's row, and choosing a row switches the tab and current_view.
  w->project_tabs->setCurrentIndex(2);
  win_doc_manager d(w, Qt::Dialog);
  QCOMPARE(d.windowTitle(), QString("Documents Manager"));
  QCOMPARE(d.documents->count(), 3);
  QCOMPARE(d.documents->item(1)->text(), QString("Board 1"));
  QCOMPARE(d.documents->currentRow(), 2);
  d.documents->setCurrentRow(0);
  QCOMPARE(w->project_tabs->currentIndex(), 0);
  QCOMPARE(current_view, sheet_views[0]);
}

void test_doc_manager::last_document_cannot_go()
{
  win_doc_manager d(w, Qt::Dialog);
  // After the first removal the board moves up to row 0, so the second call removes it and only
  // Info 1 remains.
  remove_row(d, 0);
  remove_row(d, 0);
  QCOMPARE(tab_texts(), QStringList({"Info 1"}));
  prompt_script_answer(int(QMessageBox::Ok));
  // Removing the last document is refused with an error, leaving no sheet, no board and no
  // graphics view.
  d.remove_doc();
  const prompt_call& last = prompt_script_log().last();
  QCOMPARE(last.title, QString("Error"));
  QCOMPARE(last.text, QString("Can't erase all documents"));
  QCOMPARE(w->project_tabs->count(), 1);
  QVERIFY(sheet_views.isEmpty());
  QVERIFY(!board_view);
  QVERIFY(all_views.isEmpty());
}

void test_doc_manager::answering_no_keeps_the_document()
{
  win_doc_manager d(w, Qt::Dialog);
  d.documents->setCurrentRow(1);
  prompt_script_answer(1);
  d.remove_doc();
  QCOMPARE(prompt_script_log().last().text, QString("Do you want to definitively remove Board 1?"));
  QCOMPARE(w->project_tabs->count(), 3);
  QVERIFY(board_view);
  QVERIFY(!w->isWindowModified());
}

void test_doc_manager::removing_a_modified_sheet_keeps_the_rest_data()
{
  QTest::addColumn<int>("row");
  QTest::newRow("the sheet") << 0;
  QTest::newRow("the board") << 1;
  QTest::newRow("the info text") << 2;
}

void test_doc_manager::removing_a_modified_sheet_keeps_the_rest()
{
  QFETCH(int, row);
  // The added sheet goes to the end, so rows 0 to 2 are Schematic 1, Board 1 and Info 1, and the
  // expected tabs are the current ones minus that row.
  w->add_document(document_sheet, "Schematic 2");
  sheet_views[0]->undo_stack.push(new touch_command);
  board_view->undo_stack.push(new touch_command);
  QVERIFY(w->isWindowModified());
  QStringList expected = tab_texts();
  expected.removeAt(row);
  {
    // The block ends the manager before the window is checked, so its destructor runs first.
    win_doc_manager d(w, Qt::Dialog);
    remove_row(d, row);
    QCOMPARE(d.documents->count(), 3);
    QCOMPARE(d.documents->currentRow(), 0);
  }
  QCOMPARE(tab_texts(), expected);
  QCOMPARE(w->project_tabs->currentIndex(), 0);
  QVERIFY(w->isWindowModified());
  // The board's undo history stays unless the board itself was removed.
  if (row != 1)
    QVERIFY(board_view->undo_stack.canUndo());
  // all_views holds the sheets and the board only, so removing the info text leaves all three.
  QCOMPARE(all_views.size(), row == 2 ? 3 : 2);
  QVERIFY(!current_view || all_views.contains(current_view));
  // The window still works on what is left.
  w->update_title_blocks();
  w->renumber_nets();
  w->project_tabs->setCurrentIndex(1);
  w->project_tabs->setCurrentIndex(0);
}

void test_doc_manager::removal_clears_counterparts_data()
{
  QTest::addColumn<int>("row");
  QTest::newRow("board") << 1;
  QTest::newRow("sheet") << 0;
}

void test_doc_manager::removal_clears_counterparts()
{
  QFETCH(int, row);
  // R1 on the second sheet and R1 on the board share stamp 7, and R2 on the first sheet and R2 on
  // the board share stamp 8; link_board_components pairs them, as the check on other shows.
  w->add_document(document_sheet, "Schematic 2");
  record_builder sheet(*sheet_views[1]);
  myComponent* s = sheet.component("R1");
  record_builder board(*board_view);
  myComponent* b = board.component("R1");
  s->idstamp = b->idstamp = 7;
  record_builder first(*sheet_views[0]);
  myComponent* gone = first.component("R2");
  myComponent* other = board.component("R2");
  gone->idstamp = other->idstamp = 8;
  w->link_board_components();
  QCOMPARE(other->counterpart, gone);
  // An entry is added so that removing the board can be seen to empty the ratsnest.
  ratsnest.append({1, nullptr, nullptr});
  win_doc_manager d(w, Qt::Dialog);
  remove_row(d, row);
  // Removing the board unlinks its sheet partner and clears the ratsnest; removing the first sheet
  // unlinks only the board's R2, and the pair on the second sheet stays linked.
  if (row == 1) {
    QCOMPARE(s->counterpart, nullptr);
    QVERIFY(ratsnest.isEmpty());
  } else {
    QCOMPARE(other->counterpart, nullptr);
    QCOMPARE(b->counterpart, s);
  }
}

void test_doc_manager::board_choice_follows_the_board()
{
  {
    win_add_document add(w, Qt::Dialog);
    // While a board exists, the board kind is disabled and the sheet kind is chosen with the next
    // free name, Schematic 2.
    QVERIFY(!add.kind_radios[1]->isEnabled());
    QVERIFY(add.kind_radios[0]->isChecked());
    QVERIFY(!add.name_edits[1]->isVisibleTo(&add));
    QCOMPARE(add.name_edits[0]->text(), QString("Schematic 2"));
  }
  win_doc_manager d(w, Qt::Dialog);
  // Once the board is removed, the board kind is offered again with Board 1, and the new board's
  // tab goes after Info 1.
  remove_row(d, 1);
  win_add_document add(w, Qt::Dialog);
  QVERIFY(add.kind_radios[1]->isEnabled());
  add.kind_radios[1]->setChecked(true);
  QVERIFY(add.name_edits[1]->isVisibleTo(&add));
  QVERIFY(!add.name_edits[0]->isVisibleTo(&add));
  QCOMPARE(add.name_edits[1]->text(), QString("Board 1"));
  add.accept();
  QVERIFY(board_view);
  QCOMPARE(tab_texts(), QStringList({"Schematic 1", "Info 1", "Board 1"}));
}

void test_doc_manager::add_refuses_bad_names_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("warning");
  // Empty and blank names and the names of existing documents are each refused with a warning; the
  // dialog isn't accepted, no tab is added and the project stays unmodified.
  QTest::newRow("empty") << ""
                         << "A document needs a name";
  QTest::newRow("blank") << "   "
                         << "A document needs a name";
  QTest::newRow("used by the board") << "Board 1"
                                     << "This name is already used in another document";
  QTest::newRow("used by the info text") << "Info 1"
                                         << "This name is already used in another document";
}

void test_doc_manager::add_refuses_bad_names()
{
  QFETCH(QString, name);
  QFETCH(QString, warning);
  win_add_document add(w, Qt::Dialog);
  add.name_edits[0]->setText(name);
  prompt_script_answer(int(QMessageBox::Ok));
  add.accept();
  QCOMPARE(prompt_script_log().last().text, warning);
  QVERIFY(add.result() != int(QDialog::Accepted));
  QCOMPARE(w->project_tabs->count(), 3);
  QVERIFY(!w->isWindowModified());
}

void test_doc_manager::add_marks_the_project_modified()
{
  win_doc_manager d(w, Qt::Dialog);
  prompt_script_dialog([](QDialog* dialog) {
    auto* add = static_cast<win_add_document*>(dialog);
    // Kind 2 is the info text; its editor takes the document's name as object name.
    add->kind_radios[2]->setChecked(true);
    add->name_edits[2]->setText("Notes");
    add->accept();
    return add->result();
  });
  d.add();
  QCOMPARE(d.documents->count(), 4);
  QCOMPARE(d.documents->item(3)->text(), QString("Notes"));
  QCOMPARE(info_editors.last()->objectName(), QString("Notes"));
  QVERIFY(w->isWindowModified());
}

void test_doc_manager::rename_reaches_tab_and_file()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("renamed.vmp");
  QVERIFY(w->save_file(path));
  QVERIFY(!w->isWindowModified());
  {
    win_doc_manager d(w, Qt::Dialog);
    d.documents->setCurrentRow(2);
    prompt_script_answer("Read me");
    d.rename_doc();
    QCOMPARE(d.documents->item(2)->text(), QString("Read me"));
    // refill_list rebuilds the list from the documents, so the new name must already be stored,
    // not only shown.
    d.refill_list();
    QCOMPARE(d.documents->item(2)->text(), QString("Read me"));
  }
  QCOMPARE(tab_texts(), QStringList({"Schematic 1", "Board 1", "Read me"}));
  QCOMPARE(info_editors[0]->objectName(), QString("Read me"));
  QVERIFY(w->isWindowModified());
  // Saving and opening again keeps the renamed info document.
  QVERIFY(w->save_file(path));
  QVERIFY(w->open_file(path));
  QCOMPARE(tab_texts(), QStringList({"Schematic 1", "Board 1", "Read me"}));
}

void test_doc_manager::rename_keeps_the_modified_mark()
{
  // The board is modified, so its tab carries a star that the rename keeps.
  board_view->undo_stack.push(new touch_command);
  win_doc_manager d(w, Qt::Dialog);
  d.documents->setCurrentRow(1);
  prompt_script_answer("Main board");
  d.rename_doc();
  QCOMPARE(w->project_tabs->tabText(1), QString("Main board*"));
  QCOMPARE(board_view->name, QString("Main board"));
  // Another document's name, then an unchanged one, then Cancel.
  prompt_script_answer("Info 1");
  prompt_script_answer(int(QMessageBox::Ok));
  d.rename_doc();
  QCOMPARE(board_view->name, QString("Main board"));
  prompt_script_answer("Main board");
  d.rename_doc();
  // prompt_script_escape cancels the name prompt, which leaves name and star as they were.
  prompt_script_escape();
  d.rename_doc();
  QCOMPARE(w->project_tabs->tabText(1), QString("Main board*"));
}

void test_doc_manager::ends_cannot_move_further()
{
  win_doc_manager d(w, Qt::Dialog);
  d.documents->setCurrentRow(0);
  QVERIFY(!d.up_button->isEnabled());
  QVERIFY(d.down_button->isEnabled());
  // popup_menu sets the enabled state of the menu's move actions from the current row; the menu is
  // then hidden so it doesn't stay open.
  d.popup_menu(QPoint());
  QVERIFY(!d.up_action->isEnabled());
  QVERIFY(d.down_action->isEnabled());
  d.context_menu->hide();
  // Moving the first row up and the last row down changes no tab and doesn't mark the project
  // modified.
  d.up_doc();
  d.documents->setCurrentRow(2);
  QVERIFY(d.up_button->isEnabled());
  QVERIFY(!d.down_button->isEnabled());
  d.popup_menu(QPoint());
  QVERIFY(!d.down_action->isEnabled());
  d.context_menu->hide();
  d.down_doc();
  QCOMPARE(tab_texts(), QStringList({"Schematic 1", "Board 1", "Info 1"}));
  QVERIFY(!w->isWindowModified());
}

void test_doc_manager::moving_puts_sheets_in_tab_order()
{
  // The new sheet is the fourth tab; three moves up bring it to the first place.
  w->add_document(document_sheet, "Schematic 2");
  sheet_views[1]->undo_stack.push(new touch_command);
  win_doc_manager d(w, Qt::Dialog);
  d.documents->setCurrentRow(3);
  d.up_doc();
  d.up_doc();
  d.up_doc();
  QCOMPARE(tab_texts(), QStringList({"Schematic 2*", "Schematic 1", "Board 1", "Info 1"}));
  QCOMPARE(d.documents->currentRow(), 0);
  QCOMPARE(w->project_tabs->currentIndex(), 0);
  // sheet_views and all_views are reordered to follow the tabs, so the moved sheet is numbered
  // page 1 of 2.
  QCOMPARE(names_of(sheet_views), QStringList({"Schematic 2", "Schematic 1"}));
  QCOMPARE(names_of(all_views), QStringList({"Schematic 2", "Schematic 1", "Board 1"}));
  w->update_title_blocks();
  QCOMPARE(sheet_views[0]->page_text->text, QString("Page 1/2"));
  d.down_doc();
  QCOMPARE(tab_texts(), QStringList({"Schematic 1", "Schematic 2*", "Board 1", "Info 1"}));
  QCOMPARE(d.documents->currentRow(), 1);
  QCOMPARE(names_of(sheet_views), QStringList({"Schematic 1", "Schematic 2"}));
  QVERIFY(w->isWindowModified());
}

void test_doc_manager::slot_opens_the_manager()
{
  QString title;
  // The handler only records the title and accepts, showing that the action opens the manager.
  prompt_script_dialog([&](QDialog* d) {
    title = d->windowTitle();
    return int(QDialog::Accepted);
  });
  w->documents_manager_action->trigger();
  QCOMPARE(title, QString("Documents Manager"));
}

QTEST_MAIN(test_doc_manager)
#include "test_doc_manager.moc"
