/*
 * Tests the Gerber writer and its plot: number text, the aperture chosen for each object type, the
 * layers each object is written to, whole files compared with golden files, and saving output
 * files. Each golden case is a function that builds a board through record_builder and returns a
 * golden_board. The golden_board tells the test which layer to write and which writer flags to
 * set. The number formatting is checked both from a table and against reference_number across a
 * wide range. The save tests show that a failed write leaves the old file and no leftover files.
 */
#include <QtTest>

#include "../view/paint_canvas.h"
#include "data/my_object.h"
#include "file_size_limit.h"
#include "fixtures.h"
#include "golden.h"
#include "outputs/gerber_writer.h"
#include "outputs/output_file.h"
#include "test_support.h"

namespace {

const quint8 top = layer_copper_top;
const quint8 bottom = layer_copper_bottom;

// A board of a golden file and the layer and mode it is written with.
struct golden_board {
  // The defaults write the top copper layer in normal mode with current planes, and most builders
  // return these defaults.
  int layer = top;
  bool board_and_drills = false;
  bool planes_stale = false;
};

golden_board rounded_pad(record_builder& b)
{
  // One wide and one tall rounded pad, neither drilled. The aperture rows show that both use a
  // round aperture of their shorter side.
  b.drilled(type_pad, pad_rounded_rect, {10000, 20000}, {8000, 4000}, 0, top, top);
  b.drilled(type_pad, pad_rounded_rect, {-10000, 0}, {4000, 8000}, 0, top, top);
  return {};
}

golden_board filled_polygon(record_builder& b)
{
  b.polygon(QPolygon({{0, 0}, {20000, 0}, {20000, -10000}}), true, 1000, top, type_polygon);
  b.track(QPoint(0, 0), QPoint(-30000, 0), 1000, top);
  b.track(QPoint(0, 0), QPoint(0, 30000), 2500, top);
  return {};
}

golden_board elliptic_pad(record_builder& b)
{
  // An unequal round pad, an equal round pad and an unequal rectangular via, all drilled through.
  b.drilled(type_pad, pad_round, {0, 0}, {8000, 6000}, 3000, top, bottom);
  b.drilled(type_pad, pad_round, {20000, 0}, {6000, 6000}, 3000, top, bottom);
  b.drilled(type_via, pad_rect, {40000, 0}, {8000, 6000}, 3000, top, bottom);
  return {};
}

golden_board empty_layer(record_builder& b)
{
  // Only a bottom track exists, so the top layer is written with no objects.
  b.track(QPoint(0, 0), QPoint(10000, 0), 1000, bottom);
  return {};
}

golden_board board_and_drills(record_builder& b)
{
  b.shape(type_rectangle, -50000, -40000, 100000, 80000, false, 1000, layer_board);
  b.drilled(type_pad, pad_rect, {0, 0}, {6000, 6000}, 3000, top, bottom);
  b.drilled(type_pad, pad_rounded_rect, {10000, 0}, {8000, 5000}, 3000, top, bottom);
  b.drilled(type_pad, pad_round, {20000, 0}, {6000, 6000}, 0, top, top);
  b.drilled(type_via, pad_round, {-15, 25}, {4000, 4000}, 2000, top, bottom);
  b.track(QPoint(0, 0), QPoint(10000, 0), 1500, top);
  // Board layer in board-and-drills mode, where drilled pads and vias are written as their drill
  // size.
  return {layer_board, true, false};
}

myObject* plane(record_builder& b, quint8 style)
{
  myObject* p = b.polygon(QPolygon(QRect(0, 0, 20000, 10000)), false, 0, bottom, type_groundplane);
  p->width = 2000;
  // The style goes in shape. The aperture rows show styles 0, 1 and 2 using the grid width, half
  // of it and a quarter of it.
  p->shape = style;
  // An odd count, as a hand-edited file may hold: the last point has no partner.
  p->lines = QPolygon({{1000, 1000}, {19000, 1000}, {1000, 3000}, {19000, 3000}, {5000, 5000}});
  return p;
}

golden_board plane_fill(record_builder& b)
{
  // Style 1 with a current fill, written on the bottom layer.
  plane(b, 1);
  return {bottom, false, false};
}

golden_board plane_stale(record_builder& b)
{
  // Style 0 with planes_stale set on the writer.
  plane(b, 0);
  return {bottom, false, true};
}

golden_board silk_shapes(record_builder& b)
{
  const quint8 silk = layer_silk_top;
  b.polygon(QPolygon({{0, 0}, {10000, 0}, {10000, 10000}}), false, 1000, silk, type_polyline);
  // Empty polygon and polyline, with the "?" text and a value object, cover shapes that yield no
  // drawing, or only part of one.
  b.polygon(QPolygon(), true, 1000, silk, type_polygon);
  b.polygon(QPolygon(), false, 1000, silk, type_polyline);
  b.shape(type_ellipse, 20000, 0, 10000, 6000, false, 1000, silk);
  b.shape(type_rectangle, 40000, 0, 10000, 6000, true, 500, silk);
  b.text(0, 20000, "A?", 10, false, silk, type_text);
  b.text(0, 30000, "A", 10, false, silk, type_value);
  b.drilled(type_pad, pad_round, {60000, 0}, {6000, 6000}, 3000, top, bottom);
  return {silk, false, false};
}

golden_board mask_top(record_builder& b)
{
  b.drilled(type_pad, pad_round, {0, 0}, {6000, 6000}, 3000, top, bottom);
  b.drilled(type_pad, pad_rect, {10000, 0}, {4000, 6000}, 0, top, top);
  b.drilled(type_pad, pad_rect, {20000, 0}, {4000, 6000}, 0, bottom, bottom);
  b.drilled(type_via, pad_round, {30000, 0}, {4000, 4000}, 2000, top, bottom);
  b.track(QPoint(0, 0), QPoint(10000, 0), 1500, top);
  return {layer_mask_top, false, false};
}

using golden_maker = golden_board (*)(record_builder&);

// The number text as the padding table gives it, built from strings.
QString reference_number(qint64 v, bool decimal)
{
  QString t = QString::number(qAbs(v / 10));
  if (decimal && t == "0")
    t = "1";
  const QString sign = v < 0 ? "-" : "";
  const int n = t.size();
  if (decimal)
    return sign + (n <= 4 ? "0." + QString(4 - n, '0') + t : t.insert(n - 4, '.'));
  const QStringList padding{"0000", "000", "00", "00", "0", ""};
  // Coordinates of 1 to 3 digits are padded to 5, 4 to 6 digits are padded to 6, and longer ones
  // keep their length. A value of -5 gives "-00000", which keeps the minus sign.
  return sign + (n <= 6 ? padding[n - 1] : "") + t;
}

} // namespace

// Registers the function pointer type so it can be a QTest data column.
Q_DECLARE_METATYPE(golden_maker)

class test_gerber_writer : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void init()
  {
    test_reset();
    load_factory_settings();
    add_test_font();
  }

  void format_number_data()
  {
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero coordinate") << qint64(0) << false << "00000";
    // Values below one step of 10 truncate to zero, and a zero size is written as the smallest
    // step.
    QTest::newRow("below a step") << qint64(9) << false << "00000";
    QTest::newRow("one digit") << qint64(10) << false << "00001";
    QTest::newRow("three digits") << qint64(1234) << false << "00123";
    QTest::newRow("four digits") << qint64(12340) << false << "001234";
    QTest::newRow("five digits") << qint64(123450) << false << "012345";
    QTest::newRow("six digits") << qint64(1234567) << false << "123456";
    QTest::newRow("negative") << qint64(-20000) << false << "-002000";
    QTest::newRow("negative below a step") << qint64(-5) << false << "-00000";
    QTest::newRow("zero size") << qint64(0) << true << "0.0001";
    QTest::newRow("size below a step") << qint64(5) << true << "0.0001";
    QTest::newRow("two digit size") << qint64(500) << true << "0.0050";
    QTest::newRow("pen width") << qint64(1500) << true << "0.0150";
    QTest::newRow("four digit size") << qint64(12345) << true << "0.1234";
    QTest::newRow("inch size") << qint64(123456) << true << "1.2345";
    QTest::newRow("ten inch size") << qint64(1234567) << true << "12.3456";
    QTest::newRow("hundred inch size") << qint64(12345678) << true << "123.4567";
  }
  void format_number()
  {
    QFETCH(qint64, length);
    QFETCH(bool, decimal);
    QFETCH(QString, text);
    QCOMPARE(gerber_plot::format_number(length, decimal), text);
  }

  void format_number_matches_the_table()
  {
    // A step of 37 over plus and minus 2000000 reaches both signs and every digit count from 1 to
    // 6, in both modes. That is about 108000 values for each mode.
    for (qint64 v = -2000000; v <= 2000000; v += 37)
      for (const bool decimal : {false, true})
        if (gerber_plot::format_number(v, decimal) != reference_number(v, decimal))
          QFAIL(qPrintable(QString("%1 %2").arg(v).arg(decimal)));
  }

  void aperture_of_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("board_and_drills");
    QTest::addColumn<QString>("text");
    const QSize none;
    // With penwidth 1500.7 set below, the wire and rectangle give 0.0150, so the fraction is
    // dropped. A text height of 10 gives 0.0050.
    QTest::newRow("wire") << int(type_wire) << 0 << none << false << "C,0.0150";
    QTest::newRow("rectangle") << int(type_rectangle) << 0 << none << false << "C,0.0150";
    QTest::newRow("text") << int(type_text) << 0 << none << false << "C,0.0050";
    QTest::newRow("ident") << int(type_ident) << 0 << none << false << "C,0.0050";
    QTest::newRow("round pad") << int(type_pad) << int(pad_round) << QSize(6000, 6000) << false
                               << "C,0.0600";
    // A round pad with unequal sides becomes an obround aperture.
    QTest::newRow("elliptic pad") << int(type_pad) << int(pad_round) << QSize(8000, 6000) << false
                                  << "O,0.0800X0.0600";
    QTest::newRow("rectangular via")
        << int(type_via) << int(pad_rect) << QSize(8000, 6000) << false << "R,0.0800X0.0600";
    QTest::newRow("rounded pad") << int(type_pad) << int(pad_rounded_rect) << QSize(8000, 4000)
                                 << false << "C,0.0400";
    QTest::newRow("tall rounded pad")
        << int(type_pad) << int(pad_rounded_rect) << QSize(4000, 9000) << false << "C,0.0400";
    // An unknown pad shape, plane style 3, and the value, pin, port and power types all get no
    // aperture, shown as an empty text.
    QTest::newRow("unknown pad shape") << int(type_pad) << 3 << QSize(6000, 6000) << false << "";
    // In board-and-drills mode, a pad or via is written with the drill of 3000 set below, whatever
    // its shape.
    QTest::newRow("drilled pad") << int(type_pad) << int(pad_rect) << QSize(8000, 6000) << true
                                 << "C,0.0300";
    QTest::newRow("drilled via") << int(type_via) << int(pad_round) << QSize(8000, 6000) << true
                                 << "C,0.0300";
    // A negative width gives the same aperture as a positive one.
    QTest::newRow("negative pad") << int(type_pad) << int(pad_rect) << QSize(-8000, 6000) << false
                                  << "R,0.0800X0.0600";
    QTest::newRow("plane style 0")
        << int(type_groundplane) << 0 << QSize(1000, 0) << false << "C,0.0100";
    QTest::newRow("plane style 1")
        << int(type_groundplane) << 1 << QSize(1000, 0) << false << "C,0.0050";
    QTest::newRow("plane style 2")
        << int(type_groundplane) << 2 << QSize(1000, 0) << false << "C,0.0025";
    QTest::newRow("plane style 3") << int(type_groundplane) << 3 << QSize(1000, 0) << false << "";
    QTest::newRow("negative plane grid")
        << int(type_groundplane) << 0 << QSize(-1000, 0) << false << "C,0.0100";
    QTest::newRow("value") << int(type_value) << 0 << none << false << "";
    QTest::newRow("pin") << int(type_pin) << 0 << none << false << "";
    QTest::newRow("port") << int(type_port) << 0 << none << false << "";
    QTest::newRow("power") << int(type_power) << 0 << none << false << "";
  }
  void aperture_of()
  {
    QFETCH(int, type);
    QFETCH(int, shape);
    QFETCH(QSize, size);
    QFETCH(bool, board_and_drills);
    QFETCH(QString, text);
    myObject o{quint8(type)};
    // The fields are all set the same way for every row, so only the type, shape, size and mode
    // vary between rows.
    o.penwidth = 1500.7;
    o.text_height = 10;
    o.shape = quint8(shape);
    o.width = size.width();
    o.height = size.height();
    o.drill = 3000;
    gerber_writer w;
    w.board_and_drills = board_and_drills;
    QCOMPARE(w.aperture_of(&o), text);
  }

  void negative_pen_and_text_sizes()
  {
    myObject wire{type_wire};
    wire.penwidth = -1500;
    myObject text{type_text};
    text.text_height = -10;
    const gerber_writer w;
    // A negative pen width or text height gives the same aperture as a positive one.
    QCOMPARE(w.aperture_of(&wire), QString("C,0.0150"));
    QCOMPARE(w.aperture_of(&text), QString("C,0.0050"));
  }

  void membership_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("board_and_drills");
    QTest::addColumn<QList<int>>("layers");
    // Every layer from 3 to 12, which a drilled pad belongs to in board-and-drills mode.
    const QList<int> all{3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("top track") << int(type_wire) << 7 << 7 << false << QList<int>{7};
    QTest::newRow("silk text") << int(type_text) << 5 << 5 << false << QList<int>{5};
    QTest::newRow("plane") << int(type_groundplane) << 8 << 8 << false << QList<int>{8};
    QTest::newRow("board outline in both modes")
        << int(type_rectangle) << 3 << 3 << true << QList<int>{3};
    QTest::newRow("value") << int(type_value) << 5 << 5 << false << QList<int>{};
    QTest::newRow("power") << int(type_power) << 7 << 7 << false << QList<int>{};
    // Pads and vias also belong to the layers just outside their copper span: 7 to 8 gives 6 to 9.
    QTest::newRow("through pad") << int(type_pad) << 7 << 8 << false << QList<int>{6, 7, 8, 9};
    QTest::newRow("top pad") << int(type_pad) << 7 << 7 << false << QList<int>{6, 7};
    QTest::newRow("bottom via") << int(type_via) << 8 << 8 << false << QList<int>{8, 9};
    QTest::newRow("pad over every layer")
        << int(type_pad) << 3 << 12 << false << QList<int>{3, 6, 7, 8, 9, 12};
    QTest::newRow("drilled pad") << int(type_pad) << 7 << 8 << true << all;
    // In board-and-drills mode, an undrilled single-layer pad belongs to no layer.
    QTest::newRow("undrilled pad") << int(type_pad) << 7 << 7 << true << QList<int>{};
  }
  void membership()
  {
    QFETCH(int, type);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, board_and_drills);
    QFETCH(QList<int>, layers);
    myObject o{quint8(type)};
    o.layer = quint8(first);
    o.layerto = quint8(last);
    gerber_writer w;
    w.board_and_drills = board_and_drills;
    QList<int> found;
    // Asks belongs about every layer from the board layer up to layer_count, so the expected list
    // also shows that the object is absent from all other layers.
    for (int layer = layer_board; layer < layer_count; ++layer)
      if (w.belongs(&o, layer))
        found << layer;
    QCOMPARE(found, layers);
  }

  void golden_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<golden_maker>("make");
    QTest::newRow("rounded pads") << "rounded_pads.gbr" << &rounded_pad;
    QTest::newRow("filled polygon") << "filled_polygon.gbr" << &filled_polygon;
    QTest::newRow("elliptic pad") << "elliptic_pad.gbr" << &elliptic_pad;
    QTest::newRow("empty layer") << "empty_layer.gbr" << &empty_layer;
    QTest::newRow("board and drills") << "board_and_drills.gbr" << &board_and_drills;
    QTest::newRow("plane fill") << "plane_fill.gbr" << &plane_fill;
    QTest::newRow("stale plane") << "plane_stale.gbr" << &plane_stale;
    QTest::newRow("silk shapes") << "silk_shapes.gbr" << &silk_shapes;
    QTest::newRow("top mask") << "mask_top.gbr" << &mask_top;
  }
  void golden()
  {
    QFETCH(QString, name);
    QFETCH(golden_maker, make);
    view_fixture f(false);
    record_builder b{f.view};
    const golden_board board = make(b);
    gerber_writer w;
    w.board_and_drills = board.board_and_drills;
    w.planes_stale = board.planes_stale;
    // A fixed version string keeps the output independent of the build.
    w.version = "1.4.0";
    QVERIFY(matches_golden(name, w.write_layer(f.scene.objects, board.layer)));
  }

  void objects_without_aperture_write_nothing()
  {
    view_fixture f(false);
    record_builder b{f.view};
    myObject* plane = b.polygon(QPolygon(QRect(0, 0, 9000, 9000)), false, 0, top, type_groundplane);
    // Style 3 and the pad shape 3 below have no aperture, so writing them must add no operations
    // to the plot.
    plane->shape = 3;
    plane->width = 1000;
    plane->lines << QPoint(1000, 1000) << QPoint(8000, 1000);
    b.drilled(type_pad, 3, {0, 0}, {6000, 6000}, 0, top, top);
    gerber_writer w;
    for (const myObject* o : f.scene.objects)
      w.write_object(o);
    QCOMPARE(w.plot.operations, QByteArray());
  }

  void apertures_start_again_in_every_file()
  {
    view_fixture f(false);
    record_builder b{f.view};
    b.track(QPoint(0, 0), QPoint(10000, 0), 1000, top);
    b.track(QPoint(0, 0), QPoint(10000, 0), 2000, bottom);
    gerber_writer w;
    w.write_layer(f.scene.objects, top);
    w.write_layer(f.scene.objects, bottom);
    // The second file uses width 2000. Finding only D10 with 0.0200 shows that aperture names
    // start again from D10 and that the first file's aperture was dropped.
    QCOMPARE(w.plot.aperture_names, QStringList{"D10"});
    QCOMPARE(w.plot.aperture_texts, QStringList{"C,0.0200"});
  }

  void saved_file_replaces_the_old_one()
  {
    QTemporaryDir dir;
    const QString path = dir.path() + "/amp_CopperTop.gbr";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old text is longer than the new one, so a file that was not cut to the new length would
    // keep an old tail after "M02*".
    old.write("a longer old text that must not survive at the end");
    old.close();
    QCOMPARE(save_output_file(path, "M02*\n"), QString());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("M02*\n"));
  }

  // A write that the file-size limit cuts short, also one whose every byte waits in the
  // file's buffer until the commit, leaves the old file as it was and says so.
  void cut_short_file_keeps_the_old_one_data()
  {
    QTest::addColumn<int>("size");
    QTest::newRow("within the file's buffer") << 2000;
    QTest::newRow("past the file's buffer") << 100000;
  }
  void cut_short_file_keeps_the_old_one()
  {
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.path() + "/amp_CopperTop.gbr";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("M02*\n");
    old.close();
    QString message;
    {
      // The limit applies only inside this block, while the scoped object is alive, so the reads
      // and checks below run without it.
      const file_size_limit full_disk(1024);
      message = save_output_file(path, QByteArray(size, 'G'));
    }
    // The message names the path, then a reason after the colon and line break.
    QVERIFY2(message.startsWith("Cannot write file " + path + ":\n"), qPrintable(message));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("M02*\n"));
    // The only file in the folder is the original one, so no partial or temporary file is left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"amp_CopperTop.gbr"});
  }

  void unwritable_file_gives_the_message()
  {
    QTemporaryDir dir;
    // The parent directory does not exist, so the file cannot be opened. The message must carry a
    // reason after the fixed prefix.
    const QString path = dir.path() + "/missing/amp_CopperTop.gbr";
    const QString message = save_output_file(path, "M02*\n");
    QVERIFY2(message.startsWith("Cannot write file " + path + ":\n"), qPrintable(message));
    QVERIFY(message.size() > QString("Cannot write file " + path + ":\n").size());
  }
};

QTEST_MAIN(test_gerber_writer)
#include "test_gerber_writer.moc"
