/*
 * Checks the copper connectivity passes on small hand-built boards: net flooding, island
 * numbering, the clearance DRC, the per-object probe tests and a view's selection and mark resets.
 * Each test builds objects in a view_fixture, runs one or more global passes and reads back the
 * net, island, mark or selected fields they write. test_reset runs before each test and test_done
 * after it. Clearances are globals, so tests that measure against them set all three first.
 */
#include <QtTest>
#include <memory>

#include "data/connectivity.h"
#include "data/design_rules.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

namespace {

// Tests pick values so that only one of the three decides the result, as drc_at_the_clearance does
// by setting line-to-line and via-to-via to 0.
void set_clearances(int line_to_line, int line_to_via, int via_to_via)
{
  clearance_line_to_line = line_to_line;
  clearance_line_to_via = line_to_via;
  clearance_via_to_via = via_to_via;
}

// A 4000 square pad of a component of its own, on the top layer.
myObject* part_pad(view_fixture& b, int x, int y, int net)
{
  // Each call makes a new component, so two of these pads never share one. Centred on (x, y), the
  // copper spans x - 2000 to x + 2000.
  return b.pad(x, y, 4000, 4000, pad_rect, layer_copper_top, layer_copper_top, net, b.component());
}

} // namespace

class test_connectivity : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init() { test_reset(); }

  // The track spans 1000 to 19000 and overlaps both pads, so it takes neither net and is -1, while
  // the component pads keep theirs.
  void free_track_between_two_nets_is_a_short()
  {
    view_fixture b(false);
    myObject* one = part_pad(b, 0, 0, 1);
    myObject* two = part_pad(b, 20000, 0, 2);
    myObject* track = b.track(1000, 0, 19000, 0, 1000);
    compute_copper_nets();
    QCOMPARE(track->net, -1);
    QCOMPARE(one->net, 1);
    QCOMPARE(two->net, 2);
  }

  // The pads overlap between x = 1000 and 2000. Component copper of two nets meeting makes both
  // pads -1.
  void pads_of_two_components_short_each_other()
  {
    view_fixture b(false);
    myObject* one = part_pad(b, 0, 0, 1);
    myObject* two = part_pad(b, 3000, 0, 2);
    compute_copper_nets();
    QCOMPARE(one->net, -1);
    QCOMPARE(two->net, -1);
  }

  // A free object of another net becomes the short and the flood goes on past it.
  void free_object_of_another_net_becomes_the_short()
  {
    view_fixture b(false);
    myObject* pad = part_pad(b, 0, 0, 1);
    myObject* other = b.track(0, 0, 0, -10000, 1000, layer_copper_top, 2);
    myObject* later = b.track(0, 0, 0, 10000, 1000);
    compute_copper_nets();
    QCOMPARE(pad->net, 1);
    QCOMPARE(other->net, -1);
    QCOMPARE(later->net, 1);
  }

  // A free via flooding into a component's pad of another net stops; only the via is short.
  void component_object_stops_a_free_flood()
  {
    // The via reaches x = 1500 and the pad starts at 0, so they overlap. The pad belongs to a
    // component and keeps net 2.
    view_fixture b(false);
    myObject* via = b.via(0, 0, 3000, 1);
    myObject* pad = part_pad(b, 2000, 0, 2);
    compute_copper_nets();
    QCOMPARE(via->net, -1);
    QCOMPARE(pad->net, 2);
  }

  // The wire joins nodes of nets 1 and 2, so it is -1 from the start. The branch touches only the
  // wire and stays 0, so no flood may pass through the wire.
  void wire_between_nets_starts_short_and_is_never_flooded()
  {
    view_fixture b(false);
    myObject* one = part_pad(b, 0, 0, 1);
    myObject* two = part_pad(b, 40000, 0, 2);
    myObject* wire = b.track(one->node1, two->node1, 1000);
    myObject* branch = b.track(20000, 0, 20000, 10000, 1000);
    compute_copper_nets();
    QCOMPARE(wire->net, -1);
    QCOMPARE(branch->net, 0);
    QCOMPARE(one->net, 1);
    QCOMPARE(two->net, 2);
  }

  // Start nets come from both end nodes even on silk, and from the net passed to b.via. A text's
  // hand-set net is reset to 0.
  void start_nets_come_from_the_nodes()
  {
    view_fixture b(false);
    myObject* wire = b.track(b.node(0, 0, 4), b.node(100000, 0, 4), 1000, layer_silk_top);
    myObject* via = b.via(0, 50000, 3000, 5);
    myObject* text = b.text(0, 90000, "I", 10);
    text->net = 7;
    compute_copper_nets();
    QCOMPARE(wire->net, 4);
    QCOMPARE(via->net, 5);
    QCOMPARE(text->net, 0);
  }

  // The second track shares no node with the first, so net 3 and the island reach it only through
  // the crossing at (10000, 0).
  void crossing_tracks_share_island_and_net()
  {
    view_fixture b(false);
    myObject* pad = part_pad(b, 0, 0, 3);
    myObject* first = b.track(0, 0, 20000, 0, 1000);
    myObject* second = b.track(10000, -10000, 10000, 10000, 1000);
    compute_copper_nets();
    number_copper_islands();
    QCOMPARE(second->net, 3);
    QCOMPARE(second->island, first->island);
    QCOMPARE(pad->island, first->island);
  }

  void layers_join_only_through_a_via_data()
  {
    QTest::addColumn<bool>("with_via");
    QTest::newRow("crossing on two layers") << false;
    QTest::newRow("joined by a via") << true;
  }
  // The tracks overlap in the plane at (10000, 0) but lie on different layers, so only the via
  // placed there may join them into one island.
  void layers_join_only_through_a_via()
  {
    QFETCH(bool, with_via);
    view_fixture b(false);
    myObject* top = b.track(0, 0, 20000, 0, 1000, layer_copper_top);
    myObject* bottom = b.track(10000, -10000, 10000, 10000, 1000, layer_copper_bottom);
    if (with_via)
      b.via(10000, 0, 3000);
    number_copper_islands();
    QCOMPARE(top->island == bottom->island, with_via);
  }

  // A 6000 x 6000 pad at (0, 0) and a 1000 wide track from (start, 0): at 3500 the copper
  // only touches, which must join the nets and islands as overlapping copper does.
  void copper_touching_at_an_edge_data()
  {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("joined");
    QTest::newRow("overlapping") << 3000 << true;
    QTest::newRow("touching") << 3500 << true;
    QTest::newRow("one unit apart") << 3501 << false;
  }
  // The pad's edge is at x = 3000 and the track's end reaches 500 before start. The three rows
  // therefore overlap by 500, meet exactly, and leave a gap of 1. A track left unjoined has no
  // net, so it expects 0.
  void copper_touching_at_an_edge()
  {
    QFETCH(int, start);
    QFETCH(bool, joined);
    view_fixture b(false);
    myObject* pad =
        b.pad(0, 0, 6000, 6000, pad_rect, layer_copper_top, layer_copper_top, 1, b.component());
    myObject* track = b.track(start, 0, start + 10000, 0, 1000);
    compute_copper_nets();
    number_copper_islands();
    QCOMPARE(track->net, joined ? 1 : 0);
    QCOMPARE(track->island == pad->island, joined);
  }

  // The same pad and track of another net, with a clearance of 5000: at 8500 the track
  // keeps exactly the clearance, which counts as a violation.
  void drc_at_the_clearance_data()
  {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("marked");
    QTest::newRow("within") << 8000 << true;
    QTest::newRow("at the clearance") << 8500 << true;
    QTest::newRow("one unit beyond") << 8501 << false;
  }
  // The gap from the track's end to the pad's edge is start - 3500, which gives 4500, 5000 and
  // 5001. Only line-to-via is non-zero, so that clearance must decide this pad and track pair.
  // Nets are set by hand, without compute_copper_nets.
  void drc_at_the_clearance()
  {
    QFETCH(int, start);
    QFETCH(bool, marked);
    view_fixture b(false);
    set_clearances(0, 5000, 0);
    myObject* pad = b.pad(0, 0, 6000, 6000, pad_rect);
    myObject* track = b.track(start, 0, start + 10000, 0, 1000);
    pad->net = 1;
    track->net = 2;
    drc_mark_clearance_errors();
    QCOMPARE(pad->mark, marked);
    QCOMPARE(track->mark, marked);
  }

  // c comes between a and a2 in the list but still gets 2: a2 touches a, and the group of a is
  // numbered first. The silk track's preset 5 becomes -1.
  void islands_number_groups_in_list_order()
  {
    view_fixture b(false);
    // All on one layer, so the scene keeps this order.
    myObject* a = b.track(0, 0, 1000, 0, 1000);
    myObject* c = b.track(50000, 0, 51000, 0, 1000);
    myObject* a2 = b.track(1000, 0, 2000, 0, 1000);
    myObject* silk = b.track(0, 0, 1000, 0, 1000, layer_silk_top);
    silk->island = 5;
    number_copper_islands();
    QCOMPARE(a->island, 1);
    QCOMPARE(a2->island, 1);
    QCOMPARE(c->island, 2);
    QCOMPARE(silk->island, -1);
  }

  // Each call below probes for touching copper. Whatever they set inside, the clearances must read
  // 1000, 2000 and 3000 afterwards.
  void touch_passes_put_the_clearances_back()
  {
    view_fixture b(false);
    set_clearances(1000, 2000, 3000);
    part_pad(b, 0, 0, 1);
    b.track(0, 0, 9000, 0, 1000);
    compute_copper_nets();
    number_copper_islands();
    // A width 0 probe outside the scene, owned by the unique_ptr.
    std::unique_ptr<myObject> probe(record_builder::loose_track(b.node(0, 0), b.node(1, 0), 0));
    object_is_isolated(probe.get());
    touches_same_net_copper(probe.get());
    flood_island_in_list(b.scene.objects, b.scene.objects[0]);
    QCOMPARE(clearance_line_to_line, 1000);
    QCOMPARE(clearance_line_to_via, 2000);
    QCOMPARE(clearance_via_to_via, 3000);
  }

  // A track of net 1 along y = 0, 1000 wide; a 1000 wide probe of net 2 `offset` below.
  void isolation_and_clearance_of_a_probe_data()
  {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("probe_net");
    QTest::addColumn<bool>("isolated");
    QTest::addColumn<bool>("clear");
    QTest::newRow("touching") << 1000 << 2 << false << false;
    QTest::newRow("one unit apart") << 1001 << 2 << true << false;
    QTest::newRow("beyond the clearance") << 6001 << 2 << true << true;
    QTest::newRow("at the clearance") << 6000 << 2 << true << false;
    QTest::newRow("own net, overlapping") << 0 << 1 << true << true;
  }
  // Each track is 500 from centre to edge, so the gap is offset - 1000. A gap of 0 touches, 1 is
  // isolated but within the clearance, 5000 still violates, and 5001 is clear.
  void isolation_and_clearance_of_a_probe()
  {
    QFETCH(int, offset);
    QFETCH(int, probe_net);
    QFETCH(bool, isolated);
    QFETCH(bool, clear);
    view_fixture b(false);
    set_clearances(5000, 5000, 5000);
    myObject* track = b.track(0, 0, 20000, 0, 1000);
    track->net = 1;
    std::unique_ptr<myObject> probe(
        record_builder::loose_track(b.node(5000, offset), b.node(15000, offset), 1000));
    probe->net = probe_net;
    QCOMPARE(object_is_isolated(probe.get()), isolated);
    QCOMPARE(object_is_clear(probe.get()), clear);
    // Only the own-net row has net 1, and at offset 0 it overlaps the track.
    QCOMPARE(touches_same_net_copper(probe.get()), probe_net == 1 && offset <= 1000);
  }

  // The bottom track is on another layer and silk is not copper, so the probe overlapping both is
  // clear and touches no copper of its net.
  void per_object_tests_ignore_copper_elsewhere()
  {
    view_fixture b(false);
    set_clearances(5000, 5000, 5000);
    myObject* bottom = b.track(0, 0, 20000, 0, 1000, layer_copper_bottom);
    bottom->net = 1;
    myObject* silk = b.track(0, 0, 20000, 0, 1000, layer_silk_top);
    silk->net = 2;
    std::unique_ptr<myObject> probe(
        record_builder::loose_track(b.node(0, 0), b.node(20000, 0), 1000));
    probe->net = 2;
    QVERIFY(object_is_clear(probe.get()));
    QVERIFY(!touches_same_net_copper(probe.get()));
  }

  // outside crosses a at x = 5000 but is not in the list. Only c and d take island 10, along the
  // chain from a.
  void island_flood_in_a_list()
  {
    view_fixture b(false);
    myObject* a = b.track(0, 0, 10000, 0, 1000);
    myObject* c = b.track(10000, 0, 20000, 0, 1000);
    myObject* d = b.track(20000, 0, 30000, 0, 1000);
    myObject* outside = b.track(5000, -5000, 5000, 5000, 1000);
    for (myObject* o : {a, c, d, outside})
      o->island = -1;
    a->island = 10;
    flood_island_in_list({a, c, d}, a);
    QCOMPARE(c->island, 10);
    QCOMPARE(d->island, 10);
    QCOMPARE(outside->island, -1);
  }

  // An object without an island would otherwise hand "none" back and forth for ever.
  void island_flood_needs_an_island()
  {
    // With the start at -1, neither flood may change any island.
    view_fixture b(false);
    myObject* a = b.track(0, 0, 10000, 0, 1000);
    myObject* c = b.track(10000, 0, 20000, 0, 1000);
    a->island = c->island = -1;
    flood_island_in_list({a, c}, a);
    flood_island(a);
    QCOMPARE(a->island, -1);
    QCOMPARE(c->island, -1);
  }

  // Floods must not recurse per object: a chain this long would exhaust the stack.
  void long_chain()
  {
    // The tracks zigzag between y = 0 and 2000, and each shares its end node with the next. All
    // 100000 therefore hang off the net 9 pad as one chain.
    view_fixture b(false);
    const int count = 100000;
    part_pad(b, 0, 0, 9);
    node_data* previous = b.node(0, 0);
    for (int i = 1; i <= count; ++i) {
      node_data* next = b.node(i * 2000, (i % 2) * 2000);
      b.track(previous, next, 500);
      previous = next;
    }
    compute_copper_nets();
    number_copper_islands();
    for (const myObject* o : b.scene.objects) {
      QCOMPARE(o->net, 9);
      QCOMPARE(o->island, 1);
    }
  }

  // Edge gaps from one are 2000 for close_other, 3000 for close_same (both under 5000) and 49000
  // for far_other; other_layer overlaps one but on the bottom layer. Only the close pair of
  // different nets is marked.
  void drc_marks_pairs_of_different_nets()
  {
    view_fixture b(false);
    set_clearances(5000, 5000, 5000);
    myObject* one = b.track(0, 0, 20000, 0, 1000);
    myObject* close_other = b.track(0, 3000, 20000, 3000, 1000);
    myObject* close_same = b.track(0, -4000, 20000, -4000, 1000);
    myObject* far_other = b.track(0, 50000, 20000, 50000, 1000);
    myObject* other_layer = b.track(0, 1000, 20000, 1000, 1000, layer_copper_bottom);
    one->net = close_same->net = 1;
    close_other->net = 2;
    far_other->net = 3;
    other_layer->net = 4;
    drc_mark_clearance_errors();
    QVERIFY(one->mark);
    QVERIFY(close_other->mark);
    QVERIFY(!close_same->mark);
    QVERIFY(!far_other->mark);
    QVERIFY(!other_layer->mark);
    QVERIFY(net_highlight_on);
  }

  void drc_never_marks_one_net()
  {
    view_fixture b(false);
    set_clearances(5000, 5000, 5000);
    myObject* pad = part_pad(b, 0, 0, 1);
    myObject* track = b.track(0, 0, 100, 0, 1000);
    pad->net = track->net = 1;
    drc_mark_clearance_errors();
    QVERIFY(!pad->mark);
    QVERIFY(!track->mark);
  }

  // Nothing violates a clearance here. The DRC must still clear earlier marks on objects and nodes
  // and the selection, then turn the highlight on.
  void drc_starts_from_a_clean_view()
  {
    view_fixture b(false);
    myObject* selected = b.track(0, 0, 100, 0, 1000);
    selected->mark = true;
    selected->node1->mark = true;
    selected->set_selected(true);
    net_highlight_on = false;
    drc_mark_clearance_errors();
    QVERIFY(!selected->mark);
    QVERIFY(!selected->node1->mark);
    QVERIFY(!selected->selected);
    QVERIFY(b.view.selected_objects.isEmpty());
    QVERIFY(net_highlight_on);
  }

  // deselect_all runs on the fixture's view while another view and scene are current. It must
  // leave those pointers alone and still empty all three of its own lists.
  void deselect_all_clears_every_list()
  {
    view_fixture b(false);
    myGraphicsScene other_scene;
    myGraphicsView other_view(&other_scene, nullptr, false, "Other");
    myObject* free_object = b.track(0, 0, 100, 0, 1000);
    myComponent* part = b.component();
    myObject* part_object = b.pad(0, 0, 1000, 1000, pad_round, 7, 7, 0, part);
    free_object->set_selected(true);
    part->set_selected(true);
    // Selected twice, yet one deselect_all must still clear it.
    part->set_selected(true);
    b.view.selected_nodes = b.view.nodes;
    current_view = &other_view;
    current_scene = &other_scene;
    b.view.deselect_all();
    QCOMPARE(current_view, &other_view);
    QCOMPARE(current_scene, &other_scene);
    QVERIFY(!free_object->selected && !part->selected && !part_object->selected);
    QVERIFY(b.view.selected_objects.isEmpty());
    QVERIFY(b.view.selected_components.isEmpty());
    QVERIFY(b.view.selected_nodes.isEmpty());
    QVERIFY(b.view.selection_dirty);
    // Restore the fixture's view and scene as current before the local ones are destroyed.
    current_view = &b.view;
    current_scene = &b.scene;
  }

  void clear_marks_covers_objects_and_nodes()
  {
    view_fixture b(false);
    myObject* o = b.track(0, 0, 100, 0, 1000);
    o->mark = true;
    o->node2->mark = true;
    b.view.clear_marks();
    QVERIFY(!o->mark);
    QVERIFY(!o->node2->mark);
  }
};

QTEST_MAIN(test_connectivity)
#include "test_connectivity.moc"
