// Writes the fuzzer's seed corpus with the program's own writer: a project, a symbol file
// and a footprint file, each as a whole file and as XML text, with the mode byte of
// fuzz_reader.cpp in front.
//   make_seeds <output directory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <cstdio>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/file_container.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/xml_writer.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Each helper here builds a throwaway record_builder on whatever view current_view names at the
// time of the call. main calls each fill function right after the add_document for that function's
// document.
node_data* node(int x, int y)
{
  return record_builder(*current_view).node(x, y);
}

// Every object made here starts with text position 'R' and text height 8. Callers then change
// fields, as fill_footprint does when it sets the ident's height to 10.
myObject* object(quint8 type, quint8 layer, node_data* n1 = nullptr, node_data* n2 = nullptr)
{
  myObject* o = record_builder(*current_view).add(type, layer, n1, n2);
  o->textposition = 'R';
  o->text_height = 8;
  return o;
}

// A schematic pin on the given node, labelled from its number: pin(a, 1) gets the text "P1".
myObject* pin(node_data* n, int number)
{
  myObject* p = object(type_pin, layer_normal, n);
  p->number = number;
  p->text = QString("P%1").arg(number);
  p->shape = pin_line;
  return p;
}

// The drill follows the layer span. A pad that ends on the top copper gets drill 0, any other pad
// gets 3000. So pad(p1, 1, layer_copper_bottom) in fill_board gets 3000, and both pads of
// fill_footprint get 0.
myObject* pad(node_data* n, int number, quint8 to)
{
  myObject* p = object(type_pad, layer_copper_top, n);
  p->layerto = to;
  p->number = number;
  p->width = 6000;
  p->height = 6000;
  p->drill = to == layer_copper_top ? 0 : 3000;
  return p;
}

// Builds a two-part component showing part 1, with its pins, a part pin, ident and value. Beside
// it come free wires, a port, a power symbol, a note, a rectangle and a polyline.
void fill_sheet()
{
  auto* c = new myComponent;
  current_view->components.append(c);
  c->alias = "U";
  c->name = "U1";
  c->value = "74HC00";
  c->idstamp = 1;
  c->partcount = 2;
  c->part = 1;
  // Number and name pairs separated by ';', the form that build_netlist splits: pin 14 named VCC.
  c->ungatedpins = "14;VCC";
  c->footprintlink = "dip/dip14.pff";
  node_data* a = node(0, 0);
  node_data* b = node(30000, 0);
  c->add_object(pin(a, 1));
  c->add_object(pin(b, 2));
  myObject* other = object(type_partpin, layer_normal);
  other->drill = 2;
  other->number = 3;
  c->add_object(other);
  c->add_object(object(type_ident, layer_normal));
  c->add_object(object(type_value, layer_normal));
  node_data* j = node(30000, 20000);
  object(type_wire, layer_wire, b, j);
  object(type_port, layer_normal, node(60000, 20000))->text = "OUT";
  object(type_wire, layer_wire, j, current_view->nodes.last());
  myObject* power = object(type_power, layer_normal, node(0, 20000));
  power->text = "GND";
  power->fillpolygon = true;
  // Joins pin node a to the power symbol's own node.
  object(type_wire, layer_wire, a, power->node1);
  myObject* text = object(type_text, layer_normal);
  // The text holds '&' and '<', which XML text must escape, and a line break.
  text->text = "Note & <two>\nlines";
  myObject* box = object(type_rectangle, layer_frame);
  box->width = 10000;
  box->height = 5000;
  box->penwidth = 1600;
  myObject* line = object(type_polyline, layer_normal);
  line->points << QPoint(0, 0) << QPoint(1000, 1000);
  line->penwidth = 1000;
}

// Builds the board counterpart: a through pad and a surface pad, joined through a via by one top
// and one bottom track. It adds a ground plane with one stored fill line, a board outline and a
// silk ring.
void fill_board()
{
  auto* c = new myComponent;
  current_view->components.append(c);
  c->alias = "U";
  c->name = "U1";
  c->value = "74HC00";
  c->idstamp = 1;
  c->footprintlink = "dip/dip14.pff";
  node_data* p1 = node(0, 0);
  node_data* p2 = node(10000, 0);
  p1->net = 1;
  p2->net = 1;
  c->add_object(pad(p1, 1, layer_copper_bottom));
  c->add_object(pad(p2, 2, layer_copper_top));
  myObject* ident = object(type_ident, layer_silk_bottom);
  ident->textmirror = true;
  c->add_object(ident);
  c->add_object(object(type_value, layer_silk_top));
  node_data* v = node(10000, 20000);
  v->net = 1;
  myObject* via = object(type_via, layer_copper_top, v);
  via->layerto = layer_copper_bottom;
  via->width = 5511;
  via->height = 5511;
  via->drill = 3149;
  object(type_wire, layer_copper_top, p2, v)->penwidth = 1500;
  object(type_wire, layer_copper_bottom, v, p1)->penwidth = 2500;
  myObject* plane = object(type_groundplane, layer_copper_bottom);
  // Three outline corners, then in lines one fill line as a pair of end points, the pairing that
  // plane_copper in clean_up_search.cpp reads.
  plane->points << QPoint(-50000, -50000) << QPoint(50000, -50000) << QPoint(0, 50000);
  plane->text = "GND";
  plane->penwidth = 1000;
  plane->width = 2000;
  plane->lines << QPoint(-40000, 0) << QPoint(40000, 0);
  // Cleared after the fill line is given, so the view does not count the plane's fills as stale.
  current_view->planes_stale = false;
  myObject* outline = object(type_polygon, layer_board);
  outline->points << QPoint(-60000, -60000) << QPoint(60000, -60000) << QPoint(0, 60000);
  outline->penwidth = 500;
  myObject* ring = object(type_ellipse, layer_silk_top);
  ring->width = 4000;
  ring->height = 4000;
  ring->penwidth = 500;
}

// Fills the view's existing library_component instead of adding a new component. The loop adds
// part pins for parts 1 and 2, with drill set to the loop's part and numbers 2 and 3, next to pin
// 1.
void fill_symbol()
{
  myComponent* c = current_view->library_component;
  c->partcount = 2;
  c->devices = "DIP;dip/dip14.pff;SO;so/so14.pff";
  pin(node(0, 0), 1);
  for (int part = 1; part <= 2; ++part) {
    myObject* p = object(type_partpin, layer_normal);
    p->drill = part;
    p->number = part + 1;
    p->point1 = QPoint(part * 10000, 0);
  }
  object(type_ident, layer_normal);
  object(type_value, layer_normal)->point1 = QPoint(0, 10000);
}

// Two surface pads 8000 apart, both with drill 0 because both end on the top copper, then an ident
// of height 10 and a silk line.
void fill_footprint()
{
  pad(node(0, 0), 1, layer_copper_top);
  pad(node(8000, 0), 2, layer_copper_top);
  object(type_ident, layer_silk_top)->text_height = 10;
  myObject* line = object(type_polyline, layer_silk_top);
  line->points << QPoint(-2000, -4000) << QPoint(10000, -4000);
  line->penwidth = 500;
}

// Saves the open documents through the program's writer to a .tmp file, then reads that file and
// deletes it; save_file returning an empty string counts as success. Each (mode, whole) pair
// writes a seed: the mode byte, then either the raw file or the XML taken out of the container. In
// fuzz_reader's bits, whole needs an odd mode, 2 and 3 feed the symbol insert and 6 and 7 the
// footprint insert.
bool save(const QString& dir, const QString& name, char type,
          std::initializer_list<std::pair<char, bool>> modes)
{
  const QString path = dir + "/" + name + ".tmp";
  xml_writer writer;
  if (!writer.save_file(path, type, program_version, main_window->written_documents()).isEmpty())
    return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QByteArray raw = f.readAll();
  f.remove();
  QByteArray block;
  container_block(raw, block);
  const QByteArray xml = uncompress_bytes(block);
  for (const auto& [mode, whole] : modes) {
    // The seed is named name_mode, so mode 3 for "symbol" writes out/symbol_3, which holds byte 3
    // followed by the raw symbol file.
    QFile seed(QString("%1/%2_%3").arg(dir, name).arg(int(mode)));
    if (!seed.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return false;
    seed.write(QByteArray(1, mode) + (whole ? raw : xml));
  }
  return true;
}

} // namespace

int main(int argc, char* argv[])
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <output directory>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window keeps its settings there, away from the user's.
  QTemporaryDir settings_home;
  qputenv("XDG_CONFIG_HOME", settings_home.path().toLocal8Bit());
  QApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  program_version = "1.4.0";
  font_directory = VIMARO_RUNTIME_DIR "/Internal_Vector_Font";
  // Starts the scripted prompt log, as fuzz_reader does, before the window exists.
  prompt_script_begin();
  win_main window;
  main_window = &window;

  // For each file kind, the global file_type and the window are switched together before any
  // document is added. Each kind is saved and closed before the next one starts.
  file_type = file_project;
  window.change_file_type(file_project);
  window.add_document(document_sheet, "Schematic 1");
  fill_sheet();
  window.add_document(document_board, "Board 1");
  fill_board();
  window.add_document(document_info, "Info 1");
  current_info_editor->setPlainText("Notes\n\tindented");
  // The project gets only modes 0 and 1, since the insert modes read a symbol or footprint file.
  bool ok = save(out, "project", file_project, {{0, false}, {1, true}});
  window.close_documents();

  file_type = file_symbol;
  window.change_file_type(file_symbol);
  window.add_document(document_sheet, "Symbol");
  fill_symbol();
  // ok is chained with &&, so once a save fails the later saves are skipped and main returns 1.
  ok = ok && save(out, "symbol", file_symbol, {{0, false}, {1, true}, {2, false}, {3, true}});
  window.close_documents();

  file_type = file_footprint;
  window.change_file_type(file_footprint);
  window.add_document(document_board, "Footprint");
  fill_footprint();
  ok = ok && save(out, "footprint", file_footprint, {{0, false}, {1, true}, {6, false}, {7, true}});
  window.close_documents();
  // Cleared before window, a local, is destroyed on return, so the global never names a destroyed
  // window.
  main_window = nullptr;
  return ok ? 0 : 1;
}
