/*
 * Checks which edit actions and the transform menu the main window enables for a given selection
 * on a project's sheet or board. A fresh window_fixture is made for each case. Each case adds one
 * wire or track and one component straight to the current view and selects some of them. After
 * selection_bounds(true), the enabled flags are read back as a string of digits.
 */
#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// Builds a wire by hand: two new nodes, the second at (10000,0), both listed in the view and both
// naming the wire, so it is joined at both ends before it enters the scene.
myObject* add_wire(myGraphicsView* v, quint8 layer)
{
  node_data* a = v->new_node();
  node_data* b = v->new_node();
  b->point = QPoint(10000, 0);
  v->nodes << a << b;
  auto* w = new myObject(type_wire);
  w->layer = w->layerto = layer;
  w->node1 = a;
  w->node2 = b;
  a->wires << w;
  b->wires << w;
  w->update_geometry();
  v->scene->add_object(w);
  return w;
}

// The component is a 5000 by 5000 rectangle body. It is listed in the view's components, and the
// body is added to the scene.
myComponent* add_component(myGraphicsView* v)
{
  auto* c = new myComponent;
  auto* body = new myObject(type_rectangle);
  body->width = body->height = 5000;
  body->update_geometry();
  c->add_object(body);
  c->update_bounds();
  v->components << c;
  v->scene->add_object(body);
  return c;
}

} // namespace

class test_edit_enabling : public QObject {
  Q_OBJECT

  window_fixture* f = nullptr;

  // The actions that follow the selection, enabled or not, in a fixed order.
  QString enabled() const
  {
    win_main* w = f->window;
    QString s;
    // Ten actions give ten digits and the transform menu an eleventh; e.g. 10000000000 means only
    // Select All is enabled.
    for (QAction* a :
         {w->select_all_action, w->properties_action, w->delete_action, w->change_side_action,
          w->select_track_action, w->select_connected_action, w->wire_width_action,
          w->mirror_h_action, w->rotate_r_action, w->position_action})
      s += a->isEnabled() ? '1' : '0';
    return s + (w->transform_menu->isEnabled() ? '1' : '0');
  }

private slots:
  void init() { f = new window_fixture; }
  void cleanup()
  {
    // test_done runs while the window still exists, and the globals are reset only after it is
    // deleted.
    test_done();
    delete f;
    f = nullptr;
    test_reset();
  }

  void the_selection_enables_the_edit_actions_data()
  {
    QTest::addColumn<bool>("board");
    QTest::addColumn<bool>("wire");
    QTest::addColumn<bool>("component");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sheet, nothing") << false << false << false << "10000000000";
    QTest::newRow("sheet, a wire") << false << true << false << "10101001101";
    QTest::newRow("sheet, a component") << false << false << true << "11100001101";
    QTest::newRow("board, nothing") << true << false << false << "10000000000";
    // Example: a single board track enables Properties, Delete, both track selections, Wire Width,
    // the transforms and the menu, but not Change Side.
    QTest::newRow("board, a track") << true << true << false << "11101110111";
    QTest::newRow("board, a footprint") << true << false << true << "11110000111";
    // With a track and a footprint selected, Properties and Change Side turn off while Delete and
    // the transforms stay on.
    QTest::newRow("board, both") << true << true << true << "10100000111";
  }
  void the_selection_enables_the_edit_actions()
  {
    QFETCH(bool, board);
    QFETCH(bool, wire);
    QFETCH(bool, component);
    QFETCH(QString, expected);
    // A new project holds a sheet, a board and an info document, in that order.
    f->window->file_new_prj();
    f->window->project_tabs->setCurrentIndex(board ? 1 : 0);
    myGraphicsView* v = current_view;
    QCOMPARE(v->is_schematic, !board);
    myObject* w = add_wire(v, board ? layer_copper_top : layer_wire);
    myComponent* c = add_component(v);
    if (wire)
      w->set_selected(true);
    if (component)
      c->set_selected(true);
    // The flags are read only after selection_bounds(true) has run on the new selection.
    v->selection_bounds(true);
    QCOMPARE(enabled(), expected);
  }
};

QTEST_MAIN(test_edit_enabling)
#include "test_edit_enabling.moc"
