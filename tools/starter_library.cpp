// Writes the generic starter parts into a runtime folder's Library/SDT (symbols) and
// Library/PCB (footprints) through the program's own writer, so that a new user can draw a
// schematic and update a board at once. Usage: starter_library <library folder>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/xml_writer.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int thou = 100;
constexpr double mm = 3937.0;

int mm_units(double v)
{
  return int(v * mm + (v < 0 ? -0.5 : 0.5));
}

// One library part being drawn in a view of its own, written when it is complete.
class part_file {
public:
  // Points the globals file_type, current_view and current_scene at this part, so only one
  // part_file may exist at a time; the destructor clears the two view globals again.
  part_file(bool symbol, const QString& alias, const QString& value)
  {
    file_type = symbol ? file_symbol : file_footprint;
    // The view is built on the member scene, which is declared first and so is constructed before
    // the view and destroyed after it.
    view = std::make_unique<myGraphicsView>(&scene, nullptr, symbol, "Part");
    current_view = view.get();
    current_scene = &scene;
    part()->alias = alias;
    part()->name = alias + "***";
    part()->value = value;
    // Symbols start with one part and footprints with none; quad_nand raises the count for its
    // four gates.
    part()->partcount = symbol ? 1 : 0;
  }
  ~part_file()
  {
    current_view = nullptr;
    current_scene = nullptr;
  }
  part_file(const part_file&) = delete;
  part_file& operator=(const part_file&) = delete;

  myComponent* part() const { return view->library_component; }

  // Sets layer and layerto alike, so the object sits on one layer until a caller widens it, as pad
  // does for drilled pads.
  myObject* add(quint8 type, quint8 layer)
  {
    myObject* o = new myObject(type);
    o->layer = o->layerto = layer;
    scene.add_object(o);
    return o;
  }

  // Each node is created by the view and kept in its node list; pin and pad then set the owner so
  // the node leads back to its object.
  node_data* node(int x, int y)
  {
    node_data* n = view->new_node();
    n->point = QPoint(x, y);
    view->nodes.append(n);
    return n;
  }

  void pin(int number, const QString& name, int x, int y, char towards)
  {
    myObject* o = add(type_pin, layer_normal);
    o->node1 = node(x, y);
    o->node1->owner = o;
    o->number = number;
    o->text = name;
    o->textposition = towards;
    o->shape = pin_line;
  }

  // Gate pins carry no node: the position goes in point1, and the gate number is stored in drill
  // so the pins of different gates can share the same coordinates.
  void part_pin(int part_number, int number, const QString& name, int x, int y, char towards)
  {
    myObject* o = add(type_partpin, layer_normal);
    o->drill = part_number;
    o->number = number;
    o->text = name;
    o->point1 = QPoint(x, y);
    o->textposition = towards;
    o->shape = pin_line;
  }

  // A through pad spans both copper layers; a surface pad only the top.
  void pad(int number, int x, int y, int w, int h, quint8 shape, int drill)
  {
    myObject* o = add(type_pad, layer_copper_top);
    if (drill > 0)
      o->layerto = layer_copper_bottom;
    o->node1 = node(x, y);
    o->node1->owner = o;
    o->number = number;
    o->width = w;
    o->height = h;
    o->shape = shape;
    o->drill = drill;
  }

  void line(quint8 layer, const QPolygon& points, double pen)
  {
    myObject* o = add(type_polyline, layer);
    o->points = points;
    o->penwidth = pen;
  }

  void box(quint8 layer, int x, int y, int w, int h, double pen, quint8 type = type_rectangle)
  {
    myObject* o = add(type, layer);
    o->point1 = QPoint(x, y);
    o->width = w;
    o->height = h;
    o->penwidth = pen;
  }

  // Restyles every ident and value object in the scene, not just the two added here, so a second
  // call would also add a second pair of labels.
  void labels(quint8 layer, QPoint ident, QPoint value)
  {
    add(type_ident, layer)->point1 = ident;
    add(type_value, layer)->point1 = value;
    for (myObject* o : scene.objects)
      if (o->type == type_ident || o->type == type_value) {
        o->textposition = 'R';
        o->text_height = 8;
      }
  }

  // Creates any missing parent folders first. The writer returns an error text that is empty on
  // success, and a failure is reported on stderr without stopping the run.
  bool write(const QString& path)
  {
    QDir().mkpath(QFileInfo(path).path());
    const QString error =
        xml_writer().save_file(path, char(file_type), program_version, {view.get()});
    if (!error.isEmpty())
      std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
    return error.isEmpty();
  }

private:
  // Must stay above view, since members are built in declaration order and the view is given this
  // scene's address.
  myGraphicsScene scene;
  std::unique_ptr<myGraphicsView> view;
};

QPolygon poly(std::initializer_list<QPoint> points)
{
  return QPolygon(QVector<QPoint>(points));
}

// Symbols: a body between two pins 80000 apart, pin 1 on the left.
void two_pin_symbol(part_file& s, const QString& name1, const QString& name2)
{
  s.pin(1, name1, -40000, 0, 'R');
  s.pin(2, name2, 40000, 0, 'L');
  s.part()->pinnamevisible = false;
  s.part()->pinnumbervisible = false;
  s.labels(layer_normal, QPoint(-20000, -20000), QPoint(-20000, 20000));
}

bool resistor(const QString& path)
{
  part_file s(true, "R", "10k");
  two_pin_symbol(s, "1", "2");
  s.box(layer_normal, -20000, -6000, 40000, 12000, 1000);
  // The devices text pairs a package name with a footprint path under Library/PCB, and main writes
  // each of those files, for example passive/r0805.pff.
  s.part()->devices = "0805;passive/r0805.pff;Axial;passive/r_axial.pff";
  return s.write(path);
}

bool capacitor(const QString& path, bool polarised)
{
  part_file s(true, "C", polarised ? "10u" : "100n");
  two_pin_symbol(s, polarised ? "+" : "1", polarised ? "-" : "2");
  s.line(layer_normal, poly({{-20000, 0}, {-3000, 0}}), 1000);
  s.line(layer_normal, poly({{20000, 0}, {3000, 0}}), 1000);
  s.line(layer_normal, poly({{-3000, -12000}, {-3000, 12000}}), 2000);
  // The polarised part draws its right plate, the one on pin "-", twice as thick.
  s.line(layer_normal, poly({{3000, -12000}, {3000, 12000}}), polarised ? 4000 : 2000);
  if (polarised) {
    // These two strokes cross at (-9000, -12000) and form a plus sign beside the left plate, the
    // one on pin "+".
    s.line(layer_normal, poly({{-12000, -12000}, {-6000, -12000}}), 1000);
    s.line(layer_normal, poly({{-9000, -15000}, {-9000, -9000}}), 1000);
    s.part()->devices = "Radial;passive/c_radial.pff";
  } else {
    s.part()->devices = "0805;passive/c0805.pff;Radial;passive/c_radial.pff";
  }
  return s.write(path);
}

// Anode on pin 1, cathode on pin 2; the LED adds two arrows.
bool diode(const QString& path, bool light)
{
  part_file s(true, "D", light ? "red" : "diode");
  two_pin_symbol(s, "A", "K");
  s.line(layer_normal, poly({{-20000, 0}, {20000, 0}}), 1000);
  myObject* body = s.add(type_polygon, layer_normal);
  // The triangle points from the anode side to its tip at (8000, 0), where the bar at x 8000 marks
  // the cathode on pin 2.
  body->points = poly({{-8000, -9000}, {8000, 0}, {-8000, 9000}});
  body->penwidth = 1000;
  s.line(layer_normal, poly({{8000, -9000}, {8000, 9000}}), 1000);
  if (light) {
    s.line(layer_normal, poly({{0, -12000}, {6000, -18000}, {3000, -18000}}), 600);
    s.line(layer_normal, poly({{5000, -10000}, {11000, -16000}, {8000, -16000}}), 600);
    s.part()->devices = "5 mm;led/led_5mm.pff";
  } else {
    s.part()->devices = "Axial;passive/r_axial.pff";
  }
  return s.write(path);
}

// Base 1, emitter 2, collector 3: the usual SOT-23 pinout of small transistors.
bool transistor(const QString& path, bool npn)
{
  part_file s(true, "Q", npn ? "NPN" : "PNP");
  s.pin(1, "B", -30000, 0, 'R');
  s.pin(2, "E", 10000, 30000, 'T');
  s.pin(3, "C", 10000, -30000, 'B');
  s.part()->pinnamevisible = false;
  s.line(layer_normal, poly({{-10000, -8000}, {-10000, 8000}}), 2000);
  s.line(layer_normal, poly({{-10000, -4000}, {10000, -10000}}), 1000);
  s.line(layer_normal, poly({{-10000, 4000}, {10000, 10000}}), 1000);
  // The arrow on the emitter points out of an NPN and into a PNP.
  s.line(layer_normal,
         npn ? poly({{2000, 10000}, {10000, 10000}, {5000, 4000}})
             : poly({{-6000, 2000}, {-10000, 4000}, {-5000, 8000}}),
         1000);
  // An ellipse 28000 square centred on the origin draws the transistor's circle.
  s.box(layer_normal, -14000, -14000, 28000, 28000, 1000, type_ellipse);
  s.labels(layer_normal, QPoint(16000, -10000), QPoint(16000, 4000));
  s.part()->devices = "SOT-23;transistor/sot23.pff";
  return s.write(path);
}

bool connector(const QString& path, int pins)
{
  part_file s(true, "J", QString("CONN %1").arg(pins));
  for (int i = 0; i < pins; ++i)
    s.pin(i + 1, QString::number(i + 1), -30000, i * 10000, 'R');
  s.part()->pinnamevisible = false;
  // The body runs from y -5000 to pins * 10000 - 5000; with 3 pins it covers -5000 to 25000 around
  // pins at 0, 10000 and 20000.
  s.box(layer_normal, -10000, -5000, 10000, pins * 10000, 1000);
  s.labels(layer_normal, QPoint(-10000, -12000), QPoint(-10000, pins * 10000 + 6000));
  s.part()->devices = QString("1x%1;connector/header_1x%1.pff").arg(pins);
  return s.write(path);
}

// Four two-input NAND gates in the common fourteen-pin order, supply outside the gates.
bool quad_nand(const QString& path)
{
  part_file s(true, "U", "NAND");
  s.part()->partcount = 4;
  s.part()->part = 1;
  // Each row gives one gate's pins for A, B and Y; the third gate lists pin 8 as output after
  // inputs 9 and 10.
  const int gates[4][3] = {{1, 2, 3}, {4, 5, 6}, {9, 10, 8}, {12, 13, 11}};
  for (int g = 0; g < 4; ++g) {
    s.part_pin(g + 1, gates[g][0], "A", -40000, -10000, 'R');
    s.part_pin(g + 1, gates[g][1], "B", -40000, 10000, 'R');
    s.part_pin(g + 1, gates[g][2], "Y", 40000, 0, 'L');
  }
  // The open rectangle and a circle of radius 18000 centred on the origin together make the gate
  // outline.
  s.line(layer_normal, poly({{0, -18000}, {-20000, -18000}, {-20000, 18000}, {0, 18000}}), 1000);
  myObject* arc = s.add(type_ellipse, layer_normal);
  arc->point1 = QPoint(-18000, -18000);
  arc->width = arc->height = 36000;
  arc->penwidth = 1000;
  s.labels(layer_normal, QPoint(-20000, -28000), QPoint(-20000, 26000));
  s.part()->pinnamevisible = false;
  // Pairs of pin number and name that belong to the package rather than to a gate.
  s.part()->ungatedpins = "14;VCC;7;GND";
  s.part()->devices = "DIP-14;ic/dip14.pff;SO-14;ic/so14.pff";
  return s.write(path);
}

bool timer(const QString& path)
{
  part_file s(true, "U", "TIMER");
  const char* left[4] = {"GND", "TRIG", "OUT", "RESET"};
  const char* right[4] = {"CTRL", "THR", "DIS", "VCC"};
  for (int i = 0; i < 4; ++i) {
    s.pin(i + 1, left[i], -50000, i * 20000 - 30000, 'R');
    // Right pins are numbered from 8 down as i rises, so pin 8 "VCC" faces pin 1 at y -30000 and
    // pin 5 "CTRL" faces pin 4 at y 30000.
    s.pin(8 - i, right[3 - i], 50000, i * 20000 - 30000, 'L');
  }
  s.box(layer_normal, -30000, -40000, 60000, 80000, 1000);
  s.labels(layer_normal, QPoint(-30000, -50000), QPoint(-30000, 48000));
  s.part()->devices = "DIP-8;ic/dip8.pff";
  return s.write(path);
}

// Footprints. Pad 1 is square where the pads are through.
void silk_labels(part_file& f, int top, int bottom)
{
  // Ident text sits 6000 above the given top edge and value text 4000 below the given bottom.
  f.labels(layer_silk_top, QPoint(-6000, top - 6000), QPoint(-6000, bottom + 4000));
}

bool chip(const QString& path, const QString& alias)
{
  // 0805: 1.0 x 1.35 mm pads, 1.9 mm between their centres.
  part_file f(false, alias, "");
  // w is 3937, h is 5315 and x is 3740, so the pad centres are 7480 apart.
  const int w = mm_units(1.0), h = mm_units(1.35), x = mm_units(0.95);
  f.pad(1, -x, 0, w, h, pad_rect, 0);
  f.pad(2, x, 0, w, h, pad_rect, 0);
  // The outline reaches one pad width beyond each pad centre, from -7677 to 7677, and spans the
  // pad height twice over.
  f.box(layer_silk_top, -x - w, -h, 2 * (x + w), 2 * h, 500);
  silk_labels(f, -h, h);
  return f.write(path);
}

bool two_leads(const QString& path, const QString& alias, int pitch, bool circle)
{
  part_file f(false, alias, "");
  // Pads are 65 thou square with a 35 thou drill; pad 1 is square to mark it.
  f.pad(1, -pitch / 2, 0, 65 * thou, 65 * thou, pad_rect, 35 * thou);
  f.pad(2, pitch / 2, 0, 65 * thou, 65 * thou, pad_round, 35 * thou);
  if (circle) {
    // r is 11417, so the circle is about 5.8 mm across.
    const int r = mm_units(2.9);
    f.box(layer_silk_top, -r, -r, 2 * r, 2 * r, 500, type_ellipse);
  } else {
    // The body is inset 10000 from each pad centre; with the 400 thou pitch it spans -10000 to
    // 10000.
    f.box(layer_silk_top, -pitch / 2 + 10000, -4500, pitch - 20000, 9000, 500);
  }
  silk_labels(f, -mm_units(3.2), mm_units(3.2));
  return f.write(path);
}

// Dual in-line: 100 thou pitch, rows 300 thou apart, pins counted down the left row and up
// the right one.
bool dip(const QString& path, int pins)
{
  part_file f(false, "U", "");
  const int per_row = pins / 2, x = 150 * thou;
  for (int i = 0; i < per_row; ++i) {
    // Centres the row on y 0: with 8 pins, per_row is 4 and y runs -15000, -5000, 5000, 15000.
    const int y = (2 * i - (per_row - 1)) * 50 * thou;
    f.pad(i + 1, -x, y, 60 * thou, 60 * thou, i == 0 ? pad_rect : pad_round, 32 * thou);
    // Pad pins - i shares pad i + 1's height, so pin 1 faces pin 8 on an eight-pin part.
    f.pad(pins - i, x, y, 60 * thou, 60 * thou, pad_round, 32 * thou);
  }
  const int half = per_row * 50 * thou;
  // The silk is a narrow strip between the rows that is as long as the rows, half being 20000 for
  // 8 pins.
  f.box(layer_silk_top, -10000, -half, 20000, 2 * half, 500);
  silk_labels(f, -half, half);
  return f.write(path);
}

// SO-14: 1.27 mm pitch, 1.55 x 0.6 mm pads, rows 5.4 mm apart.
bool small_outline(const QString& path, int pins)
{
  part_file f(false, "U", "");
  const int per_row = pins / 2, x = mm_units(2.7), pitch = 50 * thou;
  const int w = mm_units(1.55), h = mm_units(0.6);
  for (int i = 0; i < per_row; ++i) {
    // Uses the same centring as dip at half the step: with 14 pins, y runs from -15000 to 15000 in
    // steps of 5000.
    const int y = (2 * i - (per_row - 1)) * pitch / 2;
    f.pad(i + 1, -x, y, w, h, pad_rect, 0);
    f.pad(pins - i, x, y, w, h, pad_rect, 0);
  }
  // 2000 beyond the outer pad rows, giving 19500 for 14 pins.
  const int half = per_row * pitch / 2 + 2000;
  f.box(layer_silk_top, -mm_units(1.9), -half, 2 * mm_units(1.9), 2 * half, 500);
  silk_labels(f, -half, half);
  return f.write(path);
}

// SOT-23: pads 1 and 2 along the bottom, 3 at the top; 0.8 x 0.9 mm.
bool sot23(const QString& path)
{
  part_file f(false, "Q", "");
  // w is 3150, h is 3543, x is 3740 and y is 4331.
  const int w = mm_units(0.8), h = mm_units(0.9), x = mm_units(0.95), y = mm_units(1.1);
  f.pad(1, -x, y, w, h, pad_rect, 0);
  f.pad(2, x, y, w, h, pad_rect, 0);
  f.pad(3, 0, -y, w, h, pad_rect, 0);
  f.box(layer_silk_top, -mm_units(1.5), -mm_units(0.65), mm_units(3.0), mm_units(1.3), 500);
  // Labels clear the pads by their height, at -7874 and 7874.
  silk_labels(f, -y - h, y + h);
  return f.write(path);
}

// TO-92: three leads in line at 50 thou, oblong pads.
bool to92(const QString& path)
{
  part_file f(false, "Q", "");
  for (int i = 0; i < 3; ++i)
    f.pad(i + 1, (i - 1) * 50 * thou, 0, 40 * thou, 70 * thou, pad_rounded_rect, 30 * thou);
  f.line(layer_silk_top, poly({{-9000, 6000}, {9000, 6000}}), 500);
  silk_labels(f, -9000, 9000);
  return f.write(path);
}

bool header(const QString& path, int pins)
{
  part_file f(false, "J", "");
  for (int i = 0; i < pins; ++i)
    f.pad(i + 1, 0, i * 100 * thou, 65 * thou, 65 * thou, i == 0 ? pad_rect : pad_round, 40 * thou);
  f.box(layer_silk_top, -5000, -5000, 10000, pins * 100 * thou, 500);
  // The value label is placed from the last pad centre, pins * 10000 - 5000, rather than from the
  // box edge.
  silk_labels(f, -5000, pins * 100 * thou - 5000);
  return f.write(path);
}

} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: starter_library <library folder>\n");
    // A wrong argument count exits with 2, apart from the 1 that means a part failed.
    return 2;
  }
  // The files say which program version wrote them, and name layers and pens from the
  // tables, as the program's own saves do.
  program_version = "1.4.0";
  settings_restore_defaults();
  settings_to_globals();
  fill_layer_and_colour_tables();
  // Both folders come from the one argument; write creates the subfolders.
  const QString sdt = QString::fromLocal8Bit(argv[1]) + "/SDT/";
  const QString pcb = QString::fromLocal8Bit(argv[1]) + "/PCB/";
  // Each later step calls its writer before the && so every part is still written after a failure;
  // ok && writer() would skip the rest.
  bool ok = resistor(sdt + "discrete/resistor.ssf");
  ok = capacitor(sdt + "discrete/capacitor.ssf", false) && ok;
  ok = capacitor(sdt + "discrete/capacitor_polarised.ssf", true) && ok;
  ok = diode(sdt + "discrete/diode.ssf", false) && ok;
  ok = diode(sdt + "discrete/led.ssf", true) && ok;
  ok = transistor(sdt + "discrete/npn.ssf", true) && ok;
  ok = transistor(sdt + "discrete/pnp.ssf", false) && ok;
  // Writes conn_2 to conn_4 together with the header_1x2 to header_1x4 footprints that their
  // devices texts name.
  for (int pins = 2; pins <= 4; ++pins) {
    ok = connector(sdt + QString("connector/conn_%1.ssf").arg(pins), pins) && ok;
    ok = header(pcb + QString("connector/header_1x%1.pff").arg(pins), pins) && ok;
  }
  ok = quad_nand(sdt + "logic/quad_nand.ssf") && ok;
  ok = timer(sdt + "analog/timer.ssf") && ok;
  ok = chip(pcb + "passive/r0805.pff", "R") && ok;
  ok = chip(pcb + "passive/c0805.pff", "C") && ok;
  ok = two_leads(pcb + "passive/r_axial.pff", "R", 400 * thou, false) && ok;
  ok = two_leads(pcb + "passive/c_radial.pff", "C", 100 * thou, true) && ok;
  ok = two_leads(pcb + "led/led_5mm.pff", "D", 100 * thou, true) && ok;
  ok = dip(pcb + "ic/dip8.pff", 8) && ok;
  ok = dip(pcb + "ic/dip14.pff", 14) && ok;
  ok = small_outline(pcb + "ic/so14.pff", 14) && ok;
  ok = sot23(pcb + "transistor/sot23.pff") && ok;
  ok = to92(pcb + "transistor/to92.pff") && ok;
  return ok ? 0 : 1;
}
