/*
 * Tests the drill writer. It covers how lengths are turned into number text and drill sizes into
 * tool text, and it compares whole drill files for a layer span against golden files. It also
 * checks which layer spans the writer finds on a board and how output files are named. Boards come
 * from the view fixture, filled through record_builder. The writer's tool_names and tool_texts
 * lists are checked after each write to show what one file declared.
 */
#include <QtTest>

#include "../view/paint_canvas.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "golden.h"
#include "outputs/drill_writer.h"
#include "test_support.h"

namespace {

const quint8 top = layer_copper_top;
const quint8 bottom = layer_copper_bottom;

} // namespace

class test_drill_writer : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void init()
  {
    test_reset();
    load_factory_settings();
  }

  void format_number_data()
  {
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("text");
    // Lengths are divided by 10 with truncation toward zero: 9 gives 0, 123456 gives 12345, and
    // -15 gives -1, not -2.
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("below a step") << qint64(9) << "0";
    QTest::newRow("positive") << qint64(123456) << "12345";
    QTest::newRow("negative") << qint64(-67890) << "-6789";
    QTest::newRow("negative truncated") << qint64(-15) << "-1";
  }
  void format_number()
  {
    QFETCH(qint64, length);
    QFETCH(QString, text);
    QCOMPARE(drill_writer::format_number(length), text);
  }

  void tool_texts_data()
  {
    QTest::addColumn<int>("drill");
    QTest::addColumn<QString>("text");
    // Drill sizes are written in inches with four decimals at 100000 units per inch, so 3000
    // becomes 0.0300. The 3.2 mm row shows truncation: 12598 gives 0.12598, written as 0.1259. The
    // negative row shows that the sign is dropped.
    QTest::newRow("30 thou") << 3000 << "C0.0300";
    QTest::newRow("an eighth") << 12500 << "C0.1250";
    QTest::newRow("3.2 mm") << 12598 << "C0.1259";
    QTest::newRow("negative") << -2000 << "C0.0200";
  }
  void tool_texts()
  {
    QFETCH(int, drill);
    QFETCH(QString, text);
    myObject pad{type_pad};
    pad.drill = drill;
    QCOMPARE(drill_writer::tool_of(&pad), text);
  }

  void through_holes_golden()
  {
    view_fixture f(false);
    record_builder b{f.view};
    // The two pads drilled at 3000 share one tool, and the top-to-top pad with drill 0 is left out
    // of the file. Only three tools remain: T1, T2 and T3.
    b.drilled(type_pad, pad_round, {12345, 6789}, {6000, 6000}, 3000, top, bottom);
    b.drilled(type_via, pad_round, {0, 0}, {4000, 4000}, 2000, top, bottom);
    b.drilled(type_pad, pad_rect, {-15, 25}, {6000, 6000}, 3000, top, bottom);
    b.drilled(type_pad, pad_rect, {30000, 0}, {6000, 6000}, 0, top, top);
    b.drilled(type_pad, pad_round, {40000, -40000}, {20000, 20000}, 12500, top, bottom);
    drill_writer w;
    // The odd position (-15, 25) checks the coordinate truncation inside a full file.
    QVERIFY(matches_golden("through_holes.drl", w.write_span(f.scene.objects, top, bottom)));
    QCOMPARE(w.tool_names, QStringList({"T1", "T2", "T3"}));
  }

  void span_without_holes_golden()
  {
    drill_writer w;
    // An empty object list must still give a complete file, as the golden file records.
    QVERIFY(matches_golden("no_holes.drl", w.write_span({}, top, bottom)));
  }

  void tools_start_again_in_every_file()
  {
    view_fixture f(false);
    record_builder b{f.view};
    b.drilled(type_pad, pad_round, {0, 0}, {6000, 6000}, 3000, top, bottom);
    b.drilled(type_via, pad_round, {0, 10000}, {4000, 4000}, 2000, layer_mask_top, bottom);
    drill_writer w;
    // The second span holds only the 2000 via, so a single T1 after it shows that the tool list is
    // cleared at the start of each write_span.
    w.write_span(f.scene.objects, top, bottom);
    w.write_span(f.scene.objects, layer_mask_top, bottom);
    QCOMPARE(w.tool_names, QStringList{"T1"});
    QCOMPARE(w.tool_texts, QStringList{"C0.0200"});
  }

  void spans_in_order_of_first_appearance()
  {
    view_fixture f(false);
    record_builder b{f.view};
    // A pad on a single layer forms no span. The two top-to-bottom pads add that span only once,
    // after the via's span that came first.
    b.drilled(type_pad, pad_round, {0, 0}, {6000, 6000}, 0, top, top);
    b.drilled(type_via, pad_round, {0, 10000}, {4000, 4000}, 2000, top, layer_mask_bottom);
    b.drilled(type_pad, pad_round, {0, 20000}, {6000, 6000}, 3000, top, bottom);
    b.drilled(type_pad, pad_round, {0, 30000}, {6000, 6000}, 3000, top, bottom);
    QCOMPARE(drill_writer::spans(f.scene.objects),
             QList<int>({layer_span(top, layer_mask_bottom), layer_span(top, bottom)}));
    QCOMPARE(drill_writer::spans({}), QList<int>());
  }

  void file_names()
  {
    // The name is the directory, the base name, then "_from_<first layer>_to_<last layer>.drl".
    QCOMPARE(drill_writer::file_name("/out", "amp", top, bottom),
             QString("/out/amp_from_Top_to_Bottom.drl"));
    QCOMPARE(drill_writer::file_name("/out", "amp", layer_mask_top, bottom),
             QString("/out/amp_from_MaskTop_to_Bottom.drl"));
  }
};

QTEST_MAIN(test_drill_writer)
#include "test_drill_writer.moc"
