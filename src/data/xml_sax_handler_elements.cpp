// The element vocabulary of the design-file reader.
#include <QFileInfo>
#include <QTextEdit>
#include <limits>

#include "app/win_main.h"
#include "data/design_limits.h"
#include "data/file_vocabulary.h"
#include "data/info_text.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "data/xml_sax_handler.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// QXmlAttributes::value gives an empty text for an absent attribute, so every reader below treats
// a missing attribute as an empty one.
QString text_attribute(const QXmlAttributes& a, const char* name)
{
  return a.value(QLatin1String(name));
}

// The fault is recorded as name=text and reading goes on; startElement refuses the element once
// start_child returns with the error pending.
void record_bad(const char* name, const QString& text)
{
  set_attribute_error(QLatin1String(name) + '=' + text);
}

// An integer that must fit in an int, or read as 0 when it is no number.
int whole_attribute(const QXmlAttributes& a, const char* name)
{
  const QString text = text_attribute(a, name);
  if (!int_fits(text))
    record_bad(name, text);
  // A text that is no number or is too large still yields toInt's 0, so the caller always stores a
  // value while the error waits to be reported.
  return text.toInt();
}

// An integer that later code divides by, loops over or keeps in fewer bits.
int int_attribute(const QXmlAttributes& a, const char* name, int low, int high)
{
  const int v = whole_attribute(a, name);
  // Bounds are inclusive: with low 1, as for pagewidth, a text of 0 is recorded as bad, and the
  // value is still returned.
  if (v < low || v > high)
    record_bad(name, text_attribute(a, name));
  return v;
}

int length_attribute(const QXmlAttributes& a, const char* name)
{
  return int_attribute(a, name, 0, max_length);
}

// Files saved before the dialog refused an empty pad number hold number 0.
int number_attribute(const QXmlAttributes& a)
{
  const int n = whole_attribute(a, "number");
  if (!number_readable(n))
    record_bad("number", text_attribute(a, "number"));
  return n;
}

bool flag_attribute(const QXmlAttributes& a, const char* name)
{
  return yes_no_from_text(text_attribute(a, name));
}

QPoint point_attribute(const QXmlAttributes& a, const char* name)
{
  const QString text = text_attribute(a, name);
  const QPoint p = point_from_text(text);
  // Both tests are needed: ints_fit looks at the numbers in the text, point_on_canvas at the
  // converted point; the point is returned even when recorded as bad.
  if (!ints_fit(text) || !point_on_canvas(p))
    record_bad(name, text);
  return p;
}

QPolygon points_attribute(const QXmlAttributes& a, const char* name)
{
  const QString text = text_attribute(a, name);
  QPolygon list;
  points_from_text(text, list);
  if (!ints_fit(text))
    record_bad(name, text);
  // Each point must lie on the canvas; the loop stops at the first that does not, so this check
  // records an off-canvas list once.
  for (const QPoint& p : list)
    if (!point_on_canvas(p)) {
      record_bad(name, text);
      break;
    }
  return list;
}

// A word on schematic documents, an integer length on boards.
int pen_attribute(const QXmlAttributes& a, bool schematic)
{
  // Schematic widths are words read by pen_width_from_text; boards store an integer from 0 to
  // max_length.
  if (schematic)
    return pen_width_from_text(text_attribute(a, "penwidth"), true);
  return length_attribute(a, "penwidth");
}

// Pin numbers of the ungated pins, items 0, 2, 4 ... of the list.
void check_ungated_pins(const QString& list)
{
  // Empty items are dropped before counting, so positions shift: "1;VCC;2;GND" checks 1 and 2, but
  // "1;;2;GND" becomes 1, 2, GND and checks 1 and GND, which is refused.
  const QStringList items = list.split(';', Qt::SkipEmptyParts);
  for (int i = 0; i < items.size(); i += 2) {
    bool ok = false;
    const int n = items[i].toInt(&ok);
    if (!ok || !number_allowed(n)) {
      record_bad("ungatedpins", list);
      // Stops at the first bad number, so the whole list is recorded once.
      return;
    }
  }
}

int object_word_type(const QString& name)
{
  // Tries each type code from 0 to 15 and returns the first whose word equals the element name;
  // codes with no word are skipped, and an unknown name gives -1, which start_child refuses.
  for (int t = 0; t < 16; ++t) {
    const QString word = object_type_text(quint8(t));
    if (!word.isEmpty() && word == name)
      return t;
  }
  return -1;
}

void check_text_extent(const myObject* o, const char* name)
{
  // The text is recorded under the attribute it came from, such as text, name or a title block
  // field.
  if (!text_fits_layout(o, o->text))
    record_bad(name, o->text);
}

void check_copper_span(const myObject* o, const QXmlAttributes& a)
{
  if (attribute_error)
    return;
  // copper_span_fault names the attribute to blame when the layer pair is no valid span, or gives
  // null; nothing is added while another error is pending.
  if (const char* name = copper_span_fault(o->layer, o->layerto))
    record_bad(name, text_attribute(a, name));
}

void set_label_style(myObject* o)
{
  // Labels and pin texts take a fixed style, height 8, neither bold nor italic; the file's values
  // are not read for them.
  o->text_height = 8;
  o->bold = false;
  o->italic = false;
}

} // namespace

bool xml_sax_handler::start_child(const QString& name, const QXmlAttributes& a)
{
  // Past the root's end nothing is open and nothing is allowed.
  const element_kind parent = open_elements.isEmpty() ? leaf : open_elements.last();
  // Sheet and board documents take nodes, objects and components; a library component takes nodes
  // and objects, a project component only objects.
  const bool in_graphic_document = parent == sheet_document || parent == board_document;
  if (name == QLatin1String("node")) {
    if (!in_graphic_document && parent != library_component)
      return unexpected_element(name);
    // A leaf is pushed before reading so endElement pops a matching entry; start_child refuses
    // every name under a leaf.
    open_elements.append(leaf);
    return read_node(a);
  }
  if (name == QLatin1String("document")) {
    if (parent != project_root)
      return unexpected_element(name);
    return read_document(a);
  }
  if (name == QLatin1String("symbol") || name == QLatin1String("footprint")) {
    const bool symbol = name == QLatin1String("symbol");
    const element_kind document = symbol ? sheet_document : board_document;
    const element_kind root = symbol ? symbol_root : footprint_root;
    // A component belongs in a document of its own kind, or once directly under a library root: a
    // second symbol under a symbol root is refused because component_read is already set.
    if (parent != document && !(parent == root && !component_read))
      return unexpected_element(name);
    return read_component(a);
  }
  // Any other name must be an object word inside a graphic document or a component; an info
  // document, like a leaf, takes no children at all.
  const int type = object_word_type(name);
  const bool in_component = parent == project_component || parent == library_component;
  if (type < 0 || (!in_graphic_document && !in_component))
    return unexpected_element(name);
  open_elements.append(leaf);
  return read_object(quint8(type), a);
}

bool xml_sax_handler::read_node(const QXmlAttributes& a)
{
  // Nodes are referred to by their order in the file: node_at finds this file's i-th node at
  // node_base + i of the view's list, so a node must come before any object that uses it.
  node_data* node = reader_view->new_node();
  node->point = point_attribute(a, "point");
  reader_view->nodes.append(node);
  return true;
}

bool xml_sax_handler::read_document(const QXmlAttributes& a)
{
  const QString type = text_attribute(a, "type");
  const QString name = text_attribute(a, "name");
  // The type picks the document: sch a sheet, pcb the one board a project may hold, txt an info
  // text; any other type is refused as a wrong value.
  if (type == QLatin1String("sch")) {
    open_elements.append(sheet_document);
    main_window->add_read_document(document_sheet, name);
  } else if (type == QLatin1String("pcb")) {
    // board_read stays set for the whole file, so a second pcb document is refused.
    if (board_read)
      return refuse(second_board_text());
    board_read = true;
    open_elements.append(board_document);
    main_window->add_read_document(document_board, name);
  } else if (type == QLatin1String("txt")) {
    // The toolkit gets only the rebuilt text, within the bounds, since its layout could take
    // hours.
    const rebuilt_info_text rebuilt = rebuild_info_text(text_attribute(a, "html"));
    if (!rebuilt.fault.isEmpty())
      return refuse(info_text_fault_text(name, rebuilt.fault));
    open_elements.append(info_document);
    main_window->add_read_document(document_info, name);
    current_info_editor->setHtml(rebuilt.html);
    // Info documents count for end_root but never become reader_view.
    ++document_count;
    return true;
  } else {
    return wrong_attribute_value("type=" + type);
  }
  ++document_count;
  // Objects that follow are built into the view and scene that are current once the document has
  // been added.
  reader_view = current_view;
  reader_scene = current_scene;
  // Plane staleness is judged per document, so the flag starts over here.
  plane_without_lines = false;
  if (reader_view->is_schematic)
    return read_sheet_attributes(a);
  reader_view->origin = point_attribute(a, "origin");
  return true;
}

bool xml_sax_handler::read_sheet_attributes(const QXmlAttributes& a)
{
  // Page sizes run from 1 to max_page_size; a bad value is still stored while the error waits.
  reader_view->pagewidth = int_attribute(a, "pagewidth", 1, max_page_size);
  reader_view->pageheight = int_attribute(a, "pageheight", 1, max_page_size);
  const struct {
    myObject* text;
    const char* name;
  } title_block[] = {{reader_view->organization_text, "organization"},
                     {reader_view->title_text, "title"},
                     {reader_view->docnum_text, "docnum"},
                     {reader_view->rev_text, "rev"},
                     {reader_view->date_text, "date"}};
  for (const auto& t : title_block) {
    t.text->text = text_attribute(a, t.name);
    check_text_extent(t.text, t.name);
  }
  // The width costs a look-up per character; laying out a text of megabytes costs gigabytes,
  // and a refused file is not shown.
  if (attribute_error)
    return true;
  for (const auto& t : title_block)
    t.text->update_geometry();
  return true;
}

bool xml_sax_handler::read_component(const QXmlAttributes& a)
{
  // The parent decides the kind: a sheet or a symbol root holds symbols, a board or a footprint
  // root holds footprints.
  const bool symbol = open_elements.last() == sheet_document || open_elements.last() == symbol_root;
  // An inserted library file always builds a library component, whatever file_type holds.
  const bool project = !insert_mode && file_type == file_project;
  // The window builds a menu entry per part, so the count is checked before anything
  // is built.
  const int partcount =
      symbol ? int_attribute(a, "partcount", 1, max_part_count) : whole_attribute(a, "partcount");
  // Returning true leaves the refusal to startElement, which sees the pending error; nothing has
  // been built or pushed yet.
  if (attribute_error)
    return true;
  // Set before anything is built, so end_root accepts the library file and start_child refuses a
  // second component under its root.
  component_read = true;
  open_elements.append(project ? project_component : library_component);
  const QString alias = text_attribute(a, "alias");
  myComponent* c;
  // An insert adds a fresh component to the current view, named by the alias followed by *** and
  // valued by the file's base name: inserting lib/diode.sym gives value diode, part 1.
  if (insert_mode) {
    reader_view = current_view;
    reader_scene = current_scene;
    c = new myComponent;
    c->partcount = partcount;
    c->part = 1;
    c->name = alias + "***";
    c->value = QFileInfo(file.fileName()).completeBaseName();
    reader_view->components.append(c);
  } else if (project) {
    c = new myComponent;
    reader_view->components.append(c);
    c->name = text_attribute(a, "name");
    c->value = text_attribute(a, "value");
    c->anchorpoint = point_attribute(a, "anchorpoint");
    c->partcount = partcount;
    c->part = symbol ? int_attribute(a, "part", 1, partcount) : whole_attribute(a, "part");
  } else {
    main_window->add_document(symbol ? document_sheet : document_board, text_attribute(a, "name"));
    reader_view = current_view;
    reader_scene = current_scene;
    c = reader_view->library_component;
    c->name = alias + "***";
    if (reader_view->is_schematic)
      c->value = QStringLiteral("Value");
    main_window->symbol_part_count = partcount;
    main_window->menu_part_update();
  }
  // A project component's objects join its document, so the document's plane flag carries on; any
  // other component starts the flag afresh.
  if (!project)
    plane_without_lines = false;
  c->idstamp = whole_attribute(a, "idstamp");
  c->alias = alias;
  if (reader_view->is_schematic)
    read_symbol_attributes(c, a);
  else
    c->footprintlink = text_attribute(a, "footprintlink");
  // In project files, attach_object adds the objects read until this element ends to this
  // component.
  reader_component = c;
  return true;
}

void xml_sax_handler::read_symbol_attributes(myComponent* c, const QXmlAttributes& a)
{
  c->pinnumbervisible = flag_attribute(a, "pinnumbervisible");
  c->pinnamevisible = flag_attribute(a, "pinnamevisible");
  // A project symbol names its footprint; a library symbol lists its devices instead.
  if (file_type == file_project)
    c->footprintlink = text_attribute(a, "footprintlink");
  else
    c->devices = text_attribute(a, "devices");
  c->ungatedpins = text_attribute(a, "ungatedpins");
  check_ungated_pins(c->ungatedpins);
}

bool xml_sax_handler::read_object(quint8 type, const QXmlAttributes& a)
{
  myObject* o = new myObject(type);
  reader_object = o;
  const bool read = read_object_fields(o, a);
  // Texts, pins, ports, power symbols and part pins carry a text that must fit the layout: a text
  // object's comes from the text attribute, the others' from name.
  if (read && (type == type_text || type == type_pin || type == type_port || type == type_power ||
               type == type_partpin))
    check_text_extent(o, type == type_text ? "text" : "name");
  if (!read || attribute_error) {
    // Nothing refers to it yet; the caller reports the error.
    reader_object = nullptr;
    delete o;
    // A false result already holds the refusal; true with an error pending lets startElement
    // report it.
    return read;
  }
  attach_object(o);
  // The flag stays set for the rest of the document: a plane without lines followed by one with
  // lines still leaves planes_stale true.
  if (type == type_groundplane) {
    if (a.index(QLatin1String("lines")) < 0)
      plane_without_lines = true;
    reader_view->planes_stale = plane_without_lines;
  }
  return true;
}

bool xml_sax_handler::read_object_fields(myObject* o, const QXmlAttributes& a)
{
  const bool schematic = reader_view->is_schematic;
  // Pads and vias take their layer pair from layerfrom and layerto below; every other object spans
  // one layer.
  if (o->type != type_pad && o->type != type_via) {
    o->layer = layer_from_name(text_attribute(a, "layer"));
    o->layerto = o->layer;
  }
  switch (o->type) {
  case type_wire:
    return read_wire(o, a);
  case type_polyline:
    o->points = points_attribute(a, "points");
    o->penwidth = pen_attribute(a, schematic);
    break;
  case type_ellipse:
  case type_rectangle:
    o->point1 = point_attribute(a, "point1");
    o->penwidth = pen_attribute(a, schematic);
    o->width = length_attribute(a, "width");
    o->height = length_attribute(a, "height");
    o->fillpolygon = flag_attribute(a, "fillpolygon");
    break;
  case type_polygon:
    o->points = points_attribute(a, "points");
    o->penwidth = pen_attribute(a, schematic);
    o->fillpolygon = flag_attribute(a, "fillpolygon");
    break;
  case type_text:
    o->point1 = point_attribute(a, "point1");
    o->text = text_attribute(a, "text");
    // The range check comes before the narrowing to qint8.
    o->text_height = qint8(int_attribute(a, "height", 1, max_text_height));
    o->bold = flag_attribute(a, "bold");
    o->italic = flag_attribute(a, "italic");
    o->textposition = side_from_text(text_attribute(a, "textposition"));
    if (!schematic)
      o->textmirror = flag_attribute(a, "textmirror");
    break;
  case type_ident:
  case type_value:
    o->point1 = point_attribute(a, "point1");
    // Board idents carry their own height and style; schematic idents and every value take the
    // fixed label style.
    if (o->type == type_ident && !schematic) {
      o->text_height = qint8(int_attribute(a, "height", 1, max_text_height));
      o->bold = flag_attribute(a, "bold");
      o->italic = flag_attribute(a, "italic");
    } else {
      set_label_style(o);
    }
    o->textposition = side_from_text(text_attribute(a, "textposition"));
    // Files written before the flag existed read unmirrored.
    if (!schematic && a.index(QLatin1String("textmirror")) >= 0)
      o->textmirror = flag_attribute(a, "textmirror");
    break;
  case type_pad:
  case type_via:
    o->layer = layer_from_name(text_attribute(a, "layerfrom"));
    o->layerto = layer_from_name(text_attribute(a, "layerto"));
    check_copper_span(o, a);
    // A missing or already owned node refuses the object.
    if (!read_node_object(o, a))
      return false;
    if (file_type == file_project)
      // The program writes no negative net; the ratsnest and the renumbering expect none.
      o->node1->net = int_attribute(a, "net", 0, std::numeric_limits<int>::max());
    o->width = length_attribute(a, "width");
    o->drill = length_attribute(a, "drill");
    // A via is round with its height equal to its width; a pad reads its number, shape and height.
    if (o->type == type_via) {
      o->shape = pad_round;
      o->height = o->width;
    } else {
      o->number = number_attribute(a);
      o->shape = pad_shape_from_text(text_attribute(a, "shape"));
      o->height = length_attribute(a, "height");
    }
    break;
  case type_pin:
    if (!read_node_object(o, a))
      return false;
    read_pin_text(o, a);
    o->shape = pin_shape_from_text(text_attribute(a, "shape"));
    break;
  case type_port:
  case type_power:
    if (!read_node_object(o, a))
      return false;
    o->textposition = side_from_text(text_attribute(a, "textposition"));
    o->text = text_attribute(a, "name");
    set_label_style(o);
    if (o->type == type_port) {
      o->shape = port_shape_from_text(text_attribute(a, "shape"));
    } else {
      o->shape = power_shape_from_text(text_attribute(a, "shape"));
      // A power symbol keeps its showname flag in fillpolygon.
      o->fillpolygon = flag_attribute(a, "showname");
    }
    break;
  case type_groundplane:
    o->points = points_attribute(a, "points");
    o->text = text_attribute(a, "net");
    // A plane reuses fields: penwidth holds the spacing, width the grid from 1 up, shape the style
    // from 0 to 2, text the net name and lines its fill lines.
    o->penwidth = length_attribute(a, "spacing");
    o->width = int_attribute(a, "grid", 1, max_length);
    o->shape = quint8(int_attribute(a, "style", 0, 2));
    o->lines = points_attribute(a, "lines");
    break;
  case type_partpin:
    // A part pin keeps its part number, from 1 to max_part_count, in drill.
    o->drill = int_attribute(a, "part", 1, max_part_count);
    o->point1 = point_attribute(a, "point1");
    read_pin_text(o, a);
    o->shape = pin_shape_from_text(text_attribute(a, "shape"));
    break;
  }
  // A type without a case here keeps only its layer.
  return true;
}

void xml_sax_handler::read_pin_text(myObject* o, const QXmlAttributes& a)
{
  o->textposition = side_from_text(text_attribute(a, "textposition"));
  o->number = number_attribute(a);
  o->text = text_attribute(a, "name");
  set_label_style(o);
}

bool xml_sax_handler::read_node_object(myObject* o, const QXmlAttributes& a)
{
  o->node1 = node_at(a, "node1");
  if (!o->node1)
    return false;
  // A node already owned by an earlier object is refused, naming its index as written.
  if (o->node1->owner)
    return refuse(shared_node_text(text_attribute(a, "node1")));
  return true;
}

bool xml_sax_handler::read_wire(myObject* o, const QXmlAttributes& a)
{
  o->node1 = node_at(a, "node1");
  if (!o->node1)
    return false;
  // Both ends may name the same node; attach_object then lists the wire once.
  o->node2 = node_at(a, "node2");
  if (!o->node2)
    return false;
  // Schematic wires take the fixed width SCH_pen_width_wire; board wires read an integer width.
  o->penwidth = reader_view->is_schematic ? SCH_pen_width_wire : pen_attribute(a, false);
  return true;
}

node_data* xml_sax_handler::node_at(const QXmlAttributes& a, const char* name)
{
  const QString text = text_attribute(a, name);
  bool ok = false;
  const int i = text.toInt(&ok);
  // Indices count from this file's first node: with node_base 10 and 13 nodes in the view, 0 to 2
  // are accepted, while 3, -1 or a text that is no number are refused.
  if (!ok || i < 0 || i >= reader_view->nodes.size() - node_base) {
    refuse(node_index_text(QLatin1String(name) + '=' + text));
    return nullptr;
  }
  return reader_view->nodes[node_base + i];
}

void xml_sax_handler::attach_object(myObject* o)
{
  // Claiming the node here is what makes read_node_object refuse a later object on it.
  if (stands_on_node(o->type))
    o->node1->owner = o;
  if (o->type == type_wire) {
    o->node1->wires.append(o);
    // Joining coincident nodes leaves a wire with both ends on one node; it is listed once.
    if (o->node2 != o->node1)
      o->node2->wires.append(o);
  }
  // In project files an object read inside a component joins it; anywhere else it belongs to no
  // component.
  reader_scene->add_object(o);
  if (file_type == file_project && reader_component)
    reader_component->add_object(o);
  else
    o->owner = nullptr;
  o->update_geometry();
  // take_back_insert removes these from the scene and deletes them if the insert fails.
  if (insert_mode)
    inserted_objects.append(o);
}
