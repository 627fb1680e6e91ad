#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include "../files/design_texts.h"
#include "../files/file_fixtures.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "paint_counter.h"
#include "state/clock.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

void add_component(myGraphicsView* view, const QString& ident)
{
  auto* c = new myComponent;
  c->name = ident;
  view->components.append(c);
}

// Ctrl keeps each segment straight to the point.
void click_straight(QPoint at)
{
  view_mouse{current_view}.click(at, Qt::ControlModifier);
}

// One wire of the connection tool between the points, ended with Esc.
void draw_wire(win_main* w, QPoint from, QPoint to)
{
  click_straight(from);
  click_straight(to);
  w->escape_action->trigger();
}

// The documents in tab order: the name and, of an info text, its text.
QStringList tab_documents(win_main* w)
{
  QStringList documents;
  for (int i = 0; i < w->project_tabs->count(); ++i) {
    QWidget* page = w->project_tabs->widget(i);
    if (w->document_kind(page) == document_info)
      documents << page->objectName() + "|" + static_cast<QTextEdit*>(page)->toPlainText();
    else
      documents << static_cast<myGraphicsView*>(page)->name;
  }
  return documents;
}

} // namespace

// The documents of a project and of library files, their tabs, names and menus.
class test_documents : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void new_project_documents();
  void lowest_free_number_per_base();
  void check_document_name_data();
  void check_document_name();
  void document_kind_of_pages();
  void unique_component_ident();
  void title_blocks_number_pages();
  void project_menu_lists_tabs();
  void project_menu_reaches_everything_with_many_documents();
  void info_tabs_switch_the_editor();
  void library_file_has_no_tabs();
  void empty_project_shows_file_menu_only();
  void switching_tabs_ends_the_operation_data();
  void switching_tabs_ends_the_operation();
  void modified_mark_stays_while_drawing();
  void part_menu_ends_the_operation_and_repaints();
  void close_deletes_from_the_last_tab_data();
  void close_deletes_from_the_last_tab();
  void read_tabs_follow_the_file();

private:
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

void test_documents::init()
{
  fixture = new window_fixture;
  w = fixture->window;
}

void test_documents::cleanup()
{
  test_done();
  delete fixture;
}

void test_documents::new_project_documents()
{
  w->file_new_prj();
  QVERIFY(w->project_tabs);
  QCOMPARE(w->centralWidget(), w->project_tabs);
  QCOMPARE(w->project_tabs->count(), 3);
  QCOMPARE(w->project_tabs->tabText(0), QString("Schematic 1"));
  QCOMPARE(w->project_tabs->tabText(1), QString("Board 1"));
  QCOMPARE(w->project_tabs->tabText(2), QString("Info 1"));
  QCOMPARE(w->project_tabs->currentIndex(), 0);
  QCOMPARE(current_view, sheet_views[0]);
  QCOMPARE(current_scene, sheet_views[0]->scene);
  QCOMPARE(all_views, (QList<myGraphicsView*>{sheet_views[0], board_view}));
  QCOMPARE(info_editors.size(), 1);
  QCOMPARE(info_editors[0]->font().family(), QString("Arial"));
  QCOMPARE(info_editors[0]->font().pointSize(), 12);
  QCOMPARE(component_serial, 0);
  QVERIFY(w->project_tabs->updatesEnabled());
}

void test_documents::lowest_free_number_per_base()
{
  w->file_new_prj();
  w->add_document(document_info, w->default_document_name(document_info));
  QCOMPARE(info_editors[1]->objectName(), QString("Info 2"));
  QCOMPARE(w->default_document_name(document_sheet), QString("Schematic 2"));
  QCOMPARE(w->default_document_name(document_board), QString("Board 2"));
  // A name taken by a document of another kind counts as well.
  info_editors[1]->setObjectName("Schematic 2");
  QCOMPARE(w->default_document_name(document_sheet), QString("Schematic 3"));
}

void test_documents::check_document_name_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("tab");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("own unchanged name") << "Board 1" << 1 << true;
  QTest::newRow("another document's name") << "Info 1" << 1 << false;
  QTest::newRow("new document with a used name") << "Schematic 1" << -1 << false;
  QTest::newRow("new document with a free name") << "Power" << -1 << true;
}

void test_documents::check_document_name()
{
  QFETCH(QString, name);
  QFETCH(int, tab);
  QFETCH(bool, accepted);
  w->file_new_prj();
  prompt_script_begin();
  if (!accepted)
    prompt_script_answer(int(QMessageBox::Ok));
  QCOMPARE(w->check_document_name(name, tab), accepted);
  QCOMPARE(prompt_script_log().size(), accepted ? 0 : 1);
  if (!accepted) {
    QCOMPARE(prompt_script_log()[0].title, QString("Error"));
    QCOMPARE(prompt_script_log()[0].text, QString("This name is already used in another document"));
  }
}

void test_documents::document_kind_of_pages()
{
  w->file_new_prj();
  QCOMPARE(int(w->document_kind(w->project_tabs->widget(0))), int(document_sheet));
  QCOMPARE(int(w->document_kind(w->project_tabs->widget(1))), int(document_board));
  QCOMPARE(int(w->document_kind(w->project_tabs->widget(2))), int(document_info));
}

void test_documents::unique_component_ident()
{
  w->file_new_prj();
  QCOMPARE(w->unique_component_ident("R", true), QString("R1"));
  add_component(sheet_views[0], "R1");
  add_component(board_view, "R2");
  add_component(sheet_views[0], "C3");
  QCOMPARE(w->unique_component_ident("R", false), QString("R3"));
  QCOMPARE(w->unique_component_ident("C", false), QString("C1"));
}

void test_documents::title_blocks_number_pages()
{
  w->file_new_prj();
  w->add_document(document_sheet, w->default_document_name(document_sheet));
  sheet_views[0]->date_text->text.clear();
  sheet_views[1]->date_text->text = "1 April 2020";
  fixed_today = QDate(2031, 7, 9);
  w->update_title_blocks();
  QCOMPARE(sheet_views[0]->page_text->text, QString("Page 1/2"));
  QCOMPARE(sheet_views[1]->page_text->text, QString("Page 2/2"));
  QCOMPARE(sheet_views[0]->date_text->text,
           QLocale::system().toString(QDate(2031, 7, 9), "d MMMM yyyy"));
  QCOMPARE(sheet_views[1]->date_text->text, QString("1 April 2020"));
  QVERIFY(!sheet_views[0]->page_text->bounding_rect().isEmpty());
}

void test_documents::project_menu_lists_tabs()
{
  w->file_new_prj();
  w->change_document(1);
  w->menu_project_open();
  const QList<QAction*> entries = w->project_menu->actions();
  QCOMPARE(entries.size(), 5);
  QCOMPARE(entries[0]->text(), QString("Schematic 1"));
  QVERIFY(!entries[0]->isCheckable());
  QVERIFY(entries[1]->isChecked());
  QVERIFY(entries[3]->isSeparator());
  QCOMPARE(entries[4], w->documents_manager_action);
  entries[2]->trigger();
  QCOMPARE(w->project_tabs->currentIndex(), 2);
  QCOMPARE(current_info_editor, info_editors[0]);
  // The current view stays the last graphic document.
  QCOMPARE(current_view, board_view);
  w->menu_project_open();
  QVERIFY(w->project_menu->actions()[2]->isChecked());
}

// However many documents there are, the mouse reaches every entry of the Project menu:
// Documents Manager shows on the screen and opens with a click, and the last document is
// reached in a menu that stays on the screen.
void test_documents::project_menu_reaches_everything_with_many_documents()
{
  QString sheets;
  for (int i = 1; i <= 1000; ++i)
    sheets += sheet_text(QString(), QString("Copy %1").arg(i));
  QTemporaryDir dir;
  const QString path = dir.filePath("many.vmp");
  QVERIFY(write_design_file(path, project_text(sheets + board_text(QString()))));
  QVERIFY(w->open_file(path));
  QCOMPARE(sheet_views.size(), 1000);
  w->resize(1000, 800);
  w->show();
  QMenu* menu = w->project_menu;
  auto open_menu = [&] {
    QMenuBar* bar = w->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(menu->isVisible());
  };
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  // An entry the menu shows whole, with its middle, where a click takes it, on the screen.
  auto on_screen = [&screen](const QMenu* m, QAction* a) {
    const QRect r = m->actionGeometry(a);
    return m->rect().contains(r) && screen.contains(m->mapToGlobal(r.center()));
  };

  // Every document is listed once, in the tabs' order.
  open_menu();
  QStringList listed;
  QList<QMenu*> menus{menu};
  while (!menus.isEmpty())
    for (QAction* a : menus.takeFirst()->actions())
      if (a->menu())
        menus << a->menu();
      else if (!a->isSeparator() && a != w->documents_manager_action)
        listed << a->text();
  QStringList tabs;
  for (int i = 0; i < w->project_tabs->count(); ++i)
    tabs << w->project_tabs->tabText(i);
  QCOMPARE(listed, tabs);

  // The last document: its menu opens on the screen and the wheel brings it into view.
  QMenu* more = nullptr;
  for (QAction* a : menu->actions())
    if (a->menu())
      more = a->menu();
  QVERIFY(more && on_screen(menu, more->menuAction()));
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                    menu->actionGeometry(more->menuAction()).center());
  QTRY_VERIFY(more->isVisible());
  QVERIFY(more->height() <= screen.height());
  QAction* last = more->actions().last();
  for (int i = 0; i < tabs.size() && !on_screen(more, last); ++i) {
    const QPoint at = more->rect().center();
    QWheelEvent wheel(at, more->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(more, &wheel);
  }
  QVERIFY(on_screen(more, last));
  QTest::mouseClick(more, Qt::LeftButton, Qt::NoModifier, more->actionGeometry(last).center());
  QCOMPARE(w->project_tabs->tabText(w->project_tabs->currentIndex()), tabs.last());

  open_menu();
  const QRect manager = menu->actionGeometry(w->documents_manager_action);
  QVERIFY(menu->rect().contains(manager));
  QVERIFY(screen.contains(QRect(menu->mapToGlobal(manager.topLeft()), manager.size())));
  bool opened = false;
  prompt_script_dialog([&opened](QDialog* d) {
    opened = true;
    d->reject();
    return d->result();
  });
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, manager.center());
  QVERIFY(opened);
}

void test_documents::info_tabs_switch_the_editor()
{
  w->file_new_prj();
  w->add_document(document_info, w->default_document_name(document_info));
  QCOMPARE(current_info_editor, info_editors[1]);
  w->project_tabs->setCurrentIndex(2);
  QCOMPARE(current_info_editor, info_editors[0]);
  info_editors[0]->textCursor().insertText("first");
  QVERIFY(w->undo_action->isEnabled());
  QCOMPARE(w->project_tabs->tabText(2), QString("Info 1*"));
  QVERIFY(w->isWindowModified());
  w->project_tabs->setCurrentIndex(3);
  QCOMPARE(current_info_editor, info_editors[1]);
  QVERIFY(!w->undo_action->isEnabled());
}

void test_documents::library_file_has_no_tabs()
{
  w->file_new_pff();
  QVERIFY(!w->project_tabs);
  QCOMPARE(w->centralWidget(), board_view);
  QCOMPARE(current_view, board_view);
  QVERIFY(sheet_views.isEmpty());
  QCOMPARE(board_view->library_component->name, QString("U***"));
  QCOMPARE(current_scene->objects.size(), 1);
  QCOMPARE(int(current_scene->objects[0]->type), int(type_ident));
  QCOMPARE(int(current_scene->objects[0]->layer), int(layer_silk_top));
}

void test_documents::empty_project_shows_file_menu_only()
{
  w->change_file_type(file_project);
  w->add_document(document_info, "Notes");
  QTextEdit* notes = info_editors.takeFirst();
  current_info_editor = nullptr;
  delete notes;
  w->change_document(w->project_tabs->currentIndex());
  QCOMPARE(w->menuBar()->actions().size(), 1);
  QCOMPARE(w->menuBar()->actions()[0]->text(), QString("&File"));
}

// The wire or track begun on one document ends with the tab switch; the other document gets
// its own tool, and its clicks leave no click state behind: a wire drawn after the round trip
// is one step and joins the middle of the first wire.
void test_documents::switching_tabs_ends_the_operation_data()
{
  QTest::addColumn<bool>("on_board");
  QTest::newRow("wire on a sheet, clicks on the board") << false;
  QTest::newRow("track on the board, clicks on a sheet") << true;
}

void test_documents::switching_tabs_ends_the_operation()
{
  QFETCH(bool, on_board);
  w->file_new_prj();
  myGraphicsView* drawn = on_board ? board_view : sheet_views.first();
  myGraphicsView* other = on_board ? sheet_views.first() : board_view;
  w->project_tabs->setCurrentWidget(drawn);
  fixture->show_view(drawn);
  w->connection_action->trigger();
  draw_wire(w, {0, 60000}, {40000, 60000});
  click_straight({0, 0});
  QVERIFY(operation_running);

  w->project_tabs->setCurrentWidget(other);
  QVERIFY(!operation_running);
  QCOMPARE(drawn->new_wire, nullptr);
  QCOMPARE(int(other->tool), int(tool_select));
  QVERIFY(w->select_action->isChecked());
  fixture->show_view(other);
  view_mouse{other}.click({30000, 20000});
  view_mouse{other}.click({10000, 20000});
  QCOMPARE(other->undo_stack.count(), 0);
  QVERIFY(!other->operation_macro_open);

  w->project_tabs->setCurrentWidget(drawn);
  QCOMPARE(int(drawn->tool), int(tool_connection));
  QVERIFY(w->connection_action->isChecked());
  draw_wire(w, {20000, 60000}, {20000, 80000});
  QCOMPARE(drawn->undo_stack.count(), 2);
  QCOMPARE(drawn->undo_stack.text(1), QString("Insert Wire"));
  int wires = 0;
  for (const myObject* o : drawn->scene->objects)
    wires += o->type == type_wire;
  QCOMPARE(wires, 3);
}

// The tab keeps its mark while a wire is drawn; only undoing every step clears it.
void test_documents::modified_mark_stays_while_drawing()
{
  w->file_new_prj();
  myGraphicsView* sheet = sheet_views.first();
  fixture->show_view(sheet);
  w->connection_action->trigger();
  draw_wire(w, {0, 0}, {50000, 0});
  QCOMPARE(w->project_tabs->tabText(0), sheet->name + "*");
  click_straight({0, 20000});
  click_straight({50000, 20000});
  QVERIFY(sheet->operation_macro_open);
  QCOMPARE(w->project_tabs->tabText(0), sheet->name + "*");
  QVERIFY(w->isWindowModified());
  w->escape_action->trigger();
  QCOMPARE(w->project_tabs->tabText(0), sheet->name + "*");
  w->edit_undo();
  w->edit_undo();
  QCOMPARE(w->project_tabs->tabText(0), sheet->name);
}

// Choosing a part ends the drawing under way and shows the part's pins.
void test_documents::part_menu_ends_the_operation_and_repaints()
{
  prompt_script_dialog([](QDialog* d) {
    d->findChild<QComboBox*>()->setCurrentIndex(1);
    d->accept();
    return int(QDialog::Accepted);
  });
  w->file_new_ssf();
  fixture->show_view(current_view);
  w->polyline_action->trigger();
  click_straight({0, 0});
  click_straight({20000, 0});
  QVERIFY(operation_running);
  w->part_menu->actions()[1]->trigger();
  QVERIFY(!operation_running);
  QCOMPARE(current_view->library_component->part, 2);
  QVERIFY(w->part_menu->actions()[1]->isChecked());

  paint_counter counter;
  current_view->viewport()->installEventFilter(&counter);
  QApplication::processEvents();
  counter.paints = 0;
  w->part_menu->actions()[0]->trigger();
  QApplication::processEvents();
  QCOMPARE(current_view->library_component->part, 1);
  QVERIFY(counter.paints > 0);
  current_view->viewport()->removeEventFilter(&counter);
}

void test_documents::close_deletes_from_the_last_tab_data()
{
  QTest::addColumn<int>("current");
  QTest::addColumn<bool>("moved");
  QTest::newRow("first tab current") << 0 << false;
  QTest::newRow("last tab current") << 5 << false;
  QTest::newRow("an info tab current") << 2 << false;
  QTest::newRow("first sheet moved last, and current") << 5 << true;
}

// Every page goes, from the last tab to the first, whichever tab is current; no document is
// made current while they go.
void test_documents::close_deletes_from_the_last_tab()
{
  QFETCH(int, current);
  QFETCH(bool, moved);
  w->file_new_prj();
  w->add_document(document_sheet, "Schematic 2");
  w->add_document(document_info, "Info 2");
  w->add_document(document_sheet, "Schematic 3");
  if (moved)
    w->project_tabs->tabBar()->moveTab(0, 5);
  w->project_tabs->setCurrentIndex(current);
  QStringList expected;
  QStringList deleted;
  for (int i = w->project_tabs->count() - 1; i >= 0; --i) {
    const QString name = w->project_tabs->tabText(i);
    expected << name;
    connect(w->project_tabs->widget(i), &QObject::destroyed, [&deleted, name] { deleted << name; });
  }
  int switches = 0;
  connect(w->project_tabs, &QTabWidget::currentChanged, [&switches] { ++switches; });
  w->close_documents();
  QCOMPARE(deleted, expected);
  QCOMPARE(switches, 0);
  QVERIFY(!w->project_tabs && !current_view && !current_info_editor);
  QVERIFY(sheet_views.isEmpty() && all_views.isEmpty() && info_editors.isEmpty() && !board_view);
}

// Info texts get their tabs once read, as sheets do: the tabs follow the file, and a file
// that fails inside an info text leaves nothing open.
void test_documents::read_tabs_follow_the_file()
{
  QTemporaryDir dir;
  w->file_new_prj();
  w->add_document(document_info, "Info 2");
  current_info_editor->setPlainText("second notes");
  w->add_document(document_sheet, "Schematic 2");
  w->add_document(document_info, "Info 3");
  const QStringList written = tab_documents(w);
  const QString path = dir.filePath("mixed.vmp");
  QVERIFY(w->save_file(path));
  w->file_close();
  QVERIFY(w->open_file(path));
  QCOMPARE(tab_documents(w), written);
  QCOMPARE(info_editors.size(), 3);
  w->file_close();

  const QString damaged = dir.filePath("damaged.vmp");
  QVERIFY(write_design_file(
      damaged, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE vimaroproject>\n"
               "<vimaroproject version=\"1.4.0\">\n"
               "  <document name=\"Info 1\" type=\"txt\" html=\"\">\n  </document>\n"
               "  <document name=\"Info 2\" type=\"txt\" html=\"\">\n"
               "    <document name=\"Info 3\" type=\"txt\" html=\"\">\n    </document>\n"
               "  </document>\n</vimaroproject>\n"));
  prompt_script_answer(int(QMessageBox::Ok));
  QVERIFY(!w->open_file(damaged));
  QCOMPARE(prompt_script_log().size(), 1);
  QVERIFY(!w->project_tabs && info_editors.isEmpty() && !current_info_editor);
  QCOMPARE(int(file_type), int(file_none));
}

QTEST_MAIN(test_documents)
#include "test_documents.moc"
