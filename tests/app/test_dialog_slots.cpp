#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>

#include "app/prompt.h"
#include "dialogs/win_find_comp.h"
#include "dialogs/win_find_text.h"
#include "dialogs/win_help_about.h"
#include "dialogs/win_style.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

void push_change(myGraphicsView* view, const QString& text)
{
  view->undo_stack.push(new QUndoCommand(text));
}

QStringList tab_texts(const QTabWidget* tabs)
{
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i)
    texts << tabs->tabText(i);
  return texts;
}

} // namespace

// The window's dialog, undo and help slots: which dialog they open on which document, and
// the Undo action and modified marks that follow the undo stacks.
class test_dialog_slots : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void modal_slots_open_their_dialog_data();
  void modal_slots_open_their_dialog();
  void find_component_shows_the_sheet_found();
  void text_dialogs_reused_until_the_tab_changes_data();
  void text_dialogs_reused_until_the_tab_changes();
  void undo_and_redo_restore_marks();
  void info_undo_and_redo_use_the_editor();
  void change_on_another_tab_marks_that_tab();
  void document_named_with_a_star_unmarks();
  void changes_outside_undo_keep_the_mark();
  void unlisted_view_signals_are_ignored();
  void symbol_mark_follows_its_stack();
  void user_manual_failure_is_reported();

private:
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

void test_dialog_slots::init()
{
  fixture = new window_fixture;
  w = fixture->window;
}

void test_dialog_slots::cleanup()
{
  test_done();
  QCOMPARE(prompt_script_pending(), 0);
  delete fixture;
}

void test_dialog_slots::modal_slots_open_their_dialog_data()
{
  QTest::addColumn<QString>("slot");
  QTest::addColumn<bool>("file_open");
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("ends_operation");
  QTest::newRow("library info, no file")
      << "tools_library_info" << false << "Library Info" << false;
  QTest::newRow("library info") << "tools_library_info" << true << "Library Info" << false;
  QTest::newRow("about, no file") << "help_about" << false << "About" << false;
  QTest::newRow("about") << "help_about" << true << "About" << true;
  QTest::newRow("find component") << "edit_find" << true << "Find Component" << true;
  QTest::newRow("layers") << "documents_layers" << true << "Layers" << true;
  QTest::newRow("page") << "documents_page" << true << "Page Format and Labelling" << true;
  QTest::newRow("bill of materials") << "output_bom" << true << "Bill of Materials" << true;
}

void test_dialog_slots::modal_slots_open_their_dialog()
{
  QFETCH(QString, slot);
  QFETCH(bool, file_open);
  QFETCH(QString, title);
  QFETCH(bool, ends_operation);
  if (file_open)
    w->file_new_prj();
  operation_running = true;
  QWidget* parent = nullptr;
  Qt::WindowFlags flags;
  bool modal = false;
  bool running = false;
  prompt_script_dialog([&](QDialog* d) {
    running = operation_running;
    parent = d->parentWidget();
    flags = d->windowFlags();
    modal = d->isModal();
    return int(QDialog::Accepted);
  });
  QVERIFY(QMetaObject::invokeMethod(w, qPrintable(slot)));
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].kind, QString("exec"));
  QCOMPARE(prompt_script_log()[0].title, title);
  QCOMPARE(parent, w);
  QVERIFY(modal);
  QCOMPARE(running, !ends_operation);
  if (slot == "help_about")
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::SplashScreen);
  else
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
}

// Through the menu action, as the user does it.
void test_dialog_slots::find_component_shows_the_sheet_found()
{
  w->file_new_prj();
  w->add_document(document_sheet, "Schematic 2");
  record_builder(*sheet_views[1]).component("R7")->bounds = QRect(0, 0, 1000, 1000);
  record_builder(*board_view).component("R7")->bounds = QRect(0, 0, 1000, 1000);
  w->project_tabs->setCurrentIndex(0);
  QStringList listed;
  prompt_script_dialog([&](QDialog* d) {
    auto* find = static_cast<win_find_comp*>(d);
    listed << find->sch_combo->itemText(0) << find->pcb_combo->itemText(0);
    find->find_sch_comp();
    return find->result();
  });
  w->find_component_action->trigger();
  QCOMPARE(listed, (QStringList{"R7", "R7"}));
  QCOMPARE(w->project_tabs->currentWidget(), sheet_views[1]);
  QCOMPARE(current_view, sheet_views[1]);
}

void test_dialog_slots::text_dialogs_reused_until_the_tab_changes_data()
{
  QTest::addColumn<bool>("style");
  QTest::newRow("find") << false;
  QTest::newRow("style") << true;
}

void test_dialog_slots::text_dialogs_reused_until_the_tab_changes()
{
  QFETCH(bool, style);
  w->file_new_prj();
  w->add_document(document_info, "Notes");
  QTextEdit* first = info_editors[0];
  QTextEdit* second = info_editors[1];
  w->project_tabs->setCurrentWidget(first);
  QAction* action = style ? w->editor_style_action : w->editor_find_action;
  auto open_dialog = [&]() -> QDialog* {
    action->trigger();
    return style ? static_cast<QDialog*>(style_dialog) : find_text_dialog;
  };
  QDialog* d = open_dialog();
  QVERIFY(d && d->isVisible());
  QCOMPARE(d->parentWidget(), w);
  QVERIFY(!d->isModal());
  QCOMPARE(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  d->close();
  QCOMPARE(open_dialog(), d);
  QVERIFY(d->isVisible());
  if (!style)
    QCOMPARE(find_text_dialog->target, first);

  QPointer<QDialog> watch(d);
  w->project_tabs->setCurrentWidget(second);
  QVERIFY(watch.isNull());
  QVERIFY(!style_dialog && !find_text_dialog);
  d = open_dialog();
  QVERIFY(d != nullptr);
  if (!style)
    QCOMPARE(find_text_dialog->target, second);
  // Closing the project takes the dialog with its editor.
  watch = d;
  w->close_documents();
  QVERIFY(watch.isNull());
  QVERIFY(!style_dialog && !find_text_dialog);
}

void test_dialog_slots::undo_and_redo_restore_marks()
{
  w->file_new_prj();
  myGraphicsView* sheet = sheet_views[0];
  push_change(sheet, "Move");
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1*"));
  QVERIFY(w->isWindowModified());
  QCOMPARE(w->undo_action->text(), QString("Undo Move"));
  QVERIFY(w->undo_action->isEnabled());

  w->undo_action->trigger();
  QCOMPARE(tab_texts(w->project_tabs), (QStringList{"Schematic 1", "Board 1", "Info 1"}));
  QVERIFY(!w->isWindowModified());
  QVERIFY(!w->undo_action->isEnabled());
  QVERIFY(w->redo_action->isEnabled());
  QCOMPARE(w->redo_action->text(), QString("Redo Move"));

  w->redo_action->trigger();
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1*"));
  QVERIFY(w->isWindowModified());
  QVERIFY(w->windowTitle().contains("[*]"));
  QVERIFY(!w->redo_action->isEnabled());
  QCOMPARE(sheet->undo_stack.index(), 1);
}

void test_dialog_slots::info_undo_and_redo_use_the_editor()
{
  w->file_new_prj();
  QTextEdit* editor = info_editors[0];
  w->project_tabs->setCurrentWidget(editor);
  editor->textCursor().insertText("note");
  QCOMPARE(w->project_tabs->tabText(2), QString("Info 1*"));
  QVERIFY(w->undo_action->isEnabled());
  w->edit_undo();
  QCOMPARE(editor->toPlainText(), QString());
  QCOMPARE(w->project_tabs->tabText(2), QString("Info 1"));
  QVERIFY(!w->isWindowModified());
  QVERIFY(w->redo_action->isEnabled());
  w->edit_redo();
  QCOMPARE(editor->toPlainText(), QString("note"));
  QCOMPARE(w->project_tabs->tabText(2), QString("Info 1*"));
}

// A command pushed on the board while a sheet is current marks the board's tab, and the
// Undo action keeps showing the sheet's stack.
void test_dialog_slots::change_on_another_tab_marks_that_tab()
{
  w->file_new_prj();
  QCOMPARE(w->project_tabs->currentWidget(), sheet_views[0]);
  push_change(board_view, "Route");
  QCOMPARE(tab_texts(w->project_tabs), (QStringList{"Schematic 1", "Board 1*", "Info 1"}));
  QVERIFY(w->isWindowModified());
  QVERIFY(!w->undo_action->isEnabled());
  push_change(sheet_views[0], "Move");
  board_view->undo_stack.undo();
  QCOMPARE(tab_texts(w->project_tabs), (QStringList{"Schematic 1*", "Board 1", "Info 1"}));
  QVERIFY(w->isWindowModified());
  QCOMPARE(w->undo_action->text(), QString("Undo Move"));
}

void test_dialog_slots::document_named_with_a_star_unmarks()
{
  w->file_new_prj();
  sheet_views[0]->name = "Power*";
  w->project_tabs->setTabText(0, "Power*");
  push_change(sheet_views[0], "Move");
  QCOMPARE(w->project_tabs->tabText(0), QString("Power**"));
  w->edit_undo();
  QCOMPARE(w->project_tabs->tabText(0), QString("Power*"));
  QVERIFY(!w->isWindowModified());
}

void test_dialog_slots::changes_outside_undo_keep_the_mark()
{
  w->file_new_prj();
  w->mark_project_modified();
  push_change(sheet_views[0], "Move");
  w->edit_undo();
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1"));
  QVERIFY(w->isWindowModified());
}

// A view taken out of the lists and deleted while another tab is current, as removing a
// document does: its stack's last signal must not touch it or the current tab.
void test_dialog_slots::unlisted_view_signals_are_ignored()
{
  w->file_new_prj();
  w->add_document(document_sheet, "Schematic 2");
  myGraphicsView* doomed = sheet_views[1];
  push_change(doomed, "Move");
  push_change(sheet_views[0], "Move");
  w->project_tabs->setCurrentIndex(0);
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1*"));
  sheet_views.removeOne(doomed);
  all_views.removeOne(doomed);
  delete doomed->scene;
  delete doomed;
  QCOMPARE(tab_texts(w->project_tabs), (QStringList{"Schematic 1*", "Board 1", "Info 1"}));
  QVERIFY(w->isWindowModified());
  QVERIFY(w->undo_action->isEnabled());
}

void test_dialog_slots::symbol_mark_follows_its_stack()
{
  prompt_script_dialog([](QDialog* d) {
    d->accept();
    return int(QDialog::Accepted);
  });
  w->file_new_ssf();
  QVERIFY(!w->isWindowModified());
  push_change(current_view, "Move");
  push_change(current_view, "Move");
  QVERIFY(w->isWindowModified());
  w->edit_undo();
  QVERIFY(w->isWindowModified());
  w->edit_undo();
  QVERIFY(!w->isWindowModified());
  QVERIFY(!w->undo_action->isEnabled());
}

void test_dialog_slots::user_manual_failure_is_reported()
{
  const QString program =
      QLibraryInfo::location(QLibraryInfo::BinariesPath) + QDir::separator() + "assistant";
  if (QFileInfo(program).exists())
    QSKIP("a help viewer is installed; starting it would leave it running");
  QVERIFY(!w->user_manual_action->isEnabled());
  prompt_script_answer(QMessageBox::Ok);
  w->help_user_manual();
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].kind, QString("message"));
  QCOMPARE(prompt_script_log()[0].title, QString("Vimaro"));
  QCOMPARE(prompt_script_log()[0].text, "Unable to launch User Manual (" + program + ")");
  QVERIFY(w->help_process);
  QVERIFY(!w->help_process->parent());
  // The program never deletes it; the test does, so that no leak is reported.
  delete w->help_process;
  w->help_process = nullptr;
}

QTEST_MAIN(test_dialog_slots)
#include "test_dialog_slots.moc"
