/*
 * Tests the window's tool, mode and view slots on a shown project, driving views with mouse events
 * sent straight to their viewports and reading the shared editing globals. Each test gets a fresh
 * window_fixture from init; cleanup calls test_done, deletes the fixture, then resets the globals.
 * board() prepares the board tab at a fixed scale with a 100 thou grid and grid snapping, so scene
 * points land on known pixels and snap points. Dialogs and save prompts are answered by
 * prompt_script calls queued before the action that opens them.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "app/prompt.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "dialogs/win_object_prop.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/commands/geometry_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// QIcon has no equality operator, so icons are compared by the pixels of a 16 by 16 rendering.
QImage icon_image(const QIcon& icon)
{
  return icon.pixmap(16, 16).toImage();
}

// Sends one mouse event to the viewport at a scene point mapped through the view's current
// transform. Moves carry no button of their own, and held gives the buttons that are down during
// the event.
void send(myGraphicsView* v, QEvent::Type type, QPoint scene, Qt::MouseButtons held)
{
  const QPoint p = v->mapFromScene(scene);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, p, v->viewport()->mapToGlobal(p), button, held, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &e);
}

} // namespace

// The tool, mode and view slots of the window and what the tools ask of it.
class test_tool_slots : public QObject {
  Q_OBJECT

  window_fixture* fixture = nullptr;
  win_main* w = nullptr;

  // A new project with its board tab current and shown at 0.01 pixel per unit.
  myGraphicsView* board()
  {
    w->file_new_prj();
    w->project_tabs->setCurrentWidget(board_view);
    w->resize(1000, 800);
    w->show();
    QApplication::processEvents();
    // At 0.01, 100 scene units make one pixel, and centring on the origin puts scene (0, 0) in the
    // middle of the viewport.
    board_view->setTransform(QTransform::fromScale(0.01, 0.01));
    board_view->centerOn(0, 0);
    PCB_grid_size = 100.0;
    PCB_grid_thou = true;
    snap_mode = 'G';
    return board_view;
  }

private slots:
  void initTestCase()
  {
    // Settings written during the tests go under the build directory, since QSettings on Unix
    // reads XDG_CONFIG_HOME; it is set before any test runs.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(test_build_dir() + "/test-config-tool-slots"));
  }
  void init()
  {
    fixture = new window_fixture;
    w = fixture->window;
  }
  void cleanup()
  {
    // test_done runs while the window still exists, and the globals are reset only after the
    // fixture is deleted.
    test_done();
    delete fixture;
    test_reset();
  }

  void space_switches_modes();
  void layer_change_switches_tools_data();
  void layer_change_switches_tools();
  void insert_node_avoids_taken_point();
  void move_round_trip_keeps_save_prompt();
  void object_dialog_values_reach_the_object_data();
  void object_dialog_values_reach_the_object();
  void tool_actions_choose_tools();
};

void test_tool_slots::space_switches_modes()
{
  // No file open: nothing.
  w->mainwindow_select_spacebar();
  // After escape, drag_mode is expected set, which is the state the spacebar toggles from.
  w->actions_escape();
  QVERIFY(drag_mode);
  myGraphicsView* v = board();
  // With a board open, space leaves drag mode for move mode and turns the select icon red.
  w->mainwindow_select_spacebar();
  QVERIFY(!drag_mode);
  QVERIFY(w->move_mode_action->isChecked());
  QCOMPARE(icon_image(w->select_action->icon()), icon_image(QIcon(":/Resources/cursor_red.png")));
  // Not while the select tool moves something.
  QCOMPARE(v->tool, char(tool_select));
  operation_running = true;
  w->mainwindow_select_spacebar();
  QVERIFY(!drag_mode);
  operation_running = false;
  // Once the operation ends, space goes back to drag mode and the blue icon.
  w->mainwindow_select_spacebar();
  QVERIFY(drag_mode);
  QCOMPARE(icon_image(w->select_action->icon()), icon_image(QIcon(":/Resources/cursor_blue.png")));
}

void test_tool_slots::layer_change_switches_tools_data()
{
  QTest::addColumn<int>("tool");
  QTest::addColumn<int>("layer");
  QTest::addColumn<int>("becomes");
  // Each row starts a tool on a layer that allows it, then switches to a layer that does not and
  // names the tool it falls back to.
  QTest::newRow("wire on silk") << int(tool_connection) << int(layer_silk_top)
                                << int(tool_polyline);
  QTest::newRow("polyline on copper")
      << int(tool_polyline) << int(layer_copper_bottom) << int(tool_connection);
  QTest::newRow("ground plane on silk")
      << int(tool_ground_plane) << int(layer_silk_top) << int(tool_select);
}

void test_tool_slots::layer_change_switches_tools()
{
  QFETCH(int, tool);
  QFETCH(int, layer);
  QFETCH(int, becomes);
  myGraphicsView* v = board();
  // The polyline starts on silk and the copper tools on copper top, each a layer where that tool
  // is allowed.
  v->active_layer = tool == tool_polyline ? layer_silk_top : layer_copper_top;
  // The layer tools are updated before set_tool, so the chosen tool is allowed at the start.
  w->update_layer_tools();
  v->set_tool(char(tool));
  // A drawing under way ends with the switch.
  if (tool != tool_connection) {
    // One click at the origin starts the polyline or plane, which operation_running confirms.
    send(v, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);
    send(v, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
    QVERIFY(operation_running);
  }
  v->active_layer = quint8(layer);
  w->update_layer_tools();
  QCOMPARE(int(v->tool), becomes);
  QVERIFY(!operation_running);
  QVERIFY(!v->new_polygon && !v->new_polyline);
  // A plane can no longer be started on the new layer.
  send(v, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);
  send(v, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
  QVERIFY(!v->new_polygon);
  // The checked tool action follows the fallback tool.
  QAction* checked = w->tools_group->checkedAction();
  QAction* expected = becomes == tool_select     ? w->select_action
                      : becomes == tool_polyline ? w->polyline_action
                                                 : w->connection_action;
  QCOMPARE(checked, expected);
}

void test_tool_slots::insert_node_avoids_taken_point()
{
  myGraphicsView* v = board();
  record_builder b(*v);
  // Positions are grid multiples, so they fall on snap points.
  const int g = int(v->grid_step());
  myObject* wire = b.track(QPoint(0, 0), QPoint(10 * g, 0), g);
  // Another track's end lies exactly on the wire's middle grid point.
  b.track(QPoint(5 * g, 0), QPoint(5 * g, 8 * g), g);
  // edit_node_insert reads the wire from edit_wire and the point from popup_screen_pos, set here
  // to the wire's middle in global screen coordinates.
  v->edit_wire = wire;
  v->popup_screen_pos = v->viewport()->mapToGlobal(v->mapFromScene(QPoint(5 * g, 0)));
  const int before = v->nodes.size();
  w->edit_node_insert();
  QCOMPARE(v->undo_stack.undoText(), QString("Insert Node"));
  QCOMPARE(v->nodes.size(), before + 1);
  // A set of the pointers has the list's size only if no node is listed twice.
  QCOMPARE(QSet<node_data*>(v->nodes.begin(), v->nodes.end()).size(), v->nodes.size());
  node_data* added = v->nodes.last();
  QVERIFY(added->point != QPoint(5 * g, 0));
  // The new node joins the two halves of the split wire.
  QCOMPARE(added->wires.size(), 2);
  for (const node_data* n : v->nodes)
    QVERIFY(n == added || n->point != added->point);
}

// A move that comes back to its start leaves the earlier edit marked.
void test_tool_slots::move_round_trip_keeps_save_prompt()
{
  myGraphicsView* v = board();
  record_builder b(*v);
  const int g = int(v->grid_step());
  // The vias are 20 grid steps apart, so a press at the origin hits only the first one.
  myObject* via = b.via(0, 0, 2 * g);
  myObject* other = b.via(20 * g, 0, 2 * g);
  // This earlier move is the unsaved edit: it marks the window modified and sits at undo index 1.
  push_command(new move_obj(g, 0, other));
  QVERIFY(w->isWindowModified());
  w->actions_mode_move();
  send(v, QEvent::MouseMove, QPoint(0, 0), Qt::NoButton);
  send(v, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);
  QVERIFY(via->selected);
  // Dragging out three steps and back ends with no net move, so no new undo entry is added.
  send(v, QEvent::MouseMove, QPoint(3 * g, 0), Qt::LeftButton);
  send(v, QEvent::MouseMove, QPoint(0, 0), Qt::LeftButton);
  send(v, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
  QVERIFY(!v->operation_macro_open);
  // Undo index 1 means only the earlier move is on the stack.
  QCOMPARE(v->undo_stack.index(), 1);
  QVERIFY(w->isWindowModified());
  // The queued escape answers the save prompt, so ask_save_changes returns false and exactly one
  // prompt is logged.
  prompt_script_escape();
  QVERIFY(!w->ask_save_changes());
  QCOMPARE(prompt_script_log().size(), 1);
}

void test_tool_slots::object_dialog_values_reach_the_object_data()
{
  QTest::addColumn<bool>("show_name");
  QTest::newRow("name shown") << true;
  QTest::newRow("name hidden") << false;
}

void test_tool_slots::object_dialog_values_reach_the_object()
{
  QFETCH(bool, show_name);
  w->file_new_prj();
  myGraphicsView* v = sheet_views[0];
  w->resize(1000, 800);
  w->show();
  QApplication::processEvents();
  w->actions_add_power();
  QCOMPARE(v->tool, char(tool_power));
  // The scripted handler fills in the name and the show-name box and accepts, ready for the dialog
  // that the click below opens.
  prompt_script_dialog([show_name](QDialog* d) {
    auto* dialog = static_cast<win_object_prop*>(d);
    dialog->name_edit->setText("VCC");
    dialog->show_name_check->setChecked(show_name);
    dialog->accept();
    return dialog->result();
  });
  send(v, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);
  send(v, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
  QCOMPARE(prompt_script_log().last().title, QString("Insert Power"));
  QCOMPARE(v->scene->objects.size(), 1);
  const myObject* power = v->scene->objects.first();
  QCOMPARE(power->type, quint8(type_power));
  QCOMPARE(power->text, QString("VCC"));
  // The show-name choice is stored in fillpolygon.
  QCOMPARE(power->fillpolygon, show_name);
  // The power symbol's node names the symbol as its owner.
  QCOMPARE(power->node1->owner, power);
  QCOMPARE(v->undo_stack.undoText(), QString("Insert Power"));
}

void test_tool_slots::tool_actions_choose_tools()
{
  myGraphicsView* v = board();
  // select_action comes last, so the board ends on the select tool.
  const QList<QPair<QAction*, char>> rows = {
      {w->edit_node_action, tool_edit_node}, {w->zoom_action, tool_zoom},
      {w->ruler_action, tool_ruler},         {w->padvia_action, tool_pad_via},
      {w->select_action, tool_select},
  };
  for (const auto& row : rows) {
    row.first->trigger();
    QCOMPARE(v->tool, row.second);
    QVERIFY(row.first->isChecked());
  }
}

QTEST_MAIN(test_tool_slots)
#include "test_tool_slots.moc"
