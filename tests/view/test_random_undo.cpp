/*
 * Stress and regression tests of undo, redo, save and reopen in a project with a sheet and a
 * board. random_editor runs seeded random edits through the command classes, one edit_scope macro
 * per edit. After each step, integrity_fault checks that selections, picks, counterpart links and
 * wire and node lists refer only to records in their document. The main test takes undo_signature
 * snapshots of every view and compares them after undoing everything, after redoing everything,
 * and after a save, a clear of the stacks and a reopen. links_fault compares each link with a
 * fresh pairing and then puts the old links back. The other tests replay particular deletes, cuts,
 * pastes, joins and duplicates through the window.
 */
#include <QAction>
#include <QMenu>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "document_signature.h"
#include "files/file_fixtures.h"
#include "random_edits.h"
#include "record_builder.h"
#include "report_checks.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "undo_check.h"
#include "view/clipboard.h"
#include "view/commands/creation_commands.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/edit_scope.h"
#include "view/commands/geometry_commands.h"
#include "view/commands/properties_commands.h"
#include "view/commands/rewiring_commands.h"
#include "view/component_links.h"
#include "view/my_graphics_scene.h"
#include "view/pick_lists.h"
#include "view_mouse.h"
#include "walked_links.h"
#include "window_fixture.h"

namespace {

bool in_other_side(myComponent* link, const myGraphicsView* v)
{
  // A counterpart is sound only if a view of the other kind (sheet against board) lists it.
  for (const myGraphicsView* other : all_views)
    if (other->is_schematic != v->is_schematic && other->components.contains(link))
      return true;
  return false;
}

// Checks both directions. Each wire's two nodes must be in the document and must list the wire.
// Each node must list each of its wires once, and only wires in the document that end on it.
// Returns the first problem found.
QString wire_lists_fault(const myGraphicsView* v, const QSet<myObject*>& objects,
                         const QSet<node_data*>& nodes)
{
  for (myObject* o : v->scene->objects)
    if (o->type == type_wire) {
      if (!nodes.contains(o->node1) || !nodes.contains(o->node2))
        return "a wire ends on a node outside the document";
      if (!o->node1->wires.contains(o) || !o->node2->wires.contains(o))
        return "a wire is missing from the list of a node it ends on";
    }
  for (const node_data* n : v->nodes) {
    // Building a set drops repeats, so a smaller set means a repeated wire. For example, a list
    // {w1, w2, w1} gives a set of 2 against a list of 3.
    if (QSet<myObject*>(n->wires.begin(), n->wires.end()).size() != n->wires.size())
      return "a node lists a wire twice";
    for (myObject* w : n->wires)
      if (!objects.contains(w) || (w->node1 != n && w->node2 != n))
        return "a node lists a wire that does not end on it in the document";
  }
  return QString();
}

// What no step may leave in a document: a record selected, picked or linked that is not in
// its document, or wire lists that disagree with the wires' ends. Empty when all is sound.
QString integrity_fault(const myGraphicsView* v)
{
  // The same set-against-list size test finds objects or nodes that are listed twice.
  const QSet<myObject*> objects(v->scene->objects.begin(), v->scene->objects.end());
  const QSet<node_data*> nodes(v->nodes.begin(), v->nodes.end());
  const QSet<myComponent*> components(v->components.begin(), v->components.end());
  if (objects.size() != v->scene->objects.size() || nodes.size() != v->nodes.size())
    return "a record is listed twice";
  for (myObject* o : v->selected_objects)
    if (!objects.contains(o))
      return "a selected object is not in the document";
  for (myComponent* c : v->selected_components)
    if (!components.contains(c))
      return "a selected component is not in the document";
  for (node_data* n : v->selected_nodes)
    if (!nodes.contains(n))
      return "a selected node is not in the document";
  // The picked lists are global and belong to whichever view is current, so they are checked only
  // for that view.
  if (v == current_view) {
    for (myObject* o : picked_objects)
      if (!objects.contains(o))
        return "a picked object is not in the document";
    for (myComponent* c : picked_components)
      if (!components.contains(c))
        return "a picked component is not in the document";
  }
  for (const myComponent* c : v->components)
    if (c->counterpart && !in_other_side(c->counterpart, v))
      return c->name + " is linked to a component outside the project";
  // The checks run in order and the first non-empty text is returned: wire lists, then
  // node_links_fault, then owned_nodes_fault.
  QString fault = wire_lists_fault(v, objects, nodes);
  if (fault.isEmpty())
    fault = node_links_fault(v);
  return fault.isEmpty() ? owned_nodes_fault(v) : fault;
}

// The first component of the project whose link differs from the one a fresh pairing
// gives it, or an empty text; the links are left as they were.
QString links_fault()
{
  // Components are gathered in all_views order, and each one's current counterpart is saved at the
  // same index so it can be compared after relinking.
  QList<myComponent*> all;
  for (myGraphicsView* v : all_views)
    all += v->components;
  QList<myComponent*> links;
  for (const myComponent* c : all)
    links << c->counterpart;
  // link_board_components rewrites the counterparts. A saved link that differs from the new one at
  // the same index is the fault reported.
  main_window->link_board_components();
  QString fault;
  for (int i = 0; i < all.size() && fault.isEmpty(); ++i)
    if (all[i]->counterpart != links[i])
      fault = all[i]->name + (links[i] ? " keeps a link a fresh pairing does not make"
                                       : " lacks the link a fresh pairing makes");
  // Every saved link is put back, so the check leaves the project as it found it.
  for (int i = 0; i < all.size(); ++i)
    all[i]->counterpart = links[i];
  return fault;
}

// Seeded random edits of the current document through the commands, one macro each, as
// the window's editing commands push them.
class random_editor {
public:
  // The generator is seeded, so a given seed repeats the same edits on a document that starts the
  // same way.
  random_editor(myGraphicsView* view, quint32 seed) : v(view), random(seed) {}

  // The first fault that an edit left, or an empty text.
  QString run(int count)
  {
    for (int i = 0; i < count; ++i) {
      // Kinds run from 0 to 15. Kinds 10 and 11 have no case of their own and fall to rewire in
      // edit.
      const int kind = int(random.bounded(16));
      {
        // The inner braces end the scope before the check, so the check sees the document after
        // all of the edit's commands.
        edit_scope scope(v, QString("Edit %1").arg(i));
        v->deselect_all();
        edit(kind);
      }
      const QString fault = integrity_fault(v);
      if (!fault.isEmpty())
        return QString("edit %1 (kind %2): %3").arg(i).arg(kind).arg(fault);
    }
    return QString();
  }

private:
  // Points lie on a 12 by 12 lattice with a step of 10000, from 0 to 110000. This makes new wires
  // often land on existing nodes.
  QPoint place() { return QPoint(random.bounded(12) * 10000, random.bounded(12) * 10000); }
  // Returns an index below n, or -1 when n is 0.
  int pick(int n) { return n > 0 ? int(random.bounded(n)) : -1; }
  quint8 copper() { return random.bounded(2) ? layer_copper_top : layer_copper_bottom; }
  quint8 wire_layer() { return v->is_schematic ? quint8(layer_wire) : copper(); }

  // Only a node without an owner is reused, so a wire never takes a pin or pad node here. A new
  // node goes through add_node so that undo removes it again.
  node_data* node_at(QPoint at)
  {
    for (node_data* n : v->nodes)
      if (n->point == at && !n->owner)
        return n;
    node_data* n = v->new_node();
    n->point = at;
    push_command(new add_node(n));
    return n;
  }

  QList<myObject*> free_objects(quint8 type)
  {
    QList<myObject*> list;
    for (myObject* o : v->scene->objects)
      if (!o->owner && o->type == type)
        list << o;
    return list;
  }

  bool select_something() { return select_random_records(v, random); }

  void add_wire()
  {
    const QPoint a = place();
    QPoint b = place();
    // Equal ends would give a wire of zero length. For example, (20000, 20000) drawn twice makes b
    // (30000, 20000).
    if (a == b)
      b += QPoint(10000, 0);
    auto* w = new myObject(type_wire);
    w->layer = w->layerto = wire_layer();
    w->penwidth = 1000;
    w->node1 = node_at(a);
    w->node2 = node_at(b);
    push_command(new add_object(w));
  }

  void move()
  {
    if (!select_something())
      return;
    // Offsets run from -20000 to 20000 in steps of 10000, and zero is among them.
    const int dx = int(random.bounded(5)) * 10000 - 20000;
    const int dy = int(random.bounded(5)) * 10000 - 20000;
    push_selection_move(v, QPoint(dx, dy));
  }

  // The template chooses the rotate or the mirror command types. The selection turns about its
  // anchor, and the flag is passed on to push_selection_turn.
  template <typename node_cmd, typename obj_cmd, typename comp_cmd> void transform(bool flag)
  {
    if (!select_something())
      return;
    push_selection_turn<node_cmd, obj_cmd, comp_cmd>(v, v->selection_anchor(), flag);
  }

  void remove()
  {
    if (select_something())
      push_command(new delete_selection);
  }

  // As Cut does: copy, back the copy up, delete, and let the undo take the copy back.
  void cut()
  {
    if (!select_something())
      return;
    v->copy_selection_to_clipboard();
    v->clipboard_backup();
    push_command(new delete_selection);
    push_command(new clipboard_clear);
  }

  // As Paste and the placement press do: the backups are placed once, somewhere else.
  void paste()
  {
    // Backups exist only after a cut. Placing them empties them, so each cut's records are pasted
    // at most once.
    if (backup_objects.isEmpty() && backup_components.isEmpty())
      return;
    v->clipboard_restore();
    v->renumber_clipboard();
    place_clipboard_at(v, place());
    clipboard_empty_backups();
  }

  // As Duplicate and the placement press do: the copy is placed once, somewhere else.
  void duplicate()
  {
    if (!select_something())
      return;
    v->copy_selection_to_clipboard();
    v->renumber_clipboard();
    v->deselect_all();
    place_clipboard_at(v, place());
  }

  // As Node Edit drags a wire end onto another node: the node leaves behind what does not
  // move with it, moves and joins the node it lands on.
  void drag_node_onto_node()
  {
    const QList<myObject*> wires = free_objects(type_wire);
    if (wires.isEmpty())
      return;
    myObject* wire = wires[pick(wires.size())];
    const bool first_end = random.bounded(2);
    node_data* node = first_end ? wire->node1 : wire->node2;
    // Onto the wire's own other end half the time, which leaves its parallel wires with
    // both ends on one node.
    node_data* target = random.bounded(2) ? (first_end ? wire->node2 : wire->node1)
                                          : v->nodes[pick(v->nodes.size())];
    // A target at the same point, including the node itself, leaves nothing to move.
    const QPoint offset = target->point - node->point;
    if (offset.isNull())
      return;
    // The moving flags cover the wire, the dragged node and, for a free node with exactly two
    // wires, both of those wires. The split must come before the move command, and the join after
    // it.
    v->mark_moving('R');
    wire->moving = true;
    node->moving = true;
    if (!node->owner && node->wires.size() == 2)
      for (myObject* w : node->wires)
        w->moving = true;
    v->split_node_if_needed(node);
    push_command(new connection_move_node(offset.x(), offset.y(), node));
    v->join_coincident_nodes(node);
    v->mark_moving('R');
  }

  void change_property()
  {
    // Sheets edit the text of free ports; boards edit free texts and may also move them between
    // the two silk layers.
    QList<myObject*> texts = free_objects(v->is_schematic ? type_port : type_text);
    if (random.bounded(2) && !texts.isEmpty()) {
      myObject* o = texts[pick(texts.size())];
      object_props p = props_of(o);
      p.text = QString("N%1").arg(random.bounded(100));
      if (!v->is_schematic)
        p.layer = p.layerto = random.bounded(2) ? layer_silk_top : layer_silk_bottom;
      push_command(new change_obj_prop(o, p));
      return;
    }
    // Sheets draw every wire with one pen.
    QList<myObject*> wires = free_objects(type_wire);
    if (!v->is_schematic && !wires.isEmpty())
      push_command(new change_wire_width(wires[pick(wires.size())], 500 + random.bounded(4) * 500));
  }

  void change_component()
  {
    if (v->components.isEmpty())
      return;
    myComponent* c = v->components[pick(v->components.size())];
    // On a board, half of these changes flip the footprint's side. Otherwise the ident becomes the
    // alias plus a number from 0 to 49, and the value becomes V0 to V8.
    if (!v->is_schematic && random.bounded(2)) {
      push_command(new change_footprint_side(c));
      return;
    }
    push_command(new change_component_ident_and_value(
        c, c->alias + QString::number(random.bounded(50)), QString("V%1").arg(random.bounded(9))));
  }

  void rewire()
  {
    QList<myObject*> wires = free_objects(type_wire);
    switch (random.bounded(3)) {
    case 0:
      if (!wires.isEmpty()) {
        myObject* w = wires[pick(wires.size())];
        node_data* n = v->new_node();
        // The new node goes at the integer midpoint of the wire, for example (5000, 0) for ends at
        // (0, 0) and (10000, 0). connection_insert_node then splits the wire there.
        n->point = (w->node1->point + w->node2->point) / 2;
        push_command(new add_node(n));
        push_command(new connection_insert_node(w, n));
      }
      break;
    case 1:
      if (!v->nodes.isEmpty())
        v->join_coincident_nodes(v->nodes[pick(v->nodes.size())]);
      break;
    default:
      if (v->is_schematic) {
        QList<myObject*> pins;
        // Only pins whose node has wires are picked, so disconnect_pin always has a connection to
        // remove.
        for (myObject* o : v->scene->objects)
          if (o->type == type_pin && !o->node1->wires.isEmpty())
            pins << o;
        if (!pins.isEmpty())
          push_command(new disconnect_pin(pins[pick(pins.size())]));
      } else {
        QList<myObject*> pads;
        for (myObject* o : v->scene->objects)
          if (o->type == type_pad)
            pads << o;
        if (!pads.isEmpty())
          push_command(
              new change_pad_net_id(int(random.bounded(9)), pads[pick(pads.size())]->node1));
      }
      break;
    }
  }

  // Sixteen kinds in all. Kinds 0–1 add a wire and 2–3 move. Kind 4 rotates. Kind 5 mirrors on a
  // sheet but changes a component on a board. Kind 6 deletes, 7–8 change a property and 9 changes
  // a component. Kinds 12–15 cut, paste, drag a node and duplicate. Kinds 10–11 rewire.
  void edit(int kind)
  {
    switch (kind) {
    case 0:
    case 1:
      add_wire();
      break;
    case 2:
    case 3:
      move();
      break;
    case 4:
      transform<rotate_node, rotate_obj, rotate_comp>(random.bounded(2));
      break;
    case 5:
      if (v->is_schematic)
        transform<mirror_node, mirror_obj, mirror_comp>(random.bounded(2));
      else
        change_component();
      break;
    case 6:
      remove();
      break;
    case 7:
    case 8:
      change_property();
      break;
    case 9:
      change_component();
      break;
    case 12:
      cut();
      break;
    case 13:
      paste();
      break;
    case 14:
      drag_node_onto_node();
      break;
    case 15:
      duplicate();
      break;
    default:
      rewire();
      break;
    }
  }

  myGraphicsView* v;
  QRandomGenerator random;
};

myObject* labelled(record_builder& b, quint8 type, node_data* n, const QString& text)
{
  // Ports and power symbols sit on the wire layer. Only a power symbol gets a filled polygon.
  myObject* o = b.add(type, layer_wire, n);
  o->text = text;
  o->textposition = 'R';
  o->text_height = 8;
  o->fillpolygon = type == type_power;
  return o;
}

void fill_sheet(myGraphicsView* v)
{
  // The sheet gets four single-part 7400 components 40000 apart, each with three pins 10000 apart
  // and an ident below them. To the right are three ports and a GND power symbol.
  record_builder b(*v);
  for (int i = 0; i < 4; ++i) {
    auto* c = new myComponent;
    v->components << c;
    c->alias = "U";
    c->name = QString("U%1").arg(i + 1);
    c->value = "7400";
    c->idstamp = i + 1;
    c->partcount = 1;
    c->part = 1;
    c->anchorpoint = QPoint(i * 40000, 0);
    for (int k = 0; k < 3; ++k) {
      myObject* pin = b.add(type_pin, layer_normal, b.node(i * 40000, k * 10000));
      pin->number = k + 1;
      pin->text = QString::number(k + 1);
      pin->textposition = 'L';
      pin->shape = pin_line;
      pin->text_height = 8;
      c->add_object(pin);
    }
    myObject* ident = b.add(type_ident, layer_normal);
    ident->point1 = QPoint(i * 40000, -8000);
    ident->textposition = 'R';
    ident->text_height = 8;
    c->add_object(ident);
  }
  for (int i = 0; i < 3; ++i)
    labelled(b, type_port, b.node(100000, i * 20000), QString("P%1").arg(i));
  labelled(b, type_power, b.node(110000, 60000), "GND");
}

void fill_board(myGraphicsView* v)
{
  // The board gets four 10k resistors, each with a through pad (drill 3000, top to bottom copper)
  // and a top-only pad without a drill. It also gets a free via and two free silk texts.
  record_builder b(*v);
  for (int i = 0; i < 4; ++i) {
    auto* c = new myComponent;
    v->components << c;
    c->alias = "R";
    c->name = QString("R%1").arg(i + 1);
    c->value = "10k";
    c->idstamp = -(i + 1);
    c->anchorpoint = QPoint(i * 40000, 0);
    for (int k = 0; k < 2; ++k) {
      const bool through = k == 0;
      myObject* pad = b.add(type_pad, layer_copper_top, b.node(i * 40000, k * 10000));
      pad->layerto = through ? layer_copper_bottom : layer_copper_top;
      pad->number = k + 1;
      pad->width = 6000;
      pad->height = 5000;
      pad->drill = through ? 3000 : 0;
      c->add_object(pad);
    }
    myObject* value = b.add(type_value, layer_silk_top);
    value->point1 = QPoint(i * 40000, -8000);
    value->textposition = 'R';
    value->text_height = 8;
    c->add_object(value);
  }
  myObject* via = b.add(type_via, layer_copper_top, b.node(60000, 60000));
  via->layerto = layer_copper_bottom;
  via->width = via->height = 5000;
  via->drill = 2500;
  for (int i = 0; i < 2; ++i) {
    myObject* t = b.add(type_text, layer_silk_top);
    t->point1 = QPoint(i * 50000, 90000);
    t->text = "T";
    t->textposition = 'R';
    t->text_height = 10;
  }
}

} // namespace

class test_random_undo : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // Each view's undo_signature, keyed by the view's name.
  static QMap<QString, QStringList> signatures()
  {
    QMap<QString, QStringList> s;
    for (myGraphicsView* v : all_views)
      s.insert(v->name, undo_signature(v));
    return s;
  }

  static void compare(const QMap<QString, QStringList>& actual,
                      const QMap<QString, QStringList>& expected)
  {
    // Lines are compared one by one before the sizes, so the first differing line is reported
    // instead of only a count.
    QCOMPARE(actual.keys(), expected.keys());
    for (const QString& name : expected.keys()) {
      const QStringList& a = actual[name];
      const QStringList& e = expected[name];
      for (int i = 0; i < qMin(a.size(), e.size()); ++i)
        QCOMPARE(a[i], e[i]);
      QCOMPARE(a.size(), e.size());
    }
  }

  // The current document's fault after the step, named with the step.
  static QString step_fault(const QString& step)
  {
    const QString fault = integrity_fault(current_view);
    return fault.isEmpty() ? fault : step + ": " + fault;
  }

  static void make_current(int tab)
  {
    // Switching the tab must make that tab's view current, because the editors and checks work on
    // current_view.
    main_window->project_tabs->setCurrentIndex(tab);
    QCOMPARE(current_view, static_cast<myGraphicsView*>(main_window->project_tabs->widget(tab)));
  }

private slots:
  void init()
  {
    test_reset();
    test_load_font();
    quiet_reader_trace();
    QVERIFY(dir.isValid());
  }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void five_hundred_edits_undo_redo_and_reopen_exactly_data()
  {
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
  }
  void five_hundred_edits_undo_redo_and_reopen_exactly()
  {
    QFETCH(quint32, seed);
    window_fixture w;
    w.start_project();
    main_window->add_document(document_sheet, "Sheet");
    fill_sheet(current_view);
    main_window->add_document(document_board, "Board");
    fill_board(current_view);
    // Each document is made current while its objects' geometry is computed. The starting
    // signatures are taken after that.
    for (myGraphicsView* v : all_views) {
      main_window->project_tabs->setCurrentWidget(v);
      for (myObject* o : v->scene->objects)
        o->update_geometry();
    }
    const QMap<QString, QStringList> start = signatures();

    for (int tab = 0; tab < 2; ++tab) {
      make_current(tab);
      // Each tab has its own seed, for example 10 for the sheet and 11 for the board under seed 1.
      const QString fault = random_editor(current_view, seed * 10 + tab).run(500);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    const QMap<QString, QStringList> end = signatures();
    // The edits must have changed something, or the undo comparison would prove nothing.
    QVERIFY(end != start);

    for (int tab = 0; tab < 2; ++tab) {
      make_current(tab);
      // Each stack is undone to its bottom, with integrity checked after every step. All views
      // must then match the starting signatures.
      while (current_view->undo_stack.canUndo()) {
        current_view->undo_stack.undo();
        const QString fault =
            step_fault(QString("undo to %1").arg(current_view->undo_stack.index()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
      }
    }
    compare(signatures(), start);
    for (int tab = 0; tab < 2; ++tab) {
      make_current(tab);
      while (current_view->undo_stack.canRedo()) {
        current_view->undo_stack.redo();
        const QString fault =
            step_fault(QString("redo to %1").arg(current_view->undo_stack.index()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
      }
    }
    compare(signatures(), end);

    // The save frees what the stacks retired; the file holds exactly the document.
    const QString path = dir.filePath(QString("random%1.vmp").arg(seed));
    xml_writer writer;
    QCOMPARE(writer.save_file(path, file_project, "1.4.0", main_window->written_documents()),
             QString());
    // The stacks are cleared after the save. The signatures must not change from that, nor from
    // closing and reopening the file without any prompt.
    for (myGraphicsView* v : all_views)
      v->clear_undo();
    compare(signatures(), end);
    w.window->close_documents();
    xml_sax_handler reader;
    QVERIFY(reader.open_file(path, false));
    QVERIFY(prompt_script_log().isEmpty());
    compare(signatures(), end);
  }
  // A footprint deleted on the board takes the links of its symbol with it, also when the
  // save frees it; Undo brings them back and Update Netlist adds a new footprint.
  void a_deleted_footprint_leaves_no_link()
  {
    window_fixture w;
    w.window->file_new_prj();
    myGraphicsView* sheet = sheet_views.first();
    myComponent* r1;
    {
      const document_switch drawing(sheet, sheet->scene);
      record_builder b(*sheet);
      r1 = b.component("R1");
      myComponent* c1 = b.component("C1");
      r1->idstamp = 1;
      c1->idstamp = 2;
      r1->footprintlink = "passive/r0805.pff";
      c1->footprintlink = "passive/c0805.pff";
      for (int i = 1; i <= 2; ++i) {
        b.pin(r1, QPoint(0, i * 10000), 'L', pin_line, i, "");
        b.pin(c1, QPoint(50000, i * 10000), 'L', pin_line, i, "");
      }
      b.track(r1->find_pin(2)->node1, c1->find_pin(1)->node1, 0, layer_wire);
    }
    const auto update_netlist = [&] {
      // Update Netlist runs with the board current.
      QStringList lines;
      script_report_lines(lines);
      w.window->project_tabs->setCurrentWidget(board_view);
      w.window->documents_update_netlist();
    };
    update_netlist();
    myComponent* footprint = r1->counterpart;
    QVERIFY(footprint && board_view->components.contains(footprint));

    footprint->set_selected(true);
    w.window->edit_delete();
    // Deleting the footprint clears the symbol's link, and redoing the delete clears it again.
    QCOMPARE(r1->counterpart, nullptr);
    QString fault = step_fault("delete");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    w.window->edit_undo();
    QCOMPARE(r1->counterpart, footprint);
    w.window->edit_redo();
    QCOMPARE(r1->counterpart, nullptr);

    QVERIFY(w.window->save_file(dir.filePath("linked.vmp")));
    w.window->project_tabs->setCurrentWidget(sheet);
    prompt_script_answer(int(QMessageBox::Ok));
    w.window->documents_report();
    // The single track joins R1 pin 2 to C1 pin 1, so the report lists C1 pin 2 and R1 pin 1 as
    // not connected.
    QCOMPARE(prompt_script_log().last().text,
             sheet->name + "\n\nNot connected pins:\nC1 (2)\nR1 (1)\n");

    // A second Update Netlist brings a new footprint named R1 and links it.
    update_netlist();
    QVERIFY(r1->counterpart && board_view->components.contains(r1->counterpart));
    QCOMPARE(r1->counterpart->name, QString("R1"));
    fault = step_fault("update");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // A new project with the starter library's timer placed through the window as U1, and
  // its footprint brought by Update Netlist.
  static myComponent* place_linked_timer(window_fixture& w)
  {
    w.window->file_new_prj();
    myGraphicsView* sheet = sheet_views.first();
    w.window->setAttribute(Qt::WA_DontShowOnScreen);
    w.show_view(sheet);
    // The scripted dialog takes the first child of the item named timer and accepts it.
    prompt_script_dialog([](QDialog* dialog) {
      auto* d = static_cast<win_add_component*>(dialog);
      QTreeWidgetItem* timer =
          d->tree->findItems("timer", Qt::MatchExactly | Qt::MatchRecursive, 0).value(0);
      d->tree->setCurrentItem(timer->child(0));
      d->accept();
      return d->result();
    });
    w.window->add_component_action->trigger();
    // A click at the origin places the part, and Escape ends the placement before Update Netlist
    // runs.
    view_mouse{sheet}.click({0, 0});
    w.window->escape_action->trigger();
    update_netlist(w);
    myComponent* u1 = sheet->components.value(0);
    // Returns null when no linked footprint is on the board, and callers verify the result.
    if (!u1 || !u1->counterpart || !board_view->components.contains(u1->counterpart))
      return nullptr;
    w.window->project_tabs->setCurrentWidget(sheet);
    return u1;
  }

  static void update_netlist(window_fixture& w)
  {
    QStringList lines;
    script_report_lines(lines);
    w.window->project_tabs->setCurrentWidget(board_view);
    w.window->update_netlist_action->trigger();
  }

  // Each component's ident with the ident of its counterpart, sheets then board.
  static QStringList pairing()
  {
    QStringList pairs;
    for (const myGraphicsView* v : all_views)
      for (const myComponent* c : v->components)
        pairs << c->name + (c->counterpart ? "-" + c->counterpart->name : QString());
    return pairs;
  }

  // Saves, checks that the save left every link sound, and opens the file again.
  void save_and_reopen(window_fixture& w, const QString& name)
  {
    const QString path = dir.filePath(name);
    QVERIFY(w.window->save_file(path));
    const QString fault = links_fault();
    QVERIFY2(fault.isEmpty(), qPrintable("save: " + fault));
    const QStringList saved = pairing();
    QVERIFY(w.window->open_file(path));
    QCOMPARE(pairing(), saved);
  }

  // A sheet component deleted after Update Netlist, then placed and deleted again through
  // the whole history: its footprint never keeps a link to it, also when the save frees it.
  void a_deleted_sheet_component_leaves_no_link()
  {
    window_fixture w;
    myComponent* u1 = place_linked_timer(w);
    QVERIFY(u1);
    myGraphicsView* sheet = sheet_views.first();
    // The component's context menu must offer Select All. It is closed before the window's own
    // action runs.
    view_mouse{sheet}.right_click(u1->bounds.center());
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(shown && shown->actions().contains(w.window->select_all_action));
    shown->hide();
    w.window->select_all_action->trigger();
    w.window->delete_action->trigger();
    QVERIFY(sheet->components.isEmpty());
    QString fault = links_fault();
    QVERIFY2(fault.isEmpty(), qPrintable("delete: " + fault));
    // The whole history is undone and then redone, with the links checked after every step.
    for (const bool undo : {true, false})
      while (undo ? sheet->undo_stack.canUndo() : sheet->undo_stack.canRedo()) {
        (undo ? w.window->undo_action : w.window->redo_action)->trigger();
        fault = links_fault();
        QVERIFY2(fault.isEmpty(), qPrintable(QString("%1 to %2: %3")
                                                 .arg(undo ? "undo" : "redo")
                                                 .arg(sheet->undo_stack.index())
                                                 .arg(fault)));
      }
    QVERIFY(sheet->components.isEmpty());
    save_and_reopen(w, "deleted.vmp");
    // Only the board's U1 remains, and it has no link.
    QCOMPARE(pairing(), QStringList{"U1"});
  }

  // The other ways a component leaves its document and comes back, each step followed by
  // the same check of every link, then a save and a reopen.
  void every_way_out_and_back_relinks_data()
  {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("cut and paste") << QStringList{"sheet cut",  "sheet paste", "sheet undo",
                                                  "sheet undo", "sheet redo",  "sheet redo"};
    QTest::newRow("undo of the placement") << QStringList{"sheet undo", "sheet redo", "sheet undo"};
    QTest::newRow("redo of a delete") << QStringList{"sheet delete", "sheet undo", "sheet redo"};
    QTest::newRow("delete on the board")
        << QStringList{"board delete", "board undo", "board redo", "board undo"};
    QTest::newRow("update netlist redone after its symbol left")
        << QStringList{"board undo", "sheet delete", "board redo"};
    QTest::newRow("update netlist undone after its symbol left")
        << QStringList{"sheet delete", "board undo", "sheet undo", "board redo"};
    QTest::newRow("update netlist after a delete")
        << QStringList{"sheet delete", "update netlist", "sheet undo", "board undo"};
    QTest::newRow("removed sheet") << QStringList{"sheet delete", "remove sheet"};
    QTest::newRow("removed board") << QStringList{"board delete", "board undo", "remove board"};
  }
  void every_way_out_and_back_relinks()
  {
    QFETCH(QStringList, steps);
    window_fixture w;
    QVERIFY(place_linked_timer(w));
    for (const QString& step : steps) {
      // Steps are written as a document and an action, such as "sheet cut"; "remove sheet", where
      // the action comes first; or "update netlist", which is handled before anything else.
      const QStringList words = step.split(' ');
      if (words[1] == "netlist") {
        update_netlist(w);
        continue;
      }
      // The board page is used when the first or the last word is board; every other step uses the
      // first sheet.
      QWidget* page = words.last() == "board" || words[0] == "board"
                          ? static_cast<QWidget*>(board_view)
                          : sheet_views.first();
      w.window->project_tabs->setCurrentWidget(page);
      const QString& act = words[0] == "remove" ? words[0] : words[1];
      if (act == "remove") {
        w.window->remove_document(w.window->project_tabs->currentIndex());
      } else if (act == "delete" || act == "cut") {
        w.window->select_all_action->trigger();
        (act == "cut" ? w.window->cut_action : w.window->delete_action)->trigger();
      } else if (act == "paste") {
        w.window->paste_action->trigger();
        view_mouse{current_view}.click({0, 0});
      } else {
        (act == "undo" ? w.window->undo_action : w.window->redo_action)->trigger();
      }
      const QString fault = links_fault();
      QVERIFY2(fault.isEmpty(), qPrintable(step + ": " + fault));
    }
    save_and_reopen(w, "out_and_back.vmp");
  }

  // The freeing of retired records finds a link that leads to one of them.
  void a_link_to_a_retired_component_is_found()
  {
    window_fixture w;
    myComponent* u1 = place_linked_timer(w);
    QVERIFY(u1);
    myComponent* footprint = u1->counterpart;
    w.window->select_all_action->trigger();
    w.window->delete_action->trigger();
    // component_linked_to finds the component whose counterpart is among the retired ones. The
    // link to u1 is set only for the check and then cleared again.
    const QSet<myComponent*> retired{u1};
    QCOMPARE(component_linked_to(retired), nullptr);
    footprint->counterpart = u1;
    QCOMPARE(component_linked_to(retired), footprint);
    footprint->counterpart = nullptr;
  }

  // A connection that ends on the middle of its own first segment replaces that segment by
  // its halves; after Undo and Redo the replaced one is in no selection, so Delete and Undo
  // do not bring it back.
  void a_replaced_wire_is_not_selected()
  {
    window_fixture w;
    w.window->file_new_prj();
    myGraphicsView* v = current_view;
    w.show_view(v, 0.002, QPoint(25000, 50000));
    // With Ctrl each segment runs straight to the point.
    w.window->connection_action->trigger();
    // With Ctrl held, the five clicks draw a path that ends at (0, 50000), the middle of the first
    // segment from (0, 0) to (0, 100000). The halves replace that segment, giving five wires.
    for (QPoint p : {QPoint(0, 0), QPoint(0, 100000), QPoint(50000, 100000), QPoint(50000, 50000),
                     QPoint(0, 50000)})
      view_mouse{v}.click(p, Qt::ControlModifier);
    QVERIFY(!operation_running);
    QCOMPARE(v->scene->objects.size(), 5);
    // The window's commands run in this order, each followed by the integrity check.
    const QList<std::pair<const char*, void (win_main::*)()>> steps = {
        {"undo", &win_main::edit_undo},
        {"redo", &win_main::edit_redo},
        {"delete", &win_main::edit_delete},
        {"undo delete", &win_main::edit_undo}};
    for (const auto& step : steps) {
      (w.window->*step.second)();
      const QString fault = step_fault(step.first);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QCOMPARE(v->scene->objects.size(), 5);
  }

  // Two wires between the same free nodes: dragging one node onto the other takes one as
  // the bridge and leaves the other on the kept node once; Undo puts back exactly its end
  // that moved.
  void a_join_between_parallel_wires_undoes_exactly()
  {
    window_fixture w;
    w.window->file_new_prj();
    myGraphicsView* v = current_view;
    record_builder b(*v);
    // Two tracks join a and far. Moving a by 50000 puts it on far, and the join leaves one wire.
    node_data* a = b.node(0, 0);
    node_data* far = b.node(50000, 0);
    b.track(a, far, 0, layer_wire);
    b.track(a, far, 0, layer_wire);
    const QStringList before = undo_signature(v);
    {
      edit_scope scope(v, "Drag Node");
      push_command(new connection_move_node(50000, 0, a));
      v->join_coincident_nodes(a);
    }
    QString fault = step_fault("join");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(v->scene->objects.size(), 1);
    const QStringList after = undo_signature(v);
    // Two rounds check that undo and redo each restore their signature exactly, not just the first
    // time.
    for (int round = 0; round < 2; ++round) {
      v->undo_stack.undo();
      fault = step_fault("undo");
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
      QCOMPARE(undo_signature(v), before);
      v->undo_stack.redo();
      fault = step_fault("redo");
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
      QCOMPARE(undo_signature(v), after);
    }
  }

  // Node Edit drags a node onto the far end of its two parallel wires, which leaves one wire
  // with both ends on one node. Its duplicate is listed there once, also after Undo and Redo.
  void a_wire_on_one_node_duplicates_once()
  {
    window_fixture w;
    w.window->file_new_prj();
    myGraphicsView* v = current_view;
    w.show_view(v, 0.002, QPoint(25000, 20000));
    record_builder b(*v);
    node_data* a = b.node(0, 0);
    node_data* far = b.node(50000, 0);
    b.track(a, far, 0, layer_wire);
    b.track(a, far, 0, layer_wire);
    w.window->edit_node_action->trigger();
    // The pointer is moved first, and then the drag carries the node from (0, 0) onto far at
    // (50000, 0).
    view_mouse{v}.move_to({10000, 0});
    view_mouse{v}.drag({0, 0}, {50000, 0});
    QCOMPARE(v->scene->objects.size(), 1);
    myObject* loop = v->scene->objects.first();
    QCOMPARE(loop->node1, far);
    QCOMPARE(loop->node2, far);
    // Undo is checked for the Duplicate alone.
    v->clear_undo();

    check_undo_redo(v, [&] {
      w.window->select_action->trigger();
      loop->set_selected(true);
      w.window->edit_duplicate();
      // This click places the duplicate, which makes two objects.
      view_mouse{v}.click({20000, 40000});
      QCOMPARE(v->scene->objects.size(), 2);
      const QString fault = step_fault("duplicate");
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    });
  }
};

QTEST_MAIN(test_random_undo)
#include "test_random_undo.moc"
