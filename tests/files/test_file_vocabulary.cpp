/*
 * Tests the file vocabulary. It covers the functions that turn numbers, points, enumeration codes,
 * pen widths and file names into the words of design files, and the readers that turn words back
 * into codes. Readers report an unknown word through the globals attribute_error and
 * attribute_error_text, which the tests check after each call. init resets the test support and
 * the vocabulary and fills the layer and colour tables before every test. Data-driven tests hold
 * readers and writers as function pointers, so one test body can check every enumeration both
 * ways.
 */
#include <QtTest>

#include "data/file_vocabulary.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "test_support.h"

using reader_fn = int (*)(const QString&);

using text_fn = QString (*)(quint8);

// Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry these function-pointer types.
Q_DECLARE_METATYPE(reader_fn)
Q_DECLARE_METATYPE(text_fn)

namespace {

// These wrappers give each reader the single reader_fn signature and return its code as int, so
// one data column can hold any of them.
int read_yes_no(const QString& t)
{
  return yes_no_from_text(t);
}
int read_layer(const QString& t)
{
  return layer_from_name(t);
}
int read_type(const QString& t)
{
  return object_type_from_text(t);
}
int read_side(const QString& t)
{
  return side_from_text(t);
}
int read_pin_shape(const QString& t)
{
  return pin_shape_from_text(t);
}
int read_port_shape(const QString& t)
{
  return port_shape_from_text(t);
}
int read_power_shape(const QString& t)
{
  return power_shape_from_text(t);
}
int read_pad_shape(const QString& t)
{
  return pad_shape_from_text(t);
}

} // namespace

class test_file_vocabulary : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void init()
  {
    test_reset();
    reset_file_vocabulary();
    fill_layer_and_colour_tables();
  }

  void number_text_data()
  {
    // Numbers are written with at most six decimals and no trailing fraction zeros. For example,
    // 0.0000001 rounds to 0, while 10 keeps the zero of its whole part.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2500.0 << "2500";
    QTest::newRow("fifty") << 50.0 << "50";
    QTest::newRow("fraction kept") << 0.125 << "0.125";
    QTest::newRow("negative") << -3.5 << "-3.5";
    QTest::newRow("below six decimals") << 0.0000001 << "0";
    QTest::newRow("six decimals") << 1.000001 << "1.000001";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("ten keeps its zero") << 10.0 << "10";
  }

  void number_text()
  {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(::number_text(value), text);
  }

  void number_from_text_data()
  {
    // A comma is read as a decimal point, and text that is not a number, empty text included,
    // reads as 0.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "12.5" << 12.5;
    QTest::newRow("comma") << "12,5" << 12.5;
    QTest::newRow("unreadable") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
  }

  void number_from_text()
  {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(::number_from_text(text), value);
    // Unreadable numbers give 0 without setting attribute_error.
    QVERIFY(!attribute_error);
  }

  void points()
  {
    // A point is written x,y, and a polygon as all its coordinates joined by commas. An empty
    // polygon gives an empty string.
    QCOMPARE(point_text(QPoint(1000, -2000)), QString("1000,-2000"));
    QCOMPARE(points_text(QPolygon(QVector<QPoint>{QPoint(0, 0), QPoint(10, -20)})),
             QString("0,0,10,-20"));
    QCOMPARE(points_text(QPolygon()), QString());
  }

  void texts_of_codes_data()
  {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << yes_no_text(true) << "Y";
    QTest::newRow("no") << yes_no_text(false) << "N";
    QTest::newRow("layer 7") << layer_name(7) << "CopperTop";
    QTest::newRow("layer 12") << layer_name(12) << "Help";
    QTest::newRow("wire") << object_type_text(type_wire) << "wire";
    QTest::newRow("groundplane") << object_type_text(type_groundplane) << "groundplane";
    QTest::newRow("partpin") << object_type_text(type_partpin) << "partpin";
    // type_edit_polygon gives an empty word.
    QTest::newRow("pseudo-type has no word") << object_type_text(type_edit_polygon) << "";
    QTest::newRow("side") << side_text('T') << "T";
    QTest::newRow("pin DC") << pin_shape_text(pin_dot_clock) << "DC";
    QTest::newRow("port B") << port_shape_text(port_bidirectional) << "B";
    QTest::newRow("power C") << power_shape_text(power_chassis) << "C";
    QTest::newRow("pad RR") << pad_shape_text(pad_rounded_rect) << "RR";
    // For a schematic, 1000 is Normal, 1600 is SemiBold and any other width, such as 1200, is
    // Bold. A board pen is written as its number.
    QTest::newRow("pen normal") << pen_width_text(1000, true) << "Normal";
    QTest::newRow("pen semibold") << pen_width_text(1600, true) << "SemiBold";
    QTest::newRow("pen other is bold") << pen_width_text(1200, true) << "Bold";
    QTest::newRow("board pen is a number") << pen_width_text(1600, false) << "1600";
  }

  void texts_of_codes()
  {
    QFETCH(QString, got);
    QFETCH(QString, text);
    QCOMPARE(got, text);
  }

  // Every reader: a known text gives its code without error; an unknown one gives the
  // fallback and records the text with its prefix.
  void readers_data()
  {
    // Each row holds a reader, its input, the expected code, whether attribute_error must be set,
    // and the expected attribute_error_text.
    QTest::addColumn<reader_fn>("reader");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("Y") << reader_fn(read_yes_no) << "Y" << 1 << false << "";
    QTest::newRow("N") << reader_fn(read_yes_no) << "N" << 0 << false << "";
    // Words are case-sensitive, so lower-case y fails. Yes/no failures record the bare text, while
    // layer, type, side and shape failures record it after layer=, type=, position= or shape=.
    QTest::newRow("lower-case y") << reader_fn(read_yes_no) << "y" << 1 << true << "y";
    // An empty flag reads as yes but still counts as an error.
    QTest::newRow("missing flag") << reader_fn(read_yes_no) << "" << 1 << true << "";
    QTest::newRow("layer") << reader_fn(read_layer) << "CopperBottom" << 8 << false << "";
    QTest::newRow("layer in lower case")
        << reader_fn(read_layer) << "coppertop" << 0 << true << "layer=coppertop";
    QTest::newRow("empty layer") << reader_fn(read_layer) << "" << 0 << true << "layer=";
    QTest::newRow("type") << reader_fn(read_type) << "partpin" << 15 << false << "";
    QTest::newRow("unknown type") << reader_fn(read_type) << "circle" << 0 << true << "type=circle";
    // The side reader returns the letter itself as its code, so B gives int('B').
    QTest::newRow("side") << reader_fn(read_side) << "B" << int('B') << false << "";
    QTest::newRow("two letters") << reader_fn(read_side) << "RT" << 0 << true << "position=RT";
    QTest::newRow("lower side") << reader_fn(read_side) << "r" << 0 << true << "position=r";
    QTest::newRow("pin shape") << reader_fn(read_pin_shape) << "D" << 3 << false << "";
    QTest::newRow("bad pin shape") << reader_fn(read_pin_shape) << "X" << 0 << true << "shape=X";
    QTest::newRow("port shape") << reader_fn(read_port_shape) << "O" << 2 << false << "";
    QTest::newRow("power shape") << reader_fn(read_power_shape) << "B" << 4 << false << "";
    QTest::newRow("pad shape") << reader_fn(read_pad_shape) << "RR" << 2 << false << "";
    QTest::newRow("bad pad shape") << reader_fn(read_pad_shape) << "C" << 0 << true << "shape=C";
  }

  void readers()
  {
    QFETCH(reader_fn, reader);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, failed);
    QFETCH(QString, recorded);
    QCOMPARE(reader(text), value);
    // Both globals are compared on every row: a good word must leave them clear and a bad one must
    // set them.
    QCOMPARE(attribute_error, failed);
    QCOMPARE(attribute_error_text, recorded);
  }

  // Each enumeration's complete word list in code order, both ways: a word that is wrong
  // on both sides would still read back.
  void enumeration_words_data()
  {
    // Each row lists words in code order. An empty entry marks a code without a word, such as
    // object type 14.
    QTest::addColumn<text_fn>("text_of");
    QTest::addColumn<reader_fn>("reader");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("object types") << text_fn(&object_type_text) << reader_fn(read_type)
                                  << QStringList{"wire",    "polyline",    "ellipse", "rectangle",
                                                 "polygon", "text",        "ident",   "value",
                                                 "pin",     "pad",         "via",     "port",
                                                 "power",   "groundplane", "",        "partpin"};
    QTest::newRow("pin shapes") << text_fn(&pin_shape_text) << reader_fn(read_pin_shape)
                                << QStringList{"N", "L", "C", "D", "DC"};
    QTest::newRow("port shapes") << text_fn(&port_shape_text) << reader_fn(read_port_shape)
                                 << QStringList{"G", "I", "O", "B"};
    QTest::newRow("power shapes") << text_fn(&power_shape_text) << reader_fn(read_power_shape)
                                  << QStringList{"P", "S", "E", "C", "B"};
    QTest::newRow("pad shapes") << text_fn(&pad_shape_text) << reader_fn(read_pad_shape)
                                << QStringList{"E", "R", "RR"};
    // A captureless lambda converts to a text_fn pointer; this one wraps layer_name.
    QTest::newRow("layers") << text_fn([](quint8 layer) { return layer_name(layer); })
                            << reader_fn(read_layer)
                            << QStringList{"Normal",     "Frame",      "Wire",
                                           "Board",      "PasteTop",   "SilkTop",
                                           "MaskTop",    "CopperTop",  "CopperBottom",
                                           "MaskBottom", "SilkBottom", "PasteBottom",
                                           "Help"};
  }

  void enumeration_words()
  {
    QFETCH(text_fn, text_of);
    QFETCH(reader_fn, reader);
    QFETCH(QStringList, words);
    // Code n must write words[n] and, unless that word is empty, read back as n without error.
    for (int code = 0; code < words.size(); ++code) {
      QCOMPARE(text_of(quint8(code)), words[code]);
      if (words[code].isEmpty())
        continue;
      QCOMPARE(reader(words[code]), code);
      QVERIFY(!attribute_error);
    }
    // The code one past the list must write nothing, so a list missing its last word fails here.
    QCOMPARE(text_of(quint8(words.size())), QString());
  }

  void pen_width_from_text_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<int>("width");
    // On a sheet, Normal is 1000, SemiBold 1600 and Bold 2200, and a number such as 1500 also
    // reads as 2200. On a board only numbers count, and a word reads as 0.
    QTest::newRow("normal") << "Normal" << true << 1000;
    QTest::newRow("semibold") << "SemiBold" << true << 1600;
    QTest::newRow("bold") << "Bold" << true << 2200;
    QTest::newRow("number on a sheet") << "1500" << true << 2200;
    QTest::newRow("word on a board") << "Bold" << false << 0;
    QTest::newRow("number on a board") << "1500" << false << 1500;
  }

  void pen_width_from_text()
  {
    QFETCH(QString, text);
    QFETCH(bool, schematic);
    QFETCH(int, width);
    QCOMPARE(::pen_width_from_text(text, schematic), width);
    // Neither a number on a sheet nor a word on a board sets attribute_error.
    QVERIFY(!attribute_error);
  }

  void add_extension_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::newRow("has it") << "/p/board.vmp"
                            << "/p/board.vmp";
    QTest::newRow("without") << "/p/board"
                             << "/p/board.vmp";
    // The extension is matched with its case, so board.VMP gains .vmp. Any other extension is kept
    // and .vmp is appended after it.
    QTest::newRow("capitals") << "/p/board.VMP"
                              << "/p/board.VMP.vmp";
    QTest::newRow("other extension") << "/p/board.ssf"
                                     << "/p/board.ssf.vmp";
  }

  void add_extension()
  {
    QFETCH(QString, name);
    QFETCH(QString, result);
    QCOMPARE(::add_extension(name, "vmp"), result);
  }

  void add_extension_keeps_a_cancelled_name_null()
  {
    // A null name stays null rather than becoming .vmp.
    QVERIFY(::add_extension(QString(), "vmp").isNull());
  }
};

QTEST_MAIN(test_file_vocabulary)
#include "test_file_vocabulary.moc"
