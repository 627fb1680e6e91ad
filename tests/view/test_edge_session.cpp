/*
 * Runs seeded random edits near the canvas edges of a new project and checks that each edit leaves
 * the project whole. Each document first gets parts near its four corners. Then 40 rounds each
 * make six edits on one view, cycling through all views. After every edit, the undo stack must
 * have nothing left to redo. After every round, every node and object of every view must be on the
 * canvas, and the project must save and open again. edge_editor keeps a raw view pointer, so
 * set_view must follow each tab change before edit is called.
 */
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "data/design_limits.h"
#include "files/file_fixtures.h"
#include "random_edits.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "view/canvas_check.h"
#include "view/clipboard.h"
#include "view/commands/creation_commands.h"
#include "view/commands/edit_scope.h"
#include "view/commands/geometry_commands.h"
#include "view/my_graphics_scene.h"
#include "window_fixture.h"

namespace {

// Seeded random edits of the current document close to the canvas edges, some of them
// reaching past them, each one step as the window's editing commands make it.
class edge_editor {
public:
  // The seed fixes the whole sequence of random choices, so a failing seed replays the same edits.
  edge_editor(myGraphicsView* view, quint32 seed) : v(view), random(seed) {}

  // Needed after every tab switch, because every helper reads the view through this pointer.
  void set_view(myGraphicsView* view) { v = view; }

  void edit()
  {
    // Each step runs inside one edit_scope named "Edit", created before the selection is cleared.
    edit_scope scope(v, "Edit");
    v->deselect_all();
    // bounded(8) gives 0 to 7, so moves take two of the eight cases and case 7 falls to default.
    switch (random.bounded(8)) {
    case 0:
      add_wire();
      break;
    case 1:
      add_polygon();
      break;
    case 2:
    case 3:
      move();
      break;
    case 4:
      turn();
      break;
    case 5:
      edit_vertex();
      break;
    case 6:
      paste();
      break;
    default:
      // Flipping a footprint side needs a board with components; otherwise a wire is added, so the
      // step still edits.
      if (!v->is_schematic && !v->components.isEmpty())
        push_command(new change_footprint_side(v->components[pick(v->components.size())]));
      else
        add_wire();
      break;
    }
  }

private:
  // Mostly within 60000 of an edge, now and then a little past it.
  int coordinate()
  {
    // in is 0 to 59999. Nine times in ten the value is canvas_limit - in, inside the edge.
    // Otherwise it is canvas_limit + in / 3, up to 19999 past it; sign mirrors either case to the
    // negative edge.
    const int sign = random.bounded(2) ? 1 : -1;
    const int in = int(random.bounded(60000));
    return sign * (random.bounded(10) ? canvas_limit - in : canvas_limit + in / 3);
  }
  // x lies near a side edge, while y is one of 0, 10000 … 70000.
  QPoint place() { return QPoint(coordinate(), int(random.bounded(8)) * 10000); }
  QPoint corner() { return QPoint(coordinate(), coordinate()); }
  // Each axis is -4 to 4 steps of 10000, so -40000 to 40000, and zero is possible.
  QPoint offset() { return QPoint(int(random.bounded(9)) - 4, int(random.bounded(9)) - 4) * 10000; }
  int pick(int n) { return int(random.bounded(n)); }

  void add_wire()
  {
    node_data* a = v->new_node();
    node_data* b = v->new_node();
    a->point = random.bounded(2) ? place() : corner();
    // The offset's x is a multiple of 10000, so adding 5000 keeps b's x at least 5000 from a's and
    // the wire never collapses to a point.
    b->point = a->point + offset() + QPoint(5000, 0);
    // The nodes are pushed before the wire that refers to them.
    push_command(new add_node({a, b}));
    auto* w = new myObject(type_wire);
    w->layer = w->layerto = v->is_schematic ? quint8(layer_wire) : quint8(layer_copper_top);
    w->penwidth = 1000;
    w->node1 = a;
    w->node2 = b;
    push_command(new add_object(w));
  }

  void add_polygon()
  {
    auto* o = new myObject(type_polygon);
    o->layer = o->layerto = v->is_schematic ? quint8(layer_normal) : quint8(layer_silk_top);
    o->penwidth = 1000;
    const QPoint at = corner();
    // Three points: a 20000 side along x, then a third point 20000 below plus a random offset.
    o->points << at << at + QPoint(20000, 0) << at + offset() + QPoint(0, 20000);
    push_command(new add_object(o));
  }

  void move()
  {
    // Nothing is pushed when no record was selected.
    if (select_random_records(v, random))
      push_selection_move(v, offset());
  }

  void turn()
  {
    if (!select_random_records(v, random))
      return;
    // The anchor of the random selection is the centre for both rotating and mirroring.
    const QPoint c = v->selection_anchor();
    const bool rotate = random.bounded(2);
    const bool flag = random.bounded(2);
    if (rotate)
      push_selection_turn<rotate_node, rotate_obj, rotate_comp>(v, c, flag);
    else
      push_selection_turn<mirror_node, mirror_obj, mirror_comp>(v, c, flag);
  }

  void edit_vertex()
  {
    QList<myObject*> polygons;
    for (myObject* o : v->scene->objects)
      if (o->type == type_polygon)
        polygons << o;
    if (polygons.isEmpty())
      return;
    myObject* o = polygons[pick(polygons.size())];
    // The index is always within the polygon's points, so both a move and an insert address an
    // existing vertex.
    const int i = pick(o->points.size());
    if (random.bounded(2)) {
      const QPoint d = offset();
      push_command(new pol_move_node(d.x(), d.y(), o, i));
    } else {
      const QPoint at = o->points[i] + offset();
      push_command(new pol_insert_node(o, i, at.x(), at.y()));
    }
  }

  // As Paste does, with the copy placed near an edge.
  void paste()
  {
    // Follows copy, renumber, deselect and place, so the pasted records are the only ones placed
    // at the corner.
    if (!select_random_records(v, random))
      return;
    v->copy_selection_to_clipboard();
    v->renumber_clipboard();
    v->deselect_all();
    place_clipboard_at(v, corner());
  }

  myGraphicsView* v;
  QRandomGenerator random;
};

// Parts near each corner of both documents.
void fill_near_corners(myGraphicsView* v)
{
  record_builder b(*v);
  // 30000 inside the limit, so pads up to 15000 to the right and text 8000 above start inside the
  // canvas.
  const int near = canvas_limit - 30000;
  const QList<QPoint> corners = {{near, near}, {-near, near}, {near, -near}, {-near, -near}};
  for (int i = 0; i < corners.size(); ++i) {
    const QPoint at = corners[i];
    myComponent* c = b.component(QString("U%1").arg(i + 1));
    c->anchorpoint = at;
    if (v->is_schematic) {
      b.pin(c, at, 'R', pin_line, 1, "1");
      b.pin(c, at + QPoint(0, 10000), 'R', pin_line, 2, "2");
      b.text(at.x(), at.y() - 8000, c->name, 8, false, layer_normal, type_ident, c);
    } else {
      // Board parts get partcount 0 before their pads are added.
      c->partcount = 0;
      b.pad(at.x(), at.y(), 6000, 5000, pad_round, layer_copper_top, layer_copper_top, 0, c);
      b.pad(at.x() + 15000, at.y(), 6000, 5000, pad_round, layer_copper_top, layer_copper_top, 0,
            c);
      b.text(at.x(), at.y() - 8000, c->name, 8, false, layer_silk_top, type_value, c);
    }
    // Bounds are updated after the pins or pads and text exist, so they cover them.
    c->update_bounds();
  }
}

} // namespace

class test_edge_session : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void init()
  {
    // Each test starts from reset state with reader tracing quiet; the temporary directory holds
    // the saved files.
    test_reset();
    quiet_reader_trace();
    QVERIFY(dir.isValid());
  }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // Whatever the edits near the edges leave is on the canvas: every save opens again, and
  // a refused step leaves nothing to redo.
  void every_save_opens_again_data()
  {
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
  }

  void every_save_opens_again()
  {
    QFETCH(quint32, seed);
    window_fixture w;
    w.window->file_new_prj();
    for (myGraphicsView* v : all_views) {
      w.window->project_tabs->setCurrentWidget(v);
      fill_near_corners(v);
    }
    // One file per seed, overwritten by every round.
    const QString path = dir.filePath(QString("edges%1.vmp").arg(seed));
    edge_editor editor(current_view, seed);
    for (int round = 0; round < 40; ++round) {
      // round % size cycles through the views, so each one gets edited in turn.
      w.window->project_tabs->setCurrentWidget(all_views[round % all_views.size()]);
      editor.set_view(current_view);
      for (int i = 0; i < 6; ++i) {
        editor.edit();
        // count equal to index means nothing is left to redo; a step that was refused and left
        // undone would leave index below count.
        QCOMPARE(current_view->undo_stack.count(), current_view->undo_stack.index());
      }
      for (const myGraphicsView* v : all_views) {
        for (const node_data* n : v->nodes)
          QVERIFY2(node_on_canvas(n), qPrintable(QString("round %1").arg(round)));
        for (const myObject* o : v->scene->objects)
          QVERIFY2(object_on_canvas(o), qPrintable(QString("round %1").arg(round)));
      }
      // Saving and then opening the same file each round checks that the edited state reads back.
      QVERIFY(w.window->save_file(path));
      QVERIFY2(w.window->open_file(path), qPrintable(QString("round %1").arg(round)));
    }
  }
};

QTEST_MAIN(test_edge_session)
#include "test_edge_session.moc"
