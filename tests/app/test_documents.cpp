#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "app/globals.h"
#include "app/win_main.h"
#include "test_support.h"
#include "view/my_graphics_view.h"

// The documents of a project and of library files, their tabs and names.
class test_documents : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void project_documents_get_tabs();

private:
  win_main* window = nullptr;
};

void test_documents::init()
{
  test_reset();
  window = new win_main;
  main_window = window;
}

void test_documents::cleanup()
{
  window->close_documents();
  delete window;
}

void test_documents::project_documents_get_tabs()
{
  window->change_file_type(file_project);
  window->add_document(document_sheet, window->default_document_name(document_sheet));
  window->add_document(document_board, window->default_document_name(document_board));
  window->add_document(document_info, window->default_document_name(document_info));
  QVERIFY(window->project_tabs);
  QCOMPARE(window->project_tabs->count(), 3);
  QCOMPARE(window->project_tabs->tabText(0), QString("Schematic 1"));
  QCOMPARE(window->project_tabs->tabText(1), QString("Board 1"));
  QCOMPARE(window->project_tabs->tabText(2), QString("Info 1"));
  window->change_document(0);
  QCOMPARE(current_view, sheet_views[0]);
  window->close_documents();
  QVERIFY(!current_view);
  QVERIFY(!window->project_tabs);
  QVERIFY(sheet_views.isEmpty());
}

QTEST_MAIN(test_documents)
#include "test_documents.moc"
