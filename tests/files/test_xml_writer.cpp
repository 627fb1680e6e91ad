#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <QtTest>
#include <memory>

#include "app/prompt.h"
#include "data/settings_tables.h"
#include "file_fixtures.h"
#include "file_size_limit.h"
#include "fixtures.h"
#include "state/clock.h"
#include "state/globals.h"
#include "window_fixture.h"

class test_xml_writer : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString path(const QString& name) const { return dir.filePath(name); }

  static QString xml_of(const QString& file) { return QString::fromUtf8(design_file_xml(file)); }

  // A symbol file with one node, a pin, a part pin, the ident label and a polyline.
  static void fill_symbol(view_fixture& f)
  {
    myComponent* c = f.view.library_component;
    c->partcount = 2;
    c->ungatedpins = "3;GND";
    c->devices = "DIP;dip/dip8.pff";
    myObject* pin = f.add(type_pin, layer_normal, f.node(10000, 0));
    pin->number = 1;
    pin->text = "A";
    pin->textposition = 'R';
    pin->shape = pin_line;
    myObject* part_pin = f.add(type_partpin, layer_normal);
    part_pin->drill = 2;
    part_pin->point1 = QPoint(0, 20000);
    part_pin->number = 2;
    part_pin->text = "B";
    part_pin->textposition = 'L';
    myObject* ident = f.add(type_ident, layer_normal);
    ident->point1 = QPoint(0, -10000);
    ident->textposition = 'R';
    myObject* line = f.add(type_polyline, layer_normal);
    line->points << QPoint(0, 0) << QPoint(100, 0);
    line->penwidth = 1600;
  }

  myObject* fill_footprint(view_fixture& f)
  {
    myComponent* c = f.view.library_component;
    c->footprintlink = "dip/dip8.pff";
    myObject* pad = f.add(type_pad, layer_copper_top, f.node(0, 0));
    pad->layerto = layer_copper_bottom;
    pad->number = 1;
    pad->shape = pad_rounded_rect;
    pad->width = 6000;
    pad->height = 5000;
    pad->drill = 3000;
    myObject* ident = f.add(type_ident, layer_silk_bottom);
    ident->text_height = 12;
    ident->bold = true;
    ident->textposition = 'R';
    ident->textmirror = true;
    myObject* value = f.add(type_value, layer_silk_top);
    value->text_height = 20;
    value->bold = true;
    value->textposition = 'T';
    myObject* track = f.add(type_wire, layer_copper_top, f.view.nodes[0], f.node(20000, 0));
    track->penwidth = 1500.7;
    myObject* plane = f.add(type_groundplane, layer_copper_bottom);
    plane->points << QPoint(0, 0) << QPoint(1000, 0) << QPoint(1000, 1000);
    plane->text = "GND";
    plane->penwidth = 1000;
    plane->width = 2000;
    return plane;
  }

  static myComponent* add_project_component(myGraphicsView* view, const QPoint& anchor)
  {
    auto* c = new myComponent;
    c->idstamp = 7;
    c->partcount = 2;
    c->part = 2;
    c->alias = "U";
    c->name = "U1";
    c->value = "74HC00";
    c->pinnumbervisible = false;
    c->ungatedpins = "7;GND";
    c->footprintlink = "dip/dip14.pff";
    c->devices = "never written in a project";
    c->anchorpoint = anchor;
    view->components.append(c);
    return c;
  }

  // Free objects of every sheet type and a two-part symbol with a pin and its value.
  static void fill_project_sheet(myGraphicsView* view)
  {
    node_data* start = record_builder(*view).node(0, 0);
    record_builder(*view)
        .add(type_wire, layer_wire, start, record_builder(*view).node(1000, 0))
        ->penwidth = 1000;
    myObject* text = record_builder(*view).add(type_text, layer_normal);
    text->point1 = QPoint(100, -200);
    text->text = "T";
    text->text_height = 10;
    text->bold = true;
    text->textposition = 'L';
    myObject* ellipse = record_builder(*view).add(type_ellipse, layer_normal);
    ellipse->point1 = QPoint(1, 2);
    ellipse->width = 30;
    ellipse->height = 40;
    ellipse->fillpolygon = true;
    ellipse->penwidth = 2200.9;
    myObject* rectangle = record_builder(*view).add(type_rectangle, layer_frame);
    rectangle->point1 = QPoint(3, 4);
    rectangle->width = 50;
    rectangle->height = 60;
    rectangle->penwidth = 1000.5;
    myObject* polygon = record_builder(*view).add(type_polygon, layer_normal);
    polygon->points << QPoint(0, 0) << QPoint(10, -20) << QPoint(5, 5);
    polygon->penwidth = 1600;
    polygon->fillpolygon = true;
    myObject* port =
        record_builder(*view).add(type_port, layer_wire, record_builder(*view).node(2000, 0));
    port->text = "IN";
    port->textposition = 'R';
    port->shape = port_input;
    myObject* power =
        record_builder(*view).add(type_power, layer_wire, record_builder(*view).node(3000, 0));
    power->text = "VCC";
    power->textposition = 'T';
    power->shape = power_earth;
    power->fillpolygon = true;
    myComponent* c = add_project_component(view, QPoint(500, 600));
    myObject* pin =
        record_builder(*view).add(type_pin, layer_normal, record_builder(*view).node(4000, 0));
    pin->number = 3;
    pin->text = "Y";
    pin->textposition = 'B';
    pin->shape = pin_dot_clock;
    c->add_object(pin);
    myObject* value = record_builder(*view).add(type_value, layer_normal);
    value->textposition = 'R';
    c->add_object(value);
  }

  // A footprint with a pad on a net, and a free via, text, polyline and track.
  static void fill_project_board(myGraphicsView* view)
  {
    myComponent* c = add_project_component(view, QPoint(-100, 200));
    myObject* pad =
        record_builder(*view).add(type_pad, layer_copper_top, record_builder(*view).node(0, 0));
    pad->layerto = layer_copper_bottom;
    pad->node1->net = 5;
    pad->number = 1;
    pad->shape = pad_rect;
    pad->width = 6000;
    pad->height = 5000;
    pad->drill = 3000;
    c->add_object(pad);
    myObject* via =
        record_builder(*view).add(type_via, layer_copper_top, record_builder(*view).node(9000, 0));
    via->layerto = layer_copper_bottom;
    via->node1->net = 6;
    via->width = 4000;
    via->height = 4000;
    via->drill = 2000;
    myObject* text = record_builder(*view).add(type_text, layer_silk_top);
    text->text = "X";
    text->text_height = 12;
    text->italic = true;
    text->textposition = 'R';
    text->textmirror = true;
    myObject* line = record_builder(*view).add(type_polyline, layer_help);
    line->points << QPoint(0, 0) << QPoint(9, 9);
    line->penwidth = 500.99;
    record_builder(*view)
        .add(type_wire, layer_copper_top, view->nodes[1], record_builder(*view).node(12000, 0))
        ->penwidth = 1500.7;
  }

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void initTestCase() { QVERIFY(dir.isValid()); }

  void init()
  {
    test_reset();
    fill_layer_and_colour_tables();
    settings_restore_defaults();
    settings_to_globals();
  }

  void quote_text_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "R1"
                           << "\"R1\"";
    QTest::newRow("four entities") << "a&b<c>d\"e"
                                   << "\"a&amp;b&lt;c&gt;d&quot;e\"";
    QTest::newRow("entity typed by the user") << "&amp;"
                                              << "\"&amp;amp;\"";
    QTest::newRow("apostrophe stays") << "it's"
                                      << "\"it's\"";
    QTest::newRow("breaks and tabs as references") << "a\nb\tc\rd"
                                                   << "\"a&#10;b&#9;c&#13;d\"";
    QTest::newRow("control characters dropped") << QString("a") + QChar(1) + QChar(0x1f) + "b"
                                                << "\"ab\"";
    QTest::newRow("non-characters dropped")
        << QString("a") + QChar(0xfffe) + QChar(0xffff) << "\"a\"";
    QTest::newRow("lone surrogates dropped")
        << QString("a") + QChar(0xd800) + "b" + QChar(0xdc00) << "\"ab\"";
    QTest::newRow("surrogate pair kept")
        << QString::fromUcs4(U"x\U0001F600") << QString::fromUcs4(U"\"x\U0001F600\"");
    QTest::newRow("two- and three-byte characters")
        << QString::fromUtf8("\u00b5\u03a9\u20ac") << QString::fromUtf8("\"\u00b5\u03a9\u20ac\"");
  }

  // The size the writer measures a text by before quoting it is that of its quoted bytes.
  void quote_text()
  {
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(xml_writer::quote_text(text), quoted);
    QCOMPARE(xml_writer::quoted_size(text), qint64(quoted.toUtf8().size()));
  }

  // A project and a symbol file of every kind of record are written byte for byte as the
  // golden files hold them. The files written are kept in the build folder as
  // written/<name>, to take over once checked.
  void files_keep_their_bytes_data()
  {
    QTest::addColumn<QString>("name");
    QTest::newRow("project") << "writer_project.vmp";
    QTest::newRow("symbol") << "writer_symbol.ssf";
  }

  void files_keep_their_bytes()
  {
    QFETCH(QString, name);
    const QString written = test_build_dir() + "/written/" + name;
    QDir().mkpath(test_build_dir() + "/written");
    xml_writer writer;
    if (name.endsWith(".vmp")) {
      window_fixture w;
      w.start_project();
      main_window->add_document(document_sheet, "Sheet & 1");
      fill_project_sheet(current_view);
      current_view->date_text->text = "1 January 2001";
      main_window->add_document(document_board, "Board 1");
      fill_project_board(current_view);
      QCOMPARE(writer.save_file(written, file_project, "1.4.0", main_window->written_documents()),
               QString());
    } else {
      file_type = file_symbol;
      view_fixture f(true);
      fill_symbol(f);
      QCOMPARE(writer.save_file(written, file_symbol, "1.4.0", {&f.view}), QString());
    }
    QCOMPARE(read_bytes(written),
             read_bytes(QStringLiteral(VIMARO_SOURCE_DIR) + "/tests/outputs/golden/" + name));
  }

  void symbol_file_layout()
  {
    file_type = file_symbol;
    view_fixture f(true);
    fill_symbol(f);
    xml_writer w;
    QCOMPARE(w.save_file(path("layout.ssf"), file_symbol, "1.4.0", {&f.view}), QString());
    QCOMPARE(
        xml_of(path("layout.ssf")),
        QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE vimaroschsymbol>\n"
                "<vimaroschsymbol version=\"1.4.0\">\n"
                "  <symbol  idstamp=\"0\" partcount=\"2\" alias=\"U\" name=\"U***\" "
                "value=\"Value\" pinnumbervisible=\"Y\" pinnamevisible=\"Y\" "
                "ungatedpins=\"3;GND\" devices=\"DIP;dip/dip8.pff\">\n"
                "    <node index=\"0\" point=\"10000,0\" />\n"
                "    <pin layer=\"Normal\" node1=\"0\" number=\"1\" name=\"A\" "
                "textposition=\"R\" shape=\"L\" />\n"
                "    <partpin layer=\"Normal\" part=\"2\" point1=\"0,20000\" number=\"2\" "
                "name=\"B\" textposition=\"L\" shape=\"N\" />\n"
                "    <ident layer=\"Normal\" point1=\"0,-10000\" textposition=\"R\" />\n"
                "    <polyline layer=\"Normal\" points=\"0,0,100,0\" penwidth=\"SemiBold\" />\n"
                "  </symbol>\n"
                "</vimaroschsymbol>\n"));
    QVERIFY(prompt_script_log().isEmpty());
  }

  void footprint_file_layout()
  {
    file_type = file_footprint;
    view_fixture f(false);
    fill_footprint(f);
    f.view.planes_stale = true;
    xml_writer w;
    QCOMPARE(w.save_file(path("layout.pff"), file_footprint, "1.4.0", {&f.view}), QString());
    QCOMPARE(xml_of(path("layout.pff")),
             QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE vimaropcbsymbol>\n"
                     "<vimaropcbsymbol version=\"1.4.0\">\n"
                     "  <footprint  idstamp=\"0\" alias=\"U\" name=\"U***\" value=\"Value\" "
                     "footprintlink=\"dip/dip8.pff\">\n"
                     "    <node index=\"0\" point=\"0,0\" />\n"
                     "    <node index=\"1\" point=\"20000,0\" />\n"
                     "    <ident layer=\"SilkBottom\" point1=\"0,0\" height=\"12\" bold=\"Y\" "
                     "italic=\"N\" textposition=\"R\" textmirror=\"Y\" />\n"
                     "    <groundplane layer=\"CopperBottom\" points=\"0,0,1000,0,1000,1000\" "
                     "net=\"GND\" spacing=\"1000\" grid=\"2000\" style=\"0\" />\n"
                     "    <pad layerfrom=\"CopperTop\" layerto=\"CopperBottom\" node1=\"0\" "
                     "number=\"1\" shape=\"RR\" width=\"6000\" height=\"5000\" drill=\"3000\" />\n"
                     "    <wire layer=\"CopperTop\" node1=\"0\" node2=\"1\" penwidth=\"1500\" />\n"
                     "    <value layer=\"SilkTop\" point1=\"0,0\" textposition=\"T\" "
                     "textmirror=\"N\" />\n"
                     "  </footprint>\n"
                     "</vimaropcbsymbol>\n"));
  }

  // A fresh fill writes its lines, even when it produced none.
  void fresh_planes_write_their_lines_data()
  {
    QTest::addColumn<bool>("with_lines");
    QTest::addColumn<QString>("attribute");
    QTest::newRow("no line") << false << " lines=\"\" />";
    QTest::newRow("one line") << true << " lines=\"0,500,1000,500\" />";
  }

  void fresh_planes_write_their_lines()
  {
    QFETCH(bool, with_lines);
    QFETCH(QString, attribute);
    file_type = file_footprint;
    view_fixture f(false);
    myObject* plane = fill_footprint(f);
    if (with_lines)
      plane->lines << QPoint(0, 500) << QPoint(1000, 500);
    f.view.planes_stale = false;
    xml_writer w;
    QCOMPARE(w.save_file(path("fresh.pff"), file_footprint, "1.4.0", {&f.view}), QString());
    const QString xml = xml_of(path("fresh.pff"));
    const QString plane_line = xml.split('\n').filter("<groundplane").value(0);
    QVERIFY2(plane_line.endsWith(attribute), qPrintable(plane_line));
  }

  void project_layout()
  {
    window_fixture w;
    w.start_project();
    main_window->add_document(document_sheet, "Sheet & 1");
    main_window->add_document(document_board, "Board 1");
    main_window->add_document(document_info, "Info 1");
    current_info_editor->setPlainText("first\nsecond");
    xml_writer writer;
    QCOMPARE(writer.save_file(path("layout.vmp"), file_project, "1.4.0",
                              main_window->written_documents()),
             QString());
    const QStringList lines = xml_of(path("layout.vmp")).split('\n');
    QCOMPARE(lines.size(), 11); // ten lines and the empty piece after the last break
    QCOMPARE(lines[1], QString("<!DOCTYPE vimaroproject>"));
    QVERIFY(lines[2].startsWith("<vimaroproject version=\"1.4.0\" "
                                "SCH_colour_background=\"#646464\" SCH_colour_page=\"#ffffff\""));
    QVERIFY(
        lines[2].contains(" PCB_pad_layer_from=\"CopperTop\" PCB_pad_layer_to=\"CopperBottom\" "));
    QVERIFY(lines[2].endsWith(" SCH_artistic_grid=\"2500\" PCB_grid_visible=\"Y\" "
                              "PCB_grid_size=\"50\" PCB_grid_thou=\"Y\" PCB_grid_snap=\"73\" "
                              "PCB_pad_via_filled=\"N\">"));
    QCOMPARE(lines[2].count('='), 61);
    QCOMPARE(lines[3],
             QString("  <document name=\"Sheet &amp; 1\" type=\"sch\" pagewidth=\"1169289\" "
                     "pageheight=\"826770\" organization=\"Organization\" title=\"Title\" "
                     "docnum=\"Doc. Num.\" rev=\"Rev.\" date=\"%1\">")
                 .arg(current_date_text()));
    QCOMPARE(lines[4], QString("  </document>"));
    QCOMPARE(lines[5], QString("  <document name=\"Board 1\" type=\"pcb\" origin=\"0,0\">"));
    QCOMPARE(lines[6], QString("  </document>"));
    QVERIFY(lines[7].startsWith("  <document name=\"Info 1\" type=\"txt\" html=\"&lt;!DOCTYPE"));
    QVERIFY(lines[7].contains("first&lt;/p&gt;&#10;&lt;p"));
    QCOMPARE(lines[8], QString("  </document>"));
    QCOMPARE(lines[9], QString("</vimaroproject>"));
    QCOMPARE(lines[10], QString());
  }

  // The root carries the 60 settings in table order, each in its value form.
  void project_root_line()
  {
    window_fixture w;
    w.start_project();
    main_window->add_document(document_sheet, "Schematic 1");
    xml_writer writer;
    QCOMPARE(
        writer.save_file(path("root.vmp"), file_project, "1.4.0", main_window->written_documents()),
        QString());
    QCOMPARE(xml_of(path("root.vmp")).split('\n').value(2),
             QString("<vimaroproject version=\"1.4.0\" "
                     "SCH_colour_background=\"#646464\" SCH_colour_page=\"#ffffff\" "
                     "SCH_colour_grid=\"#000000\" SCH_colour_selection=\"#ff0000\" "
                     "PCB_colour_background=\"#000000\" PCB_colour_grid=\"#ffffff\" "
                     "PCB_colour_pad_through=\"#00ff00\" PCB_colour_pad_top=\"#00ff00\" "
                     "PCB_colour_pad_bottom=\"#ff0000\" PCB_colour_via=\"#0000ff\" "
                     "PCB_colour_buried_via=\"#0000ff\" PCB_colour_ratsnest=\"#ffffff\" "
                     "PCB_colour_dynamic_ratsnest=\"#ff0000\" PCB_colour_selection=\"#ffffff\" "
                     "SCH_colour_normal=\"#000000\" SCH_colour_frame=\"#000000\" "
                     "SCH_colour_wire=\"#0000ff\" PCB_colour_board=\"#0000ff\" "
                     "PCB_colour_pastetop=\"#ff0000\" PCB_colour_silktop=\"#ffff00\" "
                     "PCB_colour_masktop=\"#ff0000\" PCB_colour_copper1=\"#00ff00\" "
                     "PCB_colour_copper16=\"#ff0000\" PCB_colour_maskbottom=\"#ff0000\" "
                     "PCB_colour_silkbottom=\"#ff0000\" PCB_colour_pastebottom=\"#ff0000\" "
                     "PCB_colour_help=\"#000000\" SCH_pen_width_normal=\"1000\" "
                     "SCH_pen_width_frame=\"1000\" SCH_pen_width_wire=\"1000\" "
                     "SCH_fill_polygon=\"N\" SCH_font_height=\"10\" SCH_font_bold=\"N\" "
                     "SCH_font_italic=\"N\" PCB_pen_width_copper=\"1500\" "
                     "PCB_pen_width_silk=\"500\" PCB_pen_width_paste=\"500\" "
                     "PCB_pen_width_mask=\"500\" PCB_pen_width_board=\"500\" "
                     "PCB_pen_width_help=\"500\" PCB_fill_polygon=\"N\" PCB_font_height=\"10\" "
                     "PCB_font_bold=\"N\" PCB_font_italic=\"N\" PCB_pad_shape=\"0\" "
                     "PCB_pad_width=\"5511\" PCB_pad_height=\"5511\" "
                     "PCB_pad_layer_from=\"CopperTop\" PCB_pad_layer_to=\"CopperBottom\" "
                     "PCB_pad_drill=\"3149\" PCB_via_width=\"5511\" "
                     "PCB_via_layer_from=\"CopperTop\" PCB_via_layer_to=\"CopperBottom\" "
                     "PCB_via_drill=\"3149\" SCH_artistic_grid=\"2500\" PCB_grid_visible=\"Y\" "
                     "PCB_grid_size=\"50\" PCB_grid_thou=\"Y\" PCB_grid_snap=\"73\" "
                     "PCB_pad_via_filled=\"N\">"));
  }

  // Every object and component line of a project, attribute by attribute.
  void project_object_lines_data()
  {
    QTest::addColumn<QString>("expected");
    QTest::newRow("sheet wire") << "    <wire layer=\"Wire\" node1=\"0\" node2=\"1\" />";
    QTest::newRow("sheet text") << "    <text layer=\"Normal\" point1=\"100,-200\" text=\"T\" "
                                   "height=\"10\" bold=\"Y\" italic=\"N\" textposition=\"L\" />";
    QTest::newRow("ellipse") << "    <ellipse layer=\"Normal\" point1=\"1,2\" width=\"30\" "
                                "height=\"40\" fillpolygon=\"Y\" penwidth=\"Bold\" />";
    QTest::newRow("rectangle") << "    <rectangle layer=\"Frame\" point1=\"3,4\" width=\"50\" "
                                  "height=\"60\" fillpolygon=\"N\" penwidth=\"Normal\" />";
    QTest::newRow("polygon") << "    <polygon layer=\"Normal\" points=\"0,0,10,-20,5,5\" "
                                "penwidth=\"SemiBold\" fillpolygon=\"Y\" />";
    QTest::newRow("port") << "    <port layer=\"Wire\" node1=\"2\" name=\"IN\" "
                             "textposition=\"R\" shape=\"I\" />";
    QTest::newRow("power") << "    <power layer=\"Wire\" node1=\"3\" name=\"VCC\" "
                              "textposition=\"T\" shape=\"E\" showname=\"Y\" />";
    QTest::newRow("symbol") << "    <symbol  idstamp=\"7\" partcount=\"2\" part=\"2\" alias=\"U\" "
                               "name=\"U1\" value=\"74HC00\" pinnumbervisible=\"N\" "
                               "pinnamevisible=\"Y\" ungatedpins=\"7;GND\" "
                               "footprintlink=\"dip/dip14.pff\" anchorpoint=\"500,600\">";
    QTest::newRow("symbol pin") << "      <pin layer=\"Normal\" node1=\"4\" number=\"3\" "
                                   "name=\"Y\" textposition=\"B\" shape=\"DC\" />";
    QTest::newRow("symbol value") << "      <value layer=\"Normal\" point1=\"0,0\" "
                                     "textposition=\"R\" />";
    QTest::newRow("footprint") << "    <footprint  idstamp=\"7\" alias=\"U\" name=\"U1\" "
                                  "value=\"74HC00\" footprintlink=\"dip/dip14.pff\" "
                                  "anchorpoint=\"-100,200\">";
    QTest::newRow("pad") << "      <pad layerfrom=\"CopperTop\" layerto=\"CopperBottom\" "
                            "node1=\"0\" number=\"1\" net=\"5\" shape=\"R\" width=\"6000\" "
                            "height=\"5000\" drill=\"3000\" />";
    QTest::newRow("via") << "    <via layerfrom=\"CopperTop\" layerto=\"CopperBottom\" "
                            "node1=\"1\" net=\"6\" width=\"4000\" drill=\"2000\" />";
    QTest::newRow("board text") << "    <text layer=\"SilkTop\" point1=\"0,0\" text=\"X\" "
                                   "height=\"12\" bold=\"N\" italic=\"Y\" textposition=\"R\" "
                                   "textmirror=\"Y\" />";
    QTest::newRow("board polyline") << "    <polyline layer=\"Help\" points=\"0,0,9,9\" "
                                       "penwidth=\"500\" />";
    QTest::newRow("track") << "    <wire layer=\"CopperTop\" node1=\"1\" node2=\"2\" "
                              "penwidth=\"1500\" />";
  }

  void project_object_lines()
  {
    QFETCH(QString, expected);
    window_fixture w;
    w.start_project();
    main_window->add_document(document_sheet, "Sheet 1");
    fill_project_sheet(current_view);
    main_window->add_document(document_board, "Board 1");
    fill_project_board(current_view);
    xml_writer writer;
    QCOMPARE(writer.save_file(path("objects.vmp"), file_project, "1.4.0",
                              main_window->written_documents()),
             QString());
    const QStringList lines = xml_of(path("objects.vmp")).split('\n');
    const QString element = expected.trimmed().section(' ', 0, 0);
    QVERIFY2(lines.contains(expected), qPrintable(lines.filter(element).join('\n')));
  }

  // The date text of a sheet as the title block shows it before any save (the window
  // fills an empty date with today's).
  static QString current_date_text()
  {
    return sheet_views.isEmpty() ? QString() : sheet_views[0]->date_text->text;
  }

  void changed_sheet_carries_the_day_of_the_save()
  {
    window_fixture w;
    w.start_project();
    main_window->add_document(document_sheet, "Sheet 1");
    myGraphicsView* sheet = current_view;
    sheet->date_text->text = "1 January 2001";
    xml_writer unchanged;
    QCOMPARE(unchanged.save_file(path("date.vmp"), file_project, "1.4.0",
                                 main_window->written_documents()),
             QString());
    QVERIFY(xml_of(path("date.vmp")).contains("date=\"1 January 2001\""));
    sheet->undo_stack.push(new QUndoCommand("edit"));
    // A fixed day, so the test does not depend on the clock (nor fail across midnight).
    fixed_today = QDate(2031, 7, 9);
    xml_writer changed;
    QCOMPARE(changed.save_file(path("date.vmp"), file_project, "1.4.0",
                               main_window->written_documents()),
             QString());
    const QString today = QLocale::system().toString(QDate(2031, 7, 9), "d MMMM yyyy");
    QVERIFY(xml_of(path("date.vmp")).contains("date=\"" + today + "\""));
    QCOMPARE(sheet->date_text->text, today);
  }

  void bytes_above_0x7f_take_two_bytes_on_disk()
  {
    file_type = file_symbol;
    view_fixture f(true);
    fill_symbol(f);
    xml_writer w;
    QCOMPARE(w.save_file(path("bytes.ssf"), file_symbol, "1.4.0", {&f.view}), QString());
    QByteArray block;
    const QByteArray on_disk = read_bytes(path("bytes.ssf"));
    QVERIFY(container_block(on_disk, block));
    int high = 0;
    for (char b : block)
      high += uchar(b) >= 0x80;
    QVERIFY(high > 0);
    QCOMPARE(on_disk.size(), block.size() + high);
    QCOMPARE(uchar(block[4]), uchar(0x78));
    QCOMPARE(uchar(block[5]), uchar(0x9C));
  }

  void container_block_refuses_what_is_not_a_byte_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("block");
    QTest::newRow("ascii") << QByteArray("ab\n") << true << QByteArray("ab\n");
    QTest::newRow("two-byte forms")
        << QByteArray("\xc2\x80\xc3\xbf") << true << QByteArray("\x80\xff");
    QTest::newRow("nul byte") << QByteArray("a\0b", 3) << true << QByteArray("a\0b", 3);
    QTest::newRow("above U+00FF") << QByteArray("\xc4\x80") << false << QByteArray();
    QTest::newRow("three-byte character") << QByteArray("\xe2\x82\xac") << false << QByteArray();
    QTest::newRow("overlong") << QByteArray("\xc1\xbf") << false << QByteArray();
    QTest::newRow("lone continuation") << QByteArray("\x80") << false << QByteArray();
    QTest::newRow("cut sequence") << QByteArray("a\xc3") << false << QByteArray();
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                   "a")
                                     << false << QByteArray();
  }

  void container_block_refuses_what_is_not_a_byte()
  {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, block);
    QByteArray got;
    QCOMPARE(container_block(text, got), accepted);
    QCOMPARE(got, block);
  }

  void uncompress_refuses_a_size_no_block_can_hold()
  {
    QByteArray block = compress_bytes(QByteArray(1000, 'a'), -1);
    QCOMPARE(uncompress_bytes(block), QByteArray(1000, 'a'));
    block[0] = char(0x7f); // declares about 2 GB
    QVERIFY(uncompress_bytes(block).isEmpty());
    QVERIFY(uncompress_bytes(QByteArray("\0\0", 2)).isEmpty());
  }

  void save_editor_text_stores_the_plain_text()
  {
    QTextEdit editor;
    editor.setPlainText("<not xml at all> \xc3\xa9");
    xml_writer w;
    QCOMPARE(w.save_editor_text(path("editor.vmp"), &editor), QString());
    QCOMPARE(design_file_xml(path("editor.vmp")), editor.toPlainText().toUtf8());
  }

  // Records past the reader's limits, built through the API: the save refuses them by name
  // and value, and the old file stays.
  void guard_refuses_what_the_reader_refuses_data()
  {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("pin past the edge") << 0 << "R1 lies outside the drawing area (x = 2060000).";
    QTest::newRow("free node below the edge")
        << 1 << "Node at (0, -2000001) lies outside the drawing area (y = -2000001).";
    QTest::newRow("polygon corner")
        << 2 << "Polygon at (0, 0) lies outside the drawing area (x = 2000001).";
    QTest::newRow("pad number 10000") << 3 << "U1 has number = 10000, outside 0..9999.";
    QTest::newRow("rectangle wider than the canvas")
        << 4 << "Rectangle at (0, 0) has width = 4000001, outside 0..4000000.";
    QTest::newRow("via drill -1") << 5 << "Via at (0, 0) has drill = -1, outside 0..4000000.";
    QTest::newRow("page past its largest size")
        << 6 << "Sheet Schematic 1 has pagewidth = 10000001, outside 1..10000000.";
    QTest::newRow("text past the layout's cap")
        << 7 << "Text at (0, 0) has a text too long to lay out (8000 letters).";
    QTest::newRow("pad width setting")
        << 8 << "The setting PCB_pad_width holds a value the file cannot take (-5511).";
    QTest::newRow("board origin") << 9
                                  << "Board Board 1 lies outside the drawing area (y = 2000001).";
    QTest::newRow("pad from the top silk") << 10 << "Wrong attribute value (layerfrom=SilkTop).";
    QTest::newRow("pad from bottom to top copper")
        << 11 << "Wrong attribute value (layerto=CopperTop).";
    QTest::newRow("via on no copper") << 12 << "Wrong attribute value (layerfrom=Normal).";
    QTest::newRow("grid whose text reads below a unit")
        << 13 << "The setting PCB_grid_size holds a value the file cannot take (0.0002541).";
    QTest::newRow("pad and via on one node")
        << 14 << "Node 0 holds more than one pin, pad, via, port or power symbol.";
    QTest::newRow("track to a node the board does not list")
        << 15 << "Node index out of range (node2=-1).";
    QTest::newRow("second board") << 16 << "A project can hold only one board.";
  }

  void guard_refuses_what_the_reader_refuses()
  {
    QFETCH(int, fault);
    QFETCH(QString, message);
    window_fixture w;
    w.start_project();
    main_window->add_document(document_sheet, "Schematic 1");
    main_window->add_document(document_board, "Board 1");
    myGraphicsView* sheet = sheet_views[0];
    myGraphicsView* board = board_view;
    const QString target = path("guard.vmp");
    xml_writer first;
    QCOMPARE(first.save_file(target, file_project, "1.4.0", main_window->written_documents()),
             QString());
    const QByteArray old = read_bytes(target);

    record_builder on_sheet(*sheet);
    record_builder on_board(*board);
    // Listed again after the save, so that the board deletes it.
    node_data* unlisted = nullptr;
    QList<QWidget*> documents = main_window->written_documents();
    std::unique_ptr<test_document> extra_board;
    switch (fault) {
    case 0:
      on_sheet.pin(on_sheet.component("R1"), QPoint(2060000, 0), 'R', pin_line, 1, "A");
      break;
    case 1:
      on_sheet.node(0, -2000001);
      break;
    case 2:
      on_sheet.polygon(QPolygon({QPoint(0, 0), QPoint(2000001, 0), QPoint(0, 10)}), false, 1000,
                       layer_normal);
      break;
    case 3: {
      myObject* pad = on_board.pad(0, 0, 5000, 5000, pad_round, layer_copper_top,
                                   layer_copper_bottom, 0, on_board.component("U1"));
      pad->number = 10000;
      break;
    }
    case 4:
      on_board.shape(type_rectangle, 0, 0, 4000001, 10, false, 500, layer_silk_top);
      break;
    case 5:
      on_board.via(0, 0, 5000)->drill = -1;
      break;
    case 6:
      sheet->pagewidth = 10000001;
      break;
    case 7:
      on_sheet.text(0, 0, QString(8000, 'W'), 100, false, layer_normal);
      break;
    case 8:
      PCB_pad_width = -5511;
      break;
    case 9:
      board->origin = QPoint(0, 2000001);
      break;
    case 10:
      on_board.pad(0, 0, 5000, 5000, pad_round, layer_silk_top, layer_copper_bottom);
      break;
    case 11:
      on_board.pad(0, 0, 5000, 5000, pad_round, layer_copper_bottom, layer_copper_top);
      break;
    case 12:
      on_board.via(0, 0, 5000, 0, layer_normal, layer_normal);
      break;
    case 13:
      PCB_grid_thou = false;
      PCB_grid_size = 0.0002541;
      break;
    case 14: {
      myObject* pad = on_board.pad(0, 0, 5000, 5000, pad_round);
      on_board.add(type_via, layer_copper_top, pad->node1);
      break;
    }
    case 15:
      unlisted = on_board.node(5000, 0);
      board->nodes.removeOne(unlisted);
      on_board.track(on_board.node(0, 0), unlisted, 1500);
      break;
    case 16:
      // The window holds one board; a second comes only from outside it.
      extra_board = std::make_unique<test_document>(false);
      documents.append(&extra_board->view);
      break;
    }
    xml_writer second;
    QCOMPARE(second.save_file(target, file_project, "1.4.0", documents), message);
    if (unlisted)
      board->nodes.append(unlisted);
    QCOMPARE(read_bytes(target), old);
    QCOMPARE(QDir(dir.path()).entryList({"guard.vmp*"}, QDir::Files), QStringList{"guard.vmp"});
  }

  void guard_refuses_a_project_without_documents()
  {
    window_fixture w;
    w.start_project();
    xml_writer writer;
    QCOMPARE(writer.save_file(path("empty.vmp"), file_project, "1.4.0",
                              main_window->written_documents()),
             QString("The file holds no document."));
    QVERIFY(!QFile::exists(path("empty.vmp")));
  }

  // The reader takes a wide text it can lay out, pad number 0 of older files, the three
  // copper spans and a track with both ends on one node, so the save writes them.
  void guard_keeps_what_the_reader_takes()
  {
    window_fixture w;
    w.start_project();
    main_window->add_document(document_board, "Board 1");
    record_builder on_board(*board_view);
    on_board.text(0, 0, QString(60, 'W'), 127, false, layer_silk_top);
    on_board.pad(-2000000, 2000000, 5000, 5000, pad_round)->number = 0;
    on_board.pad(0, 0, 5000, 5000, pad_round, layer_copper_bottom, layer_copper_bottom);
    on_board.via(10000, 0, 5000);
    // Joining coincident nodes leaves a track with both ends on one node.
    node_data* end = on_board.node(20000, 0);
    end->wires.append(on_board.place(record_builder::loose_track(end, end, 1500)));
    xml_writer writer;
    QCOMPARE(
        writer.save_file(path("kept.vmp"), file_project, "1.4.0", main_window->written_documents()),
        QString());
  }

  // A design that the reader would refuse as too large is not written: the message says
  // why, and the old file stays as it was with nothing beside it.
  void save_past_the_file_limits_keeps_the_old_file_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The HTML writes each ampersand as "&amp;", and the attribute that again, so 8 MiB of
    // plain lines unpack past 64 MiB.
    QTest::newRow("unpacks past 64 MiB")
        << (QString(1023, '&') + '\n').repeated(8192)
        << "The design would unpack to more than 64 MiB, and files of more than 64 MiB can't be "
           "opened\\. Nothing was saved\\.";
    // With a space now and then, since an info text holds no run of thousands of letters.
    QString words = random_text(16 * 1024 * 1024);
    for (int i = 63; i < words.size(); i += 64)
      words[i] = ' ';
    QTest::newRow("past 16 MiB on disk")
        << words
        << "The design would take \\d+ MiB on disk, and files of more than 16 MiB can't be "
           "opened\\. Nothing was saved\\.";
  }

  void save_past_the_file_limits_keeps_the_old_file()
  {
    QFETCH(QString, text);
    QFETCH(QString, message);
    window_fixture w;
    w.start_project();
    main_window->add_document(document_info, "Info 1");
    const QString target = path("large.vmp");
    xml_writer first;
    QCOMPARE(first.save_file(target, file_project, "1.4.0", main_window->written_documents()),
             QString());
    const QByteArray old = read_bytes(target);
    info_editors[0]->setPlainText(text);
    xml_writer second;
    const QString error =
        second.save_file(target, file_project, "1.4.0", main_window->written_documents());
    QVERIFY2(QRegularExpression("^" + message + "$").match(error).hasMatch(), qPrintable(error));
    QCOMPARE(read_bytes(target), old);
    QCOMPARE(QDir(dir.path()).entryList({"large.vmp*"}, QDir::Files | QDir::Hidden),
             QStringList{"large.vmp"});
  }

  // A text of exactly the reader's limit is written whole, byte for byte; one byte more is
  // refused, and the file stays as it was.
  void save_at_the_unpacked_limit()
  {
    window_fixture w;
    w.start_project();
    main_window->add_document(document_info, "Info 1");
    // Each ampersand takes nine bytes, written as HTML and then quoted. The last paragraph
    // is not empty, so that what is added to it adds only its own bytes.
    const QString text = (QString(1023, '&') + '\n').repeated(7000) + 'x';
    const QString target = path("limit.vmp");
    const auto save = [&](const QString& shown) {
      info_editors[0]->setPlainText(shown);
      xml_writer writer;
      return writer.save_file(target, file_project, "1.4.0", main_window->written_documents());
    };
    QCOMPARE(save(text), QString());
    const QByteArray shorter = design_file_xml(target);
    const qint64 missing = max_unpacked_size - shorter.size();
    QVERIFY(missing > 0);
    // A space after each thousand ampersands, since an info text holds no long unbroken run.
    QString padding;
    QByteArray written;
    qint64 left = missing;
    for (; left >= 9001; left -= 9001) {
      padding += QString(1000, '&') + ' ';
      written += QByteArray("&amp;amp;").repeated(1000) + ' ';
    }
    padding += QString(int(left / 9), '&') + QString(int(left % 9), 'y');
    written += QByteArray("&amp;amp;").repeated(int(left / 9)) + QByteArray(int(left % 9), 'y');
    QCOMPARE(save(text + padding), QString());
    QByteArray expected = shorter;
    const QByteArray last = "x&lt;/p&gt;";
    expected.insert(expected.lastIndexOf(last) + 1, written);
    QCOMPARE(expected.size(), max_unpacked_size);
    const QByteArray at_limit = read_bytes(target);
    QVERIFY(at_limit == container_text(compress_bytes(expected, -1)));

    QCOMPARE(save(text + padding + 'y'),
             QString("The design would unpack to more than 64 MiB, and files of more than 64 MiB "
                     "can't be opened. Nothing was saved."));
    QVERIFY(read_bytes(target) == at_limit);
  }

  void unopenable_file_is_reported()
  {
    file_type = file_symbol;
    view_fixture f(true);
    xml_writer w;
    const QString target = path("no/such/dir/x.ssf");
    const QString error = w.save_file(target, file_symbol, "1.4.0", {&f.view});
    QVERIFY2(error.startsWith("Cannot write file " + target + ":\n"), qPrintable(error));
    QVERIFY(error.endsWith("."));
    QVERIFY(prompt_script_log().isEmpty());
  }

  // A save that fails part-way leaves the old file as it was and says so.
  void failed_write_keeps_the_old_file()
  {
    file_type = file_symbol;
    view_fixture f(true);
    fill_symbol(f);
    xml_writer first;
    const QString target = path("limit.ssf");
    QCOMPARE(first.save_file(target, file_symbol, "1.4.0", {&f.view}), QString());
    const QByteArray old = read_bytes(target);

    myObject* text = f.add(type_text, layer_normal);
    text->text = random_text(200000);
    text->text_height = 10;
    text->textposition = 'R';
    QString error;
    {
      file_size_limit limit(64 * 1024);
      xml_writer second;
      error = second.save_file(target, file_symbol, "1.4.0", {&f.view});
    }
    QCOMPARE(read_bytes(target), old);
    QCOMPARE(QDir(dir.path()).entryList({"limit.ssf*"}, QDir::Files), QStringList{"limit.ssf"});
    QCOMPARE(error, "Cannot write file " + target + ":\nFile too large.");
    QVERIFY(prompt_script_log().isEmpty());
  }
};

QTEST_MAIN(test_xml_writer)
#include "test_xml_writer.moc"
