/*
 * Checks the view commands that go onto the undo stack through push_command. Each case in a table
 * runs on the sheet or the board of the pictures and must be undone and redone exactly. Further
 * tests check what single commands do to node wire lists, node owners, layers, the scene's layer
 * order, the selection, component links and the ratsnest_dirty flag. Documents come from
 * sheet_document and board_document, from record_builder, or from a full main window for
 * project-level cases, and init resets all process state and sets a project file type before every
 * test.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "data/my_component.h"
#include "data/my_object.h"
#include "document_fixtures.h"
#include "document_signature.h"
#include "fixtures.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "test_support.h"
#include "undo_check.h"
#include "view/commands/creation_commands.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/geometry_commands.h"
#include "view/commands/properties_commands.h"
#include "view/commands/rewiring_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"
#include "window_fixture.h"

namespace {

// Returns the object of this type found after skipping `skip` of them, in scene order. skip counts
// down only on matching objects, so skip 2 gives the third one, and null comes back when there are
// fewer.
myObject* first_of(view_fixture& f, quint8 type, int skip = 0)
{
  for (myObject* o : f.scene.objects)
    if (o->type == type && skip-- == 0)
      return o;
  return nullptr;
}

// The first node standing exactly on the point, or null.
node_data* node_at(view_fixture& f, QPoint at)
{
  for (node_data* n : f.view.nodes)
    if (n->point == at)
      return n;
  return nullptr;
}

// Pushes what the transforms push: the selection's nodes, then its objects and components.
template <typename node_cmd, typename obj_cmd, typename comp_cmd>
void push_transform(myGraphicsView& v, QPoint c, bool flag)
{
  // The selection's nodes are collected afresh and their commands pushed first. The object and
  // component loops run over copies of the lists, so commands that change the selection do not
  // disturb the iteration.
  v.collect_selected_nodes();
  for (node_data* n : v.selected_nodes)
    push_command(new node_cmd(c.x(), c.y(), n, flag));
  for (myObject* o : QList<myObject*>(v.selected_objects))
    push_command(new obj_cmd(c.x(), c.y(), o, flag));
  for (myComponent* comp : QList<myComponent*>(v.selected_components))
    push_command(new comp_cmd(c.x(), c.y(), comp, flag));
}

myObject* new_wire(node_data* a, node_data* b, quint8 layer)
{
  // Only sets the wire's fields; nothing lists it until an add_object command is pushed for it.
  auto* w = new myObject(type_wire);
  w->layer = w->layerto = layer;
  w->penwidth = 1000;
  w->node1 = a;
  w->node2 = b;
  return w;
}

// The board's pads and its silk text as one footprint.
myComponent* make_footprint(view_fixture& f)
{
  // Gathers every pad and text of the scene, the silk text included, with the anchor on the
  // rectangular through pad. The component is listed in the view directly, not through a command.
  auto* c = new myComponent;
  c->name = "J1";
  c->anchorpoint = QPoint(-25000, -20000);
  for (myObject* o : f.scene.objects)
    if (o->type == type_pad || o->type == type_text)
      c->add_object(o);
  c->update_bounds();
  f.view.components << c;
  return c;
}

// A named command case: which document it runs on and what it pushes.
struct command_case {
  const char* name;
  bool schematic;
  std::function<void(view_fixture&)> run;
};

const QList<command_case>& command_cases()
{
  // Built once. The data and test functions both refer to cases by index, so the order stays fixed
  // between them.
  static const QList<command_case> cases = {
      {"add a wire and its nodes", true,
       [](view_fixture& f) {
         // The view makes the nodes, and commands add them before the wire that joins them.
         node_data* a = f.view.new_node();
         node_data* b = f.view.new_node();
         a->point = QPoint(0, 90000);
         b->point = QPoint(30000, 90000);
         push_command(new add_node(a));
         push_command(new add_node(b));
         push_command(new add_object(new_wire(a, b, layer_wire)));
       }},
      {"add a component", true,
       [](view_fixture&) {
         auto* c = new myComponent;
         c->name = "U9";
         auto* body = new myObject(type_rectangle);
         body->point1 = QPoint(0, 0);
         body->width = body->height = 10000;
         body->update_geometry();
         c->add_object(body);
         c->update_bounds();
         push_command(new add_component(c));
       }},
      {"rotate the symbol with its pins' nodes", true,
       [](view_fixture& f) {
         // Rotates the selected symbol about (10000,0); its pins' nodes come from
         // collect_selected_nodes.
         f.view.components.first()->set_selected(true);
         push_transform<rotate_node, rotate_obj, rotate_comp>(f.view, {10000, 0}, true);
       }},
      {"mirror everything", true,
       [](view_fixture& f) {
         f.view.select_all();
         // Mirrors everything about (10000,0) with the flag false.
         push_transform<mirror_node, mirror_obj, mirror_comp>(f.view, {10000, 0}, false);
       }},
      {"move the symbol and its pins' nodes", true,
       [](view_fixture& f) {
         myComponent* c = f.view.components.first();
         c->set_selected(true);
         // The nodes are collected so the symbol's pin nodes move with it.
         f.view.collect_selected_nodes();
         for (node_data* n : f.view.selected_nodes)
           push_command(new connection_move_node(20000, -10000, n));
         push_command(new move_comp(20000, -10000, c));
       }},
      {"move the value label", true,
       [](view_fixture& f) { push_command(new move_obj(5000, 5000, first_of(f, type_value))); }},
      {"change a port's properties", true,
       [](view_fixture& f) {
         myObject* port = first_of(f, type_port);
         object_props p = props_of(port);
         p.text = "CLOCK";
         p.shape = port_output;
         p.textposition = 'R';
         push_command(new change_obj_prop(port, p));
       }},
      {"change ident and value", true,
       [](view_fixture& f) {
         push_command(
             new change_component_ident_and_value(f.view.components.first(), "U7", "74HC00"));
       }},
      {"change the component properties", true,
       [](view_fixture& f) {
         myComponent* c = f.view.components.first();
         component_props p = props_of(c);
         p.ident = "IC3";
         p.value = "4011";
         p.pinnamevisible = false;
         p.footprintlink = "DIL14";
         push_command(new change_component_prop(c, p));
       }},
      {"change page and labelling", true,
       [](view_fixture&) {
         push_command(new change_page_and_labelling({826770, 1169289, "Org", "T", "D1", "B"}));
       }},
      {"delete everything", true,
       [](view_fixture& f) {
         f.view.select_all();
         push_command(new delete_selection);
       }},
      {"disconnect a pin", true,
       [](view_fixture& f) {
         // The node of the pin with two wires: its owner is the pin, and the pin's owner is the
         // symbol, which gets selected.
         myObject* pin = node_at(f, {-40000, 10000})->owner;
         pin->owner->set_selected(true);
         push_command(new disconnect_pin(pin));
       }},
      {"split a node", true,
       [](view_fixture& f) {
         // The junction where three wires meet. Its first wire is marked moving only while the
         // command is pushed.
         node_data* n = node_at(f, {-70000, -10000});
         n->wires.first()->moving = true;
         push_command(new split_node(n));
         n->wires.first()->moving = false;
       }},
      {"join two nodes over a short wire", true,
       [](view_fixture& f) {
         // The output port's node and the open wire end are 30000 apart. A wire is added between
         // them and then the two nodes are joined.
         node_data* port = node_at(f, {80000, -30000});
         node_data* end = node_at(f, {80000, 0});
         myObject* w = new_wire(end, port, layer_wire);
         push_command(new add_object(w));
         push_command(new join_node(port, end));
       }},
      {"insert a node into a wire", true,
       [](view_fixture& f) {
         // The wire ending in the open. The new node at (60000,0) lies on it, between the pin at
         // 40000 and the end at 80000.
         myObject* w = node_at(f, {80000, 0})->wires.first();
         node_data* n = f.view.new_node();
         n->point = QPoint(60000, 0);
         push_command(new add_node(n));
         push_command(new connection_insert_node(w, n));
       }},
      {"change a footprint's side", false,
       [](view_fixture& f) { push_command(new change_footprint_side(f.view.components.first())); }},
      {"edit a polygon's vertices", false,
       [](view_fixture& f) {
         myObject* p = first_of(f, type_polygon);
         // Moves vertex 1, inserts a vertex at index 2 and deletes vertex 0 of the first polygon
         // in scene order.
         push_command(new pol_move_node(1000, 2000, p, 1));
         push_command(new pol_insert_node(p, 2, 12000, 30000));
         push_command(new pol_del_node(p, 0));
       }},
      {"change wire width and a pad's net", false,
       [](view_fixture& f) {
         push_command(new change_wire_width(first_of(f, type_wire), 2500));
         // Gives net 4 to the first pad's node.
         push_command(new change_pad_net_id(4, first_of(f, type_pad)->node1));
       }},
      {"delete a via", false,
       [](view_fixture& f) {
         // The delete needs the selection's nodes collected.
         first_of(f, type_via)->set_selected(true);
         f.view.collect_selected_nodes();
         push_command(new delete_selection);
       }},
      {"delete the clean-up's tracks", false,
       [](view_fixture& f) {
         // Deletes the first and third wires of the scene.
         push_command(new delete_clean_up(
             QList<myObject*>{first_of(f, type_wire), first_of(f, type_wire, 2)}));
       }},
  };
  return cases;
}

} // namespace

class test_commands : public QObject {
  Q_OBJECT

private slots:
  void init()
  {
    test_reset();
    add_test_font();
    // Every test runs as a project unless it sets another file type.
    file_type = file_project;
  }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void undo_and_redo_restore_exactly_data()
  {
    QTest::addColumn<int>("index");
    // One row per case, named after it.
    for (int i = 0; i < command_cases().size(); ++i)
      QTest::newRow(command_cases()[i].name) << i;
  }
  void undo_and_redo_restore_exactly()
  {
    QFETCH(int, index);
    const command_case& c = command_cases()[index];
    view_fixture f(c.schematic);
    // The builders put their records into the fixture's view; the builder objects themselves end
    // with the block.
    if (c.schematic) {
      sheet_document d(f);
    } else {
      board_document d(f);
      // Board cases also get the footprint, for the side-change case.
      make_footprint(f);
    }
    check_undo_redo(&f.view, [&] { c.run(f); });
  }

  void a_wire_is_listed_once_on_its_nodes()
  {
    view_fixture f(true);
    node_data* a = f.view.new_node();
    node_data* b = f.view.new_node();
    push_command(new add_node(a));
    push_command(new add_node(b));
    myObject* w = new_wire(a, b, layer_wire);
    // The wire is already listed on a before the command, so add_object must not list it a second
    // time.
    a->wires << w;
    push_command(new add_object(w));
    QCOMPARE(a->wires, QList<myObject*>{w});
    QCOMPARE(b->wires, QList<myObject*>{w});
    f.view.undo_stack.undo();
    // Undo takes the wire off both nodes and out of the scene.
    QVERIFY(a->wires.isEmpty() && b->wires.isEmpty());
    QVERIFY(!f.scene.objects.contains(w));
  }

  void a_port_owns_its_free_node_while_added()
  {
    view_fixture f(true);
    node_data* n = f.view.new_node();
    push_command(new add_node(n));
    auto* port = new myObject(type_port);
    port->layer = port->layerto = layer_wire;
    port->node1 = n;
    push_command(new add_object(port));
    // add_object makes the port own its node, and Undo drops the ownership again.
    QCOMPARE(n->owner, port);
    f.view.undo_stack.undo();
    QVERIFY(!n->owner);
  }

  void partpins_turn_and_mirror_with_their_part_data()
  {
    QTest::addColumn<bool>("as_component");
    QTest::addColumn<bool>("mirror");
    QTest::newRow("objects, rotate") << false << false;
    QTest::newRow("component, rotate") << true << false;
    QTest::newRow("objects, mirror") << false << true;
    QTest::newRow("component, mirror") << true << true;
  }
  void partpins_turn_and_mirror_with_their_part()
  {
    QFETCH(bool, as_component);
    QFETCH(bool, mirror);
    view_fixture f(true);
    record_builder b{f.view};
    auto* c = new myComponent;
    c->partcount = 2;
    c->part = 1;
    f.view.components << c;
    myObject* body = b.shape(type_rectangle, 0, 0, 20000, 20000, false, 0, layer_normal);
    auto* pin = new myObject(type_partpin);
    pin->point1 = QPoint(30000, 0);
    pin->drill = 2;
    pin->textposition = 'R';
    b.place(pin);
    c->add_object(body);
    c->add_object(pin);
    const QPoint start = pin->point1;
    // Applies one rotation or mirror about the origin, either to the component or to the part-pin
    // alone.
    auto step = [&] {
      if (as_component && mirror)
        push_command(new mirror_comp(0, 0, c, true));
      else if (as_component)
        push_command(new rotate_comp(0, 0, c, true));
      else if (mirror)
        push_command(new mirror_obj(0, 0, pin, true));
      else
        push_command(new rotate_obj(0, 0, pin, true));
    };
    step();
    // A quarter turn takes (30000,0) to (0,30000); mirroring takes it to (-30000,0).
    QCOMPARE(pin->point1, mirror ? QPoint(-30000, 0) : QPoint(0, 30000));
    // Three more quarter turns, or one more mirror, bring the part-pin back, and its text position
    // must read 'R' again.
    const int turns = mirror ? 1 : 3;
    for (int i = 0; i < turns; ++i)
      step();
    QCOMPARE(pin->point1, start);
    QCOMPARE(pin->textposition, 'R');
  }

  void changing_side_flips_layers_and_twice_restores_them()
  {
    view_fixture f(false);
    record_builder b{f.view};
    // A drilled pad on both copper layers, a surface pad on top only, a silk text and a help-layer
    // shape go into one footprint anchored at (2000,0).
    myObject* through = b.drilled(type_pad, pad_round, {0, 0}, {6000, 6000}, 3000, layer_copper_top,
                                  layer_copper_bottom);
    myObject* smd = b.drilled(type_pad, pad_rect, {10000, 0}, {3000, 2000}, 0, layer_copper_top,
                              layer_copper_top);
    myObject* silk = b.text(0, 10000, "A", 10, false, layer_silk_top, type_text);
    myObject* help = b.shape(type_rectangle, 0, 0, 5000, 5000, false, 0, layer_help);
    auto* c = new myComponent;
    f.view.components << c;
    for (myObject* o : {through, smd, silk, help})
      c->add_object(o);
    c->anchorpoint = QPoint(2000, 0);
    push_command(new change_footprint_side(c));
    QCOMPARE(QPoint(through->layer, through->layerto), QPoint(7, 8));
    QCOMPARE(QPoint(smd->layer, smd->layerto), QPoint(8, 8));
    QCOMPARE(int(silk->layer), int(layer_silk_bottom));
    QVERIFY(silk->textmirror);
    QCOMPARE(int(help->layer), int(layer_help));
    // The surface pad at x 10000 flips about the anchor's x 2000: 2*2000-10000 gives -6000.
    QCOMPARE(smd->node1->point, QPoint(-6000, 0));
    // The scene stays sorted by layer, highest first.
    for (int i = 1; i < f.scene.objects.size(); ++i)
      QVERIFY(f.scene.objects[i - 1]->layer >= f.scene.objects[i]->layer);
    QVERIFY(f.view.ratsnest_dirty);
  }

  // Flipped to the other side or mirrored about a vertical line, a board text's strokes must
  // be the mirror image of what they were, whichever way the text reads.
  void flipped_board_texts_are_mirror_images_data()
  {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<bool>("side");
    // Four text positions, both states of the mirror flag and both commands make sixteen rows.
    for (const char* letter : {"R", "T", "L", "B"})
      for (bool side : {true, false})
        for (bool mirrored : {false, true})
          QTest::addRow("%s%s, %s", letter, mirrored ? " mirrored" : "",
                        side ? "footprint side" : "mirror")
              << letter << mirrored << side;
  }
  void flipped_board_texts_are_mirror_images()
  {
    QFETCH(QString, letter);
    QFETCH(bool, mirrored);
    QFETCH(bool, side);
    view_fixture f(false);
    auto* c = new myComponent;
    c->name = "A?";
    // The anchor's x and the mirror axis below are both 50000, so both commands should reflect x
    // to 100000 - x.
    c->anchorpoint = QPoint(50000, 50000);
    f.view.components << c;
    myObject* ident = f.text(52000, 45000, QString(), 10, false, layer_silk_top, type_ident, c);
    ident->textposition = letter[0].toLatin1();
    ident->textmirror = mirrored;
    ident->update_geometry();
    // The bounding box of the ident's dots and strokes at its text anchor.
    auto stroke_box = [ident] {
      QPolygon dots, strokes;
      ident->text_strokes(ident->text, ident->text_anchor.x(), ident->text_anchor.y(), dots,
                          strokes);
      return QPolygon(dots + strokes).boundingRect();
    };
    const QRect before = stroke_box();
    if (side)
      push_command(new change_footprint_side(c));
    else
      push_command(new mirror_obj(50000, 0, ident, true));
    const QRect after = stroke_box();
    // Reflected about x 50000, the box's left and right swap: the new left is 100000 minus the old
    // right.
    QCOMPARE(after, QRect(QPoint(100000 - before.right(), before.top()),
                          QPoint(100000 - before.left(), before.bottom())));
    // Both commands toggle the mirror flag.
    QCOMPARE(ident->textmirror, !mirrored);
  }

  void moving_a_label_selects_its_component_only()
  {
    view_fixture f(true);
    sheet_document d(f);
    // Moving the value label selects its symbol, and none of the symbol's pins.
    myObject* value = first_of(f, type_value);
    push_command(new move_obj(1000, 0, value));
    QCOMPARE(f.view.selected_components, QList<myComponent*>{d.symbol});
    QVERIFY(d.symbol->selected);
    QVERIFY(!first_of(f, type_pin)->selected);
  }

  void disconnecting_a_pin_leaves_only_the_wires_not_moving_with_it()
  {
    view_fixture f(true);
    sheet_document d(f);
    node_data* pin_node = node_at(f, d.pin_with_two_wires);
    // The first wire on the pin's node is selected with the symbol and stays. The second is not
    // selected and must be taken off the pin.
    myObject* kept = pin_node->wires[0];
    myObject* left = pin_node->wires[1];
    kept->set_selected(true);
    d.symbol->set_selected(true);
    push_command(new disconnect_pin(pin_node->owner));
    QCOMPARE(pin_node->wires, QList<myObject*>{kept});
    QVERIFY(left->node1 != pin_node && left->node2 != pin_node);
    f.view.undo_stack.undo();
    QCOMPARE(pin_node->wires.size(), 2);
    QVERIFY(left->node1 == pin_node || left->node2 == pin_node);
  }

  void an_inserted_node_is_listed_once_and_leaves_with_its_wires()
  {
    view_fixture f(false);
    record_builder b{f.view};
    myObject* track = b.track(QPoint(0, 0), QPoint(20000, 0), 1000, layer_copper_top);
    node_data* n = f.view.new_node();
    n->point = QPoint(10000, 0);
    push_command(new add_node(n));
    // Inserting the node splits the track at (10000,0). The node must be listed once in the view,
    // even though add_node listed it already.
    push_command(new connection_insert_node(track, n));
    QCOMPARE(f.view.nodes.count(n), 1);
    f.view.deselect_all();
    // Selecting both halves and deleting them must take the node with them and empty the scene, so
    // the split track is gone too.
    for (myObject* w : n->wires)
      w->set_selected(true);
    f.view.collect_selected_nodes();
    push_command(new delete_selection);
    QVERIFY(!f.view.nodes.contains(n));
    QVERIFY(f.scene.objects.isEmpty());
  }

  void deleting_a_via_parts_the_tracks_of_the_two_sides()
  {
    view_fixture f(false);
    record_builder b{f.view};
    // A via at the origin, with a top track ending on it and a bottom track starting on it, both
    // on the via's node.
    myObject* via = b.drilled(type_via, pad_round, {0, 0}, {4000, 4000}, 2000, layer_copper_top,
                              layer_copper_bottom);
    myObject* top = b.track(QPoint(-20000, 0), QPoint(0, 0), 1000, layer_copper_top);
    myObject* bottom = b.track(QPoint(0, 0), QPoint(0, 20000), 1000, layer_copper_bottom);
    via->set_selected(true);
    f.view.collect_selected_nodes();
    push_command(new delete_selection);
    // After the delete each track has a node of its own that stays in the view and lists only that
    // track.
    QVERIFY(top->node2 != bottom->node1);
    QCOMPARE(top->node2->wires, QList<myObject*>{top});
    QCOMPARE(bottom->node1->wires, QList<myObject*>{bottom});
    QVERIFY(f.view.nodes.contains(top->node2) && f.view.nodes.contains(bottom->node1));
    f.view.undo_stack.undo();
    QCOMPARE(top->node2, bottom->node1);
    // Undo brings back the single node, owned by the via.
    QCOMPARE(top->node2->owner, via);
  }

  void a_deleted_pin_takes_its_node_only_when_nothing_is_left_on_it_data()
  {
    QTest::addColumn<bool>("with_wire");
    QTest::newRow("pin alone: the wire keeps the node") << false;
    QTest::newRow("pin and its wire: the node goes") << true;
  }
  void a_deleted_pin_takes_its_node_only_when_nothing_is_left_on_it()
  {
    QFETCH(bool, with_wire);
    view_fixture f(true);
    record_builder b{f.view};
    // A port with a wire on the port's node.
    myObject* port = b.labelled(type_port, QPoint(0, 0), 'L', port_general, "P");
    myObject* w = b.track(QPoint(0, 0), QPoint(10000, 0), 1000, layer_wire);
    node_data* n = port->node1;
    port->set_selected(true);
    if (with_wire)
      w->set_selected(true);
    f.view.collect_selected_nodes();
    push_command(new delete_selection);
    // Deleted alone, the port leaves its node, with no owner, to the wire; deleted with its wire,
    // the node goes too.
    QCOMPARE(f.view.nodes.contains(n), !with_wire);
    if (!with_wire) {
      QVERIFY(!n->owner);
      QCOMPARE(n->wires, QList<myObject*>{w});
    }
  }

  // Parts saved without a stamp, as older or hand-made files have them, are one component
  // of their ident after opening: a change to one part, of its ident too, reaches the other
  // part and no other component, and Undo takes it back from both.
  void a_change_reaches_the_other_unstamped_part()
  {
    window_fixture f;
    f.window->file_new_prj();
    f.window->add_document(document_sheet, "Second");
    // Puts a component on a sheet: a part above 0 gives a two-part component showing that part,
    // and 0 gives a one-part component.
    const auto put = [](int sheet, const QString& ident, int part) {
      myComponent* c = record_builder(*sheet_views[sheet]).component(ident);
      c->partcount = part > 0 ? 2 : 1;
      c->part = qMax(part, 1);
      return c;
    };
    // U1 part A goes on the first sheet with R1 beside it, and U1 part B goes on the second sheet.
    put(0, "U1", 1);
    put(0, "R1", 0)->value = "10k";
    put(1, "U1", 2);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.vmp");
    // Saved and opened again, so the parts are read back as the file gives them.
    QVERIFY(f.window->save_file(path));
    // The scripted answer gives the path to the open prompt.
    prompt_script_answer(path);
    f.window->file_open_prj();
    myComponent* a = sheet_views[0]->components[0];
    myComponent* r1 = sheet_views[0]->components[1];
    myComponent* b = sheet_views[1]->components[0];
    const QStringList b_before{b->name, b->value};
    // Makes the first sheet current while the command is pushed, and its stack is the one undone.
    const document_switch on_sheet(sheet_views[0], sheet_views[0]->scene);
    component_props props = props_of(a);
    props.ident = "U7";
    props.value = "4011";
    push_command(new change_component_prop(a, props));
    // The other part follows the change, while R1 keeps its own ident and value.
    QCOMPARE(QStringList({b->name, b->value}), QStringList({"U7", "4011"}));
    QCOMPARE(QStringList({r1->name, r1->value}), QStringList({"R1", "10k"}));
    sheet_views[0]->undo_stack.undo();
    QCOMPARE(QStringList({b->name, b->value}), b_before);
    QCOMPARE(QStringList({r1->name, r1->value}), QStringList({"R1", "10k"}));
  }

  void a_library_components_ident_follows_its_alias()
  {
    file_type = file_symbol;
    view_fixture f(true);
    // The symbol file's own component.
    myComponent* c = f.view.library_component;
    component_props p = props_of(c);
    p.alias = "R";
    p.ident = "X5";
    push_command(new change_component_prop(c, p));
    // Its ident becomes the alias followed by "***", whatever ident is asked for, and the
    // selection stays empty.
    QCOMPARE(c->name, QString("R***"));
    QVERIFY(f.view.selected_components.isEmpty());
    f.view.undo_stack.undo();
    QCOMPARE(c->name, QString("U***"));
  }

  void a_layer_change_keeps_the_scene_sorted()
  {
    view_fixture f(false);
    board_document d(f);
    myObject* text = first_of(f, type_text);
    object_props p = props_of(text);
    // The silk text moved to bottom copper must be put back into the layer order.
    p.layer = p.layerto = layer_copper_bottom;
    push_command(new change_obj_prop(text, p));
    for (int i = 1; i < f.scene.objects.size(); ++i)
      QVERIFY(f.scene.objects[i - 1]->layer >= f.scene.objects[i]->layer);
  }

  // The link is made and dropped by the board's pairing, so the symbol is on a project's
  // sheet.
  void a_footprint_is_adopted_from_the_preview_and_linked_both_ways()
  {
    window_fixture w;
    w.window->file_new_prj();
    // R1 with stamp 42 goes on the project's first sheet; change_document(1) then switches to the
    // board.
    myComponent* schematic = record_builder(*sheet_views.first()).component("R1");
    schematic->value = "10k";
    schematic->idstamp = 42;
    w.window->change_document(1);
    myGraphicsView& board = *board_view;
    record_builder pb{*preview_view};
    // The footprint waits in the preview view, with one drilled pad.
    auto* fp = new myComponent;
    preview_view->components << fp;
    fp->add_object(pb.drilled(type_pad, pad_round, {0, 0}, {3000, 3000}, 1000, layer_copper_top,
                              layer_copper_bottom));
    fp->update_bounds();
    // Cleared first, so the checks prove that the push and then the Undo each set it.
    board.ratsnest_dirty = false;
    push_command(new add_footprint(schematic));
    // add_footprint takes the footprint and its pad's node out of the preview and onto the board.
    QVERIFY(preview_view->components.isEmpty() && preview_view->nodes.isEmpty());
    QVERIFY(preview_scene->objects.isEmpty());
    QCOMPARE(board.components, QList<myComponent*>{fp});
    QCOMPARE(board.nodes.size(), 1);
    // The footprint takes the symbol's ident and stamp, and the two are linked as counterparts.
    QCOMPARE(fp->name, QString("R1"));
    QCOMPARE(fp->idstamp, 42);
    QCOMPARE(schematic->counterpart, fp);
    QCOMPARE(fp->counterpart, schematic);
    QVERIFY(board.ratsnest_dirty);
    board.ratsnest_dirty = false;
    board.undo_stack.undo();
    // Undo drops the link and empties the board; Redo makes both links again.
    QVERIFY(!schematic->counterpart);
    QVERIFY(board.components.isEmpty() && board.scene->objects.isEmpty());
    QVERIFY(board.ratsnest_dirty);
    board.undo_stack.redo();
    QCOMPARE(schematic->counterpart, fp);
    QCOMPARE(fp->counterpart, schematic);
  }

  void selected_nodes_join_what_they_land_on()
  {
    view_fixture f(true);
    record_builder b{f.view};
    // A port at the origin, a wire from (10000,0) to (20000,0), and a second wire from a free twin
    // node at (20000,0) back to (10000,0).
    myObject* port = b.labelled(type_port, QPoint(0, 0), 'L', port_general, "P");
    myObject* w = b.track(QPoint(10000, 0), QPoint(20000, 0), 1000, layer_wire);
    // Two coincident free nodes, both selected, as a move by zero leaves them.
    node_data* twin = f.view.new_node();
    twin->point = QPoint(20000, 0);
    auto* other = new myObject(type_wire);
    other->layer = other->layerto = layer_wire;
    other->node1 = twin;
    other->node2 = w->node1;
    push_command(new add_node(twin));
    push_command(new add_object(other));
    port->set_selected(true);
    w->set_selected(true);
    other->set_selected(true);
    f.view.collect_selected_nodes();
    // Moving the port's node by 10000 puts it on the wire's first node. Joining merges it there
    // and merges the twin into the wire's second node, leaving two nodes.
    push_command(new connection_move_node(10000, 0, port->node1));
    f.view.join_selected_nodes();
    QCOMPARE(w->node1, port->node1);
    QCOMPARE(other->node2, port->node1);
    QCOMPARE(other->node1, w->node2);
    QCOMPARE(f.view.nodes.size(), 2);
  }

  void connectivity_changes_mark_the_ratsnest_data()
  {
    QTest::addColumn<int>("which");
    QTest::newRow("move_obj") << 0;
    QTest::newRow("move_comp") << 1;
    QTest::newRow("connection_move_node") << 2;
    QTest::newRow("change_pad_net_id") << 3;
    QTest::newRow("join_node") << 4;
    QTest::newRow("split_node") << 5;
    QTest::newRow("change_footprint_side") << 6;
  }
  void connectivity_changes_mark_the_ratsnest()
  {
    QFETCH(int, which);
    view_fixture f(false);
    board_document d(f);
    myComponent* c = make_footprint(f);
    myObject* track = first_of(f, type_wire);
    node_data* end = track->node2;
    // An extra node on the track's end gives join_node something to join.
    node_data* extra = f.view.new_node();
    extra->point = end->point;
    f.view.nodes << extra;
    // All seven commands are built but only the chosen one is pushed; the others are deleted at
    // the end, since they were never pushed.
    QList<view_command*> commands = {new move_obj(1000, 0, track),
                                     new move_comp(1000, 0, c),
                                     new connection_move_node(1000, 0, end),
                                     new change_pad_net_id(3, first_of(f, type_pad)->node1),
                                     new join_node(end, extra),
                                     new split_node(end),
                                     new change_footprint_side(c)};
    // Cleared before the push and again before Undo, so each check proves that step set it.
    f.view.ratsnest_dirty = false;
    push_command(commands.takeAt(which));
    QVERIFY(f.view.ratsnest_dirty);
    f.view.ratsnest_dirty = false;
    f.view.undo_stack.undo();
    QVERIFY(f.view.ratsnest_dirty);
    qDeleteAll(commands);
  }
};

QTEST_MAIN(test_commands)
#include "test_commands.moc"
