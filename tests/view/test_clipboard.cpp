/*
 * Exercises the view's clipboard: copy_selection_to_clipboard fills the global lists
 * clipboard_objects, clipboard_components and clipboard_nodes, move_clipboard_to and
 * renumber_clipboard work on those lists, and paste_clipboard or placement_press hands them to the
 * document. Several tests hold a fast routine against a slow reference built from the same data,
 * such as pooled renumbering against free_pad_number and free_pin_number, or join_selected_nodes
 * against join_coincident_nodes run node by node. The clipboard, the backup lists, file_type,
 * placement_kind and operation_running are process globals, so each test sets the ones it needs
 * and init resets them all before it.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "data/my_component.h"
#include "data/my_object.h"
#include "document_signature.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "undo_check.h"
#include "view/clipboard.h"
#include "view/free_numbers.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/tools/placement_tool.h"

namespace {

// Loose clipboard objects come first, then each clipboard component's objects in component order.
// The renumbering test compares numbers position by position, and both of its loops walk this one
// fixed list.
QList<myObject*> clipboard_all_objects()
{
  QList<myObject*> all = clipboard_objects;
  for (const myComponent* c : clipboard_components)
    all += c->objects;
  return all;
}

// A symbol of `parts` parts: a body and two part-pins per part, as a library file gives it.
myComponent* gated_symbol(record_builder& b, int parts)
{
  myComponent* c = b.component("U1");
  c->alias = "U";
  c->partcount = parts;
  c->part = 1;
  c->idstamp = 7;
  c->add_object(b.shape(type_rectangle, 0, 0, 40000, 40000, false, 1000, layer_normal));
  // Each part p gets two part-pins numbered 2p-1 and 2p, so four parts give 1 to 8. drill is set
  // to p, and each pin's height is offset by 1000*p so every part-pin has its own point. The
  // placement test expects the shown part's pins to carry exactly its pair of numbers.
  for (int p = 1; p <= parts; ++p)
    for (int k = 0; k < 2; ++k) {
      myObject* pp = b.add(type_partpin);
      pp->point1 = QPoint(-10000, 10000 * k + 1000 * p);
      // For example p=3, k=1 gives number 6 and the text "P6".
      pp->number = 2 * p + k - 1;
      pp->text = QString("P%1").arg(pp->number);
      pp->text_height = 10;
      pp->drill = p;
      c->add_object(pp);
      // Geometry is refreshed only after the number and text are set and the pin sits in the
      // component.
      pp->update_geometry();
    }
  return c;
}

} // namespace

class test_clipboard : public QObject {
  Q_OBJECT

private slots:
  // Every test starts from reset process state with the test font added, so clipboard lists and
  // counters left by an earlier test never leak in.
  void init()
  {
    test_reset();
    add_test_font();
  }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // The copies link to each other only: the pasted wire ends on the pasted nodes and the
  // document's nodes keep no trace of the copy.
  void a_pasted_copy_is_wired_to_its_own_nodes()
  {
    file_type = file_project;
    view_fixture f(true);
    myObject* port = f.labelled(type_port, {0, 0}, 'L', 0, "IN");
    myObject* wire = f.track(QPoint(0, 0), QPoint(20000, 0), 1000, layer_wire);
    // The document's node list is copied before the copy is made, to check afterwards that none of
    // these nodes still points at a copy.
    const QList<node_data*> originals = f.view.nodes;
    port->set_selected(true);
    wire->set_selected(true);
    // A stale node list must not leave the copies unwired.
    f.view.selected_nodes.clear();
    f.view.copy_selection_to_clipboard();
    for (const node_data* n : originals)
      QVERIFY(!n->copy);
    // The port stands on the wire's first node, so the two objects share one node. Only two nodes,
    // at (0,0) and (20000,0), are copied.
    QCOMPARE(clipboard_nodes.size(), 2);
    QCOMPARE(clipboard_objects.size(), 2);
    // The second copied object is the wire; its ends must be among the copied nodes, not the
    // originals.
    myObject* copied_wire = clipboard_objects[1];
    QVERIFY(clipboard_nodes.contains(copied_wire->node1));
    QVERIFY(clipboard_nodes.contains(copied_wire->node2));
    // The port's copy owns its copied node, as the original port owns its own.
    QCOMPARE(clipboard_objects[0]->node1->owner, clipboard_objects[0]);

    f.view.deselect_all();
    // Places the clipboard so the copy's first node lands at (0,50000), which is checked after the
    // paste.
    f.view.move_clipboard_to(0, 50000, true);
    check_undo_redo(&f.view, [&] { f.view.paste_clipboard(); });
    // Pasting hands the records over and leaves both clipboard lists empty.
    QVERIFY(clipboard_objects.isEmpty() && clipboard_nodes.isEmpty());
    // The two original nodes plus the two pasted ones.
    QCOMPARE(f.view.nodes.size(), 4);
    QCOMPARE(copied_wire->node1->point, QPoint(0, 50000));
    // Each first node lists only its own wire, so the copy and the original share no node.
    QCOMPARE(copied_wire->node1->wires, QList<myObject*>{copied_wire});
    QCOMPARE(wire->node1->wires, QList<myObject*>{wire});
    // The pasted port and wire become the selection, and the originals are deselected.
    QCOMPARE(f.view.selected_objects.size(), 2);
    QVERIFY(copied_wire->selected && !wire->selected);
  }

  void pasted_components_get_fresh_stamps_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<bool>("multi_part");
    QTest::addColumn<int>("stamp");
    // On a board the expected stamp is minus the serial after the paste, so component_serial 10
    // gives -11. On a sheet it is the serial itself, 11. In part-by-part placement on a sheet it
    // is the view's next_part_idstamp, 5.
    QTest::newRow("board: minus the new serial") << false << false << -11;
    QTest::newRow("sheet: the new serial") << true << false << 11;
    QTest::newRow("sheet, parts one by one: the parts' stamp") << true << true << 5;
  }

  void pasted_components_get_fresh_stamps()
  {
    QFETCH(bool, schematic);
    QFETCH(bool, multi_part);
    QFETCH(int, stamp);
    file_type = file_project;
    view_fixture f(schematic);
    component_serial = 10;
    f.view.multi_part_placement = multi_part;
    f.view.next_part_idstamp = 5;
    auto* c = new myComponent;
    // The clipboard component's old stamp 3 must be replaced in every row.
    c->idstamp = 3;
    clipboard_components << c;
    f.view.paste_clipboard();
    QCOMPARE(c->idstamp, stamp);
    // The pasted component becomes the only selected component.
    QCOMPARE(f.view.selected_components, QList<myComponent*>{c});
  }

  // The pooled numbering must give what asking for the lowest free number one at a time
  // gives, also with gaps, duplicates and numbers taken in the scene.
  void renumbering_matches_the_one_at_a_time_search_data()
  {
    QTest::addColumn<int>("seed");
    // Six fixed seeds give six repeatable random layouts.
    for (int seed = 1; seed <= 6; ++seed)
      QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
  }

  void renumbering_matches_the_one_at_a_time_search()
  {
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed)};
    file_type = file_footprint;
    view_fixture f(false);
    // Thirty scene pads get random numbers from 1 to 39, so gaps and duplicates are likely.
    for (int i = 0; i < 30; ++i) {
      myObject* pad = f.pad(i * 10000, 0, 3000, 3000, pad_round);
      pad->number = random.bounded(1, 40);
    }
    auto* c = new myComponent;
    clipboard_components << c;
    // Twenty-five copies, pads or pins, numbered 0 to 39. Two in three are loose clipboard objects
    // and every third goes into component c, so both lists are covered.
    for (int i = 0; i < 25; ++i) {
      auto* o = new myObject(random.bounded(2) ? type_pad : type_pin);
      o->number = random.bounded(0, 40);
      (i % 3 ? clipboard_objects : c->objects) << o;
    }
    f.view.renumber_clipboard();
    const QList<myObject*> all = clipboard_all_objects();
    QList<int> pooled;
    // The pooled numbers are kept, then every copy is set back to 0 so the reference starts from
    // the same state.
    for (myObject* o : all) {
      pooled << o->number;
      o->number = 0;
    }
    QList<int> searched;
    // The reference numbers one copy at a time in the same order. Each number is stored on its
    // copy before the next search, so later searches can see earlier answers.
    for (myObject* o : all) {
      o->number = o->type == type_pad ? free_pad_number(true) : free_pin_number(true);
      searched << o->number;
    }
    QCOMPARE(pooled, searched);
  }

  // New numbers end at 9999: past it the copies keep 0, the renumbering says so, and the
  // one-at-a-time search finds none either.
  void renumbering_stops_at_the_largest_number_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("numbered");
    // With pads 1 to 9998 taken, one copy gets 9999. With two copies the second stays at 0 and
    // renumber_clipboard returns false. With pins 1 to 9999 taken, nothing is left and the copy
    // stays 0.
    QTest::newRow("the last pad number") << int(type_pad) << 9998 << QList<int>{9999} << true;
    QTest::newRow("one pad past the last") << int(type_pad) << 9998 << QList<int>{9999, 0} << false;
    QTest::newRow("no pin number left") << int(type_pin) << 9999 << QList<int>{0} << false;
  }

  void renumbering_stops_at_the_largest_number()
  {
    QFETCH(int, type);
    QFETCH(int, taken);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, numbered);
    file_type = type == type_pad ? file_footprint : file_symbol;
    // Pins are tried in a schematic view and pads in a footprint view, matching file_type.
    view_fixture f(type != type_pad);
    // Numbers 1 to `taken` are used in the scene, so only numbers above it are free.
    for (int n = 1; n <= taken; ++n)
      f.add(quint8(type))->number = n;
    // Fresh copies start numbered 0, and the last two rows expect one of them to keep it.
    for (int i = 0; i < numbers.size(); ++i)
      clipboard_objects << new myObject(quint8(type));
    QCOMPARE(f.view.renumber_clipboard(), numbered);
    QList<int> given;
    for (const myObject* o : clipboard_objects)
      given << o->number;
    QCOMPARE(given, numbers);
    // Once the copies are numbered, no free number is left for the one-at-a-time search.
    QCOMPARE(type == type_pad ? free_pad_number(true) : free_pin_number(true), 0);
  }

  void pasted_components_get_the_lowest_free_idents()
  {
    file_type = file_project;
    view_fixture sheet(true);
    // The sheet's view is listed in all_views, and the list is cleared at the end because the
    // fixture and its view are gone after the test.
    all_views << &sheet.view;
    sheet.component("R1");
    sheet.component("R3");
    sheet.component("R11");
    // All five copies arrive named R2; their aliases decide which idents they compete for.
    const QStringList aliases{"R", "R", "C", "R1", "R"};
    for (const QString& alias : aliases) {
      auto* c = new myComponent;
      c->alias = alias;
      c->name = "R2";
      clipboard_components << c;
    }
    sheet.view.renumber_clipboard();
    QStringList idents;
    for (const myComponent* c : clipboard_components)
      idents << c->name;
    // "R1" + 1 is taken, so "R11" goes on to "R12"; the pasted "R2" counts once taken.
    QCOMPARE(idents, (QStringList{"R2", "R4", "C1", "R12", "R5"}));
    all_views.clear();
  }

  // In drag mode a pin's node follows the pin and stretches its wires; a free junction
  // moves only with all its wires. In move mode every node of the selection moves.
  void moving_marks_follow_the_mode_data()
  {
    QTest::addColumn<char>("mode");
    QTest::addColumn<bool>("junction_moves");
    QTest::addColumn<bool>("other_wire_moves");
    QTest::newRow("drag") << 'D' << false << true;
    QTest::newRow("move") << 'M' << true << false;
  }

  void moving_marks_follow_the_mode()
  {
    QFETCH(char, mode);
    QFETCH(bool, junction_moves);
    QFETCH(bool, other_wire_moves);
    file_type = file_project;
    view_fixture f(true);
    // A port sits at the origin with a wire down from it. A selected wire runs from (30000,0) to
    // (60000,0), and an unselected wire goes down from its end at (60000,0). The junction
    // therefore has one selected and one unselected wire.
    myObject* port = f.labelled(type_port, {0, 0}, 'L', 0, "IN");
    myObject* selected_wire = f.track(QPoint(30000, 0), QPoint(60000, 0), 1000, layer_wire);
    f.track(QPoint(60000, 0), QPoint(60000, 30000), 1000, layer_wire);
    myObject* on_port = f.track(QPoint(0, 0), QPoint(0, 30000), 1000, layer_wire);
    port->set_selected(true);
    selected_wire->set_selected(true);
    // The selection's nodes must be collected before mark_moving reads them.
    f.view.collect_selected_nodes();
    f.view.mark_moving(mode);
    // The junction is the selected wire's far end, shared with the unselected wire.
    node_data* junction = selected_wire->node2;
    QVERIFY(port->node1->moving);
    QCOMPARE(junction->moving, junction_moves);
    // In drag mode the wire on the moving port is marked moving too; in move mode only the
    // selection is.
    QCOMPARE(on_port->moving, other_wire_moves);
    // Mode 'R' clears the marks again on objects and nodes.
    f.view.mark_moving('R');
    QVERIFY(!port->moving && !port->node1->moving && !on_port->moving);
  }

  // A move the move handler opened as a macro is committed into that macro: one step.
  void a_committed_move_is_one_undo_step_data()
  {
    QTest::addColumn<char>("mode");
    QTest::addColumn<bool>("macro_open");
    QTest::newRow("drag") << 'D' << false;
    QTest::newRow("move") << 'M' << false;
    QTest::newRow("move in the handler's macro") << 'M' << true;
  }

  void a_committed_move_is_one_undo_step()
  {
    QFETCH(char, mode);
    QFETCH(bool, macro_open);
    file_type = file_project;
    view_fixture f(false);
    myComponent* fp = f.component("R1");
    // Footprint R1 has one pad that owns its own node at the origin. A track runs from that node
    // to (50000,0), outside the footprint.
    myObject* pad = f.pad(0, 0, 3000, 3000, pad_round, layer_copper_top, layer_copper_top, 0, fp);
    pad->node1 = f.node(0, 0);
    pad->node1->owner = pad;
    fp->update_bounds();
    myObject* track = f.track(pad->node1, f.node(50000, 0), 1000);
    fp->set_selected(true);
    f.view.collect_selected_nodes();
    // Opens the macro the way the move handler does, in the last row only.
    if (macro_open)
      f.view.begin_operation_macro("Move", true);
    // The move is a global offset of 10000 to the right, which mark_moving and commit_move read.
    drag_offset = QPoint(10000, 0);
    f.view.mark_moving(mode);
    // Taken after marking and before the commit, so Undo must return exactly here.
    const QStringList before = undo_signature(&f.view);
    f.view.commit_move(mode);
    // Committing closes the move macro and any open operation macro, leaving one step on the stack
    // in every row.
    QVERIFY(!f.view.move_macro_open && !f.view.operation_macro_open);
    QCOMPARE(f.view.undo_stack.count(), 1);
    QCOMPARE(pad->node1->point, QPoint(10000, 0));
    // The track's end on the pad's node follows the pad.
    QCOMPARE(track->point1, QPoint(10000, 0));
    f.view.undo_stack.undo();
    QCOMPARE(undo_signature(&f.view), before);
  }

  // Placing a four-part symbol part by part: A to D under one ident and stamp, then A of
  // a new component. Placing the one missing part of a used component keeps its ident.
  void parts_are_placed_one_after_the_other_data()
  {
    QTest::addColumn<bool>("chosen_part_only");
    QTest::addColumn<QStringList>("idents");
    QTest::newRow("all parts") << false << QStringList{"U1A", "U1B", "U1C", "U1D", "U2A", "U2B"};
    QTest::newRow("one chosen part") << true << QStringList{"U9A"};
  }

  void parts_are_placed_one_after_the_other()
  {
    QFETCH(bool, chosen_part_only);
    QFETCH(QStringList, idents);
    file_type = file_project;
    view_fixture sheet(true);
    all_views << &sheet.view;
    sheet.view.select_all();
    {
      view_fixture library(true);
      gated_symbol(library, 4);
      library.view.select_all();
      library.view.copy_selection_to_clipboard();
    }
    clipboard_components[0]->name = "U9";
    sheet.view.multi_part_placement = true;
    sheet.view.chosen_part_only = chosen_part_only;
    // The all-parts row sets a part past the last one and the chosen-part row sets part 4, and
    // next_part prepares the clipboard from there. In both rows the first placement is part A.
    clipboard_components[0]->part = chosen_part_only ? 4 : 1000;
    sheet.view.next_part();
    // Sets the state the placement tool runs in: kind 'A', an operation running and the placement
    // tool, so placement_press places as a click would.
    placement_kind = 'A';
    operation_running = true;
    sheet.view.tool = tool_placement;
    QStringList placed;
    QList<int> stamps;
    for (int i = 0; i < idents.size(); ++i) {
      // value(0) gives null on an empty clipboard, so the check fails instead of reading past the
      // list.
      const myComponent* c = clipboard_components.value(0);
      QVERIFY(c);
      // The pins of the part shown stand on the part's part-pins, on nodes of their own.
      QList<int> pins;
      for (const myObject* o : c->objects)
        if (o->type == type_pin) {
          pins << o->number;
          QVERIFY(clipboard_nodes.contains(o->node1));
          QCOMPARE(o->node1->owner, o);
        }
      // Part p shows part-pins 2p-1 and 2p of gated_symbol; for example, part 3 gives pins 5 and
      // 6.
      QCOMPARE(pins, (QList<int>{2 * c->part - 1, 2 * c->part}));
      // Only the shown part's two pins have nodes on the clipboard.
      QCOMPARE(clipboard_nodes.size(), 2);
      // The ident plus the part's letter, so part 2 of U1 reads "U1B".
      placed << c->name + QChar('A' + c->part - 1);
      placement_press(&sheet.view);
      // The stamp of the component just placed, which is last in the sheet's list.
      stamps << sheet.view.components.last()->idstamp;
      // Only the chosen part is placed; all parts keep on placing.
      QCOMPARE(operation_running, !chosen_part_only);
    }
    QCOMPARE(placed, idents);
    if (!chosen_part_only) {
      // The four parts of the first component share its stamp; the fifth placement starts a new
      // component with another stamp.
      QCOMPARE(stamps.mid(0, 4), (QList<int>{stamps[0], stamps[0], stamps[0], stamps[0]}));
      QVERIFY(stamps[4] != stamps[0]);
    }
    all_views.clear();
  }

  void a_single_part_symbol_keeps_its_pins()
  {
    file_type = file_project;
    view_fixture f(true);
    myComponent* c = f.component("R1");
    c->partcount = 1;
    f.pin(c, {0, 0}, 'R', pin_line, 1, "A");
    c->set_selected(true);
    f.view.copy_selection_to_clipboard();
    // On a one-part symbol, make_part_pins must leave the copied pin and its single node
    // untouched.
    f.view.make_part_pins(clipboard_components[0], true);
    QCOMPARE(clipboard_components[0]->objects.size(), 1);
    QCOMPARE(clipboard_nodes.size(), 1);
  }

  // Paste places the backups once; Duplicate leaves them for a later Paste. Records the
  // backups gave a document are never handed out again, whatever the placement kind.
  void the_backups_are_placed_once_data()
  {
    QTest::addColumn<char>("kind");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("backups_left");
    QTest::newRow("paste") << 'P' << true << false;
    QTest::newRow("duplicate") << 'D' << false << true;
    QTest::newRow("library part after a restore") << 'A' << true << false;
  }

  void the_backups_are_placed_once()
  {
    QFETCH(char, kind);
    QFETCH(bool, restored);
    QFETCH(bool, backups_left);
    file_type = file_project;
    view_fixture f(true);
    // A wire is copied and then backed up, so the clipboard and the backup lists hold separate
    // copies.
    myObject* wire = f.track(QPoint(0, 0), QPoint(20000, 0), 1000, layer_wire);
    wire->set_selected(true);
    f.view.copy_selection_to_clipboard();
    f.view.clipboard_backup();
    f.view.deselect_all();
    // Restoring takes the clipboard from the backups; otherwise a fresh copy is taken and the
    // backups are left alone.
    if (restored) {
      f.view.clipboard_restore();
    } else {
      wire->set_selected(true);
      f.view.copy_selection_to_clipboard();
      f.view.deselect_all();
    }
    // The placement kind under test, with the placement tool running as a click needs it.
    placement_kind = kind;
    operation_running = true;
    f.view.tool = tool_placement;
    placement_press(&f.view);
    QCOMPARE(!backup_objects.isEmpty(), backups_left);
    // The original wire plus one placed copy, whatever the kind.
    QCOMPARE(f.scene.objects.size(), 2);
    // Even where backups remain, none of them may be a record the scene now holds.
    for (myObject* o : backup_objects)
      QVERIFY(!f.scene.objects.contains(o));
  }

  // One bounds update per component gives the bounds one update per object gives.
  void moving_the_clipboard_matches_refreshing_each_object()
  {
    file_type = file_project;
    view_fixture f(false);
    myComponent* fp = f.component("U1");
    // Two hundred pads of varied heights sit in one footprint, each owning its node. An ident and
    // a loose track are added, so the move covers both component and loose objects.
    for (int i = 0; i < 200; ++i) {
      myObject* pad = f.pad(i * 5000, (i % 7) * 3000, 3000, 2000 + i * 10, pad_rect,
                            layer_copper_top, layer_copper_top, 0, fp);
      pad->node1 = f.node(pad->point1.x(), pad->point1.y());
      pad->node1->owner = pad;
    }
    f.text(0, -5000, "U1", 10, false, layer_silk_top, type_ident, fp);
    f.track(QPoint(-3000, -3000), QPoint(3, 7), 777);
    f.view.select_all();
    f.view.copy_selection_to_clipboard();
    // Targets with odd, negative, zero and far-off coordinates.
    const QList<QPoint> stops{{12345, -678}, {-5, 3}, {0, 0}, {-400000, 250001}};
    QPoint last;
    for (const QPoint& at : stops) {
      f.view.move_clipboard_to(at.x(), at.y(), false);
      for (myComponent* c : clipboard_components) {
        // Records the component bounds and each object's bounds as the move left them, before
        // every object is refreshed on its own.
        const QRect fast = c->bounds;
        QList<QRect> object_bounds;
        for (myObject* o : c->objects)
          object_bounds << o->bounds;
        for (myObject* o : c->objects)
          o->update_geometry();
        QCOMPARE(c->bounds, fast);
        for (int i = 0; i < c->objects.size(); ++i)
          QCOMPARE(c->objects[i]->bounds, object_bounds[i]);
      }
      last = at;
    }
    // The clipboard's position follows the last target.
    QCOMPARE(clipboard_position, last);
  }

  // The position index must join exactly what the scan of the node list joins.
  void joining_by_position_matches_the_list_scan_data()
  {
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 8; ++seed)
      QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
  }

  void joining_by_position_matches_the_list_scan()
  {
    QFETCH(int, seed);
    QStringList results[2];
    // Both passes build the same document from the same seed. State is reset and the generator
    // reseeded on each pass, so only the joining routine differs.
    for (int pass = 0; pass < 2; ++pass) {
      test_reset();
      file_type = file_project;
      view_fixture f(true);
      QRandomGenerator random{quint32(seed)};
      // Points lie on a four-by-three grid, so many nodes coincide.
      auto spot = [&] { return QPoint(random.bounded(4) * 10000, random.bounded(3) * 10000); };
      for (int i = 0; i < 40; ++i) {
        const int what = random.bounded(3);
        if (what == 0) {
          // A wire from a point on the x axis to any grid point, listed on both of its nodes.
          myObject* w = f.add(type_wire, layer_wire, f.node(spot().x(), 0), nullptr);
          w->node2 = f.node(spot().x(), spot().y());
          w->penwidth = 1000;
          w->node1->wires << w;
          w->node2->wires << w;
          w->update_geometry();
        } else if (what == 1) {
          const QPoint at = spot();
          // A port that owns its node.
          myObject* port = f.add(type_port, layer_wire, f.node(at.x(), at.y()));
          port->point1 = at;
          port->node1->owner = port;
          port->update_geometry();
        } else {
          // A node with nothing on it.
          f.node(spot().x(), spot().y());
        }
      }
      // About half the nodes are selected, drawn from the same generator, so both passes select
      // the same nodes.
      for (node_data* n : f.view.nodes)
        if (random.bounded(2))
          f.view.selected_nodes << n;
      if (pass == 0)
        for (node_data* n : QList<node_data*>(f.view.selected_nodes))
          f.view.join_coincident_nodes(n);
      else
        f.view.join_selected_nodes();
      results[pass] = undo_signature(&f.view);
      // The undo stack's count is compared too, so both routines must push the same number of
      // steps.
      results[pass] << QString::number(f.view.undo_stack.count());
    }
    QCOMPARE(results[1], results[0]);
  }
};

QTEST_MAIN(test_clipboard)
#include "test_clipboard.moc"
