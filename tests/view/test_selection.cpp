/*
 * Checks selection and picking in the view: click tolerance, band toggling, select and deselect
 * all, node collection and relinking, batched scene updates, the selection anchor, wire-chain
 * walking, click cycling, handle rendering and net lookup. The reference functions compute the
 * expected results with plain loops, and the view's own methods must match them exactly, including
 * order. random_board builds a repeatable board from a seed, so the randomised comparisons are
 * stable from run to run. Tests drive the view through shared globals such as start_point,
 * release_point and picked_objects, which init resets before each test.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/units.h"
#include "document_fixtures.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/view_command.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/pick_lists.h"

namespace {

// The plain forms the view's faster ones must equal.
void reference_collect_selected_nodes(myGraphicsView& v, QList<node_data*>& out)
{
  // Nodes come from the selected objects first, then from the objects of the selected components.
  // Each node is kept once, in the order it was first seen. A wire gives both of its ends, a type
  // from pin through power gives its one node, and other types give nothing.
  out.clear();
  auto add = [&](node_data* n) {
    if (n && !out.contains(n))
      out.append(n);
  };
  auto of = [&](const myObject* o) {
    if (o->type == type_wire) {
      add(o->node1);
      add(o->node2);
    } else if (o->type >= type_pin && o->type <= type_power) {
      add(o->node1);
    }
  };
  for (const myObject* o : v.selected_objects)
    of(o);
  for (const myComponent* c : v.selected_components)
    for (const myObject* o : c->objects)
      of(o);
}

// Rebuilds a node's links by scanning every scene object in order. If several pin-range objects
// sit on the node, the last one in the scene overwrites owner and wins.
void reference_relink(myGraphicsScene& scene, node_data* node)
{
  node->owner = nullptr;
  node->wires.clear();
  for (myObject* o : scene.objects) {
    if (o->type == type_wire && (o->node1 == node || o->node2 == node))
      node->wires.append(o);
    else if (o->type >= type_pin && o->type <= type_power && o->node1 == node)
      node->owner = o;
  }
}

// Builds a component named "U" whose only shape is an unfilled rectangle on layer_normal. Bounds
// are computed after the shape is added, so band and anchor tests can see them.
myComponent* boxed_component(view_fixture& f, QRect body, QPoint anchor)
{
  record_builder b{f.view};
  auto* c = new myComponent;
  c->name = "U";
  c->anchorpoint = anchor;
  f.view.components << c;
  c->add_object(b.shape(type_rectangle, body.x(), body.y(), body.width(), body.height(), false, 0,
                        layer_normal));
  c->update_bounds();
  return c;
}

// A board with random tracks between a few shared places, pads, and components.
void random_board(view_fixture& f, quint32 seed)
{
  // Places fall on an 8 by 8 grid spaced 10000 apart, from 0 to 70000. When both ends coincide,
  // one end is moved 5000 units so that no track has zero length.
  QRandomGenerator random(seed);
  record_builder b{f.view};
  auto place = [&] { return QPoint(random.bounded(8) * 10000, random.bounded(8) * 10000); };
  for (int i = 0; i < 60; ++i) {
    QPoint a = place();
    QPoint c = place();
    if (a == c)
      c += QPoint(5000, 0);
    b.track(a, c, 1000, random.bounded(2) ? layer_copper_top : layer_copper_bottom);
  }
  // Six components, each holding three through pads 3000 units across, at places drawn from the
  // same grid.
  for (int i = 0; i < 6; ++i) {
    auto* comp = new myComponent;
    f.view.components << comp;
    for (int k = 0; k < 3; ++k) {
      myObject* pad = b.drilled(type_pad, pad_round, place(), {3000, 3000}, 1000, layer_copper_top,
                                layer_copper_bottom);
      comp->add_object(pad);
    }
    comp->update_bounds();
  }
}

} // namespace

class test_selection : public QObject {
  Q_OBJECT

private slots:
  void init()
  {
    test_reset();
    add_test_font();
  }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void a_click_picks_within_four_pixels_data()
  {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("picked");
    QTest::newRow("on the line") << 0 << true;
    QTest::newRow("3 px beside it") << 3 << true;
    QTest::newRow("5 px beside it") << 5 << false;
  }
  // At scale 0.01, each pixel is 100 units. The click lands pixels * 100 units beside the vertical
  // track at x 0, so 3 pixels means 300 units (picked) and 5 pixels means 500 units (missed).
  void a_click_picks_within_four_pixels()
  {
    QFETCH(int, pixels);
    QFETCH(bool, picked);
    view_fixture f(true);
    f.view.setTransform(QTransform::fromScale(0.01, 0.01));
    record_builder b{f.view};
    b.track(QPoint(0, 0), QPoint(0, 50000), 100, layer_wire);
    f.view.pick_at(pixels * 100, 20000);
    QCOMPARE(picked_objects.size(), picked ? 1 : 0);
    QVERIFY(f.view.selection_dirty);
  }

  // The pad also lies on the visible bottom layer, so hiding its first layer alone must not stop
  // it being picked.
  void a_through_pad_with_its_first_layer_hidden_is_picked()
  {
    view_fixture f(false);
    f.view.setTransform(QTransform::fromScale(0.01, 0.01));
    record_builder b{f.view};
    b.drilled(type_pad, pad_round, {0, 0}, {6000, 6000}, 3000, layer_copper_top,
              layer_copper_bottom);
    f.view.layer_visible[layer_copper_top] = false;
    f.view.pick_at(0, 0);
    QCOMPARE(picked_objects.size(), 1);
  }

  // The drill field carries each pin's part number: 1, 2, 1, 2, spaced 30000 apart. The band
  // covers all four pins, but only the two pins of the part on show are selected.
  void a_band_selects_the_pins_of_the_part_on_show_only()
  {
    file_type = file_symbol;
    view_fixture f(true);
    f.view.library_component->partcount = 2;
    f.view.library_component->part = 1;
    record_builder b{f.view};
    QList<myObject*> pins;
    for (int part : {1, 2, 1, 2}) {
      auto* p = new myObject(type_partpin);
      p->drill = part;
      p->point1 = QPoint(pins.size() * 30000, 0);
      p->textposition = 'R';
      p->shape = pin_line;
      pins << b.place(p);
    }
    start_point = QPoint(-100000, -100000);
    release_point = QPoint(300000, 100000);
    f.view.toggle_in_band();
    QCOMPARE(f.view.selected_objects, (QList<myObject*>{pins[0], pins[2]}));
    // After the delete, switching to part 2 must still find that part's two pins in the scene.
    push_command(new delete_selection);
    f.view.library_component->part = 2;
    QCOMPARE(f.scene.objects.size(), 2);
    QVERIFY(f.scene.objects.contains(pins[1]) && f.scene.objects.contains(pins[3]));
  }

  void a_band_toggles_only_what_it_wholly_covers_data()
  {
    QTest::addColumn<QRect>("band");
    QTest::addColumn<int>("bands");
    QTest::addColumn<bool>("selected");
    QTest::newRow("partly") << QRect(-5000, -5000, 15000, 30000) << 1 << false;
    QTest::newRow("wholly") << QRect(-5000, -5000, 40000, 30000) << 1 << true;
    QTest::newRow("wholly, twice") << QRect(-5000, -5000, 40000, 30000) << 2 << false;
  }
  // The body spans 0..20000 by 0..10000. A band 15000 wide covers only part of it, a band 40000
  // wide covers all of it, and a second pass of the same band deselects it again.
  void a_band_toggles_only_what_it_wholly_covers()
  {
    QFETCH(QRect, band);
    QFETCH(int, bands);
    QFETCH(bool, selected);
    view_fixture f(true);
    myComponent* c = boxed_component(f, {0, 0, 20000, 10000}, {0, 0});
    start_point = band.topLeft();
    release_point = band.bottomRight();
    for (int i = 0; i < bands; ++i)
      f.view.toggle_in_band();
    QCOMPARE(c->selected, selected);
    QCOMPARE(f.view.selected_components.size(), selected ? 1 : 0);
  }

  // The expected lists keep the existing selection order. Each unowned object and each component
  // wholly inside the band is removed if already selected, or appended at the end if not. Owned
  // objects are then expected to follow their owner's selection state.
  void band_toggling_equals_one_toggle_per_item()
  {
    view_fixture f(false);
    random_board(f, 7);
    QRandomGenerator random(11);
    for (myObject* o : f.scene.objects)
      if (!o->owner && random.bounded(2))
        o->set_selected(true);
    f.view.components[1]->set_selected(true);
    f.view.components[4]->set_selected(true);
    QList<myObject*> objects = f.view.selected_objects;
    QList<myComponent*> components = f.view.selected_components;
    start_point = QPoint(-2000, -2000);
    release_point = QPoint(52000, 76000);
    const QRect band(start_point, release_point);
    for (myObject* o : f.scene.objects)
      if (!o->owner && band.contains(o->bounds)) {
        if (o->selected)
          objects.removeAll(o);
        else
          objects.append(o);
      }
    for (myComponent* c : f.view.components)
      if (band.contains(c->bounds)) {
        if (c->selected)
          components.removeAll(c);
        else
          components.append(c);
      }
    f.view.toggle_in_band();
    QCOMPARE(f.view.selected_objects, objects);
    QCOMPARE(f.view.selected_components, components);
    for (myObject* o : f.scene.objects)
      QCOMPARE(o->selected, o->owner ? o->owner->selected : objects.contains(o));
  }

  // After select_all, selection_bounds(true) is called before the node list is compared with the
  // reference collection.
  void select_all_then_deselect_all()
  {
    view_fixture f(false);
    random_board(f, 3);
    f.view.select_all();
    QCOMPARE(f.view.selected_nodes, f.view.nodes);
    QCOMPARE(f.view.selected_components, f.view.components);
    f.view.selection_bounds(true);
    QList<node_data*> plain;
    reference_collect_selected_nodes(f.view, plain);
    QCOMPARE(f.view.selected_nodes, plain);
    f.view.deselect_all();
    QVERIFY(f.view.selected_objects.isEmpty());
    QVERIFY(f.view.selected_components.isEmpty());
    QVERIFY(f.view.selected_nodes.isEmpty());
    for (const myObject* o : f.scene.objects)
      QVERIFY(!o->selected);
  }

  void collected_nodes_equal_the_plain_loop_data()
  {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u})
      QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }
  // A separate generator, seeded with seed * 7, chooses about a third of the unowned objects and
  // about half of the components.
  void collected_nodes_equal_the_plain_loop()
  {
    QFETCH(quint32, seed);
    view_fixture f(false);
    random_board(f, seed);
    QRandomGenerator random(seed * 7);
    for (myObject* o : f.scene.objects)
      if (!o->owner && random.bounded(3) == 0)
        o->set_selected(true);
    for (myComponent* c : f.view.components)
      if (random.bounded(2))
        c->set_selected(true);
    QList<node_data*> plain;
    reference_collect_selected_nodes(f.view, plain);
    f.view.collect_selected_nodes();
    QCOMPARE(f.view.selected_nodes, plain);
  }

  void relinking_in_one_pass_equals_relinking_each_node()
  {
    view_fixture f(false);
    random_board(f, 5);
    // Two pads on one node: the last in the scene owns it.
    record_builder b{f.view};
    b.drilled(type_pad, pad_round, {10000, 10000}, {2000, 2000}, 0, layer_copper_top,
              layer_copper_top);
    QList<node_data*> chosen;
    // Every second node is chosen, so the untouched nodes in between keep links that relink_nodes
    // must not need.
    for (int i = 0; i < f.view.nodes.size(); i += 2)
      chosen << f.view.nodes[i];
    // Scramble the links, so both forms must rebuild them.
    for (node_data* n : chosen) {
      n->wires.clear();
      n->owner = nullptr;
    }
    QList<QList<myObject*>> wires;
    QList<myObject*> owners;
    for (node_data* n : chosen) {
      reference_relink(f.scene, n);
      wires << n->wires;
      owners << n->owner;
      // The wires are cleared again after recording, so relink_nodes has to rebuild them itself.
      n->wires.clear();
    }
    f.view.relink_nodes(chosen);
    for (int i = 0; i < chosen.size(); ++i) {
      QCOMPARE(chosen[i]->wires, wires[i]);
      QCOMPARE(chosen[i]->owner, owners[i]);
    }
  }

  // 200 text objects on random layers out of 13. The first 120 go in one at a time to both scenes,
  // and the other 80 go in singly to one scene and as a batch to the other. The orders must match.
  void scene_batches_equal_one_insertion_or_removal_at_a_time()
  {
    QRandomGenerator random(9);
    myGraphicsScene one, batch;
    QList<myObject*> first, added;
    for (int i = 0; i < 200; ++i) {
      auto* o = new myObject(type_text);
      o->layer = quint8(random.bounded(13));
      (i < 120 ? first : added) << o;
    }
    for (myObject* o : first) {
      one.add_object(o);
      batch.add_object(o);
    }
    for (myObject* o : added)
      one.add_object(o);
    batch.add_objects(added);
    QCOMPARE(batch.objects, one.objects);
    QSet<myObject*> gone;
    // Every third position from 0 to 198 is removed, 67 objects in all, one at a time from one
    // scene and as a set from the other.
    for (int i = 0; i < 200; i += 3)
      gone.insert(one.objects[i]);
    for (myObject* o : gone)
      one.remove_object(o);
    batch.remove_objects(gone);
    QCOMPARE(batch.objects, one.objects);
    qDeleteAll(gone);
    // Both scenes hold the same remaining objects, so batch's list is emptied here and only one
    // scene still refers to them.
    batch.objects.clear();
  }

  void the_anchor_data()
  {
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("anchor");
    QTest::newRow("one component: its anchor point") << 1 << QPoint(1234, 5678);
    QTest::newRow("two: the snapped centre of both") << 2 << QPoint(10000, 10000);
  }
  // With one component selected, the anchor is its anchorpoint. With both, their bounds together
  // span 0..24000 by 0..20000, whose centre (12000, 10000) is expected snapped to (10000, 10000).
  void the_anchor()
  {
    QFETCH(int, count);
    QFETCH(QPoint, anchor);
    view_fixture f(true);
    myComponent* a = boxed_component(f, {0, 0, 20000, 20000}, {1234, 5678});
    myComponent* b = boxed_component(f, {10000, 0, 14000, 20000}, {0, 0});
    a->set_selected(true);
    if (count == 2)
      b->set_selected(true);
    // No paint between the selection and the question: the cache is stale.
    f.view.selection_dirty = true;
    QCOMPARE(f.view.selection_anchor(), anchor);
  }

  // The cache is filled for the left box, then the selection moves to the right box. The anchor
  // must be the right box's centre, (110000, 10000), not the cached one.
  void the_anchor_follows_a_selection_changed_since_the_last_paint()
  {
    view_fixture f(true);
    record_builder b{f.view};
    myObject* left = b.shape(type_rectangle, 0, 0, 20000, 20000, false, 0, layer_normal);
    myObject* right = b.shape(type_rectangle, 100000, 0, 20000, 20000, false, 0, layer_normal);
    left->set_selected(true);
    f.view.selection_bounds(true);
    f.view.deselect_all();
    right->set_selected(true);
    f.view.selection_dirty = true;
    QCOMPARE(f.view.selection_anchor(), QPoint(110000, 10000));
  }

  // Four wires form a closed square, and a fifth wire stands apart from it. The walk must stop at
  // the ring's start, bound the square, and mark exactly the four ring wires.
  void a_ring_of_wires_is_walked_once()
  {
    view_fixture f(true);
    record_builder b{f.view};
    myObject* first = b.track(QPoint(0, 0), QPoint(10000, 0), 0, layer_wire);
    b.track(QPoint(10000, 0), QPoint(10000, 10000), 0, layer_wire);
    b.track(QPoint(10000, 10000), QPoint(0, 10000), 0, layer_wire);
    b.track(QPoint(0, 10000), QPoint(0, 0), 0, layer_wire);
    b.track(QPoint(30000, 0), QPoint(40000, 0), 0, layer_wire);
    QRect bounds;
    wire_chain_bounds(first, bounds);
    QCOMPARE(bounds, rect_from_corners(0, 0, 10000, 10000));
    int marked = 0;
    for (const myObject* o : f.scene.objects)
      marked += o->mark;
    QCOMPARE(marked, 4);
    // The chain counts once among the candidates.
    pick_add(f.scene.objects[1]);
    QVERIFY(picked_objects.isEmpty());
  }

  // The pad is added twice, yet only one component candidate results. Successive cycles select the
  // track alone, then the track and the footprint together, then the footprint alone.
  void repeated_clicks_step_through_the_candidates()
  {
    view_fixture f(false);
    record_builder b{f.view};
    myObject* track = b.track(QPoint(0, 0), QPoint(10000, 0), 1000, layer_copper_top);
    auto* footprint = new myComponent;
    f.view.components << footprint;
    myObject* pad =
        b.drilled(type_pad, pad_round, {0, 0}, {3000, 3000}, 0, layer_copper_top, layer_copper_top);
    footprint->add_object(pad);
    pick_add(track);
    pick_add(pad);
    pick_add(pad);
    QCOMPARE(picked_components.size(), 1);
    const QList<QPair<bool, bool>> expected = {{true, false}, {true, true}, {false, true}};
    for (const auto& e : expected) {
      pick_cycle_next();
      QCOMPARE(track->selected, e.first);
      QCOMPARE(footprint->selected, e.second);
    }
  }

  void the_handles_frame_the_selection()
  {
    file_type = file_project;
    view_fixture f(false);
    record_builder b{f.view};
    myObject* track = b.track(QPoint(-20000, 0), QPoint(20000, 0), 2000, layer_copper_top);
    track->set_selected(true);
    f.view.selection_dirty = true;
    // At 0.005 pixels per unit, the track's 40000-unit length plus its 2000-unit width comes to
    // 210 pixels. Rendering must also clear selection_dirty.
    const QImage image = render_view(f.view, 0.005, {0, 0}, {300, 200});
    // The rendered image is saved in the build directory so it can be inspected.
    image.save(test_build_dir() + "/selection_handles.png");
    QVERIFY(!f.view.selection_dirty);
    // The frame is half the track's 210 pixels wide each way and at least 7 high: the
    // squares stand just outside it, white inside a black outline.
    const QPoint c = f.view.mapFromScene(QPointF(0, 0));
    QCOMPARE(image.pixelColor(c + QPoint(-105 - 3, -7 - 3)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(c + QPoint(105 + 2, 7 + 2)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(c + QPoint(-1, -7 - 3)), QColor(Qt::white));
    // After deselecting, the handle pixel above the centre must no longer be white.
    f.view.deselect_all();
    const QImage none = render_view(f.view, 0.005, {0, 0}, {300, 200});
    QVERIFY(none.pixelColor(c + QPoint(-1, -7 - 3)) != QColor(Qt::white));
  }

  void net_at_reads_the_active_layer()
  {
    view_fixture f(false);
    f.view.setTransform(QTransform::fromScale(0.01, 0.01));
    record_builder b{f.view};
    myObject* track = b.track(QPoint(0, 0), QPoint(10000, 0), 1000, layer_copper_bottom);
    track->net = 7;
    f.view.active_layer = layer_copper_top;
    // The track is on the bottom layer, so with the top layer active nothing is found. The point
    // (5000, 20000) lies off the track on either layer.
    QCOMPARE(f.view.net_at({5000, 0}), 0);
    f.view.active_layer = layer_copper_bottom;
    QCOMPARE(f.view.net_at({5000, 0}), 7);
    QCOMPARE(f.view.net_at({5000, 20000}), 0);
  }
};

QTEST_MAIN(test_selection)
#include "test_selection.moc"
