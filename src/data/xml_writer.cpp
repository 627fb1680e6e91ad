#include "data/xml_writer.h"

#include <QCoreApplication>
#include <QTextEdit>

#include <cstring>

#include "data/design_check.h"
#include "data/file_container.h"
#include "data/file_vocabulary.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/clock.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

myGraphicsView* writer_view = nullptr;
myGraphicsScene* writer_scene = nullptr;

void reset_xml_writer()
{
  writer_view = nullptr;
  writer_scene = nullptr;
}

namespace {

// The reference a character is written as, or null where it is written as itself.
const char* reference_for(char16_t c)
{
  switch (c) {
  case '&':
    return "&amp;";
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  case '"':
    return "&quot;";
  // As references, so the parser keeps them and every element stays on one line.
  case '\t':
    return "&#9;";
  case '\n':
    return "&#10;";
  case '\r':
    return "&#13;";
  default:
    return nullptr;
  }
}

// Walks the text as an attribute value holds it: each reference, and each run of one
// character or one surrogate pair that is kept. XML cannot hold other control characters,
// U+FFFE, U+FFFF or a lone surrogate, so those are dropped.
template <typename Reference, typename Kept>
void walk_quoted(const QString& text, Reference reference, Kept kept)
{
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (const char* r = reference_for(c)) {
      reference(r);
      continue;
    }
    if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c))
      continue;
    if (!QChar::isHighSurrogate(c)) {
      kept(i, 1);
    } else if (i + 1 < n && text[i + 1].isLowSurrogate()) {
      kept(i, 2);
      ++i;
    }
  }
}

} // namespace

QString xml_writer::quote_text(const QString& text)
{
  QString s;
  s.reserve(text.size() + 2);
  s += '"';
  walk_quoted(
      text, [&](const char* r) { s += QLatin1String(r); },
      [&](int i, int length) { s.append(text.constData() + i, length); });
  s += '"';
  return s;
}

qint64 xml_writer::quoted_size(const QString& text)
{
  qint64 size = 2;
  walk_quoted(
      text, [&](const char* r) { size += qint64(std::strlen(r)); },
      [&](int i, int length) {
        const char16_t c = text[i].unicode();
        size += length == 2 ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
      });
  return size;
}

QString xml_writer::quote_int(qint64 value)
{
  return '"' + QString::number(value) + '"';
}

QString xml_writer::save_file(const QString& path, char kind, const QString& program_version,
                              const QList<QWidget*>& documents)
{
  file.setFileName(path);
  past_limit = false;
  new_dates.clear();
  if (!open_for_write())
    return error;
  if (kind == file_project)
    settings_from_globals();
  take_info_texts(documents);
  // What the reader would refuse is not written: the old file stays.
  error = design_limits_fault(documents, kind == file_project, info_html);
  if (!error.isEmpty()) {
    discard_file();
    return error;
  }
  type = kind;
  version = program_version;
  depth = 0;
  line = QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?");
  emit_line();
  if (type == file_project) {
    line = QStringLiteral("!DOCTYPE vimaroproject");
    emit_line();
    write_project_root(documents);
  } else if (type == file_symbol) {
    line = QStringLiteral("!DOCTYPE vimaroschsymbol");
    emit_line();
    write_symbol_root(qobject_cast<myGraphicsView*>(documents.value(0)));
  } else {
    line = QStringLiteral("!DOCTYPE vimaropcbsymbol");
    emit_line();
    write_footprint_root(qobject_cast<myGraphicsView*>(documents.value(0)));
  }
  write_container();
  if (error.isEmpty())
    show_new_dates();
  return error;
}

// A save that fails changes nothing, so the dates it wrote are shown only once it is done.
void xml_writer::show_new_dates()
{
  for (const auto& d : new_dates) {
    document_switch own(d.first, d.first->scene);
    d.first->date_text->text = d.second;
    d.first->date_text->update_geometry();
  }
}

QString xml_writer::save_editor_text(const QString& path, QTextEdit* editor)
{
  file.setFileName(path);
  if (!open_for_write())
    return error;
  plain = editor->toPlainText().toUtf8();
  write_container();
  return error;
}

// The least an editor's rich text quotes to: each letter is at least one byte, and each block
// at least "<p></p>".
qint64 xml_writer::least_quoted_size(const QTextDocument* document)
{
  const qint64 blocks = document->blockCount();
  return document->characterCount() - blocks + 7 * blocks;
}

// The rich text of each info text, taken once: the guard checks the text that is written.
// The texts alone may already pass the reader's limit, which their own size can show before
// their rich text is built; the rest are then not taken.
void xml_writer::take_info_texts(const QList<QWidget*>& documents)
{
  info_html.clear();
  qint64 written = 0;
  for (QWidget* page : documents)
    if (auto* editor = qobject_cast<QTextEdit*>(page)) {
      if (stop_past_limit(written + least_quoted_size(editor->document())))
        return;
      const QString html = editor->toHtml();
      written += quoted_size(html);
      if (stop_past_limit(written))
        return;
      info_html.insert(page, html);
    }
}

bool xml_writer::open_for_write()
{
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    set_write_error(file.errorString());
    return false;
  }
  return true;
}

// Committing a cancelled save file removes the new one and keeps the old.
void xml_writer::discard_file()
{
  file.cancelWriting();
  file.commit();
}

// The old file is replaced only by a complete new one: QSaveFile writes a temporary file
// and renames it on commit.
void xml_writer::write_container()
{
  if (past_limit) {
    error = container_past_limit_fault();
    discard_file();
    return;
  }
  compressed = compress_bytes(plain, -1);
  const qint64 unpacked = plain.size();
  plain.clear();
  const QByteArray text = container_text(compressed);
  compressed.clear();
  // A file the reader would refuse as too large is not written: the old file stays.
  error = container_size_fault(unpacked, text.size());
  if (!error.isEmpty()) {
    discard_file();
    return;
  }
  const QString reason = commit_save_file(file, write_all(file, text));
  if (!reason.isEmpty())
    set_write_error(reason);
}

void xml_writer::set_write_error(const QString& reason)
{
  error = QCoreApplication::translate("xml_writer", "Cannot write file %1:\n%2.")
              .arg(file.fileName(), reason);
}

void xml_writer::emit_line()
{
  if (past_limit) {
    line.clear();
    return;
  }
  QString s(2 * depth, ' ');
  s += '<';
  s += line;
  s += QLatin1String(">\n");
  line.clear();
  const QByteArray bytes = s.toUtf8();
  if (!stop_past_limit(plain.size() + bytes.size()))
    plain += bytes;
}

// A text past the reader's limit would be refused whole, so the rest of it is neither built
// nor kept: a design of hundreds of MiB is refused at once, in the limit's memory.
bool xml_writer::stop_past_limit(qint64 size)
{
  if (size <= max_unpacked_size)
    return false;
  past_limit = true;
  plain.clear();
  line.clear();
  return true;
}

void xml_writer::add(const char* name, const QString& value)
{
  // The line's characters take at least as many bytes, so an outsized value is measured
  // before it is quoted.
  if (past_limit || stop_past_limit(plain.size() + line.size() + quoted_size(value)))
    return;
  line += ' ';
  line += QLatin1String(name);
  line += '=';
  line += quote_text(value);
}

void xml_writer::add(const char* name, qint64 value)
{
  line += ' ';
  line += QLatin1String(name);
  line += '=';
  line += quote_int(value);
}

void xml_writer::add_flag(const char* name, bool value)
{
  add(name, yes_no_text(value));
}

void xml_writer::add_node(const char* name, const node_data* node)
{
  add(name, qint64(node_index.value(node, -1)));
}

void xml_writer::write_project_root(const QList<QWidget*>& documents)
{
  line = "vimaroproject version=" + quote_text(version);
  for (int row = 0; row < settings_count; ++row) {
    const setting_entry& e = settings_table[row];
    line += ' ' + e.key + '=';
    if (e.type == QMetaType::QColor)
      line += quote_text(e.value.value<QColor>().name());
    else if (is_layer_row(row))
      line += quote_text(layer_name(e.value.toInt()));
    else if (e.type == QMetaType::Bool)
      line += quote_text(yes_no_text(e.value.toBool()));
    else if (e.type == QMetaType::Double)
      line += quote_text(number_text(e.value.toDouble()));
    else
      line += quote_int(e.value.toInt());
  }
  emit_line();
  ++depth;
  for (QWidget* page : documents)
    write_document(page);
  --depth;
  line = QStringLiteral("/vimaroproject");
  emit_line();
}

void xml_writer::write_symbol_root(myGraphicsView* view)
{
  write_library_root("vimaroschsymbol", view);
}

void xml_writer::write_footprint_root(myGraphicsView* view)
{
  write_library_root("vimaropcbsymbol", view);
}

void xml_writer::write_library_root(const char* root, myGraphicsView* view)
{
  writer_view = view;
  writer_scene = view->scene;
  line = QLatin1String(root) + " version=" + quote_text(version);
  emit_line();
  ++depth;
  write_component(writer_view->library_component);
  --depth;
  line = '/' + QLatin1String(root);
  emit_line();
}

void xml_writer::write_document(QWidget* page)
{
  if (past_limit)
    return;
  if (auto* view = qobject_cast<myGraphicsView*>(page)) {
    write_graphic_document(view, view->is_schematic);
  } else {
    line = QStringLiteral("document");
    add("name", page->objectName());
    add("type", QStringLiteral("txt"));
    add("html", info_html.value(page));
    emit_line();
  }
  line = QStringLiteral("/document");
  emit_line();
}

void xml_writer::write_graphic_document(myGraphicsView* view, bool sheet)
{
  writer_view = view;
  writer_scene = view->scene;
  line = QStringLiteral("document");
  add("name", view->name);
  if (sheet) {
    // A changed sheet carries the day of the save; its title block shows it once saved.
    QString date = view->date_text->text;
    if (view->undo_stack.canUndo()) {
      date = today_date_text();
      new_dates.append({view, date});
    }
    add("type", QStringLiteral("sch"));
    add("pagewidth", view->pagewidth);
    add("pageheight", view->pageheight);
    add("organization", view->organization_text->text);
    add("title", view->title_text->text);
    add("docnum", view->docnum_text->text);
    add("rev", view->rev_text->text);
    add("date", date);
  } else {
    add("type", QStringLiteral("pcb"));
    add("origin", point_text(view->origin));
  }
  emit_line();
  ++depth;
  write_nodes();
  for (const myObject* o : writer_scene->objects)
    if (!o->owner)
      write_object(o);
  for (const myComponent* c : view->components)
    write_component(c);
  --depth;
}

void xml_writer::write_nodes()
{
  node_index.clear();
  node_index.reserve(writer_view->nodes.size());
  for (int i = 0; i < writer_view->nodes.size() && !past_limit; ++i) {
    const node_data* node = writer_view->nodes[i];
    node_index.insert(node, i);
    line = QStringLiteral("node");
    add("index", qint64(i));
    add("point", point_text(node->point));
    line += QLatin1String(" /");
    emit_line();
  }
}

void xml_writer::write_component(const myComponent* c)
{
  if (past_limit)
    return;
  const bool project = type == file_project;
  const bool symbol = writer_view->is_schematic;
  line = symbol ? QStringLiteral("symbol ") : QStringLiteral("footprint ");
  add("idstamp", c->idstamp);
  if (symbol)
    add("partcount", c->partcount);
  if (symbol && project)
    add("part", c->part);
  add("alias", c->alias);
  add("name", c->name);
  add("value", c->value);
  if (symbol) {
    add_flag("pinnumbervisible", c->pinnumbervisible);
    add_flag("pinnamevisible", c->pinnamevisible);
    add("ungatedpins", c->ungatedpins);
  }
  if (project || !symbol)
    add("footprintlink", c->footprintlink);
  if (symbol && !project)
    add("devices", c->devices);
  if (project)
    add("anchorpoint", point_text(c->anchorpoint));
  emit_line();
  ++depth;
  if (project) {
    for (const myObject* o : c->objects)
      write_object(o);
  } else {
    write_nodes();
    for (const myObject* o : writer_scene->objects)
      write_object(o);
  }
  --depth;
  line = symbol ? QStringLiteral("/symbol") : QStringLiteral("/footprint");
  emit_line();
}

void xml_writer::write_text_style(const myObject* o)
{
  add("height", o->text_height);
  add_flag("bold", o->bold);
  add_flag("italic", o->italic);
}

void xml_writer::write_object(const myObject* o)
{
  if (past_limit)
    return;
  const QString word = object_type_text(o->type);
  if (word.isEmpty())
    return; // the editing pseudo-type is never stored
  const bool schematic = writer_view->is_schematic;
  const bool project = type == file_project;
  const QString pen = pen_width_text(int(o->penwidth), schematic);
  line = word;
  if (o->type == type_pad || o->type == type_via) {
    add("layerfrom", layer_name(o->layer));
    add("layerto", layer_name(o->layerto));
  } else {
    add("layer", layer_name(o->layer));
  }
  switch (o->type) {
  case type_wire:
    add_node("node1", o->node1);
    add_node("node2", o->node2);
    if (!schematic)
      add("penwidth", qint64(o->penwidth));
    break;
  case type_polyline:
    add("points", points_text(o->points));
    add("penwidth", pen);
    break;
  case type_ellipse:
  case type_rectangle:
    add("point1", point_text(o->point1));
    add("width", o->width);
    add("height", o->height);
    add_flag("fillpolygon", o->fillpolygon);
    add("penwidth", pen);
    break;
  case type_polygon:
    add("points", points_text(o->points));
    add("penwidth", pen);
    add_flag("fillpolygon", o->fillpolygon);
    break;
  case type_text:
    add("point1", point_text(o->point1));
    add("text", o->text);
    write_text_style(o);
    add("textposition", side_text(o->textposition));
    if (!schematic)
      add_flag("textmirror", o->textmirror);
    break;
  case type_ident:
  case type_value:
    add("point1", point_text(o->point1));
    if (o->type == type_ident && !schematic)
      write_text_style(o);
    add("textposition", side_text(o->textposition));
    // Bottom-side idents and values are mirrored; without the flag they would come back
    // unmirrored.
    if (!schematic)
      add_flag("textmirror", o->textmirror);
    break;
  case type_pin:
    add_node("node1", o->node1);
    add("number", o->number);
    add("name", o->text);
    add("textposition", side_text(o->textposition));
    add("shape", pin_shape_text(o->shape));
    break;
  case type_pad:
    add_node("node1", o->node1);
    add("number", o->number);
    if (project)
      add("net", o->node1->net);
    add("shape", pad_shape_text(o->shape));
    add("width", o->width);
    add("height", o->height);
    add("drill", o->drill);
    break;
  case type_via:
    add_node("node1", o->node1);
    if (project)
      add("net", o->node1->net);
    add("width", o->width);
    add("drill", o->drill);
    break;
  case type_port:
  case type_power:
    add_node("node1", o->node1);
    add("name", o->text);
    add("textposition", side_text(o->textposition));
    if (o->type == type_port) {
      add("shape", port_shape_text(o->shape));
    } else {
      add("shape", power_shape_text(o->shape));
      add_flag("showname", o->fillpolygon);
    }
    break;
  case type_groundplane:
    add("points", points_text(o->points));
    add("net", o->text);
    add("spacing", qint64(o->penwidth));
    add("grid", o->width);
    add("style", o->shape);
    // Without the attribute the reader knows the fills are stale; an empty list is a
    // fresh fill that produced no line.
    if (!writer_view->planes_stale)
      add("lines", points_text(o->lines));
    break;
  case type_partpin:
    add("part", o->drill);
    add("point1", point_text(o->point1));
    add("number", o->number);
    add("name", o->text);
    add("textposition", side_text(o->textposition));
    add("shape", pin_shape_text(o->shape));
    break;
  }
  line += QLatin1String(" /");
  emit_line();
}
