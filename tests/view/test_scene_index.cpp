#include <QRandomGenerator>
#include <QtTest>

#include <vector>

#include "fixtures.h"
#include "random_edits.h"
#include "test_support.h"
#include "view/commands/creation_commands.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/geometry_commands.h"
#include "view/commands/properties_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/scene_index.h"

// After every edit of a random board the index finds what a walk of the lists finds: the
// objects whose bounds meet an area and the nodes whose owner's bounds meet one, each in
// the order of its list, every node that can catch the cursor at a point, and the fill
// lines of a plane that meet an area; a pick looks at what a walk would.

namespace {

constexpr int span = 400000;

bool meet(const QRect& a, const QRect& b)
{
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}

QRect normal(const QRect& r)
{
  return QRect(QPoint(std::min(r.left(), r.right()), std::min(r.top(), r.bottom())),
               QPoint(std::max(r.left(), r.right()), std::max(r.top(), r.bottom())));
}

// The objects a full walk of the scene looks at for `area`, in its order.
std::vector<const myObject*> walked_objects(const myGraphicsScene& scene, const QRect& area)
{
  std::vector<const myObject*> out;
  for (const myObject* o : scene.objects)
    if (!o->bounds.isNull() && meet(normal(area), normal(o->bounds)))
      out.push_back(o);
  return out;
}

std::vector<int> walked_nodes(const QList<node_data*>& nodes, const QRect& area)
{
  std::vector<int> out;
  for (int i = 0; i < nodes.size(); ++i)
    if (nodes[i]->owner && meet(normal(area), normal(nodes[i]->owner->bounds)))
      out.push_back(i);
  return out;
}

// Every node that catches the cursor at `p` as snapping tests it, on any layer.
std::vector<int> catching_nodes(const QList<node_data*>& nodes, QPoint p)
{
  std::vector<int> out;
  for (int i = 0; i < nodes.size(); ++i) {
    const node_data* n = nodes[i];
    qint64 r = n->owner ? std::min(n->owner->width, n->owner->height) / 2 : 0;
    for (const myObject* w : n->wires)
      r = std::max(r, qint64(w->penwidth / 2));
    const qint64 dx = qint64(p.x()) - n->point.x();
    const qint64 dy = qint64(p.y()) - n->point.y();
    if (dx * dx + dy * dy <= r * r)
      out.push_back(i);
  }
  return out;
}

std::vector<int> walked_lines(const myObject* plane, const QRect& area)
{
  std::vector<int> out;
  for (int i = 0; 2 * i + 1 < plane->lines.size(); ++i)
    if (meet(normal(area), normal(QRect(plane->lines[2 * i], plane->lines[2 * i + 1]))))
      out.push_back(i);
  return out;
}

struct random_board : view_fixture {
  QRandomGenerator random;
  myObject* plane = nullptr;

  explicit random_board(quint32 seed) : view_fixture(false), random(seed)
  {
    add_test_font();
    for (int i = 0; i < 60; ++i)
      edit();
  }

  int at() { return int(random.bounded(2 * span)) - span; }
  QPoint point() { return QPoint(at(), at()); }
  QPoint near(QPoint p)
  {
    return p + QPoint(int(random.bounded(60000)), int(random.bounded(9000)));
  }

  myObject* random_object()
  {
    const auto& objects = scene.objects;
    return objects.isEmpty() ? nullptr : objects[int(random.bounded(objects.size()))];
  }

  // Fill lines of its own for the plane: rows, then columns, some reaching past it.
  void refill()
  {
    QPolygon lines;
    const QRect r = plane->bounds;
    for (int k = 0; k < 40; ++k) {
      const int y = r.top() + int(random.bounded(qMax(1, r.height())));
      const int x = r.left() + int(random.bounded(qMax(1, r.width())));
      if (k % 2)
        lines << QPoint(x, y) << QPoint(x + int(random.bounded(200000)), y);
      else
        lines << QPoint(x, y) << QPoint(x, y + int(random.bounded(200000)));
    }
    plane->lines = lines;
  }

  // One edit, made as the program makes it: a new track, via, text, pad or plane, a move, a
  // turn, a delete, a width change, an undo or a redo.
  void edit()
  {
    switch (random.bounded(12)) {
    case 0: {
      node_data* a = node(at(), at());
      node_data* b = node(near(a->point).x(), near(a->point).y());
      push_command(new add_node(QList<node_data*>{a, b}));
      push_command(new add_object(loose_track(a, b, 500 + random.bounded(3000))));
      break;
    }
    case 1:
      via(at(), at(), 1000 + int(random.bounded(4000)));
      break;
    case 2:
      text(at(), at(), random.bounded(2) ? "A?A" : "", 10);
      break;
    case 3: {
      const QPoint p = point();
      pad(p.x(), p.y(), 2000 + int(random.bounded(9000)), 2000, pad_rect);
      break;
    }
    case 4:
      if (!plane) {
        const QPoint p = point();
        plane = polygon(QPolygon(QRect(p, QSize(300000, 200000))), false, 1000, layer_copper_bottom,
                        type_groundplane);
        plane->width = 2000;
      }
      refill();
      break;
    case 5:
    case 6:
      if (select_random_records(&view, random)) {
        push_selection_move(
            &view, QPoint(int(random.bounded(40000)) - 20000, int(random.bounded(40000)) - 20000));
        view.deselect_all();
      }
      break;
    case 7:
      if (select_random_records(&view, random)) {
        // A mirror about its middle leaves a diagonal track's bounds, not its nodes.
        if (random.bounded(2))
          push_selection_turn<rotate_node, rotate_obj, rotate_comp>(&view, point(), true);
        else
          push_selection_turn<mirror_node, mirror_obj, mirror_comp>(
              &view, view.selection_bounds(true).center(), random.bounded(2));
        view.deselect_all();
      }
      break;
    case 8:
      if (select_random_records(&view, random)) {
        if (view.selected_objects.contains(plane))
          plane = nullptr;
        push_command(new delete_selection());
        view.deselect_all();
      }
      break;
    case 9:
      if (myObject* o = random_object(); o && o->type == type_wire)
        push_command(new change_wire_width(o, 200 + random.bounded(8000)));
      break;
    case 10:
      view.undo_stack.undo();
      break;
    default:
      view.undo_stack.redo();
      break;
    }
    if (plane && !scene.objects.contains(plane))
      plane = nullptr;
  }

  QRect random_area()
  {
    switch (random.bounded(4)) {
    case 0:
      return QRect(-2 * span, -2 * span, 4 * span, 4 * span);
    case 1:
      return QRect(point(), QSize(1, 1));
    default:
      return QRect(point(), QSize(int(random.bounded(span)), int(random.bounded(span))) -
                                QSize(span / 8, span / 8));
    }
  }
};

} // namespace

class test_scene_index : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void finds_what_a_walk_finds_after_every_edit_data()
  {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 6; ++seed)
      QTest::addRow("board %u", seed) << seed;
  }

  void finds_what_a_walk_finds_after_every_edit()
  {
    QFETCH(quint32, seed);
    random_board b(seed);
    scene_index& index = b.scene.records_index;
    for (int step = 0; step < 150; ++step) {
      b.edit();
      for (int q = 0; q < 6; ++q) {
        const QRect area = b.random_area();
        const QRect node_area = b.random_area();
        shown_records found;
        index.find(area, node_area, b.view.nodes, found);
        QCOMPARE(found.objects, walked_objects(b.scene, area));
        std::vector<myObject*> objects;
        index.find_objects(area, objects);
        QCOMPARE(std::vector<const myObject*>(objects.begin(), objects.end()), found.objects);
        QCOMPARE(found.nodes, walked_nodes(b.view.nodes, node_area));
        for (int layer = 0; layer < layer_count; ++layer)
          for (int i = found.first[size_t(layer)]; i <= found.last[size_t(layer)]; ++i)
            QCOMPARE(int(found.objects[size_t(i)]->layer), layer);
        if (b.plane)
          QCOMPARE(index.plane_lines(b.plane, area), walked_lines(b.plane, area));
      }
      // Snapping looks at a few more nodes than catch the cursor, never at fewer.
      for (const node_data* n : b.view.nodes)
        for (const QPoint p : {n->point, n->point + QPoint(900, -700)}) {
          const std::vector<int>& near = index.nodes_reaching(b.view.nodes, p);
          QVERIFY(std::is_sorted(near.begin(), near.end()));
          for (int i : catching_nodes(b.view.nodes, p))
            QVERIFY(std::binary_search(near.begin(), near.end(), i));
        }
    }
  }

  // Batches of records added and sets of them removed leave the scene's list as a plain
  // merge and a plain pass leave it: each added one last of its layer, in the batch's order;
  // also after the list was put out of the index's order within its layers.
  void batches_come_and_go_as_a_plain_merge_has_them()
  {
    view_fixture f(false);
    QRandomGenerator random(11);
    QList<myObject*> plain;
    QList<myObject*> out;
    const quint8 layers[] = {layer_copper_top, layer_copper_bottom, layer_silk_top, layer_board};
    for (int step = 0; step < 300; ++step) {
      if (step == 150)
        for (int i = 0; i + 1 < f.scene.objects.size(); ++i)
          if (f.scene.objects[i]->layer == f.scene.objects[i + 1]->layer &&
              random.bounded(3) == 0) {
            f.scene.objects.swapItemsAt(i, i + 1);
            plain.swapItemsAt(i, i + 1);
          }
      if (random.bounded(2) || plain.isEmpty()) {
        QList<myObject*> batch;
        for (int k = int(random.bounded(1, 6)); k > 0; --k) {
          myObject* o =
              out.isEmpty() || random.bounded(2) ? new myObject(type_text) : out.takeLast();
          o->layer = layers[random.bounded(4)];
          batch << o;
        }
        f.scene.add_objects(batch);
        for (myObject* b : batch) {
          int at = 0;
          while (at < plain.size() && plain[at]->layer >= b->layer)
            ++at;
          plain.insert(at, b);
        }
      } else {
        QSet<myObject*> gone;
        for (int k = int(random.bounded(1, 6)); k > 0; --k)
          gone.insert(plain[int(random.bounded(plain.size()))]);
        f.scene.remove_objects(gone);
        plain.erase(std::remove_if(plain.begin(), plain.end(),
                                   [&](myObject* o) { return gone.contains(o); }),
                    plain.end());
        out += QList<myObject*>(gone.begin(), gone.end());
      }
      QCOMPARE(f.scene.objects, plain);
    }
    qDeleteAll(out);
  }

  // A pick looks at the objects the index finds near the point: those a walk of every
  // object would test, in the same order, near the origin and at the corners of bounds too.
  void picks_look_at_what_a_walk_looks_at()
  {
    random_board b(7);
    for (int step = 0; step < 150; ++step) {
      b.edit();
      std::vector<QPoint> points = {QPoint(0, 0), QPoint(3, -2), b.point(), b.point()};
      if (const myObject* o = b.random_object())
        points.insert(points.end(), {o->bounds.topLeft(), o->bounds.bottomRight(),
                                     o->bounds.topLeft() - QPoint(40, 0)});
      for (const QPoint at : points)
        for (const int t : {0, 3, 50, 5000}) {
          auto reaches = [&](const myObject* o) {
            return o->bounding_rect().adjusted(-t, -t, t, t).contains(at);
          };
          std::vector<const myObject*> walked;
          for (const myObject* o : b.scene.objects)
            if (reaches(o))
              walked.push_back(o);
          std::vector<const myObject*> looked_at;
          for (const myObject* o : b.view.pick_candidates(at, t))
            if (reaches(o))
              looked_at.push_back(o);
          QCOMPARE(looked_at, walked);
        }
    }
  }
};

QTEST_MAIN(test_scene_index)
#include "test_scene_index.moc"
