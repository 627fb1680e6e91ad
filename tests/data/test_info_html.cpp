/*
 * Tests the rebuild and limit checks applied to rich info text, using the toolkit's rich text
 * document to judge what a text becomes. Input HTML goes through rebuild_info_text, which returns
 * either a fault or a rebuilt text. The rebuilt text is then loaded into info_text_document, whose
 * table frames and image fragments the helpers count against the limits from design_limits.h.
 * rich_text_fault and plain_text_fault report a broken limit as a sentence, or an empty string
 * when none is broken. Further slots check how the document decodes image resources and that
 * xml_writer's least quoted size never exceeds the quoted size of the exported HTML.
 */
#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include "data/design_limits.h"
#include "data/info_text.h"
#include "data/xml_writer.h"

namespace {

// Totals for a frame's subtree: depth is the longest chain of nested tables, and cells is the sum
// of rows times columns over all of its tables.
struct table_sizes {
  int depth = 0;
  qint64 cells = 0;
};

// Recurses over child frames, adding one level and the full grid when a child is a table, so a
// spanned cell counts every grid position it covers. A table inside a cell of another gives depth
// 2, while two tables side by side give depth 1 with their cells summed. A frame without children
// gives zeros.
table_sizes tables_in(QTextFrame* frame)
{
  table_sizes sizes;
  for (QTextFrame* child : frame->childFrames()) {
    const auto* table = qobject_cast<QTextTable*>(child);
    const table_sizes inner = tables_in(child);
    sizes.depth = qMax(sizes.depth, inner.depth + (table ? 1 : 0));
    sizes.cells += inner.cells + (table ? qint64(table->rows()) * table->columns() : 0);
  }
  return sizes;
}

// Each image is one character of an image-format fragment, so fragment lengths are summed, which
// also counts adjacent images that share one fragment.
int images_in(const QTextDocument& document)
{
  int images = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      images += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
  return images;
}

// Encodes the image in the given format into memory and wraps it as a base64 data URL; progressive
// requests a progressive scan, which the progressive JPEG row relies on.
QString image_url(const QImage& image, const char* format, bool progressive = false)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return QString("data:image/%1;base64,").arg(format) + QString::fromLatin1(bytes.toBase64());
}

// A plain red image of the given size, so only the dimensions and the format vary between rows.
QImage filled(int width, int height)
{
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

// Repeats the sentence length / size times and drops any remainder: a 20-character sentence with
// length 20000 is repeated 1000 times, giving exactly 20000 characters.
QString paragraph_of(const char* sentence, int length)
{
  const QString text = QString::fromUtf8(sentence);
  return "<p>" + text.repeated(length / text.size()) + "</p>";
}

} // namespace

// QtTest harness: each _data slot fills rows for the slot of the same name, which runs once per
// row.
class test_info_html : public QObject {
  Q_OBJECT

private slots:
  void tag_soup_is_rebuilt_within_the_bounds();
  void values_take_one_form_data();
  void values_take_one_form();
  void bounds_are_counted_on_the_rebuilt_text_data();
  void bounds_are_counted_on_the_rebuilt_text();
  void plain_text_keeps_the_run_and_mark_bounds();
  void images_decode_with_bounded_work_data();
  void images_decode_with_bounded_work();
  void least_quoted_size_is_never_more_than_the_rich_texts_data();
  void least_quoted_size_is_never_more_than_the_rich_texts();
};

// Random tag soup: whatever the rebuild lets through, the toolkit builds within the counted
// bounds, saves as a text the guard takes, and rebuilds to itself.
void test_info_html::tag_soup_is_rebuilt_within_the_bounds()
{
  // The tokens mix real table, list and block tags with styles holding out-of-range values, tag
  // names hidden by quotes or character references, stray and unclosed markup, and head-only
  // elements, so random strings reach both the refusal and the rebuild paths.
  const QStringList tokens = {"<table>",
                              "</table>",
                              "<tr>",
                              "</tr>",
                              "<td>",
                              "</td>",
                              "<th>",
                              "</th>",
                              "<tbody>",
                              "</tbody>",
                              "<thead>",
                              "<tfoot>",
                              "<caption>",
                              "<p>",
                              "</p>",
                              "<b>",
                              "</b>",
                              "<div>",
                              "</div>",
                              "<ul>",
                              "<ol>",
                              "<li>",
                              "</ul>",
                              "</ol>",
                              "<span>",
                              "</span>",
                              "<br>",
                              "<hr>",
                              "x",
                              " ",
                              "yy zz",
                              "\n",
                              "<dl>",
                              "<dt>",
                              "<dd>",
                              "<b/>",
                              "<img>",
                              "<pre>",
                              "</pre>",
                              "<td rowspan=9>",
                              "<td colspan=900>",
                              "<td colspan='&#57;&#48;&#48;'>",
                              "<td rowspan=\"&#x39;\">",
                              "<table><tr><td>",
                              "</td></tr></table>",
                              "<\"t&#97;ble\">",
                              "<\"t&#116;r\">",
                              "<\"t&#116;d\">",
                              "</'t&#97;ble'>",
                              "<t&#97;ble>",
                              "<TABLE BORDER=3>",
                              "<Td CoLsPaN=3>",
                              "<p style=\"margin-top: 1e9px\">",
                              "<td style='padding: 1e9px'>",
                              "<p style=line-height:1000000%>",
                              "<img style=\"float:left\" src=\"data:image/png;base64,AAAA\">",
                              "<table style=\"float:left\">",
                              "<span style=\"font-size: 1e9pt; color: red\">",
                              "<span style=\"font-family: 'A&#39;B', &quot;C&quot;\">",
                              "<font face=\"F1,F2\">",
                              "<style>td { padding: 1e9px }</style>",
                              "<style>",
                              "</style>",
                              "<script>x</script>",
                              "<title>",
                              "</title>",
                              "<meta>",
                              "<meta name=qrichtext content=1>",
                              "<nobr>",
                              "</nobr>",
                              "</x>",
                              "</td></td>",
                              "<!-- c -->",
                              "<![CDATA[x]]>",
                              "<h1>",
                              "</h1>",
                              "&amp;",
                              "&#x3c;table&#x3e;",
                              "&lt;td&gt;",
                              "<",
                              ">",
                              "\"",
                              "'",
                              "&#",
                              "<li style=\"-qt-list-number-prefix: '((((((((((((((((((((('\">",
                              "<a href=\"file:///dev/zero\">",
                              "</a>",
                              "<object data=x>y</object>",
                              "<span style=\"display:block\">",
                              "<blink>",
                              "<html>",
                              "<body bgcolor=red>",
                              "</body>",
                              "<head>",
                              "</head>",
                              "\xcc\x81"};
  // A fixed seed makes every run build the same 3000 strings, so an input printed by QVERIFY2 can
  // be reproduced.
  QRandomGenerator random(53);
  int kept = 0;
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    QString html;
    // Each string joins 5 to 84 tokens, since bounded(80) yields 0 to 79.
    const int count = 5 + int(random.bounded(80));
    for (int i = 0; i < count; ++i)
      html += tokens[int(random.bounded(tokens.size()))];
    const rebuilt_info_text rebuilt = rebuild_info_text(html);
    // A refused text is not loaded; only the count of refusals matters.
    if (!rebuilt.fault.isEmpty()) {
      ++refused;
      continue;
    }
    ++kept;
    info_text_document document;
    // The toolkit parses the rebuilt text, not the input, so the limits below are checked on what
    // would be shown.
    document.setHtml(rebuilt.html);
    const table_sizes sizes = tables_in(document.rootFrame());
    QVERIFY2(sizes.depth <= max_info_table_depth, qPrintable(html));
    QVERIFY2(sizes.cells <= max_info_table_cells, qPrintable(html));
    QVERIFY2(images_in(document) <= max_info_images, qPrintable(html));
    // Rebuilding a second time must return the same text, so repeated saves and loads do not
    // change it.
    QCOMPARE(rebuild_info_text(rebuilt.html).html, rebuilt.html);
    // The toolkit's own export of the document must pass the guard too, so a text loaded and saved
    // back is not refused.
    QVERIFY2(rich_text_fault(document.toHtml()).isEmpty(), qPrintable(html));
  }
  // Both counts are required so that the token mix keeps exercising acceptance and refusal; a
  // rebuild that refuses nearly everything or nearly nothing fails here.
  QVERIFY(kept > 1000);
  QVERIFY(refused > 100);
}

// Each attribute and property the text keeps is written in one form, clamped; the rest is
// left out with its text kept.
void test_info_html::values_take_one_form_data()
{
  // Each row gives the input and a substring the rebuilt text must contain, so any markup the
  // rebuild adds around it does not matter.
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("written");
  // A two-value margin shorthand is dropped while a one-value margin is kept, and keywords are
  // written in lower case.
  QTest::newRow("alignment and a margin in the style")
      << "<p style=\"text-align: CENTER; margin: 20px 10px\">a</p><p style=\"margin: 20px\">b</p>"
      << "<p style=\"text-align:center;\">a</p><p style=\"margin:20px;\">b</p>";
  // Out-of-range values are clamped, not dropped: 1e9px margins and padding become 10000px, and
  // the rows below cap line height at 1000%, font size at 200pt and image width at 10000.
  QTest::newRow("a margin of 1e9px") << "<p style=\"MARGIN-TOP: 1e9px\">a</p>"
                                     << "<p style=\"margin-top:10000px;\">a</p>";
  QTest::newRow("padding of 1e9px")
      << "<table><tr><td style='padding: 1e9px'>a</td></tr></table>"
      << "<table><tr><td style=\"padding:10000px;\">a</td></tr></table>";
  QTest::newRow("a line height of 1000000%") << "<p style=line-height:1000000%>a</p>"
                                             << "<p style=\"line-height:1000%;\">a</p>";
  QTest::newRow("a font size of 1e9pt and a named colour")
      << "<span style=\"font-size: 1e9pt; color: Red\">a</span>"
      << "<span style=\"font-size:200pt; color:#ff0000;\">a</span>";
  QTest::newRow("a float and a background image")
      << "<img src=\"x.png\" style=\"float: left; vertical-align: middle; background-image: "
         "url(/dev/zero)\" width=1e9>"
      << "<img src=\"x.png\" style=\"vertical-align:middle;\" width=\"10000\" />";
  QTest::newRow("a span written as references")
      << "<table><tr><td colspan=\"&#49;&#48;\">a</td></tr></table>"
      << "<table><tr><td colspan=\"10\">a</td></tr></table>";
  // A long list-number prefix is dropped whole while the other properties of the same style stay;
  // the short prefix in the next row is kept.
  QTest::newRow("a long list-number prefix")
      << "<ol style=\"-qt-list-number-prefix: '((((((((((((((((('; -qt-list-indent: 1\">"
         "<li>a</li></ol>"
      << "<ol style=\"-qt-list-indent:1;\"><li>a</li></ol>";
  QTest::newRow("a short list-number prefix")
      << "<ol style=\"-qt-list-number-prefix: '('\"><li>a</li></ol>"
      << "<ol style=\"-qt-list-number-prefix:'(';\"><li>a</li></ol>";
  // Tag names written in quotes or with references are not read as tags; their text is kept with
  // the references resolved and the angle brackets escaped.
  QTest::newRow("quoted tag names with references are text")
      << "<\"t&#97;ble\"><\"t&#116;r\"> x </'t&#97;ble'>"
      << "\"table\"&gt;&lt;\"ttr\"&gt; x 'table'&gt;";
  QTest::newRow("style, script, title and meta go with their content")
      << "<html><head><title>T</title><style>p { color: red }</style><meta name=a "
         "content=b></head><body>a<script>b</script>c</body></html>"
      << "<html><head></head><body>ac</body></html>";
  QTest::newRow("the toolkit's own head is kept")
      << "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
         "p, li { white-space: pre-wrap; }\n</style></head><body>a</body></html>"
      << "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
         "p, li { white-space: pre-wrap; }\n</style></head><body>a</body></html>";
  QTest::newRow("unknown elements keep their text")
      << "<blink>a<nobr>b</nobr></blink><object data=x>c</object>"
      << "<body>ab</body>";
  // Text inside a table but outside any cell is moved ahead of the table.
  QTest::newRow("text between cells goes before the table")
      << "<table>x<tr><p>y</p><td>z</td></tr></table>"
      << "xy<table><tr><td>z</td></tr></table>";
  QTest::newRow("cells without a row get one") << "<table><td>a<td>b</table>"
                                               << "<table><tr><td>a</td><td>b</td></tr></table>";
  QTest::newRow("a cell outside a table is its text") << "<td>a</td>"
                                                      << "<body>a</body>";
  // Row span 9 is cut to 2, the number of rows the table actually has.
  QTest::newRow("a span reaches no further than the table")
      << "<table><tr><td rowspan=9>a</td></tr><tr><td>b</td></tr></table>"
      << "<td rowspan=\"2\">a</td>";
  QTest::newRow("font families quoted one way")
      << "<span style=\"font-family: Arial, &quot;DejaVu Sans&quot;\">a</span>"
      << "<span style=\"font-family:'Arial','DejaVu Sans';\">a</span>";
  // A family whose name holds a quote is dropped, while the other property of the same style
  // stays.
  QTest::newRow("a family with a quote in its name")
      << "<span style='font-family: \"A&#39;B\"; font-weight: 600'>a</span>"
      << "<span style=\"font-weight:600;\">a</span>";
  QTest::newRow("a colour with alpha") << "<span style=\"color:rgba(255,0,0,0.501961)\">a</span>"
                                       << "<span style=\"color:rgba(255,0,0,0.501961);\">";
  QTest::newRow("references in text are escaped again") << "<p>&lt;b&gt; &amp;amp; &quot;</p>"
                                                        << "<p>&lt;b&gt; &amp;amp; \"</p>";
  QTest::newRow("a link's target is kept as text") << "<a href='file:///dev/zero' onclick=x>a</a>"
                                                   << "<a href=\"file:///dev/zero\">a</a>";
}

void test_info_html::values_take_one_form()
{
  QFETCH(QString, html);
  QFETCH(QString, written);
  const rebuilt_info_text rebuilt = rebuild_info_text(html);
  // Every row here must be accepted, since these rows test the written form, not refusal.
  QVERIFY(rebuilt.fault.isEmpty());
  QVERIFY2(rebuilt.html.contains(written), qPrintable(rebuilt.html));
}

void test_info_html::bounds_are_counted_on_the_rebuilt_text_data()
{
  // fault holds the sentence rich_text_fault must return, or an empty string when the text must
  // pass.
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("fault");
  const QString tables = "nests tables more than 3 deep";
  const QString cells = "holds tables of more than 2000 cells";
  const QString run = "holds a run of more than 4096 letters without a space";
  const QString quoted = "<\"t&#97;ble\"><\"t&#116;r\"><\"t&#116;d\">";
  // Quoted names and names spelled with references are not tables, so even 20 levels of them pass.
  QTest::newRow("quoted table names nested 20 deep") << quoted.repeated(20) + "x" << QString();
  QTest::newRow("table names as references nested 4 deep")
      << QString("<t&#97;ble><tr><td>").repeated(4) << QString();
  // Four levels exceed the limit of 3, in either letter case.
  QTest::newRow("tables nested 4 deep") << QString("<table><tr><td>").repeated(4) + "x" << tables;
  QTest::newRow("tables nested 4 deep in upper case")
      << QString("<TABLE><TR><TD>").repeated(4) + "x" << tables;
  // Once the references are resolved, each of the 100 rows is 100000 columns wide, far past 2000
  // grid positions.
  QTest::newRow("colspan 100000 as references in 100 rows")
      << "<table>" +
             QString("<tr><td colspan=\"&#49;&#48;&#48;&#48;&#48;&#48;\">x</td></tr>")
                 .repeated(100) +
             "</table>"
      << cells;
  // The 21-row span over a 100-column table makes a grid of 21 × 100 = 2100 positions, above 2000,
  // although only 120 cells are written; a single row spanning 2000 columns is exactly 2000 and
  // passes.
  QTest::newRow("a cell reaching down over 21 rows of 100")
      << "<table><tr><td rowspan=21>x</td>" + QString("<td>x</td>").repeated(99) + "</tr>" +
             QString("<tr><td>y</td></tr>").repeated(20) + "</table>"
      << cells;
  QTest::newRow("a cell 2,000 columns wide")
      << "<table><tr><td colspan=2000>x</td></tr></table>" << QString();
  QTest::newRow("101 nested div") << QString("<div>").repeated(101) + "x"
                                  << "nests elements more than 100 deep";
  // Unknown elements count toward the 100-level nesting limit just as div does.
  QTest::newRow("10,000 unknown elements nested") << QString("<x>").repeated(10000) + "x"
                                                  << "nests elements more than 100 deep";
  QTest::newRow("1,001 images") << QString("<img src=a>").repeated(1001)
                                << "holds more than 1000 images";
  // 100 distinct families pass, and a 101st given through a font face attribute breaks the limit,
  // so both ways of naming a family are counted together.
  QString families;
  for (int i = 0; i < 100; ++i)
    families += QString("<span style=\"font-family:'F%1'\">a</span>").arg(i);
  QTest::newRow("100 font families") << families << QString();
  QTest::newRow("101 font families") << families + "<font face=\"F100\">a</font>"
                                     << "names more than 100 font families";
  // meta does not end the run, so 2048 + 2049 = 4097 letters count as one run.
  QTest::newRow("4,097 letters split by <meta>")
      << "<nobr>" + QString(2048, 'x') + "<meta>" + QString(2049, 'x') + "</nobr>" << run;
  // The parser ends the paragraph at the title, and so does the rebuilt text.
  QTest::newRow("4,097 letters split by <title></title>")
      << QString(2048, 'x') + "<title></title>" + QString(2049, 'x') << QString();
  // 1025 × 4 = 4100 characters: inside pre or with no-wrap the spaces do not split the run, while
  // the line breaks in the 4,096-letter pre row do.
  QTest::newRow("4,097 letters with spaces in <pre>")
      << "<pre>" + QString("xxx ").repeated(1025) + "</pre>" << run;
  QTest::newRow("4,097 letters with spaces and no-wrap")
      << "<p style=\"white-space: nowrap\">" + QString("xxx ").repeated(1025) + "</p>" << run;
  QTest::newRow("4,096 letters in <pre> with line breaks")
      << "<pre>" + (QString(4096, 'x') + "\n").repeated(3) + "</pre>" << QString();
  QTest::newRow("4,096 letters") << QString(4096, 'x') << QString();
  // 33 marks on one letter fail and 32 pass, so 32 is the largest count allowed.
  QTest::newRow("33 combining marks")
      << "a" + QString(33, QChar(0x301)) << "holds a letter with more than 32 combining marks";
  QTest::newRow("32 combining marks") << "a" + QString(32, QChar(0x301)) << QString();
  // Long prose in scripts written without spaces must not trip the run limit.
  QTest::newRow("Chinese prose of 20,000 characters")
      << paragraph_of("电源电路的稳压器从连接器取得十二伏电压。", 20000) << QString();
  QTest::newRow("Japanese prose of 20,000 characters")
      << paragraph_of("電源回路のレギュレータはコネクタから十二ボルトを受け取ります。", 20000)
      << QString();
  QTest::newRow("Thai prose of 20,000 characters")
      << paragraph_of("วงจรจ่ายไฟรับแรงดันสิบสองโวลต์จากขั้วต่อ", 20000) << QString();
}

void test_info_html::bounds_are_counted_on_the_rebuilt_text()
{
  QFETCH(QString, html);
  QFETCH(QString, fault);
  QCOMPARE(rich_text_fault(html), fault);
}

void test_info_html::plain_text_keeps_the_run_and_mark_bounds()
{
  // A newline ends a run, so two runs of exactly 4096 pass.
  QCOMPARE(plain_text_fault(QString(4096, 'x') + "\n" + QString(4096, 'x')), QString());
  QCOMPARE(plain_text_fault(QString(4097, 'x')),
           QString("holds a run of more than 4096 letters without a space"));
  QCOMPARE(plain_text_fault("a" + QString(33, QChar(0x301))),
           QString("holds a letter with more than 32 combining marks"));
  // 2000 × 20 = 40,000 Chinese characters with no space pass, the same as in the rich-text rows.
  QCOMPARE(plain_text_fault(
               QString::fromUtf8("电源电路的稳压器从连接器取得十二伏电压。").repeated(2000)),
           QString());
}

// Only a raster image whose header gives at most 2,048 x 2,048 pixels is decoded, and not a
// JPEG whose decoding grows with its scans: the others show the placeholder.
void test_info_html::images_decode_with_bounded_work_data()
{
  QTest::addColumn<QString>("url");
  QTest::addColumn<int>("width");
  // Each row gives the pixmap width expected back; 16 is the width of the placeholder shown for
  // any image that is not decoded.
  QTest::newRow("a PNG of 2,048 x 2,048") << image_url(filled(2048, 2048), "png") << 2048;
  // 2049 × 1 has far fewer pixels than 2048 × 2048 yet is refused, so the limit applies to each
  // side, not to the area.
  QTest::newRow("a PNG of 2,049 x 1") << image_url(filled(2049, 1), "png") << 16;
  QTest::newRow("a baseline JPEG") << image_url(filled(64, 64), "jpeg") << 64;
  QTest::newRow("a progressive JPEG") << image_url(filled(64, 64), "jpeg", true) << 16;
  QTest::newRow("a BMP") << image_url(filled(8, 8), "bmp") << 8;
  // A file URL is not read and also gets the placeholder.
  QTest::newRow("a file") << "file:///dev/zero" << 16;
}

void test_info_html::images_decode_with_bounded_work()
{
  QFETCH(QString, url);
  QFETCH(int, width);
  info_text_document document;
  // The resource is requested directly, just as the document requests it when laying out an img
  // with this src.
  const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(url));
  QCOMPARE(picture.value<QPixmap>().width(), width);
}

// The save refuses an info text from its size alone only where its rich text would be larger.
void test_info_html::least_quoted_size_is_never_more_than_the_rich_texts_data()
{
  QTest::addColumn<QString>("html");
  QTest::addColumn<bool>("plain");
  // Plain rows are loaded with setPlainText; only the last row is HTML, with tables, lists and
  // images.
  QTest::newRow("empty") << QString() << true;
  QTest::newRow("empty lines") << QString(1000, '\n') << true;
  QTest::newRow("short lines") << QString("a\n").repeated(1000) << true;
  QTest::newRow("one long line") << QString(100000, 'x') << true;
  QTest::newRow("letters past the basic plane")
      << QString::fromUtf8("\xf0\x9f\x98\x80").repeated(500) << true;
  QTest::newRow("tables, lists and images")
      << "<table><tr><td></td><td><ul><li></li><li></li></ul></td></tr></table><img src=a><hr>"
      << false;
}

void test_info_html::least_quoted_size_is_never_more_than_the_rich_texts()
{
  QFETCH(QString, html);
  QFETCH(bool, plain);
  QTextEdit editor;
  plain ? editor.setPlainText(html) : editor.setHtml(html);
  // least_quoted_size measures the document, and quoted_size measures the toolkit's HTML export of
  // it; the bound must hold for empty, many-line, long-line, non-basic-plane and structured
  // documents alike.
  QVERIFY(xml_writer::least_quoted_size(editor.document()) <=
          xml_writer::quoted_size(editor.toHtml()));
}

QTEST_MAIN(test_info_html)
#include "test_info_html.moc"
