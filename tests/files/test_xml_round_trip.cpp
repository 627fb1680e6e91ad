#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <iterator>

#include "data/settings_tables.h"
#include "document_signature.h"
#include "file_fixtures.h"
#include "fixtures.h"

namespace {

myObject* add_text_object(myGraphicsView* v, quint8 type, quint8 layer, QPoint at, char side)
{
  myObject* o = record_builder(*v).add(type, layer);
  o->point1 = at;
  o->textposition = side;
  o->text_height = 8;
  return o;
}

myObject* add_pin(myGraphicsView* v, node_data* n, int number, const QString& name, char side)
{
  myObject* pin = record_builder(*v).add(type_pin, layer_normal, n);
  pin->number = number;
  pin->text = name;
  pin->textposition = side;
  pin->shape = pin_clock;
  pin->text_height = 8;
  return pin;
}

myObject* add_wire(myGraphicsView* v, quint8 layer, node_data* a, node_data* b, double width)
{
  myObject* w = record_builder(*v).add(type_wire, layer, a, b);
  w->penwidth = width;
  return w;
}

myObject* add_pad(myGraphicsView* v, node_data* n, int number, quint8 from, quint8 to)
{
  myObject* pad = record_builder(*v).add(type_pad, from, n);
  pad->layerto = to;
  pad->number = number;
  pad->shape = quint8(number % 3);
  pad->width = 6000;
  pad->height = 5000 + number;
  pad->drill = from == to ? 0 : 3000;
  return pad;
}

void own(myComponent* c, std::initializer_list<myObject*> objects)
{
  for (myObject* o : objects)
    c->add_object(o);
}

myObject* first_of(const myGraphicsView* v, quint8 type)
{
  for (myObject* o : v->scene->objects)
    if (o->type == type)
      return o;
  return nullptr;
}

myObject* on_sheet(quint8 type)
{
  return first_of(sheet_views[0], type);
}

myObject* on_board(quint8 type)
{
  return first_of(board_view, type);
}

// One value the dialogs, commands or tools can give a record: empty texts, 0, the ends of
// each input row's range.
struct extreme_value {
  const char* name;
  void (*apply)();
};

const extreme_value extreme_values[] = {
    {"smallest page",
     [] {
       sheet_views[0]->pagewidth = 1000;
       sheet_views[0]->pageheight = 1000;
     }},
    {"largest custom page",
     [] {
       sheet_views[0]->pagewidth = 10000000;
       sheet_views[0]->pageheight = 10000000;
     }},
    {"empty title block",
     [] {
       for (myObject* t :
            {sheet_views[0]->organization_text, sheet_views[0]->title_text,
             sheet_views[0]->docnum_text, sheet_views[0]->rev_text, sheet_views[0]->date_text})
         t->text.clear();
     }},
    {"nodes at the ends of the move range",
     [] {
       sheet_views[0]->nodes[0]->point = QPoint(-2000000, -2000000);
       board_view->nodes[0]->point = QPoint(2000000, 2000000);
     }},
    {"board origin at a canvas corner", [] { board_view->origin = QPoint(-2000000, 2000000); }},
    {"empty component texts",
     [] {
       for (myGraphicsView* v : {sheet_views[0], board_view}) {
         myComponent* c = v->components[0];
         c->alias.clear();
         c->name.clear();
         c->value.clear();
         c->footprintlink.clear();
         c->ungatedpins.clear();
       }
     }},
    {"stamp 0 and sixteen parts",
     [] {
       myComponent* c = sheet_views[0]->components[0];
       c->idstamp = 0;
       c->partcount = 16;
       c->part = 16;
       on_sheet(type_partpin)->drill = 16;
     }},
    {"one part", [] { sheet_views[1]->components[0]->partcount = 1; }},
    {"highest ungated pin", [] { sheet_views[0]->components[0]->ungatedpins = "9999;VCC"; }},
    {"pin numbers 1 and 9999",
     [] {
       on_sheet(type_pin)->number = 9999;
       on_sheet(type_partpin)->number = 1;
     }},
    {"pin and pad number 0 of older files",
     [] {
       on_sheet(type_pin)->number = 0;
       on_sheet(type_partpin)->number = 0;
       on_board(type_pad)->number = 0;
     }},
    {"highest pad number", [] { on_board(type_pad)->number = 9999; }},
    {"empty pin name", [] { on_sheet(type_pin)->text.clear(); }},
    {"smallest and largest text height",
     [] {
       on_sheet(type_text)->text_height = 8;
       on_board(type_text)->text_height = 100;
       on_board(type_ident)->text_height = 100;
     }},
    {"long text at the largest height",
     [] {
       myObject* t = on_board(type_text);
       t->text = QString(60, 'W');
       t->text_height = 100;
     }},
    {"board pens 0 and largest",
     [] {
       on_board(type_wire)->penwidth = 0;
       first_of(board_view, type_polygon)->penwidth = 1000000;
     }},
    {"shapes without size",
     [] {
       on_sheet(type_rectangle)->width = 0;
       on_sheet(type_rectangle)->height = 0;
       on_sheet(type_ellipse)->width = 0;
       on_sheet(type_ellipse)->height = 0;
     }},
    {"shape across the canvas",
     [] {
       myObject* r = on_sheet(type_rectangle);
       r->point1 = QPoint(-2000000, -2000000);
       r->width = 4000000;
       r->height = 4000000;
     }},
    {"smallest pad without drill",
     [] {
       myObject* pad = on_board(type_pad);
       pad->width = pad->height = 1;
       pad->drill = 0;
       pad->layerto = pad->layer;
     }},
    {"largest pad and via",
     [] {
       myObject* pad = on_board(type_pad);
       pad->width = pad->height = pad->drill = 100000;
       myObject* via = on_board(type_via);
       via->width = via->height = via->drill = 100000;
     }},
    {"smallest via",
     [] {
       myObject* via = on_board(type_via);
       via->width = via->height = via->drill = 1;
     }},
    {"pads and vias on net 0",
     [] {
       for (node_data* n : board_view->nodes)
         n->net = 0;
     }},
    {"plane without spacing, net or lines",
     [] {
       myObject* plane = on_board(type_groundplane);
       plane->penwidth = 0;
       plane->text.clear();
       plane->width = 1000;
       plane->shape = 0;
       plane->lines.clear();
     }},
    {"plane with largest spacing",
     [] {
       myObject* plane = on_board(type_groundplane);
       plane->penwidth = 1000000;
       plane->width = 5000;
       plane->shape = 2;
     }},
    {"power symbol without its name", [] { on_sheet(type_power)->fillpolygon = false; }},
    {"track with both ends on one node",
     [] {
       myObject* track = on_board(type_wire);
       track->node2->wires.removeOne(track);
       track->node2 = track->node1;
     }},
};

} // namespace

class test_xml_round_trip : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString path(const QString& name) const { return dir.filePath(name); }

  static bool write(const QString& file, char type)
  {
    xml_writer w;
    return w.save_file(file, type, "1.4.0", main_window->written_documents()).isEmpty();
  }

  // Sheet 1: a two-part symbol whose pins share nodes with wires, with ungated pins;
  // every sheet object type as free objects around it.
  static void fill_first_sheet(myGraphicsView* v)
  {
    node_data* a = record_builder(*v).node(0, 0);
    node_data* b = record_builder(*v).node(40000, 0);
    node_data* junction = record_builder(*v).node(40000, 30000);
    node_data* end = record_builder(*v).node(80000, 30000);
    node_data* port_node = record_builder(*v).node(0, 60000);
    node_data* power_node = record_builder(*v).node(80000, 60000);

    auto* u1 = new myComponent;
    v->components.append(u1);
    u1->alias = "U";
    u1->name = "U1";
    u1->value = "74HC00";
    u1->idstamp = 7;
    u1->partcount = 2;
    u1->part = 1;
    u1->ungatedpins = "14;VCC;7;GND";
    u1->footprintlink = "dip/dip14.pff";
    u1->anchorpoint = QPoint(20000, -20000);
    u1->pinnamevisible = false;
    myObject* part_pin = record_builder(*v).add(type_partpin, layer_normal);
    part_pin->drill = 2;
    part_pin->number = 4;
    part_pin->text = "A2";
    part_pin->point1 = QPoint(0, 10000);
    part_pin->textposition = 'L';
    part_pin->shape = pin_dot;
    own(u1, {add_text_object(v, type_ident, layer_normal, QPoint(0, -30000), 'R'),
             add_text_object(v, type_value, layer_normal, QPoint(0, -20000), 'B'),
             add_pin(v, a, 1, "A1", 'L'), add_pin(v, b, 3, "Y1", 'R'), part_pin});
    myObject* body = record_builder(*v).add(type_rectangle, layer_normal);
    body->point1 = QPoint(0, -10000);
    body->width = 40000;
    body->height = 20000;
    body->penwidth = 1600;
    u1->add_object(body);

    add_wire(v, layer_wire, b, junction, 1000);
    add_wire(v, layer_wire, junction, end, 1000);
    add_wire(v, layer_wire, a, port_node, 1000);
    const char sides[] = {'R', 'T', 'L', 'B'};
    for (int shape = 0; shape < 4; ++shape) {
      node_data* n = shape == 0 ? port_node : record_builder(*v).node(100000 + shape * 20000, 0);
      myObject* port = record_builder(*v).add(type_port, layer_normal, n);
      port->text = QString("IN%1").arg(shape);
      port->shape = quint8(shape);
      port->textposition = sides[shape];
      port->text_height = 8;
    }
    myObject* power = record_builder(*v).add(type_power, layer_normal, power_node);
    power->text = "VCC";
    power->shape = power_earth;
    power->textposition = 'T';
    power->fillpolygon = true;
    power->text_height = 8;
    add_wire(v, layer_wire, end, power_node, 1000);

    myObject* note = add_text_object(v, type_text, layer_normal, QPoint(0, 90000), 'R');
    note->text = "two\nlines\twith & < > \" ' signs";
    note->text_height = 12;
    note->italic = true;
    myObject* line = record_builder(*v).add(type_polyline, layer_frame);
    line->points << QPoint(0, 0) << QPoint(5000, 5000) << QPoint(9000, 0);
    line->penwidth = 2200;
    myObject* shape = record_builder(*v).add(type_polygon, layer_normal);
    shape->points << QPoint(0, 0) << QPoint(5000, 0) << QPoint(5000, 5000);
    shape->penwidth = 1000;
    shape->fillpolygon = true;
    myObject* ring = record_builder(*v).add(type_ellipse, layer_normal);
    ring->point1 = QPoint(-5000, -5000);
    ring->width = 10000;
    ring->height = 8000;
    ring->penwidth = 1000;
    v->pagewidth = 1653540;
    v->pageheight = 1169289;
    v->title_text->text = "Round & trip";
    v->date_text->text = "1 March 2024";
  }

  static void fill_second_sheet(myGraphicsView* v)
  {
    node_data* n = record_builder(*v).node(10000, 0);
    auto* r1 = new myComponent;
    v->components.append(r1);
    r1->alias = "R";
    r1->name = "R1";
    r1->value = "10k";
    r1->idstamp = 8;
    r1->partcount = 1;
    r1->part = 1;
    r1->footprintlink = "r/r0805.pff";
    own(r1,
        {add_pin(v, n, 1, "1", 'R'), add_pin(v, record_builder(*v).node(-10000, 0), 2, "2", 'L')});
    myObject* power =
        record_builder(*v).add(type_power, layer_normal, record_builder(*v).node(30000, 0));
    power->text = "GND";
    power->shape = power_bar;
    power->textposition = 'B';
    power->text_height = 8;
    add_wire(v, layer_wire, n, power->node1, 1000);
  }

  // The board: a footprint with a through pad and a top pad, its ident mirrored on the
  // bottom, tracks on both copper layers, vias, a ground plane with fill lines.
  static void fill_board(myGraphicsView* v)
  {
    node_data* p1 = record_builder(*v).node(0, 0);
    node_data* p2 = record_builder(*v).node(10000, 0);
    node_data* via_node = record_builder(*v).node(10000, 20000);
    node_data* bend = record_builder(*v).node(0, 20000);
    p1->net = 1;
    p2->net = 2;
    via_node->net = 2;
    auto* fp = new myComponent;
    v->components.append(fp);
    fp->alias = "R";
    fp->name = "R1";
    fp->value = "10k";
    fp->idstamp = 8;
    fp->footprintlink = "r/r0805.pff";
    fp->anchorpoint = QPoint(5000, 0);
    myObject* ident = add_text_object(v, type_ident, layer_silk_bottom, QPoint(0, -8000), 'L');
    ident->text_height = 14;
    ident->bold = true;
    ident->textmirror = true;
    myObject* value = add_text_object(v, type_value, layer_silk_bottom, QPoint(0, 8000), 'R');
    value->textmirror = true;
    own(fp, {ident, value, add_pad(v, p1, 1, layer_copper_top, layer_copper_bottom),
             add_pad(v, p2, 2, layer_copper_top, layer_copper_top)});
    myObject* via = record_builder(*v).add(type_via, layer_copper_top, via_node);
    via->layerto = layer_copper_bottom;
    via->width = 5511;
    via->height = 5511;
    via->drill = 3149;
    add_wire(v, layer_copper_top, p2, via_node, 1500);
    add_wire(v, layer_copper_bottom, via_node, bend, 2500);
    add_wire(v, layer_copper_bottom, bend, p1, 2500);
    myObject* plane = record_builder(*v).add(type_groundplane, layer_copper_bottom);
    plane->points << QPoint(-50000, -50000) << QPoint(50000, -50000) << QPoint(50000, 50000);
    plane->text = "GND";
    plane->penwidth = 1000;
    plane->width = 2000;
    plane->shape = 1;
    plane->lines << QPoint(-40000, -40000) << QPoint(40000, -40000);
    myObject* outline = record_builder(*v).add(type_polygon, layer_board);
    outline->points << QPoint(-60000, -60000) << QPoint(60000, -60000) << QPoint(60000, 60000);
    outline->penwidth = 500;
    myObject* label = add_text_object(v, type_text, layer_silk_bottom, QPoint(1000, 1000), 'T');
    label->text = "BOTTOM";
    label->textmirror = true;
    label->bold = true;
    v->origin = QPoint(-1000, 2000);
    v->planes_stale = false;
  }

  void build_project(window_fixture& w)
  {
    w.start_project();
    main_window->add_document(document_sheet, "Main");
    fill_first_sheet(current_view);
    main_window->add_document(document_sheet, "Power");
    fill_second_sheet(current_view);
    main_window->add_document(document_board, "Board");
    fill_board(current_view);
    main_window->add_document(document_info, "Notes");
    current_info_editor->setPlainText("Read me\n\tindented & <tagged>");
  }

  static QString signatures()
  {
    QString s;
    for (const myGraphicsView* v : all_views)
      s += file_signature(v).join('\n') + "\n--\n";
    return s;
  }

  // Reports the first differing line, which a whole-text comparison would cut off.
  static void compare_lines(const QString& actual, const QString& expected)
  {
    const QStringList a = actual.split('\n');
    const QStringList e = expected.split('\n');
    for (int i = 0; i < qMin(a.size(), e.size()); ++i)
      QCOMPARE(a[i], e[i]);
    QCOMPARE(a.size(), e.size());
  }

  // Writes the open file, reads it back as the window's open would and writes it again.
  void round_trip(window_fixture& w, char type, const QString& name)
  {
    for (myGraphicsView* v : all_views)
      for (myObject* o : v->scene->objects)
        o->update_geometry();
    const QString before = signatures();
    QVERIFY(write(path(name + "1"), type));
    w.window->close_documents();
    xml_sax_handler reader;
    QVERIFY(reader.open_file(path(name + "1"), false));
    QVERIFY(prompt_script_log().isEmpty());
    QCOMPARE(int(file_type), int(type));
    compare_lines(signatures(), before);
    QVERIFY(write(path(name + "2"), type));
    const QByteArray first = design_file_xml(path(name + "1"));
    QVERIFY(!first.isEmpty());
    compare_lines(QString::fromUtf8(design_file_xml(path(name + "2"))), QString::fromUtf8(first));
  }

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }

  void init() { test_reset(); }

  void project()
  {
    window_fixture w;
    build_project(w);
    PCB_grid_size = 1.25;
    PCB_grid_thou = false;
    snap_mode = 'N';
    PCB_pad_layer_to = layer_copper_top;
    round_trip(w, file_project, "project.vmp");
    QCOMPARE(sheet_views.size(), 2);
    QCOMPARE(PCB_grid_size, 1.25);
    QCOMPARE(snap_mode, 'N');
    QCOMPARE(int(PCB_pad_layer_to), int(layer_copper_top));
    QVERIFY(!board_view->planes_stale);
    QCOMPARE(sheet_views[0]->pagewidth, 1653540);
    QCOMPARE(sheet_views[0]->title_text->text, QString("Round & trip"));
    QCOMPARE(board_view->origin, QPoint(-1000, 2000));
    QCOMPARE(info_editors.size(), 1);
    QCOMPARE(info_editors[0]->toPlainText(), QString("Read me\n\tindented & <tagged>"));
    const myObject* note = nullptr;
    for (const myObject* o : sheet_views[0]->scene->objects)
      if (o->type == type_text)
        note = o;
    QVERIFY(note);
    QCOMPARE(note->text, QString("two\nlines\twith & < > \" ' signs"));
    QCOMPARE(int(note->text_height), 12);
    QVERIFY(note->italic);
    QCOMPARE(main_window->project_tabs->count(), 4);
    QCOMPARE(main_window->project_tabs->currentIndex(), 0);
  }

  void extremes_reopen_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(extreme_values)); ++i)
      QTest::newRow(extreme_values[i].name) << i;
  }

  void extremes_reopen()
  {
    QFETCH(int, row);
    window_fixture w;
    build_project(w);
    extreme_values[row].apply();
    round_trip(w, file_project, "extreme.vmp");
  }

  void symbol_file()
  {
    window_fixture w;
    w.window->close_documents();
    file_type = file_symbol;
    w.window->change_file_type(file_symbol);
    main_window->add_document(document_sheet, "Symbol");
    myGraphicsView* v = current_view;
    myComponent* c = v->library_component;
    c->alias = "IC";
    c->name = "IC***";
    c->partcount = 3;
    c->devices = "DIP;dip/dip14.pff;SO;so/so14.pff";
    c->ungatedpins = "14;VCC";
    c->pinnumbervisible = false;
    node_data* n = record_builder(*v).node(0, 0);
    add_pin(v, n, 1, "A", 'L');
    for (int part = 1; part <= 3; ++part) {
      myObject* pp = record_builder(*v).add(type_partpin, layer_normal);
      pp->drill = part;
      pp->number = part + 1;
      pp->point1 = QPoint(part * 10000, 0);
      pp->textposition = 'R';
    }
    add_text_object(v, type_ident, layer_normal, QPoint(0, 0), 'R');
    add_text_object(v, type_value, layer_normal, QPoint(0, 10000), 'R');
    round_trip(w, file_symbol, "symbol.ssf");
    QCOMPARE(current_view->library_component->partcount, 3);
    QCOMPARE(current_view->library_component->devices, QString("DIP;dip/dip14.pff;SO;so/so14.pff"));
    QCOMPARE(current_view->library_component->value, QString("Value"));
    QVERIFY(!current_view->library_component->pinnumbervisible);
  }

  void footprint_file()
  {
    window_fixture w;
    w.window->close_documents();
    file_type = file_footprint;
    w.window->change_file_type(file_footprint);
    main_window->add_document(document_board, "Footprint");
    myGraphicsView* v = current_view;
    v->library_component->footprintlink = "r/r0805.pff";
    add_pad(v, record_builder(*v).node(0, 0), 1, layer_copper_top, layer_copper_top);
    add_pad(v, record_builder(*v).node(8000, 0), 2, layer_copper_top, layer_copper_top);
    myObject* ident = add_text_object(v, type_ident, layer_silk_top, QPoint(0, -5000), 'R');
    ident->text_height = 10;
    myObject* silk = record_builder(*v).add(type_rectangle, layer_silk_top);
    silk->point1 = QPoint(-3000, -3000);
    silk->width = 14000;
    silk->height = 6000;
    silk->penwidth = 500;
    round_trip(w, file_footprint, "footprint.pff");
  }
};

QTEST_MAIN(test_xml_round_trip)
#include "test_xml_round_trip.moc"
