#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "../../files/design_texts.h"
#include "../../files/file_fixtures.h"
#include "../../support/window_fixture.h"
#include "app/prompt.h"
#include "linked_symbol.h"
#include "record_builder.h"
#include "report_checks.h"
#include "state/document_switch.h"
#include "state/netlist.h"
#include "view/canvas_check.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"

namespace {

// A new project in the window with a schematic drawn on its first sheet, and the runs of
// Update Netlist on its board.
struct update_project : window_fixture {
  myGraphicsView* sheet;
  int next_idstamp = 1;

  update_project()
  {
    window->file_new_prj();
    sheet = sheet_views.first();
  }

  // A symbol with pins 1..pins from x going down, linked to a footprint of the library.
  myComponent* symbol(const QString& ident, const QString& footprint, int pins, int x)
  {
    return linked_symbol(*sheet, ident, footprint, pins, x, next_idstamp++);
  }

  node_data* pin_node(myComponent* c, int number) { return c->find_pin(number)->node1; }

  // A power symbol of this name on a node of its own.
  node_data* power(const QString& name, QPoint at)
  {
    const document_switch drawing(sheet, sheet->scene);
    return record_builder(*sheet).labelled(type_power, at, 'T', power_bar, name)->node1;
  }

  // The component's second part, on a sheet of its own, with the part-pins of both parts.
  myComponent* second_part(myComponent* first)
  {
    window->add_document(document_sheet, "Second");
    myGraphicsView* other = sheet_views.last();
    const document_switch drawing(other, other->scene);
    record_builder b(*other);
    myComponent* c = b.component(first->name);
    c->idstamp = first->idstamp;
    c->value = first->value;
    c->footprintlink = first->footprintlink;
    b.pin(c, QPoint(0, 20000), 'L', pin_line, 2, "");
    for (myComponent* part : {first, c}) {
      part->partcount = 2;
      myGraphicsView* view = part == first ? sheet : other;
      const document_switch placing(view, view->scene);
      for (int number : {1, 2}) {
        auto* pin = new myObject(type_partpin);
        pin->number = number;
        pin->drill = number;
        pin->textposition = 'L';
        record_builder(*view).place(pin, part);
      }
    }
    c->part = 2;
    return c;
  }

  // A ground plane around the rectangle, grown by 20000, on the top copper.
  myObject* plane(const QString& net, const QRect& around)
  {
    const document_switch on_board(board_view, board_view->scene);
    const QRect r = around.adjusted(-20000, -20000, 20000, 20000);
    myObject* o = record_builder(*board_view)
                      .polygon(QPolygon(r), false, 0, layer_copper_top, type_groundplane);
    o->text = net;
    o->width = 1000;
    o->penwidth = 1000;
    return o;
  }

  void wire(node_data* a, node_data* b)
  {
    const document_switch drawing(sheet, sheet->scene);
    record_builder(*sheet).track(a, b, 0, layer_wire);
  }

  // Takes every stamp away, as older or hand-made files have none.
  static void unstamp()
  {
    for (myGraphicsView* v : all_views)
      for (myComponent* c : v->components)
        c->idstamp = 0;
  }

  // Saves the project and opens it again through File > Open.
  void reopen(const QString& path)
  {
    QVERIFY(window->save_file(path));
    prompt_script_answer(path);
    window->file_open_prj();
    sheet = sheet_views.first();
  }

  // The report's lines, the dialog answered with OK.
  QStringList update()
  {
    QStringList lines;
    script_report_lines(lines);
    const document_switch on_board(board_view, board_view->scene);
    window->documents_update_netlist();
    return lines;
  }
};

const QString dashes(25, '-');

// A footprint of one pad at its anchor and a silk box w x h above it, from x = left, drawn
// with the pen.
QByteArray box_footprint(int w, int h, int left = 0, const QString& pen = "Normal")
{
  return footprint_file_text(
      node_text(0, 0, 0) +
      "    <pad layerfrom=\"CopperTop\" layerto=\"CopperTop\" node1=\"0\" number=\"1\" "
      "net=\"0\" shape=\"E\" width=\"2000\" height=\"2000\" drill=\"0\" />\n" +
      QString("    <rectangle layer=\"SilkTop\" point1=\"%4,%1\" width=\"%2\" height=\"%3\" "
              "fillpolygon=\"N\" penwidth=\"%5\" />\n")
          .arg(-h)
          .arg(w)
          .arg(h)
          .arg(left)
          .arg(pen));
}

// Each symbol's footprint as its pads' nets, in sheet order; "none" for a symbol without one.
QString footprint_nets()
{
  QStringList out;
  for (const myGraphicsView* v : sheet_views)
    for (const myComponent* c : v->components)
      out << (c->counterpart ? pad_nets(c->counterpart) : QString("none"));
  return out.join(" / ");
}

// The report's findings, without the summary.
QStringList findings(const QStringList& lines)
{
  return lines.mid(0, lines.size() - 2);
}

} // namespace

class test_update_netlist : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // A schematic of starter parts goes onto an empty board; a plane drawn around the
  // footprints fills on the next run; after a save and reopen a further run changes nothing.
  void a_schematic_goes_onto_the_board()
  {
    update_project p;
    myComponent* r1 = p.symbol("R1", "passive/r0805.pff", 2, 0);
    myComponent* r2 = p.symbol("R2", "passive/r0805.pff", 2, 100000);
    myComponent* j1 = p.symbol("J1", "connector/header_1x2.pff", 2, 200000);
    p.wire(p.pin_node(r1, 2), p.pin_node(r2, 1));
    p.wire(p.pin_node(r2, 2), p.pin_node(j1, 1));
    node_data* ground = p.power("GND", QPoint(0, 90000));
    p.wire(p.pin_node(r1, 1), ground);
    p.wire(p.pin_node(j1, 2), p.power("GND", QPoint(200000, 90000)));

    QCOMPARE(findings(p.update()), QStringList({"Added R1.", "Added R2.", "Added J1."}));
    QCOMPARE(board_view->components.size(), 3);
    const myComponent* f1 = r1->counterpart;
    const myComponent* f2 = r2->counterpart;
    const myComponent* fj = j1->counterpart;
    QVERIFY(f1 && f2 && fj);
    QCOMPARE(f1->name, QString("R1"));
    QCOMPARE(f1->value, QString("VR1"));
    const int gnd = f1->find_pad(1)->node1->net;
    const int middle = f1->find_pad(2)->node1->net;
    QVERIFY(gnd > 0 && middle > 0 && gnd != middle);
    QCOMPARE(fj->find_pad(2)->node1->net, gnd);
    QCOMPARE(f2->find_pad(1)->node1->net, middle);
    QCOMPARE(f2->find_pad(2)->node1->net, fj->find_pad(1)->node1->net);
    QVERIFY(!board_view->planes_stale);

    myObject* plane = p.plane("GND", board_view->components.first()->bounds);
    QCOMPARE(findings(p.update()), QStringList({"Netlist updated succesfully"}));
    QVERIFY(!plane->lines.isEmpty());

    const QString nets = pad_nets(f1) + " " + pad_nets(f2) + " " + pad_nets(fj);
    QTemporaryDir dir;
    const QString path = dir.filePath("design.vmp");
    QVERIFY(p.window->save_file(path));
    QVERIFY(p.window->open_file(path));
    QCOMPARE(findings(p.update()), QStringList({"Netlist updated succesfully"}));
    QCOMPARE(board_view->components.size(), 3);
    QStringList reopened;
    for (const myComponent* f : board_view->components)
      reopened << pad_nets(f);
    QCOMPARE(reopened.join(' '), nets);
    for (const myObject* o : board_view->scene->objects)
      if (o->type == type_groundplane)
        QVERIFY(!o->lines.isEmpty());
  }

  void footprint_problems_are_reported_once()
  {
    update_project p;
    QTemporaryDir library;
    footprint_directory = library.path();
    QVERIFY(write_bytes(library.filePath("broken.pff"), "not a design file"));
    p.symbol("R1", "broken.pff", 2, 0);
    p.symbol("R2", "missing.pff", 2, 100000);
    p.symbol("R3", "", 2, 200000);
    myComponent* u1 = p.symbol("U1", "missing.pff", 1, 300000);
    p.second_part(u1);
    prompt_script_answer(int(QMessageBox::Ok)); // the reader's box on the broken file
    QCOMPARE(
        p.update(),
        QStringList({"Footprint of component R1 cannot be read.",
                     "Footprint of component R2 not found.", "Component R3 has no footprint.",
                     "Footprint of component U1 not found.", dashes, "3 Error(s), 1 Warning(s)"}));
    QVERIFY(board_view->components.isEmpty());
  }

  void a_footprint_must_fit_the_pins()
  {
    update_project p;
    p.symbol("R1", "passive/r0805.pff", 3, 0);
    QCOMPARE(findings(p.update()),
             QStringList({"Component R1 has a wrong footprint: pad numbers incompatible."}));
    QVERIFY(board_view->components.isEmpty());
  }

  // Tallest first, rows 5000 apart growing upwards, and clear of the board's top.
  void new_footprints_go_in_rows_above_the_board()
  {
    update_project p;
    QTemporaryDir library;
    footprint_directory = library.path();
    const QList<int> heights = {30000, 10000, 20000, 10000, 30000};
    for (int i = 0; i < heights.size(); ++i)
      QVERIFY(write_design_file(library.filePath(QString("f%1.pff").arg(i)),
                                box_footprint(150000, heights[i])));
    for (int i = 0; i < heights.size(); ++i)
      p.symbol(QString("R%1").arg(i + 1), QString("f%1.pff").arg(i), 1, i * 100000);
    {
      const document_switch on_board(board_view, board_view->scene);
      record_builder(*board_view).track(0, 7, 600000, 7, 500);
    }
    QCOMPARE(findings(p.update()).size(), 5);
    QStringList order;
    QList<const myComponent*> placed;
    for (const myComponent* f : board_view->components)
      placed << f;
    std::sort(placed.begin(), placed.end(), [](const myComponent* a, const myComponent* b) {
      return a->bounds.bottom() != b->bounds.bottom() ? a->bounds.bottom() > b->bounds.bottom()
                                                      : a->bounds.left() < b->bounds.left();
    });
    for (const myComponent* f : placed)
      order << f->name;
    // Three fit before the row passes 400000; the fourth opens a row above the tallest.
    QCOMPARE(order.join(' '), QString("R1 R5 R3 R2 R4"));
    QCOMPARE(placed[1]->bounds.bottom(), placed[0]->bounds.bottom());
    QCOMPARE(placed[2]->bounds.bottom(), placed[0]->bounds.bottom());
    QVERIFY(placed[3]->bounds.bottom() < placed[0]->bounds.top());
    for (const myComponent* f : placed)
      QVERIFY(f->bounds.bottom() < 7 - 250 - 2500);
  }

  // Rows that would reach past the canvas move as one block until they lie on it. A
  // footprint too large for the canvas is left out, with a line, and so are those of rows
  // that reach past it when the rows are taller than the canvas: the first rows stay. What
  // is placed saves and opens again.
  void new_footprints_stay_on_the_canvas_data()
  {
    QTest::addColumn<QPoint>("via");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("lines");
    const QStringList both = {"Added R1.", "Added R2."};
    QTest::newRow("board at the top edge")
        << QPoint(0, -1995000) << QList<int>{150000, 150000} << 20000 << both;
    QTest::newRow("board in the top left corner")
        << QPoint(-1999000, -1999000) << QList<int>{150000, 150000} << 20000 << both;
    QTest::newRow("board at the right edge")
        << QPoint(1990000, 0) << QList<int>{300000, 300000} << 20000 << both;
    QTest::newRow("a footprint wider than the canvas")
        << QPoint(0, 0) << QList<int>{150000, 4000000} << 20000
        << QStringList{"Added R1.", "Footprint of component R2 does not fit on the drawing area."};
    QStringList four_rows;
    for (int i = 1; i <= 6; ++i)
      four_rows << QString("Added R%1.").arg(i);
    four_rows << "Footprint of component R7 does not fit on the drawing area."
              << "Footprint of component R8 does not fit on the drawing area.";
    QTest::newRow("four rows taller than the canvas")
        << QPoint(0, 0) << QVector<int>(8, 300000).toList() << 1000000 << four_rows;
  }

  void new_footprints_stay_on_the_canvas()
  {
    QFETCH(QPoint, via);
    QFETCH(QList<int>, widths);
    QFETCH(int, height);
    QFETCH(QStringList, lines);
    update_project p;
    QTemporaryDir library;
    footprint_directory = library.path();
    for (int i = 0; i < widths.size(); ++i) {
      QVERIFY(write_design_file(library.filePath(QString("f%1.pff").arg(i)),
                                box_footprint(widths[i], height, -widths[i] / 2, "20000")));
      p.symbol(QString("R%1").arg(i + 1), QString("f%1.pff").arg(i), 1, i * 100000);
    }
    {
      const document_switch on_board(board_view, board_view->scene);
      record_builder(*board_view).via(via.x(), via.y(), 4000);
    }
    QCOMPARE(findings(p.update()), lines);
    QCOMPARE(board_view->components.size(), lines.filter("Added").size());
    for (const myComponent* f : board_view->components)
      QVERIFY2(component_on_canvas(f), qPrintable(f->name));
    QTemporaryDir dir;
    const QString path = dir.filePath("design.vmp");
    QVERIFY(p.window->save_file(path));
    QVERIFY(p.window->open_file(path));
    QCOMPARE(board_view->components.size(), lines.filter("Added").size());
  }

  void a_two_part_component_gets_one_footprint()
  {
    update_project p;
    myComponent* u1 = p.symbol("U1", "connector/header_1x2.pff", 1, 0);
    myComponent* part2 = p.second_part(u1);
    QCOMPARE(findings(p.update()), QStringList({"Added U1."}));
    QCOMPARE(board_view->components.size(), 1);
    QCOMPARE(part2->counterpart, board_view->components.first());
    QCOMPARE(findings(p.update()), QStringList({"Netlist updated succesfully"}));
  }

  // Update Netlist run from the board hands the shared properties on to the other parts; their
  // pins stay laid out as their sheet lays them out, not as the board would.
  void the_other_parts_keep_their_sheet_layout()
  {
    update_project p;
    p.show_view(p.sheet);
    p.insert_component("quad_nand", "DIP-14");
    for (const QPoint at : {QPoint(0, 0), QPoint(150000, 0)})
      view_mouse{p.sheet}.click(at);
    p.window->escape_action->trigger();
    QCOMPARE(p.sheet->components.size(), 2);
    p.window->project_tabs->setCurrentWidget(board_view);
    QStringList lines;
    script_report_lines(lines);
    p.window->update_netlist_action->trigger();
    QCOMPARE(findings(lines), QStringList({"Added U1."}));
    QList<QRect> shown, fresh;
    const document_switch on_sheet(p.sheet, p.sheet->scene);
    for (const myComponent* c : p.sheet->components)
      for (myObject* o : c->objects)
        if (o->type == type_pin) {
          shown << o->bounds;
          o->update_geometry();
          fresh << o->bounds;
        }
    QCOMPARE(shown.size(), 6);
    QCOMPARE(shown, fresh);
  }

  // Symbols saved without stamps, as older or hand-made files have them, and opened again:
  // the parts of one ident are one component, with one footprint and one line, and nothing
  // passes to another ident. "U1/2" is a component of two parts, on two sheets.
  void unstamped_components_are_told_apart_by_ident_data()
  {
    QTest::addColumn<QString>("idents");
    QTest::addColumn<QString>("footprint");
    QTest::addColumn<QStringList>("lines");
    const QString header = "connector/header_1x2.pff";
    QTest::newRow("two parts") << "U1/2" << header << QStringList{"Added U1."};
    QTest::newRow("two components") << "R1 C1" << header << QStringList{"Added R1.", "Added C1."};
    QTest::newRow("two parts beside another component")
        << "U1/2 R1" << header << QStringList{"Added U1.", "Added R1."};
    QTest::newRow("two parts without a footprint")
        << "U1/2"
        << "" << QStringList{"Component U1 has no footprint."};
    QTest::newRow("two components without a footprint")
        << "R1 C1"
        << "" << QStringList{"Component R1 has no footprint.", "Component C1 has no footprint."};
    QTest::newRow("two components, footprint not found")
        << "R1 C1"
        << "missing.pff"
        << QStringList{"Footprint of component R1 not found.",
                       "Footprint of component C1 not found."};
  }

  void unstamped_components_are_told_apart_by_ident()
  {
    QFETCH(QString, idents);
    QFETCH(QString, footprint);
    QFETCH(QStringList, lines);
    update_project p;
    int x = 0;
    for (const QString& word : idents.split(' ')) {
      const QString ident = word.section('/', 0, 0);
      const bool two_parts = word.endsWith("/2");
      myComponent* c = p.symbol(ident, footprint, two_parts ? 1 : 2, x);
      if (two_parts)
        p.second_part(c);
      x += 100000;
    }
    p.unstamp();
    QTemporaryDir dir;
    p.reopen(dir.filePath("design.vmp"));
    QCOMPARE(findings(p.update()), lines);
    QCOMPARE(board_view->components.size(), lines.filter("Added").size());
    for (const myGraphicsView* v : sheet_views)
      for (const myComponent* c : v->components) {
        QVERIFY(idents.contains(c->name));
        QCOMPARE(c->value, "V" + c->name);
        QCOMPARE(c->counterpart ? c->counterpart->name : QString(),
                 board_view->components.isEmpty() ? QString() : c->name);
      }
  }

  // A project saved without stamps opens as if it had them: one-part components of one
  // ident are two components, a footprint of the file stays its symbol's, and a second run,
  // also after Save and Open, changes nothing. Each pin is wired to a net of its own.
  void an_unstamped_project_updates_as_a_stamped_one_data()
  {
    QTest::addColumn<QStringList>("idents");
    QTest::addColumn<bool>("placed"); // the footprints are on the board when it is saved
    QTest::addColumn<bool>("stamped");
    for (const bool stamped : {true, false}) {
      const char* kind = stamped ? "stamped" : "unstamped";
      QTest::addRow("two R?, %s", kind) << QStringList{"R?", "R?"} << false << stamped;
      QTest::addRow("R1 and C1, %s", kind) << QStringList{"R1", "C1"} << false << stamped;
      QTest::addRow("R1 and C1 with their footprints, %s", kind)
          << QStringList{"R1", "C1"} << true << stamped;
    }
  }

  void an_unstamped_project_updates_as_a_stamped_one()
  {
    QFETCH(QStringList, idents);
    QFETCH(bool, placed);
    QFETCH(bool, stamped);
    update_project p;
    for (int i = 0; i < idents.size(); ++i) {
      const int x = i * 100000;
      myComponent* c = p.symbol(idents[i], "connector/header_1x2.pff", 2, x);
      for (int pin : {1, 2})
        p.wire(p.pin_node(c, pin),
               p.power(QString("N%1%2").arg(i).arg(pin), {x + 50000, pin * 30000}));
    }
    QStringList lines;
    for (const QString& ident : idents)
      lines << "Added " + ident + ".";
    QString nets_placed;
    if (placed) {
      p.update();
      nets_placed = footprint_nets();
      lines = QStringList{"Netlist updated succesfully"};
    }
    if (!stamped)
      p.unstamp();
    QTemporaryDir dir;
    const QString path = dir.filePath("design.vmp");
    p.reopen(path);
    QCOMPARE(findings(p.update()), lines);
    QCOMPARE(board_view->components.size(), 2);
    QSet<int> nets;
    for (const myComponent* f : board_view->components)
      for (const myObject* o : f->objects)
        if (o->type == type_pad && o->node1->net > 0)
          nets.insert(o->node1->net);
    QCOMPARE(nets.size(), 4);
    const QString after = footprint_nets();
    QVERIFY(!after.contains("none"));
    if (placed)
      QCOMPARE(after, nets_placed);
    QCOMPARE(findings(p.update()), QStringList{"Netlist updated succesfully"});
    QCOMPARE(footprint_nets(), after);
    p.reopen(path);
    QCOMPARE(findings(p.update()), QStringList{"Netlist updated succesfully"});
    QCOMPARE(board_view->components.size(), 2);
    QCOMPARE(footprint_nets(), after);
  }

  // The two parts of a chip saved without stamps, on one sheet, are one chip after opening:
  // the row of one part's ungated pin does not connect the other part's.
  void an_unstamped_chip_lists_its_ungated_pin_data()
  {
    QTest::addColumn<bool>("stamped");
    QTest::newRow("stamped") << true;
    QTest::newRow("unstamped") << false;
  }

  void an_unstamped_chip_lists_its_ungated_pin()
  {
    QFETCH(bool, stamped);
    update_project p;
    myComponent* a = p.symbol("U1", "", 1, 0);
    myComponent* b = p.symbol("U1", "", 0, 100000);
    {
      const document_switch drawing(p.sheet, p.sheet->scene);
      record_builder(*p.sheet).pin(b, QPoint(100000, 20000), 'L', pin_line, 2, "");
    }
    b->idstamp = a->idstamp;
    a->partcount = b->partcount = 2;
    b->part = 2;
    a->ungatedpins = b->ungatedpins = "14;VCC";
    if (!stamped)
      p.unstamp();
    QTemporaryDir dir;
    p.reopen(dir.filePath("design.vmp"));
    const document_switch on_sheet(p.sheet, p.sheet->scene);
    prompt_script_answer(int(QMessageBox::Ok));
    p.window->documents_report();
    QCOMPARE(prompt_script_log().last().text,
             p.sheet->name + "\n\nNot connected pins:\nU1 (1,14)\nU1 (2,14)\n");
  }

  // A new footprint link removes the old footprint and adds the new one; a hand-placed
  // footprint stays, with no nets.
  void a_changed_footprint_link_replaces_the_footprint()
  {
    update_project p;
    myComponent* r1 = p.symbol("R1", "passive/r0805.pff", 2, 0);
    p.wire(p.pin_node(r1, 1), p.power("GND", QPoint(0, 90000)));
    p.update();
    myComponent* old_footprint = r1->counterpart;
    myComponent* by_hand = nullptr;
    myObject* hanging = nullptr;
    {
      const document_switch on_board(board_view, board_view->scene);
      record_builder b(*board_view);
      const node_data* pad = old_footprint->find_pad(1)->node1;
      hanging = b.track(pad->point, pad->point + QPoint(0, 30000), 500);
      by_hand = b.component("X1");
      b.pad(900000, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, 5, by_hand);
    }
    r1->footprintlink = "passive/r_axial.pff";
    r1->name = "R7";
    QCOMPARE(findings(p.update()), QStringList({"Removed R1.", "Added R7."}));
    QVERIFY(!board_view->components.contains(old_footprint));
    QVERIFY(!board_view->scene->objects.contains(hanging));
    QVERIFY(board_view->components.contains(by_hand));
    QCOMPARE(by_hand->objects.first()->node1->net, 0);
    QCOMPARE(r1->counterpart->footprintlink, QString("passive/r_axial.pff"));
    QCOMPARE(r1->counterpart->name, QString("R7"));
  }

  // Without its board the sheets no longer point at the freed footprints.
  void the_report_after_the_board_is_removed()
  {
    update_project p;
    myComponent* r1 = p.symbol("R1", "passive/r0805.pff", 2, 0);
    p.update();
    p.window->remove_document(p.window->project_tabs->indexOf(board_view));
    QCOMPARE(board_view, nullptr);
    QCOMPARE(r1->counterpart, nullptr);
    const document_switch on_sheet(p.sheet, p.sheet->scene);
    prompt_script_answer(int(QMessageBox::Ok));
    p.window->documents_report();
    QCOMPARE(prompt_script_log().last().text,
             p.sheet->name + "\n\nNot connected pins:\nR1 (1,2)\n");
  }

  // A plane of a grid finer than the fill takes is emptied at once, with a warning; its old
  // lines do not stay behind.
  void a_plane_grid_too_fine_is_not_filled()
  {
    update_project p;
    myComponent* r1 = p.symbol("R1", "passive/r0805.pff", 2, 0);
    p.wire(p.pin_node(r1, 1), p.power("GND", QPoint(0, 90000)));
    p.update();
    myObject* plane = p.plane("GND", r1->counterpart->bounds);
    plane->width = 1;
    plane->lines << QPoint(0, 0) << QPoint(1000, 0);
    QCOMPARE(findings(p.update()), QStringList({"Ground plane GND: grid too fine to fill."}));
    QVERIFY(plane->lines.isEmpty());
  }

  // A track between pads of two nets is the short: it goes, with the count reported, and
  // Undo brings it back with the pad nets as they were.
  void a_shorting_track_is_removed()
  {
    update_project p;
    myComponent* r1 = p.symbol("R1", "passive/r0805.pff", 2, 0);
    p.wire(p.pin_node(r1, 1), p.power("GND", QPoint(0, 90000)));
    p.wire(p.pin_node(r1, 2), p.power("VCC", QPoint(0, 190000)));
    p.update();
    const myComponent* f = r1->counterpart;
    myObject* track = nullptr;
    {
      const document_switch on_board(board_view, board_view->scene);
      track = record_builder(*board_view).track(f->find_pad(1)->node1, f->find_pad(2)->node1, 300);
    }
    const QString nets = pad_nets(f);
    f->find_pad(1)->node1->net = 0;
    QCOMPARE(findings(p.update()), QStringList({"DRC error. Removed 1 object(s)."}));
    QVERIFY(!board_view->scene->objects.contains(track));
    QCOMPARE(pad_nets(f), nets);
    {
      const document_switch on_board(board_view, board_view->scene);
      board_view->undo_stack.undo();
    }
    QVERIFY(board_view->scene->objects.contains(track));
    QCOMPARE(f->find_pad(1)->node1->net, 0);
  }
};

QTEST_MAIN(test_update_netlist)
#include "test_update_netlist.moc"
