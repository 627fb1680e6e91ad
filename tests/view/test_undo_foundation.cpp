/*
 * Tests the undo stack of myGraphicsView: who frees records held by undone or deleted commands,
 * how edit_scope groups commands and holds painting, how operation macros are opened and closed,
 * and which steps are not pushed at all. push_command takes no view, yet the counts on
 * v.undo_stack show each command landing on the fixture's view. push_wire puts three commands on
 * the stack, two node additions and one object addition, so a bare wire counts three entries and a
 * wire inside a macro counts three children. Each test starts from test_reset and ends with
 * test_done.
 */
#include <QtTest>

#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/commands/creation_commands.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/edit_scope.h"
#include "view/commands/geometry_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// A new wire between two new nodes, added through the commands.
myObject* push_wire(myGraphicsView& v, QPoint from, QPoint to)
{
  // The nodes come from the view, and their ownership passes to the add_node commands below.
  node_data* a = v.new_node();
  node_data* b = v.new_node();
  a->point = from;
  b->point = to;
  auto* w = new myObject(type_wire);
  w->layer = w->layerto = layer_wire;
  w->penwidth = 1000;
  w->node1 = a;
  w->node2 = b;
  push_command(new add_node(a));
  push_command(new add_node(b));
  push_command(new add_object(w));
  return w;
}

} // namespace

class test_undo_foundation : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // The sanitizer build fails this on a leak, a double free or a use after free.
  void retired_records_are_freed_at_clear_and_view_death()
  {
    auto* f = new view_fixture(true);
    myGraphicsView& v = f->view;
    myObject* kept = push_wire(v, {0, 0}, {10000, 0});
    myObject* undone = push_wire(v, {0, 5000}, {10000, 5000});
    // Three undos take back exactly the second wire's three commands and leave the first wire in
    // place.
    v.undo_stack.undo();
    v.undo_stack.undo();
    v.undo_stack.undo();
    // The undone addition leaves the selection with the document.
    QVERIFY(!undone->selected);
    QVERIFY(!v.selected_objects.contains(undone));
    QVERIFY(!v.scene->objects.contains(undone));
    // start_node points at a node whose only owner is now an undone command; clear_undo must reset
    // it to null before freeing that node.
    start_node = undone->node1;
    v.clear_undo();
    QCOMPARE(v.undo_stack.count(), 0);
    QVERIFY(!v.selected_objects.contains(undone));
    QCOMPARE(v.selected_nodes.size(), 2);
    QVERIFY(!start_node);
    QCOMPARE(v.scene->objects, QList<myObject*>{kept});

    // Deleted, then left on the stack: the view frees it when it goes.
    v.deselect_all();
    kept->set_selected(true);
    v.collect_selected_nodes();
    // The deletion empties the document, but the wire and its nodes stay in the command; deleting
    // the fixture must free them exactly once.
    push_command(new delete_selection);
    QVERIFY(v.scene->objects.isEmpty());
    QVERIFY(v.nodes.isEmpty());
    delete f;
  }

  void nodes_handed_to_another_view_live_with_it()
  {
    auto* preview = new view_fixture(false);
    node_data* n = preview->view.new_node();
    preview->view.nodes << n;
    // take_nodes empties the preview's list, so deleting the preview does not free n.
    const QList<node_data*> taken = preview->view.take_nodes();
    QCOMPARE(taken, QList<node_data*>{n});
    QVERIFY(preview->view.nodes.isEmpty());
    delete preview;
    view_fixture board(false);
    board.view.restore_nodes(taken);
    // Restoring the same list twice leaves one copy of each node, not two.
    board.view.restore_nodes(taken);
    QCOMPARE(board.view.nodes, taken);
    // Under the sanitizer, this write fails if n was freed with the preview.
    n->point = QPoint(1, 2);
  }

  void edit_scope_closes_macro_and_restores_painting_on_every_way_out()
  {
    view_fixture f(true);
    myGraphicsView& v = f.view;
    v.setUpdatesEnabled(true);
    // The scope turns painting off when it is built and back on when it is destroyed, including on
    // the early return.
    auto early_return = [&](bool leave) {
      edit_scope scope(&v, "Delete");
      QVERIFY(!v.updatesEnabled());
      push_wire(v, {0, 0}, {1000, 0});
      if (leave)
        return;
      push_wire(v, {0, 1000}, {1000, 1000});
    };
    early_return(true);
    QVERIFY(v.updatesEnabled());
    early_return(false);
    // Each named scope becomes one entry: the early exit holds one wire (3 children), the full run
    // holds two (6).
    QCOMPARE(v.undo_stack.count(), 2);
    QCOMPARE(v.undo_stack.text(0), QString("Delete"));
    QCOMPARE(v.undo_stack.command(0)->childCount(), 3);
    QCOMPARE(v.undo_stack.command(1)->childCount(), 6);

    // A scope without a name only holds the painting; an outer hold stays.
    v.setUpdatesEnabled(false);
    {
      edit_scope scope(&v, QString());
      push_wire(v, {0, 2000}, {1000, 2000});
    }
    QVERIFY(!v.updatesEnabled());
    // With no name, the wire's three commands land as three separate entries, 2 + 3 = 5, and the
    // outer painting hold stays.
    QCOMPARE(v.undo_stack.count(), 5);
  }

  void operation_macro_ends_by_release_or_finish_data()
  {
    QTest::addColumn<bool>("by_finish");
    QTest::newRow("release") << false;
    QTest::newRow("finish_operation (Escape, tool or document change)") << true;
  }
  void operation_macro_ends_by_release_or_finish()
  {
    QFETCH(bool, by_finish);
    view_fixture f(true);
    myGraphicsView& v = f.view;
    myObject* w = push_wire(v, {0, 0}, {1000, 0});
    // The stack is emptied so that only the macro's entries are counted.
    v.undo_stack.clear();
    // The second argument sets move_macro_open as well as operation_macro_open.
    v.begin_operation_macro("Move", true);
    QVERIFY(v.move_macro_open);
    push_command(new connection_move_node(1000, 0, w->node1));
    push_command(new connection_move_node(1000, 0, w->node2));
    if (by_finish)
      v.finish_operation();
    else
      v.end_operation_macro();
    QVERIFY(!v.operation_macro_open);
    QVERIFY(!v.move_macro_open);
    // The next command is a step of its own, so the macro was closed.
    push_command(new connection_move_node(0, 1000, w->node1));
    QCOMPARE(v.undo_stack.count(), 2);
    QCOMPARE(v.undo_stack.text(0), QString("Move"));
    QCOMPARE(v.undo_stack.command(0)->childCount(), 2);
    // Finishing with no operation left open changes nothing.
    v.finish_operation();
    QCOMPARE(v.undo_stack.count(), 2);
  }

  void a_new_operation_macro_closes_a_forgotten_one()
  {
    view_fixture f(true);
    myGraphicsView& v = f.view;
    myObject* w = push_wire(v, {0, 0}, {1000, 0});
    v.undo_stack.clear();
    // "Drag" is left open; opening "Move" closes it first, so the stack holds "Drag" and then
    // "Move", not one macro inside the other.
    v.begin_operation_macro("Drag", false);
    push_command(new connection_move_node(1000, 0, w->node1));
    v.begin_operation_macro("Move", true);
    push_command(new connection_move_node(1000, 0, w->node1));
    v.end_operation_macro();
    QCOMPARE(v.undo_stack.count(), 2);
    QCOMPARE(v.undo_stack.text(1), QString("Move"));
  }

  void moves_by_zero_are_not_pushed()
  {
    view_fixture f(true);
    myGraphicsView& v = f.view;
    myObject* w = push_wire(v, {0, 0}, {1000, 0});
    const int before = v.undo_stack.count();
    // A move by (0, 0) changes nothing, so neither kind of move command reaches the stack.
    push_command(new connection_move_node(0, 0, w->node1));
    push_command(new move_obj(0, 0, w));
    QCOMPARE(v.undo_stack.count(), before);
  }

  void every_step_of_the_history_clears_the_edit_fields()
  {
    view_fixture f(true);
    myGraphicsView& v = f.view;
    myObject* w = push_wire(v, {0, 0}, {1000, 0});
    auto set_fields = [&] {
      v.edit_wire = w;
      v.edit_wire_node = w->node1;
      v.edit_shape = v.edit_ident = v.edit_value = v.edit_pad = w;
      // edit_index is set to a nonzero value so that a reset to 0 can be seen.
      v.edit_index = 3;
    };
    auto cleared = [&] {
      return !v.edit_wire && !v.edit_wire_node && !v.edit_shape && !v.edit_ident && !v.edit_value &&
             !v.edit_pad && v.edit_index == 0;
    };
    set_fields();
    // Undo, redo and a fresh push each must reset all seven fields, so the fields are set again
    // before each step.
    v.undo_stack.undo();
    QVERIFY(cleared());
    set_fields();
    v.undo_stack.redo();
    QVERIFY(cleared());
    set_fields();
    push_command(new connection_move_node(1000, 0, w->node1));
    QVERIFY(cleared());
  }
};

QTEST_MAIN(test_undo_foundation)
#include "test_undo_foundation.moc"
