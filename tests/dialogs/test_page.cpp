/*
 * Qt Test suite for win_page on a new project's first sheet. init opens the project and seeds two
 * title block texts. Each test then opens the dialog on the main window and checks the sheet's
 * page size, its four title block texts, its undo stack and the project tab's modified mark.
 * state_of snapshots size and texts, so states before and after undo and redo compare with one ==.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "app/prompt.h"
#include "data/my_object.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_size.h"
#include "dialogs/win_page.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// Page width, page height and the title block texts in a fixed order: organisation, title,
// document number, revision.
struct page_state {
  int width;
  int height;
  QStringList texts;
  bool operator==(const page_state& o) const
  {
    return width == o.width && height == o.height && texts == o.texts;
  }
};

page_state state_of(const myGraphicsView* v)
{
  return {
      v->pagewidth,
      v->pageheight,
      {v->organization_text->text, v->title_text->text, v->docnum_text->text, v->rev_text->text}};
}

} // namespace

// The page dialog: what it pushes on OK and what undo brings back.
class test_page : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void untouched_ok_pushes_nothing_data();
  void untouched_ok_pushes_nothing();
  void changes_undo_in_one_step_data();
  void changes_undo_in_one_step();
  void out_of_range_size_is_refused_data();
  void out_of_range_size_is_refused();
  void menu_opens_it_on_the_sheet();

private:
  window_fixture* fixture = nullptr;
  myGraphicsView* sheet = nullptr;
};

// The seeded organisation and revision give the text list known values that the dialog must carry
// through unchanged.
void test_page::init()
{
  fixture = new window_fixture;
  fixture->window->file_new_prj();
  sheet = sheet_views[0];
  sheet->organization_text->text = "Dunel";
  sheet->rev_text->text = "B";
}

void test_page::cleanup()
{
  test_done();
  delete fixture;
}

void test_page::untouched_ok_pushes_nothing_data()
{
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  // The first row is a paper size in the list; the other two match no paper. The last uses odd
  // unit counts, which an untouched OK must keep exactly.
  QTest::newRow("A4 landscape") << 1169289 << 826770;
  QTest::newRow("no paper row") << 1000000 << 700000;
  QTest::newRow("no paper row, odd units") << 1000001 << 700003;
}

void test_page::untouched_ok_pushes_nothing()
{
  QFETCH(int, width);
  QFETCH(int, height);
  sheet->pagewidth = width;
  sheet->pageheight = height;
  win_page d(fixture->window, Qt::Dialog);
  d.accept();
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(sheet->undo_stack.count(), 0);
  QCOMPARE(sheet->pagewidth, width);
  QCOMPARE(sheet->pageheight, height);
  // No asterisk on the tab, so nothing was marked modified.
  QCOMPARE(fixture->window->project_tabs->tabText(0), QString("Schematic 1"));
}

void test_page::changes_undo_in_one_step_data()
{
  QTest::addColumn<bool>("letter");
  QTest::addColumn<QString>("rev");
  QTest::addColumn<QString>("title");
  QTest::newRow("A4 to Letter") << true << "B"
                                << "Title";
  QTest::newRow("revision only") << false << "C"
                                 << "Title";
  // An empty revision and a non-ASCII title must both survive the round trip.
  QTest::newRow("size and texts") << true << "" << QString::fromUtf8("10 kΩ filter");
}

void test_page::changes_undo_in_one_step()
{
  QFETCH(bool, letter);
  QFETCH(QString, rev);
  QFETCH(QString, title);
  const page_state before = state_of(sheet);
  win_page d(fixture->window, Qt::Dialog);
  if (letter) {
    // The paper row is looked up by name and then passed to change_page_size as well, so the size
    // rows take the Letter dimensions.
    const int row = d.size_panel->paper_combo->findText("Letter");
    d.size_panel->paper_combo->setCurrentIndex(row);
    d.size_panel->change_page_size(row);
  }
  d.rev_edit->setText(rev);
  d.title_edit->setText(title);
  d.accept();
  // All changes, size and texts together, go onto the stack as one command.
  QCOMPARE(sheet->undo_stack.count(), 1);
  const page_state after = state_of(sheet);
  // "Title" and "Doc. Num." are what the new sheet already held. Only the seeded texts and the
  // typed ones differ from them.
  QCOMPARE(after.texts, (QStringList{"Dunel", title, "Doc. Num.", rev}));
  QCOMPARE(after.width, letter ? 1100000 : before.width);
  QCOMPARE(after.height, letter ? 850000 : before.height);
  QCOMPARE(fixture->window->project_tabs->tabText(0), QString("Schematic 1*"));
  sheet->undo_stack.undo();
  // One undo restores every field, and redo brings back the same state.
  QVERIFY(state_of(sheet) == before);
  sheet->undo_stack.redo();
  QVERIFY(state_of(sheet) == after);
}

void test_page::out_of_range_size_is_refused_data()
{
  QTest::addColumn<bool>("width_row");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("warning");
  QTest::newRow("width 0") << true << "0"
                           << "Width parameter is not valid.";
  QTest::newRow("height 5000 mm") << false << "5000"
                                  << "Height parameter is not valid.";
}

void test_page::out_of_range_size_is_refused()
{
  QFETCH(bool, width_row);
  QFETCH(QString, typed);
  QFETCH(QString, warning);
  // A size that matches no paper row, so the width and height rows are editable.
  sheet->pagewidth = 1000000;
  sheet->pageheight = 700000;
  win_page d(fixture->window, Qt::Dialog);
  layout_length* row = width_row ? d.size_panel->width_row : d.size_panel->height_row;
  QVERIFY(row->edit->isEnabled());
  row->edit->setText(typed);
  // Queued before accept so the warning box finds an answer; the refusal must leave the stack
  // empty.
  prompt_script_answer(int(QMessageBox::Ok));
  d.accept();
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].text, warning);
  QCOMPARE(d.result(), int(QDialog::Rejected));
  QCOMPARE(sheet->undo_stack.count(), 0);
}

void test_page::menu_opens_it_on_the_sheet()
{
  // operation_running is set before the menu action, and the handler sees it cleared. So the
  // action ends the running operation before the dialog opens.
  operation_running = true;
  bool finished_first = false;
  QString title;
  prompt_script_dialog([&](QDialog* d) {
    finished_first = !operation_running;
    title = d->windowTitle();
    static_cast<win_page*>(d)->organization_edit->setText("Other");
    d->accept();
    // Returning the dialog's own result hands Accepted back to the caller, which then applies the
    // change as one undo step.
    return d->result();
  });
  fixture->window->page_action->trigger();
  QVERIFY(finished_first);
  QCOMPARE(title, QString("Page Format and Labelling"));
  QCOMPARE(sheet->organization_text->text, QString("Other"));
  QCOMPARE(sheet->undo_stack.count(), 1);
}

QTEST_MAIN(test_page)
#include "test_page.moc"
