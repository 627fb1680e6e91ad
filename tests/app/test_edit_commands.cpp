/*
 * Tests for the main window's edit commands on a fresh project sheet, project board or footprint
 * file. Each case builds records through record_builder on the current view, selects some of them,
 * runs one window slot and checks what stays in the scene, where nodes lie and what the undo stack
 * holds. Most commands run inside check_undo_redo. Data-driven cases pair a _data slot, which
 * declares columns and rows, with a test slot that fetches them. init and cleanup bracket every
 * case with test_reset and test_done, so globals such as current_view and the prompt script log
 * start over each time.
 */
#include <QAction>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "dialogs/win_object_prop.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "undo_check.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// A new project with its sheet (tab 0) or board (tab 1) current.
struct project_fixture : window_fixture {
  // The chosen tab's view, read from current_view only after the tab switch.
  myGraphicsView* v = nullptr;

  explicit project_fixture(bool board)
  {
    window->file_new_prj();
    // file_new_prj makes the sheet tab 0 and the board tab 1, so the index must be set before
    // current_view is read.
    window->project_tabs->setCurrentIndex(board ? 1 : 0);
    v = current_view;
  }
  // Builders made here add to v, so every record lands on the tab picked in the constructor.
  record_builder builder() { return record_builder(*v); }
};

// Adds the bool of each type match, so a scene holding two wires and a pad gives 2 for type_wire.
int count_type(const myGraphicsView* v, quint8 type)
{
  int n = 0;
  for (const myObject* o : v->scene->objects)
    n += o->type == type;
  return n;
}

// The const_cast only lets QList::contains take the pointer; nothing is changed.
bool in_scene(const myGraphicsView* v, const myObject* o)
{
  return v->scene->objects.contains(const_cast<myObject*>(o));
}

} // namespace

class test_edit_commands : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  // One more reset after the last case, so the globals are also reset when the run ends.
  void cleanupTestCase() { test_reset(); }

  // The tracks hanging on a deleted footprint go up to the first branch, pad or via.
  void deleting_a_footprint_removes_its_hanging_tracks()
  {
    project_fixture f(true);
    record_builder b = f.builder();
    myComponent* u1 = b.component("U1");
    // Both pads belong to U1, so selecting U1 alone puts them under the delete.
    myObject* pad1 = b.pad(0, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 0, u1);
    myObject* pad2 =
        b.pad(10000, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 0, u1);
    u1->update_bounds();
    node_data* bend = b.node(0, 20000);
    // bend carries two tracks and is passed, while branch carries three (hanging2, beyond1,
    // beyond2), so the walk from pad1 stops there and beyond1 and beyond2 stay.
    node_data* branch = b.node(20000, 20000);
    myObject* hanging1 = b.track(pad1->node1, bend, 1000);
    myObject* hanging2 = b.track(bend, branch, 1000);
    myObject* beyond1 = b.track(branch, b.node(40000, 20000), 1000);
    myObject* beyond2 = b.track(branch, b.node(20000, 40000), 1000);
    myObject* via = b.via(10000, 30000, 3000);
    // to_via runs from pad2 to the via and is removed, while past_via starts at the via and stays,
    // because the walk stops at a via just as it does at a branch.
    myObject* to_via = b.track(pad2->node1, via->node1, 1000);
    myObject* past_via = b.track(via->node1, b.node(0, 30000), 1000);
    // Only the footprint is selected; the tracks go because the delete itself follows them.
    u1->set_selected(true);
    check_undo_redo(f.v, [&] { f.window->edit_delete(); });
    QVERIFY(!in_scene(f.v, pad1));
    QVERIFY(!in_scene(f.v, hanging1));
    QVERIFY(!in_scene(f.v, hanging2));
    QVERIFY(!in_scene(f.v, to_via));
    for (const myObject* kept : {beyond1, beyond2, via, past_via})
      QVERIFY(in_scene(f.v, kept));
    // The pads and every hanging track come back in one undo step named Delete.
    QCOMPARE(f.v->undo_stack.undoText(), QString("Delete"));
  }

  // On a sheet a deleted symbol leaves its wires; a deleted wire leaves the pin's others on it.
  void deleting_on_a_sheet_cuts_wires_off_data()
  {
    QTest::addColumn<bool>("delete_symbol");
    // In both rows the second wire must survive; only the first wire or the pin goes.
    QTest::newRow("the symbol") << true;
    QTest::newRow("one wire at the pin") << false;
  }
  void deleting_on_a_sheet_cuts_wires_off()
  {
    QFETCH(bool, delete_symbol);
    project_fixture f(false);
    record_builder b = f.builder();
    myComponent* r1 = b.component("R1");
    // The pin sits at (0,0), where both wires start, so they share the pin's node, as the else
    // branch checks.
    myObject* pin = b.pin(r1, QPoint(0, 0), 'L', pin_line, 1, "1");
    r1->update_bounds();
    myObject* first = b.track(QPoint(0, 0), QPoint(-10000, 0), 1000, layer_wire);
    myObject* second = b.track(QPoint(0, 0), QPoint(0, 10000), 1000, layer_wire);
    if (delete_symbol)
      r1->set_selected(true);
    else
      first->set_selected(true);
    check_undo_redo(f.v, [&] { f.window->edit_delete(); });
    QVERIFY(in_scene(f.v, second));
    QCOMPARE(in_scene(f.v, first), delete_symbol);
    QCOMPARE(in_scene(f.v, pin), !delete_symbol);
    // With the symbol gone, the first wire keeps a node at (0,0) that has no owner and is still
    // listed in the view's nodes.
    if (delete_symbol) {
      // The wires stay where they were, no longer on the pin.
      QCOMPARE(first->node1->point, QPoint(0, 0));
      QVERIFY(!first->node1->owner);
      QVERIFY(f.v->nodes.contains(first->node1));
    } else {
      // The pin keeps its node, and the deleted wire is dropped from that node's wire list,
      // leaving only the second wire.
      QCOMPARE(second->node1, pin->node1);
      QCOMPARE(pin->node1->wires, QList<myObject*>{second});
    }
  }

  // A Duplicate or Paste whose pads find no number left up to 9999 places nothing, and the
  // status bar says why; with numbers left the placement starts.
  void placing_copies_needs_free_numbers_data()
  {
    QTest::addColumn<bool>("paste");
    QTest::addColumn<int>("taken");
    // 9999 taken pads use every number from 1 to 9999, while 9998 leaves 9999 free.
    QTest::newRow("duplicate, none left") << false << 9999;
    QTest::newRow("paste, none left") << true << 9999;
    QTest::newRow("duplicate, the last number") << false << 9998;
  }

  void placing_copies_needs_free_numbers()
  {
    QFETCH(bool, paste);
    QFETCH(int, taken);
    window_fixture f;
    f.window->file_new_pff();
    record_builder b(*current_view);
    for (int n = 1; n <= taken; ++n)
      b.pad((n % 100) * 10000, (n / 100) * 10000, 3000, 3000, pad_round)->number = n;
    myObject* first = current_view->find_pad(1);
    first->set_selected(true);
    // Paste goes through a copy first, and both Paste and Duplicate must hit the same number
    // check.
    if (paste) {
      f.window->edit_copy();
      f.window->edit_paste();
    } else {
      f.window->edit_duplicate();
    }
    // A refusal leaves no operation running, keeps the select tool and shows the message. With a
    // number free, placement starts and the status bar stays empty. Nothing is placed yet, so the
    // undo stack stays empty in both cases.
    const bool refused = taken == 9999;
    QCOMPARE(operation_running, !refused);
    QCOMPARE(current_view->tool, refused ? char(tool_select) : char(tool_placement));
    QCOMPARE(f.window->status_bar->currentMessage(),
             refused ? QString("Every number up to 9999 is taken.") : QString());
    QCOMPARE(current_view->undo_stack.count(), 0);
  }

  void labels_of_a_footprint_file_cannot_be_deleted()
  {
    window_fixture f;
    // A new footprint file already holds an Ident label, which the loop below finds.
    f.window->file_new_pff();
    myObject* ident = nullptr;
    for (myObject* o : current_scene->objects)
      if (o->type == type_ident)
        ident = o;
    QVERIFY(ident);
    ident->set_selected(true);
    // Queues Ok as the answer to the next prompt, so the message box closes without a user.
    prompt_script_answer(QMessageBox::Ok);
    f.window->edit_delete();
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].text, QString("Can't delete Ident or Value"));
    // The refusal leaves the label in place and pushes nothing.
    QVERIFY(in_scene(current_view, ident));
    QCOMPARE(current_view->undo_stack.count(), 0);
  }

  void transforms_turn_the_selection_about_its_anchor_data()
  {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<bool>("flag");
    // slot is the name of the window slot to call. rotate picks rotate_point or mirror_point for
    // the expected point, and flag is passed to it as the direction. The row tag is also the
    // expected undo text.
    QTest::newRow("Rotate Right") << "actions_rotate_r" << true << true;
    QTest::newRow("Rotate Left") << "actions_rotate_l" << true << false;
    QTest::newRow("Mirror Horizontal") << "actions_mirror_h" << false << true;
    QTest::newRow("Mirror Vertical") << "actions_mirror_v" << false << false;
  }
  void transforms_turn_the_selection_about_its_anchor()
  {
    QFETCH(QString, slot);
    QFETCH(bool, rotate);
    QFETCH(bool, flag);
    project_fixture f(false);
    record_builder b = f.builder();
    myObject* wire = b.track(QPoint(0, 0), QPoint(20000, 10000), 1000, layer_wire);
    wire->set_selected(true);
    // The expected end comes from the same helpers around the view's selection anchor, so the case
    // checks that the command turns about that anchor.
    const QPoint c = f.v->selection_anchor();
    const QPoint end = wire->node2->point;
    const QPoint expected = rotate ? rotate_point(end.x(), end.y(), c.x(), c.y(), flag)
                                   : mirror_point(end.x(), end.y(), c.x(), c.y(), flag);
    // invokeMethod returns false when the window has no slot of that name, which fails the case.
    check_undo_redo(f.v, [&] { QVERIFY(QMetaObject::invokeMethod(f.window, qPrintable(slot))); });
    QCOMPARE(wire->node2->point, expected);
    // E.g. the Rotate Right row expects the undo text Rotate Right.
    QCOMPARE(f.v->undo_stack.undoText(), QString(QTest::currentDataTag()));
  }

  // A selected track turns; the pad and via it ends on stay with their owners.
  void board_transforms_leave_unselected_pads_and_vias()
  {
    project_fixture f(true);
    record_builder b = f.builder();
    myComponent* u1 = b.component("U1");
    myObject* pad = b.pad(0, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 0, u1);
    u1->update_bounds();
    // The via stands alone, and only the track other ends on it.
    myObject* via = b.via(50000, 0, 3000);
    myObject* track = b.track(pad->node1, b.node(0, 50000), 1000);
    myObject* other = b.track(via->node1, b.node(50000, 50000), 1000);
    // Both tracks are selected; the pad, its footprint and the via are not.
    track->set_selected(true);
    other->set_selected(true);
    check_undo_redo(f.v, [&] { f.window->actions_rotate_r(); });
    QCOMPARE(pad->node1->point, QPoint(0, 0));
    QCOMPARE(via->node1->point, QPoint(50000, 0));
    // track still shares the pad's node, so only its free end node2 moved.
    QCOMPARE(track->node1, pad->node1);
    QVERIFY(track->node2->point != QPoint(0, 50000));
  }

  // Turning a symbol alone leaves its wires; turning it with them keeps them on its pins.
  void sheet_rotation_disconnects_only_what_stays_data()
  {
    QTest::addColumn<bool>("with_wire");
    QTest::newRow("symbol alone") << false;
    QTest::newRow("symbol and wire") << true;
  }
  void sheet_rotation_disconnects_only_what_stays()
  {
    QFETCH(bool, with_wire);
    project_fixture f(false);
    record_builder b = f.builder();
    myComponent* r1 = b.component("R1");
    // With the anchor at the origin, a right turn moves the pin at (10000,0) off that point, which
    // the last check relies on.
    myObject* pin = b.pin(r1, QPoint(10000, 0), 'L', pin_line, 1, "1");
    b.pin(r1, QPoint(-10000, 0), 'R', pin_line, 2, "2");
    r1->anchorpoint = QPoint(0, 0);
    r1->update_bounds();
    // The wire starts on the pin's point and so is joined to its node.
    myObject* wire = b.track(QPoint(10000, 0), QPoint(10000, 30000), 1000, layer_wire);
    r1->set_selected(true);
    if (with_wire)
      wire->set_selected(true);
    check_undo_redo(f.v, [&] { f.window->actions_rotate_r(); });
    // When turned together, the wire stays on the pin's node. When the symbol turns alone, the
    // wire gets its own node left at (10000,0).
    QCOMPARE(wire->node1 == pin->node1, with_wire);
    if (!with_wire)
      QCOMPARE(wire->node1->point, QPoint(10000, 0));
    QVERIFY(pin->node1->point != QPoint(10000, 0));
  }

  // Every track on a flipped pad goes, also a selected one, as the pad leaves its layer.
  void change_side_removes_the_tracks_on_flipped_pads_data()
  {
    QTest::addColumn<bool>("track_selected");
    QTest::newRow("track not selected") << false;
    QTest::newRow("track selected") << true;
  }
  void change_side_removes_the_tracks_on_flipped_pads()
  {
    QFETCH(bool, track_selected);
    project_fixture f(true);
    record_builder b = f.builder();
    myComponent* u1 = b.component("U1");
    myObject* pad =
        b.pad(5000, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 0, u1);
    u1->anchorpoint = QPoint(0, 0);
    u1->update_bounds();
    myObject* track = b.track(pad->node1, b.node(5000, 30000), 1000);
    u1->set_selected(true);
    if (track_selected)
      track->set_selected(true);
    check_undo_redo(f.v, [&] { f.window->edit_change_side(); });
    // The track goes even in the row where it was selected.
    QVERIFY(!in_scene(f.v, track));
    QCOMPARE(pad->layer, quint8(layer_copper_bottom));
    QCOMPARE(pad->node1->point, QPoint(-5000, 0));
    // Flipping the footprint and removing its tracks form one undo step named Change Footprint
    // Side.
    QCOMPARE(f.v->undo_stack.undoText(), QString("Change Footprint Side"));
  }

  // Delete Node joins two wires through a free node into one; otherwise it only removes.
  void delete_node_replaces_or_removes_data()
  {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("wires_after");
    QTest::addColumn<bool>("joined");
    // Counts include the extra wire at (50000,50000). Bend: 3 wires become 2, the joined one plus
    // the extra. Junction: 4 become 1. Loop: 3 become 1. Port: 2 become 1. In each row but bend,
    // every wire on the node goes.
    QTest::newRow("bend of two wires") << "bend" << 2 << true;
    QTest::newRow("junction of three") << "junction" << 1 << false;
    QTest::newRow("two wires looping back") << "loop" << 1 << false;
    QTest::newRow("node on a port") << "port" << 1 << false;
  }
  void delete_node_replaces_or_removes()
  {
    QFETCH(QString, shape);
    QFETCH(int, wires_after);
    QFETCH(bool, joined);
    project_fixture f(false);
    record_builder b = f.builder();
    const QPoint at(0, 0), left(-10000, 0), up(0, -10000);
    // A wire apart from the node, to show nothing else is touched.
    b.track(QPoint(50000, 50000), QPoint(60000, 50000), 1000, layer_wire);
    // The port label sits on the node, which stops the join even though only one wire ends there.
    if (shape == "port")
      b.labelled(type_port, at, 'L', port_general, "P");
    myObject* first = b.track(at, left, 1000, layer_wire);
    if (shape == "loop") {
      // A second wire from at to left, so both ends of the pair meet the same two points.
      b.track(at, left, 1000, layer_wire);
    } else if (shape != "port") {
      b.track(at, up, 1000, layer_wire);
      if (shape == "junction")
        b.track(at, QPoint(10000, 0), 1000, layer_wire);
    }
    // Node Delete reads its wire and end from edit_wire and edit_wire_node, not from the
    // selection.
    f.v->edit_wire = first;
    f.v->edit_wire_node = first->node1;
    check_undo_redo(f.v, [&] { f.window->edit_node_delete(); });
    QCOMPARE(count_type(f.v, type_wire), wires_after);
    // The command clears edit_wire afterwards, in every row.
    QVERIFY(!f.v->edit_wire);
    if (!joined)
      return;
    // The joined wire runs from left, the far end of first, to up, the far end of the other wire.
    myObject* made = nullptr;
    for (myObject* o : f.v->scene->objects)
      if (o->type == type_wire && o->node1->point == left)
        made = o;
    QVERIFY(made);
    QCOMPARE(made->node2->point, up);
  }

  void wire_width_changes_every_selected_track_data()
  {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("pushed");
    // Two tracks at width 1000 still push, because t2 is 2000 and changes; one track already at
    // 1000 pushes nothing.
    QTest::newRow("one track, new width") << 1 << 3000 << true;
    QTest::newRow("one track, same width") << 1 << 1000 << false;
    QTest::newRow("two tracks, same width") << 2 << 1000 << true;
  }
  void wire_width_changes_every_selected_track()
  {
    QFETCH(int, selected);
    QFETCH(int, width);
    QFETCH(bool, pushed);
    project_fixture f(true);
    record_builder b = f.builder();
    myObject* t1 = b.track(0, 0, 10000, 0, 1000);
    myObject* t2 = b.track(0, 10000, 10000, 10000, 2000);
    t1->set_selected(true);
    if (selected == 2)
      t2->set_selected(true);
    // Stands in for the user: the dialog's penwidth is set to the row's width and the dialog
    // returns Accepted.
    prompt_script_dialog([&](QDialog* d) {
      static_cast<win_object_prop*>(d)->penwidth = width;
      return int(QDialog::Accepted);
    });
    f.window->actions_wire_width();
    QCOMPARE(f.v->undo_stack.count(), pushed ? 1 : 0);
    if (!pushed)
      return;
    QCOMPARE(t1->penwidth, double(width));
    QCOMPARE(t2->penwidth, selected == 2 ? double(width) : 2000.0);
    // One undo step restores both widths.
    f.v->undo_stack.undo();
    QCOMPARE(t1->penwidth, 1000.0);
    QCOMPARE(t2->penwidth, 2000.0);
  }

  // While routing nothing is selected; the popup's Wire Width must not reach the dialog.
  void wire_width_without_selection_does_nothing()
  {
    project_fixture f(true);
    f.builder().track(0, 0, 10000, 0, 1000);
    // With nothing selected the command returns at once, and the empty prompt log shows nothing
    // was asked.
    f.window->actions_wire_width();
    QCOMPARE(f.v->undo_stack.count(), 0);
    QVERIFY(prompt_script_log().isEmpty());
  }

  void properties_push_the_dialog_values_data()
  {
    QTest::addColumn<bool>("pad_popup");
    QTest::newRow("Properties on a selected text") << false;
    QTest::newRow("component popup on a pad") << true;
  }
  void properties_push_the_dialog_values()
  {
    QFETCH(bool, pad_popup);
    // The pad row uses the board tab, the text row the sheet tab.
    project_fixture f(pad_popup);
    record_builder b = f.builder();
    myObject* target = nullptr;
    if (pad_popup) {
      myComponent* u1 = b.component("U1");
      target = b.pad(0, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 0, u1);
      // The pad popup acts on edit_pad, so the pad needs no selection.
      f.v->edit_pad = target;
    } else {
      target = b.text(0, 0, "old", 8, false, layer_normal);
      target->set_selected(true);
    }
    prompt_script_dialog([&](QDialog* d) {
      auto* dialog = static_cast<win_object_prop*>(d);
      if (pad_popup)
        dialog->width = 3000;
      else
        dialog->text = "new";
      return int(QDialog::Accepted);
    });
    check_undo_redo(f.v, [&] {
      if (pad_popup)
        f.window->edit_component_pad();
      else
        f.window->edit_properties();
    });
    // Each path pushes its own undo text.
    QCOMPARE(f.v->undo_stack.undoText(),
             QString(pad_popup ? "Change Pad Properties" : "Change Object Properties"));
    if (pad_popup)
      QCOMPARE(target->width, 3000);
    else
      QCOMPARE(target->text, QString("new"));
  }

  // Select Track stops at branches; Select Connected Tracks goes through them and vias,
  // never through pads.
  void selecting_tracks_follows_the_chain_data()
  {
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("expected");
    // Expected names are sorted and joined by spaces, so the order of selection does not matter
    // here.
    QTest::newRow("Select Track") << false << "a b";
    QTest::newRow("Select Connected Tracks") << true << "a b c d e f";
  }
  void selecting_tracks_follows_the_chain()
  {
    QFETCH(bool, whole);
    QFETCH(QString, expected);
    project_fixture f(true);
    record_builder b = f.builder();
    myObject* pad = b.pad(0, 0, 2000, 2000, pad_round);
    // Built chain: a runs from the pad to bend, b from bend to branch, c and d leave branch, and d
    // ends on the via, from which e and f leave. Select Track from a passes bend and stops at
    // branch, giving a b. Select Connected passes branch and the via but not the pad.
    node_data* bend = b.node(10000, 0);
    node_data* branch = b.node(20000, 0);
    myObject* via = b.via(20000, 20000, 3000);
    QHash<myObject*, QString> names;
    names[b.track(pad->node1, bend, 500)] = "a";
    names[b.track(bend, branch, 500)] = "b";
    names[b.track(branch, b.node(30000, 0), 500)] = "c";
    names[b.track(branch, via->node1, 500)] = "d";
    names[b.track(via->node1, b.node(20000, 40000), 500)] = "e";
    names[b.track(via->node1, b.node(0, 20000), 500)] = "f";
    names[b.track(pad->node1, b.node(0, -20000), 500)] = "beyond the pad";
    // Only track a is selected; the hash is searched because the pointers are only held as keys.
    for (auto it = names.begin(); it != names.end(); ++it)
      if (it.value() == "a")
        it.key()->set_selected(true);
    if (whole)
      f.window->edit_select_c();
    else
      f.window->edit_select_t();
    QStringList got;
    for (myObject* o : f.v->selected_objects)
      got << names[o];
    got.sort();
    QCOMPARE(got.join(' '), expected);
  }

  // The explicit stack visits the tracks in the order of the plain recursion.
  void select_connected_keeps_the_recursive_order()
  {
    project_fixture f(true);
    record_builder b = f.builder();
    // A fixed seed gives the same random graph on every run.
    QRandomGenerator random(7);
    QList<node_data*> nodes;
    for (int i = 0; i < 40; ++i)
      nodes << b.node(int(random.bounded(100)) * 1000, int(random.bounded(100)) * 1000);
    myObject* start = b.track(nodes[0], nodes[1], 500);
    for (int i = 0; i < 80; ++i) {
      node_data* a = nodes[int(random.bounded(40))];
      node_data* z = nodes[int(random.bounded(40))];
      // Tracks from a node to itself are skipped; repeated pairs may give parallel tracks.
      if (a != z)
        b.track(a, z, 500);
    }
    QList<myObject*> reference;
    // Reference depth-first walk: it marks each track and visits node1's wires, then node2's, in
    // list order.
    std::function<void(myObject*)> visit = [&](myObject* w) {
      w->mark = true;
      reference << w;
      for (node_data* n : {w->node1, w->node2})
        for (myObject* next : n->wires)
          if (!next->mark)
            visit(next);
    };
    visit(start);
    f.window->select_connected(start, true);
    // QList equality is ordered, so select_connected must select in exactly the recursion's order.
    QCOMPARE(f.v->selected_objects, reference);
  }

  void select_net_selects_the_tracks_of_the_net()
  {
    project_fixture f(true);
    record_builder b = f.builder();
    // Pads keep their nets only on a footprint paired with a symbol.
    myComponent* u1 = b.component("U1");
    // U1 is paired with a U1 symbol on the first sheet view.
    u1->counterpart = record_builder(*sheet_views[0]).component("U1");
    myObject* pad = b.pad(0, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 3, u1);
    myObject* other_pad =
        b.pad(0, 50000, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 4, u1);
    node_data* middle = b.node(20000, 0);
    myObject* t1 = b.track(pad->node1, middle, 500);
    myObject* t2 = b.track(middle, b.node(20000, 20000), 500);
    myObject* t3 = b.track(middle, b.node(40000, 0), 500);
    myObject* foreign = b.track(other_pad->node1, b.node(30000, 50000), 500);
    myObject* loose = b.track(60000, 60000, 70000, 60000, 500);
    // Starting from t2 alone, the net reaches t1 and t3 through middle. The track on other_pad and
    // the pad itself stay unselected, giving exactly 3.
    t2->set_selected(true);
    f.window->edit_select_n();
    QCOMPARE(f.v->selected_objects.size(), 3);
    for (const myObject* o : {t1, t2, t3})
      QVERIFY(o->selected);
    QVERIFY(!foreign->selected && !pad->selected);
    // A track without a net selects nothing more.
    f.v->deselect_all();
    loose->set_selected(true);
    // loose touches no pad, so it stays the only selected object.
    f.window->edit_select_n();
    QCOMPARE(f.v->selected_objects, QList<myObject*>{loose});
  }

  // Tab walks the visible components, then the visible free objects, and wraps.
  void tab_walks_visible_items()
  {
    project_fixture f(false);
    record_builder b = f.builder();
    f.v->centerOn(0, 0);
    // The visible scene rectangle after centring, so objects placed at its centre are on screen.
    const QRect visible = f.v->mapToScene(f.v->viewport()->rect()).boundingRect().toRect();
    const QPoint c = visible.center();
    myComponent* r1 = b.component("R1");
    myObject* body = b.shape(type_rectangle, c.x(), c.y(), 1000, 1000, false, 100, layer_normal);
    r1->add_object(body);
    r1->update_bounds();
    myObject* text = b.text(c.x() + 2000, c.y(), "t", 8, false, layer_normal);
    // Placed 100000 beyond the visible right edge, so Tab never reaches it.
    b.text(visible.right() + 100000, c.y(), "far", 8, false, layer_normal);
    QStringList walk;
    for (int i = 0; i < 4; ++i) {
      f.window->mainwindow_select_tab();
      walk << (r1->selected ? "R1" : text->selected ? "text" : "none");
    }
    // The component comes first, then the free text, then the walk starts over.
    QCOMPARE(walk, (QStringList{"R1", "text", "R1", "text"}));
    // On the info tab the key is the editor's.
    f.window->project_tabs->setCurrentIndex(2);
    f.window->mainwindow_select_tab();
    QVERIFY(text->selected);
  }

  void wire_pen_width_applies_to_sheet_wires_only()
  {
    project_fixture f(false);
    myObject* wire = f.builder().track(QPoint(0, 0), QPoint(10000, 0), 1000, layer_wire);
    myObject* track = record_builder(*board_view).track(0, 0, 10000, 0, 1000);
    // Sets the global sheet wire width that apply_wire_pen_width reads.
    SCH_pen_width_wire = 2000;
    f.window->apply_wire_pen_width();
    QCOMPARE(wire->penwidth, 2000.0);
    QCOMPARE(track->penwidth, 1000.0);
    // Only the sheet wire changes, the board track keeps 1000, and nothing goes on the undo stack.
    QCOMPARE(f.v->undo_stack.count(), 0);
  }
};

QTEST_MAIN(test_edit_commands)
#include "test_edit_commands.moc"
