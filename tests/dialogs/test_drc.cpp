/*
 * Exercises win_drc in its two modes. With the last constructor argument false it edits the
 * realtime DRC switches and the routing clearances. With true it edits the insulation values and,
 * on OK, marks the board objects that break them. Each slot starts a new project with the board
 * current and sets rows through their line edits or set_value. It then reads the global flags and
 * the clearance and insulation values, which start at 5000. Typed lengths are converted by
 * measure_unit; at thou a typed 10 is stored as 1000.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "app/prompt.h"
#include "data/design_rules.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/win_drc.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// Adds up each object's mark in the current scene, so it expects the board to be current.
int marked_count()
{
  int n = 0;
  for (const myObject* o : current_scene->objects)
    n += o->mark;
  return n;
}

void type_into(layout_length* row, const QString& text)
{
  row->edit->setText(text);
}

} // namespace

// The clearances routing checks against, and the one-off insulation check of the board.
class test_drc : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void realtime_rows_follow_the_boxes_and_all_are_stored_data();
  void realtime_rows_follow_the_boxes_and_all_are_stored();
  void bad_rows_are_refused_data();
  void bad_rows_are_refused();
  void cancel_changes_nothing_data();
  void cancel_changes_nothing();
  void larger_values_mark_more_and_leave_routing_alone_data();
  void larger_values_mark_more_and_leave_routing_alone();
  void plane_spacing_below_either_value_is_marked_data();
  void plane_spacing_below_either_value_is_marked();
  void slots_open_their_mode_data();
  void slots_open_their_mode();

private:
  // Two pairs of pads of different nets, 6000 and 8000 apart at their edges.
  void place_pad_pairs();

  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

void test_drc::init()
{
  fixture = new window_fixture;
  w = fixture->window;
  w->file_new_prj();
  // Index 1 is the board tab of a new project, where the insulation check marks objects.
  w->change_document(1);
  QCOMPARE(current_view, board_view);
}

void test_drc::cleanup()
{
  test_done();
  delete fixture;
}

void test_drc::place_pad_pairs()
{
  // A pad keeps its net only through a paired component.
  record_builder sheet(*sheet_views[0]);
  myComponent* partner = sheet.component("U1");
  record_builder board(*board_view);
  myComponent* c = board.component("U1");
  c->counterpart = partner;
  partner->counterpart = c;
  // Pads are 10000 wide, so centres 16000 apart leave 6000 between edges and centres 18000 apart
  // leave 8000; the two pairs lie 100000 apart, so only pads within a pair come close.
  board.pad(0, 0, 10000, 10000, pad_round, layer_copper_top, layer_copper_top, 1, c);
  board.pad(16000, 0, 10000, 10000, pad_round, layer_copper_top, layer_copper_top, 2, c);
  board.pad(0, 100000, 10000, 10000, pad_round, layer_copper_top, layer_copper_top, 3, c);
  board.pad(18000, 100000, 10000, 10000, pad_round, layer_copper_top, layer_copper_top, 4, c);
}

void test_drc::realtime_rows_follow_the_boxes_and_all_are_stored_data()
{
  // All four combinations of the two boxes.
  QTest::addColumn<bool>("drc");
  QTest::addColumn<bool>("low");
  QTest::newRow("DRC off") << false << true;
  QTest::newRow("DRC on, low insulation off") << true << false;
  QTest::newRow("both on") << true << true;
  QTest::newRow("both off") << false << false;
}

void test_drc::realtime_rows_follow_the_boxes_and_all_are_stored()
{
  QFETCH(bool, drc);
  QFETCH(bool, low);
  measure_unit = 2; // thou
  win_drc d(w, Qt::Dialog, false);
  QCOMPARE(d.windowTitle(), QString("Realtime DRC"));
  QVERIFY(d.drc_check->isChecked());
  QVERIFY(d.low_insulation_check->isChecked());
  QCOMPARE(d.line_to_line->value, 5000);
  // At thou the typed 10, 20 and 30 become 1000, 2000 and 3000.
  type_into(d.line_to_line, "10");
  type_into(d.line_to_via, "20");
  type_into(d.via_to_via, "30");
  d.drc_check->setChecked(drc);
  d.low_insulation_check->setChecked(low);
  // The low insulation box is enabled only while DRC is on, and the rows only while both are on.
  QCOMPARE(d.low_insulation_check->isEnabled(), drc);
  for (layout_length* r : {d.line_to_line, d.line_to_via, d.via_to_via})
    QCOMPARE(r->edit->isEnabled(), drc && low);
  d.accept();
  QCOMPARE(d.result(), int(QDialog::Accepted));
  // Whatever the boxes say, OK stores the three rows in both the clearance and the insulation
  // values.
  QCOMPARE(realtime_drc, drc);
  QCOMPARE(check_low_insulation, low);
  QCOMPARE(clearance_line_to_line, 1000);
  QCOMPARE(clearance_line_to_via, 2000);
  QCOMPARE(clearance_via_to_via, 3000);
  QCOMPARE(insulation_line_to_line, 1000);
  QCOMPARE(insulation_line_to_via, 2000);
  QCOMPARE(insulation_via_to_via, 3000);
}

void test_drc::bad_rows_are_refused_data()
{
  QTest::addColumn<bool>("check");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("name");
  // Empty, zero and 5 inches are each refused in both modes, and the warning names the row.
  QTest::newRow("emptied, realtime") << false << 0 << ""
                                     << "Line to Line";
  QTest::newRow("five inches, realtime") << false << 1 << "5"
                                         << "Line to Via";
  QTest::newRow("zero, realtime") << false << 2 << "0"
                                  << "Via to Via";
  QTest::newRow("emptied, check") << true << 2 << ""
                                  << "Via to Via";
  QTest::newRow("five inches, check") << true << 0 << "5"
                                      << "Line to Line";
}

void test_drc::bad_rows_are_refused()
{
  QFETCH(bool, check);
  QFETCH(int, row);
  QFETCH(QString, text);
  QFETCH(QString, name);
  measure_unit = 1; // inch
  place_pad_pairs();
  win_drc d(w, Qt::Dialog, check);
  layout_length* rows[3] = {d.line_to_line, d.line_to_via, d.via_to_via};
  type_into(rows[row], text);
  prompt_script_answer(int(QMessageBox::Ok));
  d.accept();
  // Exactly one warning appears, the dialog isn't accepted, and nothing is stored or marked even
  // with the pad pairs in place.
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
  QCOMPARE(prompt_script_log()[0].text, name + " parameter is not valid.");
  QVERIFY(d.result() != int(QDialog::Accepted));
  QCOMPARE(clearance_line_to_line, 5000);
  QCOMPARE(clearance_line_to_via, 5000);
  QCOMPARE(clearance_via_to_via, 5000);
  QCOMPARE(insulation_via_to_via, 5000);
  QCOMPARE(insulation_line_to_line, 5000);
  QCOMPARE(marked_count(), 0);
}

void test_drc::cancel_changes_nothing_data()
{
  QTest::addColumn<bool>("check");
  QTest::newRow("realtime") << false;
  QTest::newRow("insulation check") << true;
}

void test_drc::cancel_changes_nothing()
{
  QFETCH(bool, check);
  place_pad_pairs();
  win_drc d(w, Qt::Dialog, check);
  type_into(d.line_to_line, "9");
  type_into(d.via_to_via, "9");
  // In realtime mode the DRC box is also cleared, to show that reject keeps the flag on.
  if (!check)
    d.drc_check->setChecked(false);
  d.reject();
  QVERIFY(realtime_drc);
  QVERIFY(check_low_insulation);
  for (int v : {clearance_line_to_line, clearance_line_to_via, clearance_via_to_via,
                insulation_line_to_line, insulation_line_to_via, insulation_via_to_via})
    QCOMPARE(v, 5000);
  QCOMPARE(marked_count(), 0);
}

void test_drc::larger_values_mark_more_and_leave_routing_alone_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("marked");
  // At thou, 50, 70 and 90 become 5000, 7000 and 9000. Against edge gaps of 6000 and 8000, 5000
  // marks none, 7000 marks the two pads 6000 apart, and 9000 marks all four.
  QTest::newRow("5000 apart: none") << "50" << 0;
  QTest::newRow("7000 apart: the nearer pair") << "70" << 2;
  QTest::newRow("9000 apart: both pairs") << "90" << 4;
}

void test_drc::larger_values_mark_more_and_leave_routing_alone()
{
  QFETCH(QString, typed);
  QFETCH(int, marked);
  measure_unit = 2; // thou
  place_pad_pairs();
  {
    win_drc d(w, Qt::Dialog, true);
    QCOMPARE(d.windowTitle(), QString("Insulation Check"));
    // The check mode has no DRC box.
    QVERIFY(!d.drc_check);
    for (layout_length* r : {d.line_to_line, d.line_to_via, d.via_to_via}) {
      QVERIFY(r->edit->isEnabled());
      type_into(r, typed);
    }
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }
  QCOMPARE(marked_count(), marked);
  QCOMPARE(clearance_via_to_via, 5000);
  QCOMPARE(clearance_line_to_line, 5000);
  // The insulation values are stored and shown again by the next check dialog, while the
  // clearances and the realtime dialog keep 5000.
  const int used = typed.toInt() * 100;
  QCOMPARE(insulation_via_to_via, used);
  win_drc next(w, Qt::Dialog, true);
  QCOMPARE(next.via_to_via->value, used);
  QCOMPARE(next.line_to_line->value, used);
  win_drc realtime(w, Qt::Dialog, false);
  QCOMPARE(realtime.via_to_via->value, 5000);
}

void test_drc::plane_spacing_below_either_value_is_marked_data()
{
  QTest::addColumn<int>("spacing");
  QTest::addColumn<int>("line_to_line");
  QTest::addColumn<int>("line_to_via");
  QTest::addColumn<bool>("marked");
  // A plane is marked when its spacing is below the line-to-line or the line-to-via value; equal
  // to either is not below.
  QTest::newRow("equal to line-to-line, above line-to-via") << 5000 << 5000 << 4000 << false;
  QTest::newRow("equal to both") << 5000 << 5000 << 5000 << false;
  QTest::newRow("below line-to-line") << 4900 << 5000 << 4000 << true;
  QTest::newRow("below line-to-via") << 4900 << 4000 << 5000 << true;
}

void test_drc::plane_spacing_below_either_value_is_marked()
{
  QFETCH(int, spacing);
  QFETCH(int, line_to_line);
  QFETCH(int, line_to_via);
  QFETCH(bool, marked);
  measure_unit = 2; // thou
  record_builder board(*board_view);
  myObject* plane = board.polygon(QPolygon(QRect(0, 0, 100000, 100000)), true, spacing,
                                  layer_copper_bottom, type_groundplane);
  win_drc d(w, Qt::Dialog, true);
  // The values are given in the same units as the stored clearances.
  d.line_to_line->set_value(line_to_line);
  d.line_to_via->set_value(line_to_via);
  d.accept();
  QCOMPARE(plane->mark, marked);
}

void test_drc::slots_open_their_mode_data()
{
  QTest::addColumn<bool>("check");
  QTest::addColumn<QString>("title");
  QTest::newRow("realtime") << false << "Realtime DRC";
  QTest::newRow("insulation check") << true << "Insulation Check";
}

void test_drc::slots_open_their_mode()
{
  QFETCH(bool, check);
  QFETCH(QString, title);
  QString seen;
  QWidget* parent = nullptr;
  // The handler records the title and parent of the dialog the action opens and rejects it, so
  // nothing is stored.
  prompt_script_dialog([&](QDialog* d) {
    seen = d->windowTitle();
    parent = d->parentWidget();
    return int(QDialog::Rejected);
  });
  (check ? w->insulation_check_action : w->realtime_drc_action)->trigger();
  QCOMPARE(seen, title);
  QCOMPARE(parent, w);
}

QTEST_MAIN(test_drc)
#include "test_drc.moc"
