/*
 * Tests xml_sax_handler on design files written into one temporary directory: file() writes the
 * XML, open() reads it in open mode and insert() in insert mode. Each test then checks the globals
 * the reader sets, such as file_type, the PCB and SCH settings, sheet_views, board_view and
 * current_view, along with the objects in the views. init resets that state before every test and
 * cleanup calls test_done after it. Errors go through the prompt script, so a test queues its
 * answer before a dialog can come up and reads prompt_script_log afterwards.
 */
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "data/settings_tables.h"
#include "design_texts.h"
#include "file_fixtures.h"
#include "fixtures.h"

namespace {

// Puts one element on its own line with four spaces of indent, ready to splice into the sheet,
// board or footprint fixtures.
QString object_line(const QString& element)
{
  return "    " + element + "\n";
}

// Returns the first object of the type in scene order, or nullptr; callers that dereference the
// result rely on the file holding such an object.
myObject* first_of_type(const myGraphicsView* v, quint8 type)
{
  for (myObject* o : v->scene->objects)
    if (o->type == type)
      return o;
  return nullptr;
}

// The two planes differ only in the lines attribute: present but empty versus absent, which is
// what fill_freshness tells apart.
const QString plane_with_lines =
    "<groundplane layer=\"CopperTop\" points=\"0,0,9000,0,9000,9000\" "
    "net=\"GND\" spacing=\"500\" grid=\"1000\" style=\"0\" lines=\"\" />";
const QString plane_without_lines =
    "<groundplane layer=\"CopperTop\" points=\"0,0,9000,0,9000,9000\" "
    "net=\"GND\" spacing=\"500\" grid=\"1000\" style=\"0\" />";

} // namespace

class test_xml_reader : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // Returns a null path when the file cannot be written, so the open or insert that follows fails
  // instead of reading a stale file.
  QString file(const QString& name, const QByteArray& xml)
  {
    const QString path = dir.filePath(name);
    if (!write_design_file(path, xml))
      return QString();
    return path;
  }

  // open_file's second argument is false here and true in insert, which the insert tests use to
  // add a library file to the current preview.
  bool open(const QString& name, const QByteArray& xml)
  {
    xml_sax_handler reader;
    return reader.open_file(file(name, xml), false);
  }

  bool insert(const QString& name, const QByteArray& xml)
  {
    xml_sax_handler reader;
    return reader.open_file(file(name, xml), true);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    // Keeps the reader's line trace out of the test output for the whole run.
    quiet_reader_trace();
  }

  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void init() { test_reset(); }

  // The line trace stays off unless the logging rules ask for it.
  void line_trace_only_on_request_data()
  {
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("traced");
    QTest::newRow("default") << "" << false;
    QTest::newRow("asked for") << "vimaro.reader.debug=true" << true;
  }

  void line_trace_only_on_request()
  {
    QFETCH(QString, rules);
    QFETCH(bool, traced);
    // Static, because the handler is a capture-free lambda passed as a plain function pointer and
    // can only reach static storage; it is cleared for each row.
    static QStringList messages;
    messages.clear();
    QLoggingCategory::setFilterRules(rules);
    const QtMessageHandler saved = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
          // Only messages of the reader's category are kept, so output from other categories
          // cannot make the default row look traced.
          if (QLatin1String(context.category) == QLatin1String("vimaro.reader"))
            messages.append(text);
        });
    window_fixture w;
    const bool opened = open("trace.vmp", project_text(sheet_text("")));
    // The handler and the quiet trace are restored before any check, since a failing QVERIFY
    // returns at once and would leave them installed.
    qInstallMessageHandler(saved);
    quiet_reader_trace();
    QVERIFY(opened);
    QCOMPARE(!messages.isEmpty(), traced);
    // The first traced message names the first line of the file.
    if (traced)
      QCOMPARE(messages.value(0), QString("LINEA: 1"));
  }

  void missing_settings_take_their_factory_values()
  {
    window_fixture w;
    // A value other than the factory one shows that reading the file resets it. The file gives an
    // empty page colour and grid_thou "N" but no grid size, so the grid comes back as 50.0 in the
    // other unit and colour 1 as white.
    PCB_grid_size = 7.0;
    QVERIFY(open("settings.vmp",
                 project_text(sheet_text(""), " SCH_colour_page=\"\" PCB_grid_thou=\"N\"")));
    QCOMPARE(PCB_grid_size, 50.0);
    QVERIFY(!PCB_grid_thou);
    QCOMPARE(colour_table[1].colour, QColor(255, 255, 255));
  }

  // Earlier saves hold pad and via spans that pads and vias cannot take: such a pair reads
  // as both factory layers, with no message, so that the next pad or via is one the file
  // takes. A grid whose text reads just above a unit keeps its full value.
  void root_layer_spans_off_the_copper_read_as_factory_data()
  {
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("pad_from");
    QTest::addColumn<int>("pad_to");
    QTest::addColumn<int>("via_from");
    QTest::addColumn<int>("via_to");
    // Rows whose span a pad or via cannot take expect the factory pair for it. The last two rows
    // show that a span the file can take is kept, whether for the via beside a refused pad or for
    // a pad standing on the bottom copper alone.
    QTest::newRow("via from the top silk") << " PCB_via_layer_from=\"SilkTop\"" << 7 << 8 << 7 << 8;
    QTest::newRow("via from Normal") << " PCB_via_layer_from=\"Normal\"" << 7 << 8 << 7 << 8;
    QTest::newRow("pad bottom to top")
        << " PCB_pad_layer_from=\"CopperBottom\" PCB_pad_layer_to=\"CopperTop\"" << 7 << 8 << 7
        << 8;
    QTest::newRow("pad to Help, via on top kept")
        << " PCB_pad_layer_to=\"Help\" PCB_via_layer_to=\"CopperTop\"" << 7 << 8 << 7 << 7;
    QTest::newRow("bottom pad kept")
        << " PCB_pad_layer_from=\"CopperBottom\" PCB_pad_layer_to=\"CopperBottom\"" << 8 << 8 << 7
        << 8;
  }

  void root_layer_spans_off_the_copper_read_as_factory()
  {
    QFETCH(QString, root);
    QFETCH(int, pad_from);
    QFETCH(int, pad_to);
    QFETCH(int, via_from);
    QFETCH(int, via_to);
    window_fixture w;
    QVERIFY(open("spans.vmp", project_text(sheet_text(""), root)));
    // The refused spans are replaced silently, so not even one prompt may be logged.
    QVERIFY(prompt_script_log().isEmpty());
    QCOMPARE(int(PCB_pad_layer_from), pad_from);
    QCOMPARE(int(PCB_pad_layer_to), pad_to);
    QCOMPARE(int(PCB_via_layer_from), via_from);
    QCOMPARE(int(PCB_via_layer_to), via_to);
  }

  void grid_whose_text_reads_above_a_unit_keeps_its_value()
  {
    window_fixture w;
    QVERIFY(open("grid.vmp", project_text(sheet_text(""), " PCB_grid_thou=\"N\" "
                                                          "PCB_grid_size=\"0.0002546\"")));
    // An exact comparison: the grid must not be rounded or snapped to a unit on reading.
    QCOMPARE(PCB_grid_size, 0.0002546);
  }

  // A bad flag of the root is reported when the next element starts, with its line.
  void root_attribute_error_is_reported_at_the_next_element()
  {
    window_fixture w;
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!open("flag.vmp", project_text("\n" + sheet_text(""), " PCB_grid_visible=\"yes\"")));
    QCOMPARE(prompt_script_log().size(), 1);
    QVERIFY(prompt_script_log()[0].text.contains("Parse error at line 5 in XML data:\n"
                                                 "Wrong attribute value (yes)."));
    QVERIFY(all_views.isEmpty());
  }

  void library_symbol_is_named_after_its_alias()
  {
    window_fixture w;
    // The "3" sets the part count, which reaches both the component and main_window, while the
    // component's name reads as its alias followed by three asterisks.
    QVERIFY(open("ic.ssf", symbol_file_text(node_text(0, 0, 0), "3")));
    QCOMPARE(int(file_type), int(file_symbol));
    QCOMPARE(sheet_views.size(), 1);
    const myComponent* c = current_view->library_component;
    QCOMPARE(c->name, QString("IC***"));
    QCOMPARE(c->value, QString("Value"));
    QCOMPARE(c->partcount, 3);
    QCOMPARE(c->devices, QString("DIP;dip/dip8.pff"));
    QCOMPARE(main_window->symbol_part_count, 3);
  }

  void sheet_wires_take_the_sheet_pen()
  {
    window_fixture w;
    // Both 1234 set here and the file's 9999 give way: the sheet wire takes the pen the root set,
    // 1000 by factory. The board track has no penwidth attribute and reads as 0.
    SCH_pen_width_wire = 1234;
    QVERIFY(open("wires.vmp",
                 project_text(sheet_text(node_text(0, 0, 0) + node_text(1, 10, 0) +
                                         object_line("<wire layer=\"Wire\" node1=\"0\" node2=\"1\" "
                                                     "penwidth=\"9999\" />")) +
                              board_text(node_text(0, 0, 0) + node_text(1, 10, 0) +
                                         object_line("<wire layer=\"CopperTop\" node1=\"0\" "
                                                     "node2=\"1\" />")))));
    // The root sets the drawing settings from the file (factory here).
    QCOMPARE(first_of_type(sheet_views[0], type_wire)->penwidth, 1000.0);
    QCOMPARE(first_of_type(board_view, type_wire)->penwidth, 0.0);
    const myObject* track = first_of_type(board_view, type_wire);
    // The track is listed once on its first node, and its second node is the board's node with
    // index 1.
    QCOMPARE(track->node1->wires, QList<myObject*>{const_cast<myObject*>(track)});
    QCOMPARE(track->node2, board_view->nodes[1]);
  }

  // Joining coincident nodes leaves such a wire, so files hold it; it is listed once.
  void wire_with_both_ends_on_one_node_is_taken()
  {
    window_fixture w;
    QVERIFY(open("loop.vmp", project_text(board_text(
                                 node_text(0, 5000, 0) + node_text(1, 0, 0) +
                                 object_line("<wire layer=\"CopperTop\" node1=\"0\" node2=\"0\" "
                                             "penwidth=\"1500\" />")))));
    // Both ends on node 0 is accepted without a message.
    QVERIFY(prompt_script_log().isEmpty());
    const myObject* track = first_of_type(board_view, type_wire);
    QVERIFY(track);
    QCOMPARE(track->node2, track->node1);
    QCOMPARE(track->node1, board_view->nodes[0]);
    // The wire is listed once on its node although both of its ends are there, and the unused node
    // 1 holds none.
    QCOMPARE(track->node1->wires, QList<myObject*>{const_cast<myObject*>(track)});
    QVERIFY(board_view->nodes[1]->wires.isEmpty());
  }

  void via_is_round_and_as_high_as_wide()
  {
    window_fixture w;
    // The via names no height or shape: it reads as round, with height equal to its width of 5511,
    // and its node takes the via as owner and the via's net.
    QVERIFY(open("via.vmp",
                 project_text(board_text(
                     node_text(0, 5, 5) +
                     object_line("<via layerfrom=\"CopperTop\" layerto=\"CopperBottom\" "
                                 "node1=\"0\" net=\"4\" width=\"5511\" drill=\"3149\" />")))));
    const myObject* via = first_of_type(board_view, type_via);
    QCOMPARE(via->height, 5511);
    QCOMPARE(int(via->shape), int(pad_round));
    QCOMPARE(via->node1->owner, via);
    QCOMPARE(via->node1->net, 4);
  }

  // Board values always read as height 8 regular; board idents keep their style; the
  // mirror flag reads back, and is off when an older file has none.
  void board_labels()
  {
    // Both labels ask for height 15, bold and italic. The value falls back to 8 regular and
    // unmirrored, while the ident keeps its style and mirror, belongs to the first board component
    // and shows that component's text R1.
    window_fixture w;
    const QString ident = "<ident layer=\"SilkBottom\" point1=\"0,0\" height=\"15\" bold=\"Y\" "
                          "italic=\"Y\" textposition=\"R\" textmirror=\"Y\" />";
    const QString value = "<value layer=\"SilkBottom\" point1=\"0,0\" height=\"15\" bold=\"Y\" "
                          "italic=\"Y\" textposition=\"R\" />";
    QVERIFY(open("labels.vmp", project_text(board_text(project_footprint_text(
                                   "      " + ident + "\n      " + value + "\n")))));
    const myObject* i = first_of_type(board_view, type_ident);
    const myObject* v = first_of_type(board_view, type_value);
    QCOMPARE(int(i->text_height), 15);
    QVERIFY(i->bold && i->italic && i->textmirror);
    QCOMPARE(int(v->text_height), 8);
    QVERIFY(!v->bold && !v->italic && !v->textmirror);
    QCOMPARE(i->owner, board_view->components[0]);
    QCOMPARE(i->text, QString("R1"));
  }

  void texts_keep_breaks_and_tabs()
  {
    window_fixture w;
    QVERIFY(open("breaks.vmp",
                 project_text(sheet_text(
                     object_line("<text layer=\"Normal\" point1=\"0,0\" text=\"a&#10;b&#9;c&amp;\" "
                                 "height=\"8\" bold=\"N\" italic=\"N\" textposition=\"R\" />")))));
    // The references &#10; and &#9; become a line break and a tab inside the attribute, and &amp;
    // becomes a plain ampersand.
    QCOMPARE(first_of_type(sheet_views[0], type_text)->text, QString("a\nb\tc&"));
  }

  // Characters above U+FFFF read whole, as references or raw, and references are plain text
  // in comments.
  void texts_read_whole_data()
  {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("text");
    const auto project = [](const QString& text) {
      return project_text(
          sheet_text(object_line("<text layer=\"Normal\" point1=\"0,0\" text=\"" + text +
                                 "\" height=\"8\" bold=\"N\" italic=\"N\" textposition=\"R\" />")));
    };
    // A character above U+FFFF takes two UTF-16 units in a QString, and fromUcs4 builds that pair,
    // so a match means the reader did not split or drop half of it.
    const QString grin = QString::fromUcs4(U"\U0001F601");
    QTest::newRow("hexadecimal reference") << project("a&#x1F601;b") << "a" + grin + "b";
    QTest::newRow("decimal reference") << project("&#128513;") << grin;
    QTest::newRow("raw") << project(grin) << grin;
    // U+10FFFF is the highest code point Unicode allows, so the upper bound must still be
    // accepted.
    QTest::newRow("last character") << project("&#x10FFFF;") << QString::fromUcs4(U"\U0010FFFF");
    // The comment goes right after the DOCTYPE and holds &#0;, which is not a valid character
    // reference; inside a comment it must be ignored as plain text.
    QTest::newRow("reference in a comment")
        << project("x").replace("<!DOCTYPE vimaroproject>\n",
                                "<!DOCTYPE vimaroproject>\n<!-- &#0; &#x1F601; -->\n")
        << "x";
  }

  void texts_read_whole()
  {
    QFETCH(QByteArray, xml);
    QFETCH(QString, text);
    window_fixture w;
    QVERIFY(open("whole.vmp", xml));
    QCOMPARE(first_of_type(sheet_views[0], type_text)->text, text);
  }

  // Pads and vias may stand on either copper layer or span both.
  void copper_spans_data()
  {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("top") << "CopperTop"
                         << "CopperTop";
    QTest::newRow("bottom") << "CopperBottom"
                            << "CopperBottom";
    QTest::newRow("through") << "CopperTop"
                             << "CopperBottom";
  }

  void copper_spans()
  {
    QFETCH(QString, from);
    QFETCH(QString, to);
    window_fixture w;
    QVERIFY(open("span.vmp", project_text(board_text(
                                 node_text(0, 0, 0) +
                                 object_line("<via layerfrom=\"" + from + "\" layerto=\"" + to +
                                             "\" node1=\"0\" net=\"0\" width=\"5000\" "
                                             "drill=\"3000\" />")))));
    const myObject* via = first_of_type(board_view, type_via);
    // layer_from_name maps the attribute text to the layer values the via should hold.
    QCOMPARE(int(via->layer), int(layer_from_name(from)));
    QCOMPARE(int(via->layerto), int(layer_from_name(to)));
  }

  // A fill written with an empty list is fresh; only a plane without the attribute makes
  // the document's fills stale, wherever it comes.
  void fill_freshness_data()
  {
    QTest::addColumn<QString>("planes");
    QTest::addColumn<bool>("stale");
    QTest::newRow("empty fill") << object_line(plane_with_lines) << false;
    QTest::newRow("no fill") << object_line(plane_without_lines) << true;
    QTest::newRow("stale then fresh")
        << object_line(plane_without_lines) + object_line(plane_with_lines) << true;
    QTest::newRow("fresh then stale")
        << object_line(plane_with_lines) + object_line(plane_without_lines) << true;
    QTest::newRow("two fresh") << object_line(plane_with_lines) + object_line(plane_with_lines)
                               << false;
  }

  void fill_freshness()
  {
    QFETCH(QString, planes);
    QFETCH(bool, stale);
    window_fixture w;
    QVERIFY(open("planes.vmp", project_text(board_text(planes))));
    // A single plane without the lines attribute makes the board stale, whether it comes before or
    // after a fresh one.
    QCOMPARE(board_view->planes_stale, stale);
  }

  void text_without_line_breaks_is_read_once()
  {
    window_fixture w;
    QByteArray xml = project_text(sheet_text(node_text(0, 0, 0)));
    // With every line break turned into a space the whole file is one line, and it must yield one
    // sheet with one node, not a second copy.
    xml.replace('\n', ' ');
    QVERIFY(open("one_line.vmp", xml));
    QCOMPARE(sheet_views.size(), 1);
    QCOMPARE(sheet_views[0]->nodes.size(), 1);
  }

  // A line of megabytes reaches the parser in pieces; a piece may end anywhere in a reference
  // or a name, so each shift of the pattern puts the cuts at other places in it.
  void long_lines_read_whole_data()
  {
    QTest::addColumn<int>("shift");
    for (int shift = 0; shift < 16; ++shift)
      QTest::newRow(qPrintable(QString("shift %1").arg(shift))) << shift;
  }

  void long_lines_read_whole()
  {
    QFETCH(int, shift);
    window_fixture w;
    // 16 bytes: two references and a two-byte letter.
    const QString pattern = "&amp;&#x1F601;\u00e9";
    const QString plain = "&" + QString::fromUcs4(U"\U0001F601") + "\u00e9";
    const int repeats = 3 * 1024 * 1024 / 16;
    const QString head(shift, 'n');
    const QString body =
        sheet_text(object_line("<text layer=\"Normal\" point1=\"0,0\" text=\"x\" height=\"8\" "
                               "bold=\"N\" italic=\"N\" textposition=\"R\" />"),
                   head + pattern.repeated(repeats) + "z");
    QVERIFY(open("long_line.vmp", project_text(body)));
    QCOMPARE(sheet_views.size(), 1);
    // QVERIFY prints no values, so a mismatch of the multi-megabyte sheet name does not flood the
    // log.
    QVERIFY(sheet_views[0]->name == head + plain.repeated(repeats) + "z");
    QCOMPARE(first_of_type(sheet_views[0], type_text)->text, QString("x"));
  }
  void project_shows_its_first_document()
  {
    window_fixture w;
    // Info, sheet and board make three tabs; the info page is shown first, and its editor holds
    // the text from info_text.
    QVERIFY(open("tabs.vmp", project_text(info_text() + sheet_text("") + board_text(""))));
    QCOMPARE(main_window->project_tabs->count(), 3);
    QCOMPARE(main_window->project_tabs->currentIndex(), 0);
    QCOMPARE(current_info_editor->toPlainText(), QString("hello"));
    QCOMPARE(int(file_type), int(file_project));
  }

  void editor_text_round_trip()
  {
    QTextEdit source;
    source.setPlainText("<any text=\"at all\">\nsecond line \xc3\xa9");
    xml_writer w;
    // An empty string means the save succeeded; any other string is the error message.
    QCOMPARE(w.save_editor_text(dir.filePath("editor.ssf"), &source), QString());
    QTextEdit target;
    target.setPlainText("old");
    xml_sax_handler reader;
    // Loading replaces the target's old text entirely, so the round trip must give back the source
    // text including the é.
    QVERIFY(reader.load_to_editor(dir.filePath("editor.ssf"), &target));
    QCOMPARE(target.toPlainText(), source.toPlainText());
  }

  void editor_refuses_what_is_not_a_design_file()
  {
    // Well-formed XML that is not a design file: the editor is refused with one message and its
    // old text stays.
    QVERIFY(write_bytes(dir.filePath("plain.ssf"), "<xml/>"));
    QTextEdit target;
    target.setPlainText("kept");
    xml_sax_handler reader;
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!reader.load_to_editor(dir.filePath("plain.ssf"), &target));
    QCOMPARE(target.toPlainText(), QString("kept"));
    QCOMPARE(prompt_script_log().size(), 1);
    QVERIFY(prompt_script_log()[0].text.endsWith("is not an Vimaro file."));
  }

  // Insert mode: the library file becomes one new component of the current document,
  // its nodes numbered after those already there.
  void insert_adds_one_component()
  {
    // A footprint preview already holds nodes 0 and 1, the first carrying a via. The file's nodes
    // 0 and 1 therefore become nodes 2 and 3, so the pad sits on nodes[3] at (200, 0) and the wire
    // starts at nodes[2].
    fill_layer_and_colour_tables();
    file_type = file_footprint;
    view_fixture f(false);
    f.view.is_preview = true;
    f.add(type_via, layer_normal, f.node(0, 0));
    f.node(1, 1);
    const QByteArray xml = footprint_file_text(
        node_text(0, 100, 0) + node_text(1, 200, 0) +
        object_line("<pad layerfrom=\"CopperTop\" layerto=\"CopperTop\" node1=\"1\" number=\"1\" "
                    "shape=\"R\" width=\"100\" height=\"100\" drill=\"0\" />") +
        object_line("<wire layer=\"CopperTop\" node1=\"0\" node2=\"1\" penwidth=\"50\" />"));
    const bool inserted = insert("so8.pff", xml);
    QVERIFY2(inserted, qPrintable(prompt_script_log().value(0).text));
    QCOMPARE(f.view.nodes.size(), 4);
    QCOMPARE(f.view.components.size(), 1);
    const myComponent* c = f.view.components[0];
    QCOMPARE(c->name, QString("R***"));
    // The value is the file's base name, so8, while the name takes the three-asterisk form.
    QCOMPARE(c->value, QString("so8"));
    QCOMPARE(c->part, 1);
    const myObject* pad = first_of_type(&f.view, type_pad);
    QCOMPARE(pad->node1, f.view.nodes[3]);
    QCOMPARE(pad->node1->point, QPoint(200, 0));
    QVERIFY(!pad->owner);
    const myObject* track = first_of_type(&f.view, type_wire);
    QCOMPARE(track->node1, f.view.nodes[2]);
    QCOMPARE(int(file_type), int(file_footprint));
    QVERIFY(prompt_script_log().isEmpty());
  }

  // A refused insert takes back all it added and leaves the window's documents open.
  void refused_insert_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    const QString pad = "<pad layerfrom=\"CopperTop\" layerto=\"CopperTop\" node1=\"0\" "
                        "number=\"1\" shape=\"R\" width=\"100\" height=\"100\" drill=\"0\" />";
    // Rows cover a wrong root for the expected type, a project, a document element inside a
    // library file, a pad whose node index the file never declared (the node already in the
    // preview does not count), a bad element after valid ones, and a file cut off at 300 bytes.
    QTest::newRow("footprint where a symbol is expected")
        << int(file_symbol) << footprint_file_text("") << "Unexpected vimaropcbsymbol";
    QTest::newRow("symbol where a footprint is expected")
        << int(file_footprint) << symbol_file_text("") << "Unexpected vimaroschsymbol";
    QTest::newRow("project") << int(file_footprint) << project_text(board_text(""))
                             << "Unexpected vimaroproject";
    QTest::newRow("document in the library file")
        << int(file_footprint)
        << footprint_file_text("", "vimaropcbsymbol")
               .replace("  <footprint ", "  <document type=\"pcb\" ")
        << "Unexpected document";
    QTest::newRow("index of a node already there")
        << int(file_footprint) << footprint_file_text(object_line(pad))
        << "Node index out of range (node1=0).";
    QTest::newRow("bad element after good ones")
        << int(file_footprint)
        << footprint_file_text(node_text(0, 0, 0) + object_line(pad) +
                               object_line("<circle layer=\"CopperTop\" />"))
        << "Unexpected circle";
    QTest::newRow("file cut short")
        << int(file_footprint)
        << footprint_file_text(node_text(0, 0, 0) + object_line(pad)).left(300)
        << "The file ends before its elements are closed.";
  }

  void refused_insert()
  {
    QFETCH(int, type);
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    window_fixture w;
    // An open project gives the window documents that a refused insert must leave in place.
    QVERIFY(open("project.vmp", project_text(sheet_text(node_text(0, 0, 0)))));
    myGraphicsView* sheet = current_view;
    prompt_script_begin();

    file_type = quint8(type);
    {
      view_fixture preview(type == file_symbol);
      preview.view.is_preview = true;
      preview.add(type_via, layer_normal, preview.node(0, 0));
      // A snapshot of the preview's objects, so the check can show the refused insert neither
      // added nor removed any.
      const QList<myObject*> objects = preview.scene.objects;
      prompt_script_answer(int(QMessageBox::Ok));
      QVERIFY(!insert("part.pff", xml));
      // Rollback leaves only the preview's own node, with no components and no wires on that node.
      QCOMPARE(preview.view.nodes.size(), 1);
      QVERIFY(preview.view.components.isEmpty());
      QCOMPARE(preview.scene.objects, objects);
      QVERIFY(!preview.view.nodes[0]->wires.size());
    }
    // file_type goes back to project before the checks, matching the project still open in the
    // window.
    file_type = file_project;
    QCOMPARE(prompt_script_log().size(), 1);
    QVERIFY2(prompt_script_log()[0].text.contains(message),
             qPrintable(prompt_script_log()[0].text));
    // The project's sheet stays the only sheet and the current view.
    QCOMPARE(sheet_views, QList<myGraphicsView*>{sheet});
    QCOMPARE(current_view, sheet);
  }
};

QTEST_MAIN(test_xml_reader)
#include "test_xml_reader.moc"
