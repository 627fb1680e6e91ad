#include <QDirIterator>
#include <QMessageBox>
#include <QtTest>
#include <algorithm>
#include <map>

#include "file_fixtures.h"
#include "view_mouse.h"

namespace {

constexpr int thou = 100;
// A wire end takes a node only on the sheet's 0.1 inch connection grid.
constexpr int sheet_grid = 10000;

struct pad_info {
  QPoint at;
  int width, height, drill;
  quint8 shape, first, last;
};

// What a library part holds once read back: its pin or pad numbers and pads by number.
struct part_info {
  bool read = false;
  int partcount = 0;
  QString devices;
  QList<int> numbers; // pins, part-pins and ungated pins, or pads; sorted
  std::map<int, pad_info> pads;
  QList<int> parts;   // the part of every part-pin
  int drawn_pins = 0; // pins and part-pins, not the ungated ones
};

part_info read_part(window_fixture& w, const QString& path)
{
  part_info info;
  w.window->close_documents();
  xml_sax_handler reader;
  if (!reader.open_file(path, false) || !current_view || !current_view->library_component)
    return info;
  const myComponent* c = current_view->library_component;
  info.read = true;
  info.partcount = c->partcount;
  info.devices = c->devices;
  for (const myObject* o : current_view->scene->objects) {
    if (o->type == type_pin || o->type == type_partpin || o->type == type_pad)
      info.numbers << o->number;
    info.drawn_pins += o->type == type_pin || o->type == type_partpin;
    if (o->type == type_partpin)
      info.parts << o->drill;
    if (o->type == type_pad)
      info.pads[o->number] = {o->node1->point, o->width, o->height, o->drill,
                              o->shape,        o->layer, o->layerto};
  }
  const QStringList ungated = c->ungatedpins.split(';', Qt::SkipEmptyParts);
  for (int i = 0; i + 1 < ungated.size(); i += 2)
    info.numbers << ungated[i].toInt();
  std::sort(info.numbers.begin(), info.numbers.end());
  return info;
}

QList<int> one_to(int n)
{
  QList<int> list;
  for (int i = 1; i <= n; ++i)
    list << i;
  return list;
}

QString library(const QString& side)
{
  return test_runtime_dir() + "/Library/" + side + "/";
}

int distance(QPoint a, QPoint b)
{
  return qRound(std::hypot(double(a.x() - b.x()), double(a.y() - b.y())));
}

// A row for every symbol the library ships, named by its path in the library.
void every_symbol_rows()
{
  QTest::addColumn<QString>("file");
  const QDir sdt(library("SDT"));
  for (QDirIterator it(sdt.path(), {"*.ssf"}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString file = sdt.relativeFilePath(it.next());
    QTest::newRow(qPrintable(file)) << file;
  }
}

bool is_pin(const myObject* o)
{
  return o->type == type_pin || o->type == type_partpin;
}

QPoint pin_end(const myObject* o)
{
  return o->type == type_pin ? o->node1->point : o->point1;
}

// The placed pins' ends of a sheet by component ident, the parts of one together, then by
// pin number.
std::map<QString, std::map<int, QPoint>> placed_pin_ends(const myGraphicsView* v)
{
  std::map<QString, std::map<int, QPoint>> ends;
  for (const myComponent* c : v->components)
    for (const myObject* o : c->objects)
      if (o->type == type_pin)
        ends[c->name][o->number] = o->node1->point;
  return ends;
}

} // namespace

class test_starter_library : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { quiet_reader_trace(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // Every symbol has the pins its part needs, and every device names a footprint that is in
  // the library and has exactly one pad for each of the symbol's pin numbers.
  void symbols_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("partcount");
    QTest::addColumn<int>("pins");
    QTest::addColumn<int>("devices");
    QTest::newRow("resistor") << "discrete/resistor.ssf" << 1 << 2 << 2;
    QTest::newRow("capacitor") << "discrete/capacitor.ssf" << 1 << 2 << 2;
    QTest::newRow("polarised capacitor") << "discrete/capacitor_polarised.ssf" << 1 << 2 << 1;
    QTest::newRow("diode") << "discrete/diode.ssf" << 1 << 2 << 1;
    QTest::newRow("LED") << "discrete/led.ssf" << 1 << 2 << 1;
    QTest::newRow("NPN") << "discrete/npn.ssf" << 1 << 3 << 1;
    QTest::newRow("PNP") << "discrete/pnp.ssf" << 1 << 3 << 1;
    QTest::newRow("2-pin connector") << "connector/conn_2.ssf" << 1 << 2 << 1;
    QTest::newRow("3-pin connector") << "connector/conn_3.ssf" << 1 << 3 << 1;
    QTest::newRow("4-pin connector") << "connector/conn_4.ssf" << 1 << 4 << 1;
    QTest::newRow("quad NAND") << "logic/quad_nand.ssf" << 4 << 14 << 2;
    QTest::newRow("timer") << "analog/timer.ssf" << 1 << 8 << 1;
  }
  void symbols()
  {
    QFETCH(QString, file);
    QFETCH(int, partcount);
    QFETCH(int, pins);
    QFETCH(int, devices);
    window_fixture w;
    const part_info symbol = read_part(w, library("SDT") + file);
    QVERIFY(symbol.read);
    QCOMPARE(file_type, quint8(file_symbol));
    QCOMPARE(symbol.partcount, partcount);
    QCOMPARE(symbol.numbers, one_to(pins));
    const QStringList items = symbol.devices.split(';');
    QCOMPARE(items.size(), 2 * devices);
    for (int i = 0; i + 1 < items.size(); i += 2) {
      const part_info footprint = read_part(w, library("PCB") + items[i + 1]);
      QVERIFY2(footprint.read, qPrintable(items[i + 1]));
      QCOMPARE(footprint.numbers, symbol.numbers);
    }
  }

  // Each gate of the NAND has two inputs and an output; supply pins 7 and 14 sit outside.
  void nand_gates()
  {
    window_fixture w;
    const part_info nand = read_part(w, library("SDT") + "logic/quad_nand.ssf");
    QList<int> parts = nand.parts;
    std::sort(parts.begin(), parts.end());
    QCOMPARE(parts, QList<int>({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
    QCOMPARE(current_view->library_component->ungatedpins, QString("14;VCC;7;GND"));
    for (const myObject* o : current_view->scene->objects)
      if (o->type == type_partpin) {
        const int n = o->number;
        const bool output = n == 3 || n == 6 || n == 8 || n == 11;
        QCOMPARE(o->text, output ? QString("Y")
                                 : QString(n == 1 || n == 4 || n == 9 || n == 12 ? "A" : "B"));
      }
  }

  // Pad numbers, sizes, drills and spacings of the real packages.
  void footprints_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pads");
    QTest::addColumn<int>("pitch");  // pad 1 to pad 2, 0 where not checked
    QTest::addColumn<int>("across"); // pad 1 to the last pad, 0 where not checked
    QTest::addColumn<bool>("through");
    QTest::newRow("0805 resistor") << "passive/r0805.pff" << 2 << 7480 << 0 << false;
    QTest::newRow("0805 capacitor") << "passive/c0805.pff" << 2 << 7480 << 0 << false;
    QTest::newRow("axial resistor") << "passive/r_axial.pff" << 2 << 400 * thou << 0 << true;
    QTest::newRow("radial capacitor") << "passive/c_radial.pff" << 2 << 100 * thou << 0 << true;
    QTest::newRow("5 mm LED") << "led/led_5mm.pff" << 2 << 100 * thou << 0 << true;
    QTest::newRow("DIP-8") << "ic/dip8.pff" << 8 << 100 * thou << 300 * thou << true;
    QTest::newRow("DIP-14") << "ic/dip14.pff" << 14 << 100 * thou << 300 * thou << true;
    QTest::newRow("SO-14") << "ic/so14.pff" << 14 << 50 * thou << 21260 << false;
    QTest::newRow("SOT-23") << "transistor/sot23.pff" << 3 << 7480 << 0 << false;
    QTest::newRow("TO-92") << "transistor/to92.pff" << 3 << 50 * thou << 0 << true;
    QTest::newRow("1x2 header") << "connector/header_1x2.pff" << 2 << 100 * thou << 0 << true;
    QTest::newRow("1x3 header") << "connector/header_1x3.pff" << 3 << 100 * thou << 0 << true;
    QTest::newRow("1x4 header") << "connector/header_1x4.pff" << 4 << 100 * thou << 0 << true;
  }
  void footprints()
  {
    QFETCH(QString, file);
    QFETCH(int, pads);
    QFETCH(int, pitch);
    QFETCH(int, across);
    QFETCH(bool, through);
    window_fixture w;
    const part_info f = read_part(w, library("PCB") + file);
    QVERIFY(f.read);
    QCOMPARE(file_type, quint8(file_footprint));
    QCOMPARE(f.numbers, one_to(pads));
    QCOMPARE(distance(f.pads.at(1).at, f.pads.at(2).at), pitch);
    if (across)
      QCOMPARE(distance(f.pads.at(1).at, f.pads.at(pads).at), across);
    for (const auto& [number, pad] : f.pads) {
      QCOMPARE(int(pad.first), int(layer_copper_top));
      QCOMPARE(int(pad.last), int(through ? layer_copper_bottom : layer_copper_top));
      if (through) {
        // A lead of up to 0.6 mm fits the hole, and the ring round it is at least 5 thou.
        QVERIFY(pad.drill >= 30 * thou);
        QVERIFY(std::min(pad.width, pad.height) >= pad.drill + 2 * 5 * thou);
      } else {
        QCOMPARE(pad.drill, 0);
      }
    }
    // Neighbouring pads keep a gap of at least 8 thou.
    for (const auto& [a, first] : f.pads)
      for (const auto& [b, second] : f.pads) {
        if (a >= b)
          continue;
        const int dx = std::abs(first.at.x() - second.at.x());
        const int dy = std::abs(first.at.y() - second.at.y());
        const bool apart_x = dx - (first.width + second.width) / 2 >= 8 * thou;
        const bool apart_y = dy - (first.height + second.height) / 2 >= 8 * thou;
        QVERIFY2(apart_x || apart_y, qPrintable(QString("pads %1 and %2").arg(a).arg(b)));
      }
  }

  // Dual rows count down the left side and back up the right one.
  void dual_rows_count_round_the_package_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pads");
    QTest::newRow("DIP-8") << "ic/dip8.pff" << 8;
    QTest::newRow("DIP-14") << "ic/dip14.pff" << 14;
    QTest::newRow("SO-14") << "ic/so14.pff" << 14;
  }
  void dual_rows_count_round_the_package()
  {
    QFETCH(QString, file);
    QFETCH(int, pads);
    window_fixture w;
    const part_info f = read_part(w, library("PCB") + file);
    QVERIFY(f.read);
    for (int n = 1; n <= pads / 2; ++n) {
      const QPoint left = f.pads.at(n).at, right = f.pads.at(pads + 1 - n).at;
      QCOMPARE(left.y(), right.y());
      QVERIFY(left.x() < right.x());
      if (n > 1)
        QVERIFY(left.y() > f.pads.at(n - 1).at.y());
    }
  }

  // A placement lands on the grid, so a pin end off it can never take a wire; pin names
  // shown side by side must not run into each other.
  void pins_sit_on_the_grid_and_names_stay_apart_data() { every_symbol_rows(); }
  void pins_sit_on_the_grid_and_names_stay_apart()
  {
    QFETCH(QString, file);
    window_fixture w;
    QVERIFY(read_part(w, library("SDT") + file).read);
    // Names are checked as they show once the user turns them on.
    current_view->library_component->pinnamevisible = true;
    QList<const myObject*> pins;
    for (myObject* o : current_view->scene->objects)
      if (is_pin(o)) {
        o->update_own_geometry();
        pins << o;
      }
    for (const myObject* pin : pins) {
      const QPoint end = pin_end(pin);
      QVERIFY2(end.x() % sheet_grid == 0 && end.y() % sheet_grid == 0,
               qPrintable(QString("pin %1 at %2, %3").arg(pin->number).arg(end.x()).arg(end.y())));
    }
    auto name_box = [](const myObject* pin) {
      return pin->text_margin_rect(pin->text_bounds(pin->text)).translated(pin->text_anchor);
    };
    for (const myObject* a : pins)
      for (const myObject* b : pins)
        // Part-pins of different gates never show together.
        if (a->number < b->number && (a->type != type_partpin || a->drill == b->drill))
          QVERIFY2(!name_box(a).intersects(name_box(b)),
                   qPrintable(QString("names %1 and %2").arg(a->text, b->text)));
  }

  // Two of each symbol, every part, on a new project's sheet; each pin end of the first is
  // wired to the same pin of the second with the wire tool, and Report NC finds them all.
  void every_pin_takes_a_wire_data() { every_symbol_rows(); }
  void every_pin_takes_a_wire()
  {
    QFETCH(QString, file);
    window_fixture w;
    const part_info symbol = read_part(w, library("SDT") + file);
    QVERIFY(symbol.read);
    const int parts = std::max(symbol.partcount, 1);
    w.window->file_new_prj();
    myGraphicsView* sheet = current_view;
    w.show_view(sheet, 0.001, QPoint(300000, 150000));
    w.insert_component(QFileInfo(file).completeBaseName());
    const view_mouse mouse{sheet};
    for (int copy = 0; copy < 2; ++copy)
      for (int part = 0; part < parts; ++part)
        mouse.click(QPoint(part * 150000, copy * 300000));
    w.window->escape_action->trigger();
    QCOMPARE(sheet->components.size(), 2 * parts);

    const auto ends = placed_pin_ends(sheet);
    const QString alias = sheet->components[0]->alias;
    w.window->connection_action->trigger();
    const auto& first = ends.at(alias + "1");
    const auto& second = ends.at(alias + "2");
    QCOMPARE(int(first.size()), symbol.drawn_pins);
    QCOMPARE(int(second.size()), symbol.drawn_pins);
    for (const auto& [number, end] : first) {
      mouse.click(end, Qt::ControlModifier);
      mouse.click(second.at(number), Qt::ControlModifier);
      w.window->escape_action->trigger();
    }
    // Each pin's own node holds its wire, whatever other pin ends a wire runs over.
    for (const myComponent* c : sheet->components)
      for (const myObject* o : c->objects)
        if (o->type == type_pin)
          QVERIFY2(!o->node1->wires.isEmpty(), qPrintable(c->name + "." + o->text));
    prompt_script_answer(int(QMessageBox::Ok));
    w.window->report_nc_action->trigger();
    QCOMPARE(prompt_script_log().last().title, QString("Report NC"));
    QCOMPARE(prompt_script_log().last().text, sheet->name + "\n\nAll pins connected.");
  }

  // No file in the library is left out of the checks above.
  void every_file_is_a_listed_part()
  {
    int symbols = 0, footprints = 0;
    for (QDirIterator it(library(""), QDirIterator::Subdirectories); it.hasNext();) {
      const QString path = it.next();
      symbols += path.endsWith(".ssf");
      footprints += path.endsWith(".pff");
    }
    QCOMPARE(symbols, 12);
    QCOMPARE(footprints, 13);
  }
};

QTEST_MAIN(test_starter_library)
#include "test_starter_library.moc"
