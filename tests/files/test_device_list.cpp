/*
 * Tests xml_sax_handler_read_devices::read_devices. It reads the devices attribute of a design
 * file into QTreeWidgetItem rows under a given parent, and returns an error text that is empty on
 * success. Each test writes a file into the shared temporary directory, calls read_devices with a
 * fresh parent and item list, and compares the rows as device|footprint name|path strings. The
 * cases cover splitting the semicolon list, the cap of 1,000 rows, files that are broken, too
 * costly to parse or not design files, and a file that cannot be opened.
 */
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>
#include <memory>

#include "data/device_list.h"
#include "design_texts.h"
#include "file_fixtures.h"

class test_device_list : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // Takes the symbol fixture, whose devices attribute is DIP;dip/dip8.pff, and swaps in the given
  // list. If that exact attribute text were absent, replace would change nothing and the fixture's
  // DIP row would come back instead. Returns an empty path when the write fails.
  QString symbol_with_devices(const QString& devices)
  {
    QByteArray xml = symbol_file_text("");
    xml.replace("devices=\"DIP;dip/dip8.pff\"", "devices=\"" + devices.toUtf8() + "\"");
    const QString path = dir.filePath("devices.ssf");
    return write_design_file(path, xml) ? path : QString();
  }

  // Devices D0, D1 ... with footprints f/p0.pff, f/p1.pff ...
  static QString device_list(int count)
  {
    QStringList items;
    for (int i = 0; i < count; ++i)
      items << QString("D%1;f/p%1.pff").arg(i);
    return items.join(';');
  }

  // Expected rows for device_list(count): the device name, the footprint file name without
  // directory or .pff, and the path as written. For example, D3|p3|f/p3.pff.
  static QStringList device_rows(int count)
  {
    QStringList rows;
    for (int i = 0; i < count; ++i)
      rows << QString("D%1|p%1|f/p%1.pff").arg(i);
    return rows;
  }

  // Writes xml and reads it back as row strings. The one-item lists "not written" and "not read"
  // stand for failures, so a case expecting no rows cannot pass just because the write or the read
  // failed.
  QStringList rows_of(const QByteArray& xml)
  {
    const QString path = dir.filePath("rows.ssf");
    if (!write_design_file(path, xml))
      return {"not written"};
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> items;
    xml_sax_handler_read_devices reader;
    if (!reader.read_devices(path, &parent, items).isEmpty())
      return {"not read"};
    return rows_text(items);
  }

  // Joins each row's three columns with | in item order, so a whole row list compares in one
  // QCOMPARE.
  static QStringList rows_text(const QList<QTreeWidgetItem*>& rows)
  {
    QStringList s;
    for (const QTreeWidgetItem* r : rows)
      s << r->text(0) + "|" + r->text(1) + "|" + r->text(2);
    return s;
  }

private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }

  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void init() { test_reset(); }

  void devices_data()
  {
    // Each devices string is a semicolon list that alternates device name and footprint path.
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("two devices in subdirectories")
        << "DIP;dip/dip14.pff;SO;smd/so/so14.pff"
        << QStringList{"DIP|dip14|dip/dip14.pff", "SO|so14|smd/so/so14.pff"};
    QTest::newRow("path without directory") << "TH;to92.pff" << QStringList{"TH|to92|to92.pff"};
    // Empty items are dropped before pairing, so A;;a.pff still pairs A with a.pff.
    QTest::newRow("empty items are skipped")
        << "A;;a.pff;;B;b.pff" << QStringList{"A|a|a.pff", "B|b|b.pff"};
    // A name with no path after it gives no row.
    QTest::newRow("last device without footprint") << "A;a.pff;B" << QStringList{"A|a|a.pff"};
    // Only a .pff suffix is cut for the name column: so8.fp keeps its suffix, and a path without a
    // suffix is used as it is.
    QTest::newRow("other suffixes are kept")
        << "NE555P;ic/dip8.pff;NE555D;ic/so8.fp;NE555X;ic/so8"
        << QStringList{"NE555P|dip8|ic/dip8.pff", "NE555D|so8.fp|ic/so8.fp", "NE555X|so8|ic/so8"};
    QTest::newRow("short name") << "X;ab" << QStringList{"X|ab|ab"};
    QTest::newRow("none") << "" << QStringList();
    QTest::newRow("1,000 devices") << device_list(1000) << device_rows(1000);
    // Rows past 1,000 are dropped, and the first ones in list order are kept.
    QTest::newRow("1,001 devices give the first 1,000") << device_list(1001) << device_rows(1000);
    // Doubling every separator still gives 1,000 rows, so the empty items do not use up the limit.
    QTest::newRow("empty items in 10,000 devices")
        << device_list(10000).replace(";", ";;") << device_rows(1000);
  }

  void devices()
  {
    QFETCH(QString, devices);
    QFETCH(QStringList, rows);
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> items;
    xml_sax_handler_read_devices reader;
    QCOMPARE(reader.read_devices(symbol_with_devices(devices), &parent, items), QString());
    QCOMPARE(rows_text(items), rows);
    QCOMPARE(parent.childCount(), rows.size());
    // Every returned item must also be the parent's child at the same index, and must have the
    // default item type 0.
    for (int i = 0; i < items.size(); ++i) {
      QCOMPARE(parent.child(i), items[i]);
      QCOMPARE(items[i]->type(), 0);
    }
    QVERIFY(prompt_script_log().isEmpty());
  }

  void footprint_file_has_no_devices()
  {
    const QString path = dir.filePath("part.pff");
    QVERIFY(write_design_file(path, footprint_file_text("")));
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> items;
    xml_sax_handler_read_devices reader;
    QCOMPARE(reader.read_devices(path, &parent, items), QString());
    QVERIFY(items.isEmpty());
  }

  // A syntax error stops silently; rows made before it stay.
  void syntax_error_keeps_earlier_rows()
  {
    const QString path = dir.filePath("broken.ssf");
    // The unquoted attribute value makes the pin tag invalid XML. The symbol's devices attribute
    // comes before it, so the DIP row is already made.
    QByteArray xml = symbol_file_text("    <pin layer=Normal />\n");
    QVERIFY(write_design_file(path, xml));
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> items;
    xml_sax_handler_read_devices reader;
    // The syntax error is not reported; the result is still empty text.
    QCOMPARE(reader.read_devices(path, &parent, items), QString());
    QCOMPARE(rows_text(items), QStringList{"DIP|dip8|dip/dip8.pff"});
    QVERIFY(prompt_script_log().isEmpty());
  }

  // Such a tag is refused before the parser gathers it; the rows before it stay.
  void crowded_tag_keeps_earlier_rows()
  {
    const QString path = dir.filePath("crowded.ssf");
    QByteArray attributes;
    // Builds a pin tag with 1,001 empty attributes, a0 to a1000.
    for (int i = 0; i <= 1000; ++i)
      attributes += " a" + QByteArray::number(i) + "=\"\"";
    QVERIFY(write_design_file(path, symbol_file_text("    <pin" + attributes + " />\n")));
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> items;
    xml_sax_handler_read_devices reader;
    QCOMPARE(reader.read_devices(path, &parent, items), QString());
    QCOMPARE(rows_text(items), QStringList{"DIP|dip8|dip/dip8.pff"});
    QVERIFY(prompt_script_log().isEmpty());
  }

  // The parser would spend gigabytes on declared entities and overflow its stack on deep
  // nesting, so such files give no rows before they are parsed.
  void costly_files_give_no_rows_data()
  {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("rows");
    const QStringList dip{"DIP|dip8|dip/dip8.pff"};
    // Below the root and the symbol.
    const auto nested = [](int depth, const QString& tag = "<a>") {
      return tag.repeated(depth) + QString("</a>").repeated(depth) + "\n";
    };
    QTest::newRow("as the writer writes it") << symbol_file_text("") << dip;
    QTest::newRow("declared entity")
        << with_declarations(symbol_file_text(""), "<!ENTITY a \"x\">") << QStringList();
    // 98 levels below the root and the symbol still parse. One more level gives no rows at all,
    // not even the DIP row that comes earlier in the file.
    QTest::newRow("nested to the limit") << symbol_file_text(nested(98)) << dip;
    QTest::newRow("a level past the limit") << symbol_file_text(nested(99)) << QStringList();
    QTest::newRow("30,000 levels") << symbol_file_text(nested(30000)) << QStringList();
    // The quoted /> inside each attribute must not be taken as the end of an empty element, or the
    // depth would look like zero.
    QTest::newRow("30,000 levels behind quoted />")
        << symbol_file_text(nested(30000, "<a b=\"/>\">")) << QStringList();
    // 400 self-closing elements side by side, half of them with a quoted slash, must not count as
    // 400 levels.
    QTest::newRow("empty elements do not nest")
        << symbol_file_text(QString("<a/><a b=\"/\" />").repeated(200) + "\n") << dip;
  }

  void costly_files_give_no_rows()
  {
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, rows);
    QCOMPARE(rows_of(xml), rows);
    QVERIFY(prompt_script_log().isEmpty());
  }

  // Several symbol elements together offer no more than one symbol may.
  void device_limit_counts_every_symbol()
  {
    const QByteArray symbol = symbol_file_text("");
    // Copies the symbol element from its opening line up to its closing line, fills it with 600
    // devices and closes it. It then inserts two copies before the original symbol, so 1,201
    // devices are offered across three symbols and 1,000 rows come back.
    const int start = symbol.indexOf("  <symbol");
    QByteArray element = symbol.mid(start, symbol.indexOf("  </symbol>") - start);
    element.replace("DIP;dip/dip8.pff", device_list(600).toUtf8());
    element += "  </symbol>\n";
    QByteArray xml = symbol;
    xml.insert(start, element + element);
    QCOMPARE(rows_of(xml).size(), 1000);
  }

  void not_a_design_file_gives_nothing()
  {
    const QString path = dir.filePath("text.ssf");
    // The same XML is written with write_bytes instead of write_design_file. read_devices gives
    // neither rows nor an error for it.
    QVERIFY(write_bytes(path, symbol_file_text("")));
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> items;
    xml_sax_handler_read_devices reader;
    QCOMPARE(reader.read_devices(path, &parent, items), QString());
    QVERIFY(items.isEmpty());
    QVERIFY(prompt_script_log().isEmpty());
  }

  void unreadable_file_is_reported()
  {
    QTreeWidgetItem parent;
    QList<QTreeWidgetItem*> items;
    xml_sax_handler_read_devices reader;
    const QString path = dir.filePath("missing.ssf");
    const QString error = reader.read_devices(path, &parent, items);
    // Only the prefix naming the path and the final full stop are checked; the reason text between
    // them is not compared.
    QVERIFY2(error.startsWith("Cannot read file " + path + ":\n"), qPrintable(error));
    QVERIFY(error.endsWith("."));
    QVERIFY(items.isEmpty());
    QVERIFY(prompt_script_log().isEmpty());
  }
};

QTEST_MAIN(test_device_list)
#include "test_device_list.moc"
