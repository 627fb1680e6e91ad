#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/prompt.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/win_move_to.h"
#include "document_signature.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/commands/geometry_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

// A new project whose sheet holds R1, anchored at `anchor_at`, a pin at `part_at` reaching
// right with its ident text further right, and a wire from (1990000, 0) to the left; its board
// holds U1, whose pad lies 15000 left of its anchor at (1995000, 0), and a via at (100000, 0). The
// document shown is drawn at a scale small enough that the mouse reaches past the canvas edges.
struct edge_project : window_fixture {
  myGraphicsView* sheet = nullptr;
  myComponent* r1 = nullptr;
  myComponent* u1 = nullptr;
  myObject* via = nullptr;

  edge_project(QPoint part_at, QPoint anchor_at)
  {
    window->file_new_prj();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    sheet = sheet_views.first();
    {
      record_builder b(*sheet);
      r1 = b.component("R1");
      // Stamped as placing stamps it.
      r1->idstamp = ++component_serial;
      r1->alias = "R";
      r1->anchorpoint = anchor_at;
      b.pin(r1, part_at, 'R', pin_line, 1, "1");
      b.text(part_at.x() + 5000, part_at.y(), "R1 RESISTOR", 100, false, layer_normal, type_ident,
             r1);
      r1->update_bounds();
      b.track(QPoint(1990000, 0), QPoint(1900000, 0), 4000, layer_wire);
    }
    show(sheet);
  }

  void build_board()
  {
    show(board_view);
    record_builder b(*board_view);
    u1 = b.component("U1");
    u1->anchorpoint = QPoint(1995000, 0);
    // Placed by hand, stamped as pasting stamps it.
    u1->idstamp = -++component_serial;
    // As the reader gives a footprint.
    u1->partcount = 0;
    b.pad(1980000, 0, 4000, 4000, pad_round, layer_copper_top, layer_copper_top, 0, u1);
    u1->update_bounds();
    via = b.via(100000, 0, 4000);
  }

  void show(myGraphicsView* v)
  {
    window->project_tabs->setCurrentWidget(v);
    show_view(v, 0.0002, QPoint(1900000, 0));
  }

  view_mouse mouse() const { return {current_view}; }
  QString status() const { return window->status_bar->currentMessage(); }
};

using edge_edit = void (*)(edge_project&);

void type_into(QLineEdit* edit, const QString& text)
{
  edit->clear();
  QTest::keyClicks(edit, text);
}

// Edit Position with the typed X, relative or absolute, and the button; the box it warns
// with is answered.
void run_move_dialog(edge_project& p, bool relative, const QString& x, bool duplicate)
{
  prompt_script_dialog([relative, x, duplicate](QDialog* d) {
    auto* m = static_cast<win_move_to*>(d);
    m->relative_check->setChecked(relative);
    type_into(m->x_row->edit, x);
    prompt_script_answer(int(QMessageBox::Ok));
    duplicate ? m->duplicate() : m->drag_move();
    return int(QDialog::Rejected);
  });
  p.window->position_action->trigger();
}

// R1 selected with its nodes, as a click on it selects it.
void select_r1(edge_project& p)
{
  p.r1->set_selected(true);
  p.sheet->collect_selected_nodes();
  p.sheet->selection_bounds(true);
}

// Draws with the tool from (1990000, 0) through a click past the right edge to
// (1990000, 100000), and ends with Escape.
void draw_past_the_edge(edge_project& p, QAction* tool)
{
  tool->trigger();
  p.mouse().click(QPoint(1990000, 0));
  p.mouse().click(QPoint(2100000, 0));
  p.mouse().click(QPoint(1990000, 100000));
  p.mouse().click(QPoint(1950000, 100000));
  p.window->escape_action->trigger();
}

// What the next placement click places, and what Paste has to give.
QStringList clipboard_contents()
{
  QStringList lines;
  for (const myComponent* c : clipboard_components)
    lines << QString("%1 part %2 of %3, stamp %4, at %5 %6, %7 objects")
                 .arg(c->name)
                 .arg(c->part)
                 .arg(c->partcount)
                 .arg(c->idstamp)
                 .arg(c->anchorpoint.x())
                 .arg(c->anchorpoint.y())
                 .arg(c->objects.size());
  lines << QString("%1 objects, %2 nodes").arg(clipboard_objects.size()).arg(clipboard_nodes.size())
        << QString("backups: %1 objects, %2 components, %3 nodes")
               .arg(backup_objects.size())
               .arg(backup_components.size())
               .arg(backup_nodes.size())
        << QString("serial %1, next stamp %2")
               .arg(component_serial)
               .arg(current_view->next_part_idstamp);
  return lines;
}

QStringList all_signatures()
{
  QStringList all;
  for (const myGraphicsView* v : all_views)
    all << v->name << file_signature(v);
  return all;
}

} // namespace

Q_DECLARE_METATYPE(edge_edit)

// Edits that would put records past the canvas edge are refused whole, with the document,
// the undo history and the modified mark as before; what is kept saves and opens again.
class test_canvas_edges : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void an_edit_never_leaves_the_canvas_data()
  {
    QTest::addColumn<edge_edit>("edit");
    QTest::addColumn<QPoint>("part_at");
    QTest::addColumn<QPoint>("anchor_at");
    QTest::addColumn<bool>("on_board");
    QTest::addColumn<QString>("told");
    const QPoint middle(100000, 0);
    const QPoint corner(1990000, 1990000);
    // The pin 40000 right of the anchor, as a resistor's second pin is.
    const QPoint left_of_middle(60000, 0);
    // An anchor inside, so that the pin turns and mirrors outward.
    const QPoint inside_corner(1998000, 1998000);
    QTest::newRow("move dialog, relative") << edge_edit([](edge_project& p) {
      select_r1(p);
      run_move_dialog(p, true, "1890000", false);
    }) << middle << left_of_middle << false << "box";
    QTest::newRow("move dialog, absolute at its limit") << edge_edit([](edge_project& p) {
      select_r1(p);
      run_move_dialog(p, false, "2000000", false);
    }) << middle << left_of_middle << false << "box";
    QTest::newRow("move dialog, duplicate") << edge_edit([](edge_project& p) {
      select_r1(p);
      run_move_dialog(p, true, "1890000", true);
    }) << middle << left_of_middle << false << "box";
    QTest::newRow("move dialog, via") << edge_edit([](edge_project& p) {
      p.via->set_selected(true);
      board_view->collect_selected_nodes();
      run_move_dialog(p, true, "1990000", false);
    }) << middle << middle << true << "box";
    QTest::newRow("rotate at the corner") << edge_edit([](edge_project& p) {
      select_r1(p);
      p.window->rotate_r_action->trigger();
    }) << corner << inside_corner << false << "status";
    QTest::newRow("mirror V at the corner") << edge_edit([](edge_project& p) {
      select_r1(p);
      p.window->mirror_v_action->trigger();
    }) << corner << inside_corner << false << "status";
    QTest::newRow("mirror H at the corner") << edge_edit([](edge_project& p) {
      select_r1(p);
      p.window->mirror_h_action->trigger();
    }) << corner << inside_corner << false << "status";
    QTest::newRow("duplicate at the corner") << edge_edit([](edge_project& p) {
      select_r1(p);
      p.window->duplicate_action->trigger();
      p.mouse().click(QPoint(1999000, 1999000));
    }) << corner << inside_corner << false << "status";
    QTest::newRow("paste at the corner") << edge_edit([](edge_project& p) {
      select_r1(p);
      p.window->copy_action->trigger();
      p.window->paste_action->trigger();
      p.mouse().click(QPoint(1999000, 1999000));
    }) << corner << inside_corner << false
                                         << "status";
    QTest::newRow("drag outward") << edge_edit([](edge_project& p) {
      p.mouse().drag(QPoint(1990000, 1990000), QPoint(2100000, 1990000));
    }) << corner << inside_corner << false
                                  << "status";
    QTest::newRow("node edit past the edge") << edge_edit([](edge_project& p) {
      p.window->edit_node_action->trigger();
      p.mouse().drag(QPoint(1990000, 0), QPoint(2100000, 0));
    }) << middle << middle << false << "status";
    QTest::newRow("change footprint side") << edge_edit([](edge_project& p) {
      p.u1->set_selected(true);
      p.window->change_side_action->trigger();
    }) << middle << middle << true << "status";
    QTest::newRow("rectangle past the left edge") << edge_edit([](edge_project& p) {
      p.window->rectangle_action->trigger();
      p.mouse().drag(QPoint(-1990000, 0), QPoint(-2100000, 50000));
    }) << middle << middle << false << "status";
    QTest::newRow("polyline past the edge")
        << edge_edit([](edge_project& p) { draw_past_the_edge(p, p.window->polyline_action); })
        << middle << middle << false << "";
    QTest::newRow("polygon past the edge")
        << edge_edit([](edge_project& p) { draw_past_the_edge(p, p.window->polygon_action); })
        << middle << middle << false << "";
    QTest::newRow("ground plane past the edge")
        << edge_edit([](edge_project& p) { draw_past_the_edge(p, p.window->ground_plane_action); })
        << middle << middle << true << "";
    QTest::newRow("wire past the edge")
        << edge_edit([](edge_project& p) { draw_past_the_edge(p, p.window->connection_action); })
        << middle << middle << false << "";
    QTest::newRow("track past the edge")
        << edge_edit([](edge_project& p) { draw_past_the_edge(p, p.window->connection_action); })
        << middle << middle << true << "";
  }

  void an_edit_never_leaves_the_canvas()
  {
    QFETCH(edge_edit, edit);
    QFETCH(QPoint, part_at);
    QFETCH(QPoint, anchor_at);
    QFETCH(bool, on_board);
    QFETCH(QString, told);
    edge_project p(part_at, anchor_at);
    if (on_board)
      p.build_board();
    myGraphicsView* v = current_view;
    const QStringList before = undo_signature(v);
    const int index = v->undo_stack.index();
    const int logged = prompt_script_log().size();
    edit(p);
    const QString refusal = myGraphicsView::off_canvas_message();
    if (!told.isEmpty()) {
      QCOMPARE(v->undo_stack.index(), index);
      QCOMPARE(v->undo_stack.count(), index);
      QCOMPARE(undo_signature(v), before);
      QVERIFY(!p.window->isWindowModified());
      if (told == "box") {
        QCOMPARE(prompt_script_log().size(), logged + 2);
        QCOMPARE(prompt_script_log().last().title, QString("Warning"));
        QCOMPARE(prompt_script_log().last().text, refusal);
      } else {
        QCOMPARE(p.status(), refusal);
      }
      return;
    }
    // A click past the edge was refused on the way, and the rest of the drawing kept.
    QVERIFY(v->undo_stack.index() > index);
    const QStringList kept = all_signatures();
    QTemporaryDir dir;
    const QString path = dir.filePath("edges.vmp");
    QVERIFY(p.window->save_file(path));
    QVERIFY(p.window->open_file(path));
    QCOMPARE(all_signatures(), kept);
  }

  // A placement click past the edge is refused as if it never came: the placement goes on
  // with the clipboard, the backups and Paste as they were, and the next click places what
  // the refused one would have placed.
  void a_refused_placement_click_leaves_the_clipboard_data()
  {
    QTest::addColumn<edge_edit>("start");
    QTest::addColumn<bool>("paste");
    QTest::newRow("resistor") << edge_edit([](edge_project& p) { p.insert_component("resistor"); })
                              << false;
    QTest::newRow("four-part symbol")
        << edge_edit([](edge_project& p) { p.insert_component("quad_nand"); }) << false;
    QTest::newRow("paste") << edge_edit([](edge_project& p) {
      select_r1(p);
      p.window->copy_action->trigger();
      p.window->paste_action->trigger();
    }) << true;
    QTest::newRow("duplicate") << edge_edit([](edge_project& p) {
      select_r1(p);
      p.window->duplicate_action->trigger();
    }) << false;
  }

  void a_refused_placement_click_leaves_the_clipboard()
  {
    QFETCH(edge_edit, start);
    QFETCH(bool, paste);
    edge_project p(QPoint(100000, 0), QPoint(60000, 0));
    start(p);
    p.mouse().move_to(QPoint(2100000, 0));
    const QStringList before = clipboard_contents();
    const QStringList document = undo_signature(p.sheet);
    QCOMPARE(p.window->paste_available(), paste);
    p.mouse().click(QPoint(2100000, 0));
    QCOMPARE(p.status(), myGraphicsView::off_canvas_message());
    QCOMPARE(undo_signature(p.sheet), document);
    QCOMPARE(p.sheet->undo_stack.count(), 0);
    QVERIFY(operation_running);
    QCOMPARE(p.sheet->tool, char(tool_placement));
    QCOMPARE(clipboard_contents(), before);
    p.sheet->viewport()->grab();
    QCOMPARE(p.window->paste_action->isEnabled(), paste);

    const QString name = clipboard_components.first()->name;
    const int part = clipboard_components.first()->part;
    const int components = p.sheet->components.size();
    p.mouse().click(QPoint(1900000, 100000));
    QCOMPARE(p.sheet->components.size(), components + 1);
    QCOMPARE(p.sheet->components.last()->name, name);
    QCOMPARE(p.sheet->components.last()->part, part);
    QCOMPARE(p.sheet->undo_stack.count(), 1);
  }

  // A refused duplicate of Edit Position leaves the selection as it found it.
  void a_refused_duplicate_keeps_the_selection()
  {
    edge_project p(QPoint(100000, 0), QPoint(60000, 0));
    select_r1(p);
    const QList<node_data*> nodes = p.sheet->selected_nodes;
    run_move_dialog(p, true, "1890000", true);
    QCOMPARE(prompt_script_log().last().text, myGraphicsView::off_canvas_message());
    QCOMPARE(p.sheet->selected_components, QList<myComponent*>{p.r1});
    QVERIFY(p.r1->selected);
    QVERIFY(p.sheet->selected_objects.isEmpty());
    QCOMPARE(p.sheet->selected_nodes, nodes);
  }

  // Save and a tab switch end the running operation; when the check refuses what it made,
  // the message shows and the save or switch goes on.
  void an_ending_operation_refused_lets_the_command_go_on_data()
  {
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << true;
    QTest::newRow("tab switch") << false;
  }

  void an_ending_operation_refused_lets_the_command_go_on()
  {
    QFETCH(bool, save);
    edge_project p(QPoint(1990000, 0), QPoint(1990000, 0));
    const QStringList before = undo_signature(p.sheet);
    p.sheet->begin_operation_macro("Move", true);
    push_command(new move_comp(100000, 0, p.r1));
    operation_running = true;
    QTemporaryDir dir;
    const QString path = dir.filePath("edges.vmp");
    if (save) {
      prompt_script_answer(path);
      p.window->save_as_action->trigger();
      QVERIFY(QFile::exists(path));
    } else {
      p.build_board();
      QCOMPARE(current_view, board_view);
    }
    QCOMPARE(p.status(), myGraphicsView::off_canvas_message());
    QCOMPARE(p.sheet->undo_stack.count(), 0);
    QCOMPARE(undo_signature(p.sheet), before);
    if (save)
      QVERIFY(p.window->open_file(path));
  }
};

QTEST_MAIN(test_canvas_edges)
#include "test_canvas_edges.moc"
