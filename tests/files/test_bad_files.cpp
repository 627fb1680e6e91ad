#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <zlib.h>

#include "data/settings_tables.h"
#include "design_texts.h"
#include "file_fixtures.h"
#include "view/my_graphics_view.h"

namespace {

QByteArray design(const QByteArray& xml)
{
  return container_text(compress_bytes(xml, -1));
}

QString wire_on_sheet(const QString& wire)
{
  return sheet_text(node_text(0, 0, 0) + node_text(1, 1000, 0) + "    " + wire + "\n");
}

// A sheet with two nodes and one element after them.
QByteArray sheet_with(const QString& element, const QString& root_attributes = QString())
{
  return project_text(wire_on_sheet(element), root_attributes);
}

QByteArray board_with(const QString& element)
{
  return project_text(
      board_text(node_text(0, 0, 0) + node_text(1, 1000, 0) + "    " + element + "\n"));
}

const QString good_pin = "<pin layer=\"Normal\" node1=\"0\" number=\"1\" name=\"A\" "
                         "textposition=\"R\" shape=\"L\" />";
const QString good_pad = "<pad layerfrom=\"CopperTop\" layerto=\"CopperBottom\" node1=\"0\" "
                         "number=\"1\" net=\"0\" shape=\"E\" width=\"5000\" height=\"5000\" "
                         "drill=\"3000\" />";
const QString good_plane = "<groundplane layer=\"CopperTop\" points=\"0,0,100,0,100,100\" "
                           "net=\"GND\" spacing=\"1000\" grid=\"2000\" style=\"0\" />";

QString with(QString element, const QString& from, const QString& to)
{
  return element.replace(from, to);
}

QString text_element(const QString& text, const QString& height = "8")
{
  return "<text layer=\"Normal\" point1=\"0,0\" text=\"" + text + "\" height=\"" + height +
         "\" bold=\"N\" italic=\"N\" textposition=\"R\" />";
}

// Raw bytes in place of "@", past the UTF-8 encoding of the texts.
QByteArray with_bytes(const QByteArray& xml, const char* bytes)
{
  return QByteArray(xml).replace('@', bytes);
}

QByteArray without_doctype(const QByteArray& xml)
{
  return QByteArray(xml).replace("<!DOCTYPE vimaroproject>\n", "");
}

// The compressed block of a text of `size` zero bytes, as the writer's compression makes
// it, deflated a piece at a time so the text is never whole in memory.
QByteArray compressed_zeros(quint32 size)
{
  QByteArray block;
  for (int shift = 24; shift >= 0; shift -= 8)
    block += char(size >> shift);
  z_stream z = {};
  deflateInit(&z, Z_DEFAULT_COMPRESSION);
  QByteArray zeros(1 << 20, '\0');
  QByteArray out(1 << 16, Qt::Uninitialized);
  quint32 left = size;
  int flush = Z_NO_FLUSH;
  while (flush != Z_FINISH) {
    const quint32 n = qMin(left, quint32(zeros.size()));
    left -= n;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = reinterpret_cast<Bytef*>(zeros.data());
    z.avail_in = n;
    do {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = uInt(out.size());
      deflate(&z, flush);
      block.append(out.constData(), out.size() - int(z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return block;
}

QByteArray with_declared_size(QByteArray block, quint32 size)
{
  for (int i = 0; i < 4; ++i)
    block[i] = char(size >> (24 - 8 * i));
  return block;
}

// A root element with `count` more attributes, the last of which repeats the one before
// it, so that comparing every pair would take quadratic time to find it.
QByteArray root_with_attributes(int count)
{
  QByteArray attributes;
  for (int i = 0; i + 1 < count; ++i)
    attributes += " a" + QByteArray::number(i) + "=\"\"";
  attributes += " a" + QByteArray::number(count - 2) + "=\"\"";
  return project_text(sheet_text(""), QString::fromLatin1(attributes));
}

} // namespace

class test_bad_files : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  QByteArray good_block;

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
    good_block = compress_bytes(
        project_text(sheet_text(node_text(0, 0, 0) + "    " + good_pin + "\n") + board_text("")),
        -1);
  }

  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void init() { test_reset(); }

  void refused_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString not_ours = "is not an Vimaro file.";
    const QString damaged = "is damaged: its contents cannot be unpacked.";
    const QString unfinished = "The file ends before its elements are closed.";

    // The container.
    QTest::newRow("empty file") << QByteArray() << not_ours;
    QTest::newRow("text file") << QByteArray("Dear reader,\nthis is text.\n") << not_ours;
    QTest::newRow("plain XML") << project_text(sheet_text("")) << not_ours;
    QTest::newRow("character above U+00FF") << container_text(good_block) + "\xc4\x80" << not_ours;
    QTest::newRow("invalid UTF-8") << container_text(good_block).insert(10, '\xff') << not_ours;
    QTest::newRow("cut to five bytes") << container_text(good_block.left(5)) << not_ours;
    QTest::newRow("cut after the header") << container_text(good_block.left(12)) << damaged;
    QTest::newRow("cut in the middle")
        << container_text(good_block.left(good_block.size() / 2)) << damaged;
    QTest::newRow("last byte missing")
        << container_text(good_block.left(good_block.size() - 1)) << damaged;
    QByteArray corrupt = good_block;
    for (int i = 8; i < 20; ++i)
      corrupt[i] = char(~corrupt[i]);
    QTest::newRow("corrupt stream") << container_text(corrupt) << damaged;
    QByteArray lying = good_block;
    lying[0] = char(0x40);
    QTest::newRow("declared size too large") << container_text(lying) << damaged;
    // 1 GiB from about 1 MB: the refusal comes before anything is unpacked.
    const QByteArray bomb = compressed_zeros(1u << 30);
    QTest::newRow("unpacks to 1 GiB") << container_text(bomb) << "is too large.";
    QTest::newRow("unpacks past 64 MiB")
        << container_text(compressed_zeros(64 * 1024 * 1024 + 1)) << "is too large.";
    QTest::newRow("stream longer than its size")
        << container_text(with_declared_size(bomb, 1024)) << damaged;
    QTest::newRow("nothing compressed") << design(QByteArray()) << not_ours;
    QTest::newRow("stream of nothing")
        << container_text(QByteArray("\0\0\0\0\x78\x9c\x03\0\0\0\0\x01", 12)) << damaged;

    // The XML text.
    const QByteArray full = project_text(sheet_text(node_text(0, 0, 0)));
    QTest::newRow("text cut inside an element")
        << design(full.left(full.indexOf("pagewidth"))) << unfinished;
    QTest::newRow("text cut after a line")
        << design(full.left(full.indexOf("  </document>"))) << unfinished;
    QTest::newRow("root end missing")
        << design(full.left(full.indexOf("</vimaroproject>"))) << unfinished;
    QTest::newRow("declaration only")
        << design("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") << unfinished;
    QTest::newRow("syntax error") << design(sheet_with("<pin layer=Normal />"))
                                  << "Parse error at line 7 in XML data:";
    QTest::newRow("wrong closing tag")
        << design(project_text("  <document name=\"B\" type=\"pcb\" origin=\"0,0\">\n  </board>\n"))
        << "Parse error at line 5 in XML data:";
    QTest::newRow("attribute twice")
        << design(sheet_with(with(good_pin, "number=\"1\"", "number=\"1\" number=\"2\"")))
        << "Parse error at line 7 in XML data:\nThe attribute number is given twice.";
    QTest::newRow("attribute twice among 999")
        << design(root_with_attributes(998))
        << "Parse error at line 3 in XML data:\nThe attribute a996 is given twice.";
    // The count comes before the names are compared.
    QTest::newRow("1001 attributes")
        << design(root_with_attributes(1000))
        << "Parse error at line 3 in XML data:\nElement vimaroproject has too many attributes.";
    // Refused before the parser gathers the tag, which costs seconds and gigabytes for a
    // tag of millions.
    const QByteArray crowded = root_with_attributes(1000);
    QTest::newRow("1001 attributes in a tag that never ends")
        << design(crowded.left(crowded.indexOf('>', crowded.indexOf("<vimaroproject"))))
        << "Parse error at line 3 in XML data:\nElement vimaroproject has too many attributes.";
    QTest::newRow("root attribute twice")
        << design(project_text(sheet_text(""), " PCB_grid_size=\"50\" PCB_grid_size=\"25\""))
        << "Parse error at line 3 in XML data:\nThe attribute PCB_grid_size is given twice.";
    QTest::newRow("undeclared entity")
        << design(sheet_with(text_element("a&nbsp;b")))
        << "Parse error at line 7 in XML data:\nThe entity nbsp is not declared.";
    QTest::newRow("undeclared entity without a doctype")
        << design(without_doctype(sheet_with(text_element("a&nbsp;b"))))
        << "The entity nbsp is not declared.";
    QTest::newRow("undeclared entity in a net name")
        << design(sheet_with("<power layer=\"Normal\" node1=\"0\" name=\"VCC&plusmn;\" "
                             "textposition=\"R\" shape=\"P\" showname=\"Y\" />"))
        << "The entity plusmn is not declared.";
    QTest::newRow("invalid UTF-8 in the text")
        << design(with_bytes(sheet_with(text_element("a@b")), "\xff"))
        << "Parse error at line 7 in XML data:\nThe text is not valid UTF-8.";
    QTest::newRow("UTF-8 surrogate")
        << design(with_bytes(sheet_with(text_element("@")), "\xed\xa0\x80"))
        << "The text is not valid UTF-8.";
    QTest::newRow("overlong UTF-8") << design(with_bytes(sheet_with(text_element("@")), "\xc0\xaf"))
                                    << "The text is not valid UTF-8.";
    QTest::newRow("UTF-8 cut at the end")
        << design(project_text(sheet_text("")) + "\xe2\x82") << "The text is not valid UTF-8.";
    QTest::newRow("raw control character")
        << design(with_bytes(sheet_with(text_element("a@b")), "\x01"))
        << "Parse error at line 7 in XML data:\nThe character U+0001 is not allowed in XML.";
    QTest::newRow("raw U+FFFE") << design(with_bytes(sheet_with(text_element("@")), "\xef\xbf\xbe"))
                                << "The character U+FFFE is not allowed in XML.";
    QTest::newRow("reference to 0")
        << design(sheet_with(text_element("a&#0;b")))
        << "Parse error at line 7 in XML data:\nThe character reference &#0; names no allowed "
           "character.";
    QTest::newRow("reference to a control character")
        << design(sheet_with(text_element("&#x1b;")))
        << "The character reference &#x1b; names no allowed character.";
    QTest::newRow("reference to a surrogate")
        << design(sheet_with(text_element("&#xD83D;&#xDE01;")))
        << "The character reference &#xD83D; names no allowed character.";
    QTest::newRow("reference past U+10FFFF")
        << design(sheet_with(text_element("&#1114112;")))
        << "The character reference &#1114112; names no allowed character.";
    // No entity of the file's own reaches the parser.
    const QString declared = "Parse error at line 2 in XML data:\nThe file declares its own "
                             "entities, which design files never hold.";
    QTest::newRow("reference to 0 through an entity")
        << design(with_declarations(sheet_with(text_element("a&e;b")), "<!ENTITY e \"&#38;#0;\">"))
        << declared;
    const QByteArray letters = "<!ENTITY a \"" + QByteArray(40, 'x') + "\">";
    QTest::newRow("entity in a sheet name")
        << design(with_declarations(project_text(sheet_text("", "&a;&a;&a;")), letters))
        << declared;
    QTest::newRow("entity in text content")
        << design(with_declarations(project_text(sheet_text("&a;&a;&a;\n")), letters)) << declared;
    QTest::newRow("entity of entities")
        << design(with_declarations(project_text(sheet_text("", "&b;")),
                                    letters + "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"))
        << declared;
    QTest::newRow("declarations after a quoted >")
        << design(QByteArray(project_text(sheet_text("", "&a;")))
                      .replace("<!DOCTYPE vimaroproject>",
                               "<!DOCTYPE vimaroproject SYSTEM \"a>b\" [" + letters + "]>"))
        << declared;
    QTest::newRow("entity for a degree sign")
        << design(with_declarations(sheet_with(text_element("5&deg;")), "<!ENTITY deg \"&#176;\">"))
        << declared;
    QTest::newRow("no declarations in the brackets")
        << design(with_declarations(project_text(sheet_text("")), "")) << declared;
    QTest::newRow("reference of many digits")
        << design(sheet_with(text_element("&#x100000000000000041;")))
        << "The character reference &#x100000000000000041; names no allowed character.";
    QTest::newRow("second root") << design(project_text(board_text("")) +
                                           "<vimaroproject version=\"1\">\n")
                                 << "Parse error at line 7 in XML data:";

    // Elements.
    QTest::newRow("unknown root") << design("<vimaro version=\"1\">\n</vimaro>\n")
                                  << "Unexpected vimaro";
    QTest::newRow("unknown element")
        << design(sheet_with("<circle layer=\"Normal\" />")) << "Unexpected circle";
    QTest::newRow("unknown document type")
        << design(project_text("  <document name=\"X\" type=\"xyz\">\n  </document>\n"))
        << "Wrong attribute value (type=xyz).";

    // Attribute values of the vocabulary.
    QTest::newRow("layer key") << design(sheet_with(with(good_pin, "Normal", "normal")))
                               << "Wrong attribute value (layer=normal).";
    QTest::newRow("pad layer") << design(board_with(with(good_pad, "CopperBottom", "Bottom")))
                               << "Wrong attribute value (layer=Bottom).";
    QTest::newRow("position") << design(sheet_with(with(good_pin, "\"R\"", "\"X\"")))
                              << "Wrong attribute value (position=X).";
    QTest::newRow("pin shape") << design(sheet_with(with(good_pin, "shape=\"L\"", "shape=\"Q\"")))
                               << "Wrong attribute value (shape=Q).";
    QTest::newRow("pad shape") << design(board_with(with(good_pad, "shape=\"E\"", "shape=\"O\"")))
                               << "Wrong attribute value (shape=O).";
    QTest::newRow("flag") << design(sheet_with("<rectangle layer=\"Normal\" point1=\"0,0\" "
                                               "width=\"10\" height=\"10\" fillpolygon=\"yes\" "
                                               "penwidth=\"Normal\" />"))
                          << "Wrong attribute value (yes).";
    QTest::newRow("root flag") << design(project_text(sheet_text(""), " PCB_grid_visible=\"y\""))
                               << "Parse error at line 4 in XML data:\nWrong attribute value (y).";
    QTest::newRow("root layer key")
        << design(project_text(sheet_text(""), " PCB_via_layer_to=\"Copper16\""))
        << "Wrong attribute value (layer=Copper16).";

    // Numbers later code divides by, loops over or keeps in few bits.
    QTest::newRow("plane grid 0") << design(board_with(
                                         with(good_plane, "grid=\"2000\"", "grid=\"0\"")))
                                  << "Wrong attribute value (grid=0).";
    QTest::newRow("plane grid negative")
        << design(board_with(with(good_plane, "grid=\"2000\"", "grid=\"-5\"")))
        << "Wrong attribute value (grid=-5).";
    QTest::newRow("plane style") << design(
                                        board_with(with(good_plane, "style=\"0\"", "style=\"3\"")))
                                 << "Wrong attribute value (style=3).";
    QTest::newRow("board grid step below a unit")
        << design(project_text(sheet_text(""), " PCB_grid_size=\"0.000001\" PCB_grid_thou=\"Y\""))
        << "Wrong attribute value (PCB_grid_size=0.000001).";
    QTest::newRow("board grid whose text reads below a unit")
        << design(project_text(sheet_text(""), " PCB_grid_thou=\"N\" PCB_grid_size=\"0.0002541\""))
        << "Wrong attribute value (PCB_grid_size=0.0002541).";
    QTest::newRow("board grid step past the canvas")
        << design(project_text(sheet_text(""), " PCB_grid_size=\"1000000\" PCB_grid_thou=\"N\""))
        << "Wrong attribute value (PCB_grid_size=1000000).";
    QTest::newRow("artistic grid below a unit")
        << design(project_text(sheet_text(""), " SCH_artistic_grid=\"0.5\""))
        << "Wrong attribute value (SCH_artistic_grid=0.5).";
    QTest::newRow("board grid size 0")
        << design(project_text(sheet_text(""), " PCB_grid_size=\"0\""))
        << "Wrong attribute value (PCB_grid_size=0).";
    QTest::newRow("board grid size nan")
        << design(project_text(sheet_text(""), " PCB_grid_size=\"nan\""))
        << "Wrong attribute value (PCB_grid_size=nan).";
    QTest::newRow("artistic grid negative")
        << design(project_text(sheet_text(""), " SCH_artistic_grid=\"-2500\""))
        << "Wrong attribute value (SCH_artistic_grid=-2500).";
    QTest::newRow("font height setting")
        << design(project_text(sheet_text(""), " SCH_font_height=\"200\""))
        << "Wrong attribute value (SCH_font_height=200).";
    QTest::newRow("pad shape setting")
        << design(project_text(sheet_text(""), " PCB_pad_shape=\"3\""))
        << "Wrong attribute value (PCB_pad_shape=3).";
    QTest::newRow("snap setting") << design(project_text(sheet_text(""), " PCB_grid_snap=\"88\""))
                                  << "Wrong attribute value (PCB_grid_snap=88).";
    QTest::newRow("pen width setting")
        << design(project_text(sheet_text(""), " PCB_pen_width_copper=\"-1\""))
        << "Wrong attribute value (PCB_pen_width_copper=-1).";
    QTest::newRow("part count 0") << design(project_text(sheet_text(project_symbol_text("", "0"))))
                                  << "Wrong attribute value (partcount=0).";
    QTest::newRow("part count 17")
        << design(project_text(sheet_text(project_symbol_text("", "17"))))
        << "Wrong attribute value (partcount=17).";
    QTest::newRow("part beyond the count")
        << design(project_text(sheet_text(project_symbol_text("", "2", "3"))))
        << "Wrong attribute value (part=3).";
    QTest::newRow("symbol file part count")
        << design(symbol_file_text("", "100000")) << "Wrong attribute value (partcount=100000).";
    QTest::newRow("part pin part") << design(sheet_with("<partpin layer=\"Normal\" part=\"17\" "
                                                        "point1=\"0,0\" number=\"1\" name=\"A\" "
                                                        "textposition=\"R\" shape=\"L\" />"))
                                   << "Wrong attribute value (part=17).";
    QTest::newRow("ungated pin number")
        << design(project_text(sheet_text(project_symbol_text("", "1", "1", "x;GND"))))
        << "Wrong attribute value (ungatedpins=x;GND).";
    QTest::newRow("text height 0") << design(sheet_with("<text layer=\"Normal\" point1=\"0,0\" "
                                                        "text=\"t\" height=\"0\" bold=\"N\" "
                                                        "italic=\"N\" textposition=\"R\" />"))
                                   << "Wrong attribute value (height=0).";
    QTest::newRow("board ident height 128")
        << design(board_with("<ident layer=\"SilkTop\" point1=\"0,0\" height=\"128\" bold=\"N\" "
                             "italic=\"N\" textposition=\"R\" />"))
        << "Wrong attribute value (height=128).";
    QTest::newRow("pin number 10000")
        << design(sheet_with(with(good_pin, "number=\"1\"", "number=\"10000\"")))
        << "Wrong attribute value (number=10000).";
    QTest::newRow("pad number beyond 32 bits")
        << design(board_with(with(good_pad, "number=\"1\"", "number=\"99999999999\"")))
        << "Wrong attribute value (number=99999999999).";
    QTest::newRow("coordinate past 32 bits")
        << design(project_text(sheet_text("      <node index=\"0\" point=\"3000000000,0\" />\n")))
        << "Wrong attribute value (point=3000000000,0).";
    QTest::newRow("vertex past 32 bits")
        << design(sheet_with("<polyline layer=\"Normal\" points=\"0,0,-4294967296,0\" "
                             "penwidth=\"Normal\" />"))
        << "Wrong attribute value (points=0,0,-4294967296,0).";
    QTest::newRow("pen width past 32 bits")
        << design(board_with("<wire layer=\"CopperTop\" node1=\"0\" node2=\"1\" "
                             "penwidth=\"5000000000\" />"))
        << "Wrong attribute value (penwidth=5000000000).";
    QTest::newRow("net past 32 bits")
        << design(board_with(with(good_pad, "net=\"0\"", "net=\"4294967297\"")))
        << "Wrong attribute value (net=4294967297).";
    QTest::newRow("setting past 32 bits")
        << design(project_text(sheet_text(""), " PCB_pen_width_copper=\"5000000000\""))
        << "Wrong attribute value (PCB_pen_width_copper=5000000000).";
    QTest::newRow("text wider than the layout holds")
        << design(sheet_with(text_element(QString(30000, 'W'), "127")))
        << "Wrong attribute value (text=WWWW";
    QTest::newRow("title wider than the layout holds")
        << design(project_text(
               with(sheet_text(""), "title=\"\"", "title=\"" + QString(300000, 'W') + "\"")))
        << "Wrong attribute value (title=WWWW";
    QTest::newRow("pad from bottom to top")
        << design(board_with(with(with(good_pad, "CopperTop", "X"), "CopperBottom", "CopperTop")
                                 .replace("\"X\"", "\"CopperBottom\"")))
        << "Wrong attribute value (layerto=CopperTop).";
    QTest::newRow("via from Normal to Help")
        << design(board_with("<via layerfrom=\"Normal\" layerto=\"Help\" node1=\"0\" "
                             "net=\"0\" width=\"5000\" drill=\"3000\" />"))
        << "Wrong attribute value (layerfrom=Normal).";
    QTest::newRow("pad from top to silk")
        << design(board_with(with(good_pad, "CopperBottom", "SilkTop")))
        << "Wrong attribute value (layerto=SilkTop).";
    QTest::newRow("node beyond the canvas")
        << design(project_text(sheet_text(node_text(0, 2000001, 0))))
        << "Wrong attribute value (point=2000001,0).";
    QTest::newRow("vertex beyond the canvas")
        << design(sheet_with("<polyline layer=\"Normal\" points=\"0,0,0,-3000000\" "
                             "penwidth=\"Normal\" />"))
        << "Wrong attribute value (points=0,0,0,-3000000).";
    QTest::newRow("origin beyond the canvas")
        << design(project_text("  <document name=\"B\" type=\"pcb\" origin=\"0,9000000\">\n"
                               "  </document>\n"))
        << "Wrong attribute value (origin=0,9000000).";
    QTest::newRow("negative pad width")
        << design(board_with(with(good_pad, "width=\"5000\"", "width=\"-1\"")))
        << "Wrong attribute value (width=-1).";
    QTest::newRow("track wider than the canvas")
        << design(board_with("<wire layer=\"CopperTop\" node1=\"0\" node2=\"1\" "
                             "penwidth=\"2147483647\" />"))
        << "Wrong attribute value (penwidth=2147483647).";
    QTest::newRow("page width 0")
        << design(project_text(with(sheet_text(""), "pagewidth=\"1169289\"", "pagewidth=\"0\"")))
        << "Wrong attribute value (pagewidth=0).";

    // Structures the documents cannot hold.
    QTest::newRow("component outside any document")
        << design(project_text(project_symbol_text(""))) << "Unexpected symbol";
    QTest::newRow("object outside any document")
        << design(project_text("  <wire layer=\"Wire\" node1=\"0\" node2=\"1\" />\n"))
        << "Unexpected wire";
    QTest::newRow("node inside an info text")
        << design(project_text(info_text(node_text(0, 0, 0)))) << "Unexpected node";
    QTest::newRow("second board") << design(project_text(board_text("") + board_text("", "B2")))
                                  << "A project can hold only one board.";
    QTest::newRow("project without documents")
        << design(project_text("")) << "The file holds no document.";
    QTest::newRow("second symbol in a symbol file")
        << design(with(symbol_file_text(""), "  </symbol>\n",
                       "  </symbol>\n  <symbol  idstamp=\"0\" partcount=\"1\" alias=\"U\" />\n")
                      .toUtf8())
        << "Unexpected symbol";
    QTest::newRow("symbol file without symbol")
        << design("<vimaroschsymbol version=\"1.4.0\">\n</vimaroschsymbol>\n")
        << "The file holds no symbol.";
    QTest::newRow("footprint in a symbol file")
        << design("<vimaroschsymbol version=\"1.4.0\">\n<footprint alias=\"R\">\n</footprint>\n"
                  "</vimaroschsymbol>\n")
        << "Unexpected footprint";
    QTest::newRow("document in a footprint file")
        << design("<vimaropcbsymbol version=\"1.4.0\">\n" + board_text("").toUtf8() +
                  "</vimaropcbsymbol>\n")
        << "Unexpected document";
    QTest::newRow("footprint on a sheet")
        << design(project_text(sheet_text(project_footprint_text("")))) << "Unexpected footprint";
    QTest::newRow("node inside a project component")
        << design(project_text(sheet_text(project_symbol_text(node_text(0, 0, 0)))))
        << "Unexpected node";
    QTest::newRow("element inside an object")
        << design(sheet_with("<text layer=\"Normal\" point1=\"0,0\" text=\"t\" height=\"8\" "
                             "bold=\"N\" italic=\"N\" textposition=\"R\">\n" +
                             node_text(2, 0, 0) + "</text>"))
        << "Unexpected node";
    QTest::newRow("two pins on one node")
        << design(sheet_with(good_pin + "\n    " + good_pin)) << "Node 0 holds more than one pin";
    QTest::newRow("via on a pad's node")
        << design(board_with(good_pad +
                             "\n    <via layerfrom=\"CopperTop\" layerto=\"CopperBottom\" "
                             "node1=\"0\" net=\"0\" width=\"5000\" drill=\"3000\" />"))
        << "Node 0 holds more than one pin";
    QTest::newRow("node index out of range")
        << design(sheet_with("<wire layer=\"Wire\" node1=\"0\" node2=\"2\" />"))
        << "Node index out of range (node2=2).";
    QTest::newRow("negative node index")
        << design(sheet_with(with(good_pin, "node1=\"0\"", "node1=\"-1\"")))
        << "Node index out of range (node1=-1).";
    QTest::newRow("node index missing") << design(sheet_with("<wire layer=\"Wire\" node1=\"0\" />"))
                                        << "Node index out of range (node2=).";
    // The first sheet has its tab by then, the one being read not yet.
    QTest::newRow("fault in a later sheet")
        << design(project_text(sheet_text("") + wire_on_sheet("<wire layer=\"Wire\" node1=\"0\" "
                                                              "node2=\"2\" />")))
        << "Node index out of range (node2=2).";
  }

  // Every refusal shows one "Error" box naming the file, and leaves no file open.
  void refused()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    window_fixture w;
    const QString file = dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".vmp");
    QVERIFY(write_bytes(file, bytes));
    xml_sax_handler reader;
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!reader.open_file(file, false));
    QCOMPARE(prompt_script_log().size(), 1);
    const prompt_call& box = prompt_script_log()[0];
    QCOMPARE(box.kind, QString("message"));
    QCOMPARE(box.title, QString("Error"));
    QVERIFY2(box.text.contains(file), qPrintable(box.text));
    QVERIFY2(box.text.contains(message), qPrintable(box.text));
    QCOMPARE(int(file_type), int(file_none));
    QVERIFY(all_views.isEmpty());
    QVERIFY(sheet_views.isEmpty());
    QVERIFY(info_editors.isEmpty());
    QVERIFY(!board_view);
    QVERIFY(!current_view);
    QVERIFY(!main_window->project_tabs);
    QVERIFY(main_window->findChildren<myGraphicsView*>().isEmpty());
  }

  // A message box lays out its whole text, so a refused value of megabytes is named by its
  // first 60 characters. A title that wide is refused before its layout, which would not fit
  // in memory.
  void long_refused_values_are_named_by_their_start_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a title of 300,000 letters")
        << design(project_text(
               with(sheet_text(""), "title=\"\"", "title=\"" + QString(300000, 'W') + "\"")))
        << "title=" + QString(54, 'W');
    QTest::newRow("a title of 20 MiB of letters")
        << design(project_text(with(sheet_text(""), "title=\"\"",
                                    "title=\"" + QString(20 * 1024 * 1024, 'a') + "\"")))
        << "title=" + QString(54, 'a');
    QTest::newRow("a text of 30,000 letters")
        << design(sheet_with(text_element(QString(30000, 'W'), "127")))
        << "text=" + QString(55, 'W');
    // A character of two code units stays whole.
    QTest::newRow("a character above U+FFFF at the cut")
        << design(sheet_with(text_element(
               QString(54, 'W') + QString::fromUtf8("\xf0\x9f\x94\x8c").repeated(20000), "127")))
        << "text=" + QString(54, 'W');
  }

  void long_refused_values_are_named_by_their_start()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    window_fixture w;
    const QString file = dir.filePath("long.vmp");
    QVERIFY(write_bytes(file, bytes));
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!w.window->open_file(file));
    QCOMPARE(prompt_script_log().size(), 1);
    const QString text = prompt_script_log()[0].text;
    QCOMPARE(text.section('\n', -1), "Wrong attribute value (" + shown + QChar(0x2026) + ").");
    QVERIFY(all_views.isEmpty());
  }

  void unreadable_file()
  {
    window_fixture w;
    const QString file = dir.filePath("missing.vmp");
    xml_sax_handler reader;
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!reader.open_file(file, false));
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Error"));
    QVERIFY(prompt_script_log()[0].text.startsWith("Cannot read file " + file + ":\n"));
    QVERIFY(all_views.isEmpty());
  }

  // Files that are never read whole: a reader would block on a FIFO or never finish a
  // device, and a large file would be held in memory several times over.
  void refused_before_reading_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to /dev/zero") << "zero.vmp"
                                       << "not a regular file";
    QTest::newRow("FIFO") << "fifo.vmp"
                          << "not a regular file";
    QTest::newRow("folder") << "folder.vmp"
                            << "not a regular file";
    QTest::newRow("past 16 MiB") << "large.vmp"
                                 << "larger than 16 MiB";
  }

  void refused_before_reading()
  {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString file = dir.filePath(name);
    if (name == "zero.vmp")
      QVERIFY(QFile::link("/dev/zero", file) || QFileInfo(file).isSymLink());
    else if (name == "fifo.vmp")
      QVERIFY(mkfifo(QFile::encodeName(file).constData(), 0600) == 0 || QFileInfo::exists(file));
    else if (name == "folder.vmp")
      QVERIFY(QDir().mkpath(file));
    else
      QVERIFY(write_bytes(file, QByteArray(int(max_design_file_size) + 1, 'x')));
    window_fixture w;
    xml_sax_handler reader;
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!reader.open_file(file, false));
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Error"));
    QCOMPARE(prompt_script_log()[0].text, "Cannot read file " + file + ":\n" + reason + ".");
    QVERIFY(all_views.isEmpty());
  }

  // The bound is the file's size: one at the bound is read.
  void file_of_16_mib_is_read()
  {
    window_fixture w;
    const QString file = dir.filePath("padded.vmp");
    QByteArray bytes = design(sheet_with(good_pin));
    bytes += QByteArray(int(max_design_file_size) - bytes.size(), '\0');
    QVERIFY(write_bytes(file, bytes));
    xml_sax_handler reader;
    QVERIFY(reader.open_file(file, false));
    QVERIFY(prompt_script_log().isEmpty());
  }

  // The read asks for the file's size and one byte more; a file that holds more than its
  // size said, as one growing while it is read, is read on as far as the bound.
  void file_longer_than_its_size_is_read_to_the_bound()
  {
    QFile status("/proc/self/status");
    QVERIFY(QFileInfo(status).size() == 0);
    QByteArray bytes;
    QCOMPARE(open_and_read(status, bytes, max_design_file_size), QString());
    QVERIFY(bytes.startsWith("Name:"));
    QVERIFY(bytes.size() > 100);
    status.close();
    QCOMPARE(open_and_read(status, bytes, 4), QString("larger than 4 bytes"));
    QVERIFY(bytes.isEmpty());
  }

  void parse_error_message_data()
  {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "syntax.vmp";
    QTest::newRow("name with place-holders") << "syntax %2 %3.vmp";
  }

  // The parse error names the line being fed and the parser's own words.
  void parse_error_message()
  {
    QFETCH(QString, name);
    window_fixture w;
    const QString file = dir.filePath(name);
    QVERIFY(write_bytes(file, design(sheet_with("<pin layer=Normal />"))));
    xml_sax_handler reader;
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!reader.open_file(file, false));
    const QString text = prompt_script_log().value(0).text;
    QVERIFY2(text.startsWith("File " + file + "\nParse error at line 7 in XML data:\n"),
             qPrintable(text));
    QVERIFY(text.size() >
            QString("File " + file + "\nParse error at line 7 in XML data:\n").size());
  }
};

QTEST_MAIN(test_bad_files)
#include "test_bad_files.moc"
