#include "data/xml_sax_handler.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QTextEdit>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/design_limits.h"
#include "data/file_container.h"
#include "data/file_vocabulary.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "data/xml_characters.h"
#include "data/xml_feed.h"
#include "data/xml_writer.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

// The line trace of the reader, off unless asked for with "vimaro.reader.debug=true": on a
// large file it would slow every open and flood the terminal.
Q_LOGGING_CATEGORY(reader_trace, "vimaro.reader", QtInfoMsg)

myGraphicsView* reader_view = nullptr;
myGraphicsScene* reader_scene = nullptr;
myComponent* reader_component = nullptr;
myObject* reader_object = nullptr;

namespace {

QString tr(const char* text)
{
  return QCoreApplication::translate("xml_sax_handler", text);
}

// The root of the library file the preview loads into a sheet or a board.
QString library_root(bool is_schematic)
{
  return is_schematic ? QStringLiteral("vimaroschsymbol") : QStringLiteral("vimaropcbsymbol");
}

} // namespace

void reset_xml_reader()
{
  reader_view = nullptr;
  reader_scene = nullptr;
  reader_component = nullptr;
  reader_object = nullptr;
}

void xml_sax_handler::show_error(const QString& text)
{
  if (!quiet)
    prompt_message(main_window, QMessageBox::Warning, tr("Error"), text);
  else if (quiet_message.isEmpty())
    quiet_message = text;
}

bool xml_sax_handler::read_file()
{
  QString message;
  if (read_design_xml(file, xml, message) == design_read::read)
    return true;
  show_error(message);
  return false;
}

bool xml_sax_handler::load_to_editor(const QString& path, QTextEdit* editor)
{
  file.setFileName(path);
  if (!read_file()) {
    file.close();
    return false;
  }
  editor->clear();
  editor->setPlainText(QString::fromUtf8(xml));
  file.close();
  return true;
}

bool xml_sax_handler::open_file(const QString& path, bool insert)
{
  insert_mode = insert;
  file.setFileName(path);
  if (!read_file()) {
    file.close();
    return false;
  }
  if (insert_mode) {
    node_base = current_view->nodes.size();
    component_base = current_view->components.size();
  }
  reader.setContentHandler(this);
  reader.setErrorHandler(this);
  root_seen = false;
  source.setData(QString());
  reader.parse(&source, true);
  line_count = 0;
  attribute_error = false;

  QString fault;
  const int fault_line = xml_character_fault(xml, fault);
  if (fault_line > 0) {
    line_count = fault_line;
    show_parse_error(fault);
  }
  if (error_text.isEmpty())
    refuse_costly_markup();
  // The parser gets one line at a time, without its line break.
  const char* text = xml.constData();
  const int size = xml.size();
  int start = 0;
  while (error_text.isEmpty()) {
    const int end = xml.indexOf('\n', start);
    if (end < 0)
      break;
    ++line_count;
    qCDebug(reader_trace).noquote().nospace() << "LINEA: " << line_count;
    feed(text + start, end - start);
    start = end + 1;
  }
  if (error_text.isEmpty() && start < size)
    feed(text + start, size - start);
  if (error_text.isEmpty() && !root_ended)
    show_parse_error(tr("The file ends before its elements are closed."));
  file.close();

  if (error_text.isEmpty())
    return true;
  if (insert_mode)
    take_back_insert();
  else if (!(current_view && current_view->is_preview))
    main_window->close_documents();
  return false;
}

// The parser would spend seconds and gigabytes on these before it could be stopped.
void xml_sax_handler::refuse_costly_markup()
{
  QString message;
  int fault_line = xml_entity_declaration(xml, message);
  if (fault_line == 0) {
    QString name;
    fault_line = xml_crowded_element(xml, max_attribute_count, name);
    message = tr("Element %1 has too many attributes.").arg(name);
  }
  if (fault_line > 0) {
    line_count = fault_line;
    show_parse_error(message);
  }
}

void xml_sax_handler::feed(const char* data, int size)
{
  feed_line(reader, source, line, data, size);
}

void xml_sax_handler::show_parse_error(const QString& message)
{
  if (error_text.isEmpty())
    error_text = message;
  // One pass, so a "%" in the file name or the message is not taken for a place-holder.
  show_error(tr("File %1\nParse error at line %2 in XML data:\n%3")
                 .arg(file.fileName(), QString::number(line_count), message));
}

// Removes what a failed insert added to the current document.
void xml_sax_handler::take_back_insert()
{
  for (myObject* o : inserted_objects) {
    current_scene->remove_object(o);
    delete o;
  }
  inserted_objects.clear();
  while (current_view->components.size() > component_base)
    delete current_view->components.takeLast();
  while (current_view->nodes.size() > node_base)
    current_view->nodes.removeLast();
  reader_component = nullptr;
}

bool xml_sax_handler::startElement(const QString&, const QString&, const QString& name,
                                   const QXmlAttributes& attributes)
{
  if (refuse_unsound_attributes(name, attributes))
    return false;
  if (!root_seen)
    return start_root(name, attributes);
  if (!start_child(name, attributes))
    return false;
  if (attribute_error)
    return wrong_attribute_value(attribute_error_text);
  return true;
}

bool xml_sax_handler::endElement(const QString&, const QString&, const QString&)
{
  if (open_elements.isEmpty())
    return true;
  const element_kind kind = open_elements.takeLast();
  switch (kind) {
  case project_root:
  case symbol_root:
  case footprint_root:
    return end_root(kind);
  case sheet_document:
  case board_document:
    current_view->zoom_to_all();
    main_window->end_read_document();
    break;
  case info_document:
    main_window->end_read_document();
    break;
  case project_component:
  case library_component:
    if (file_type == file_project && main_window && main_window->make_part_pins_on_load)
      current_view->make_part_pins(reader_component, false);
    if (kind == library_component)
      current_view->zoom_to_all();
    reader_component = nullptr;
    break;
  case leaf:
    break;
  }
  return true;
}

bool xml_sax_handler::characters(const QString&)
{
  return true;
}

// The toolkit's parser drops an undeclared entity; XML makes it an error.
bool xml_sax_handler::skippedEntity(const QString& name)
{
  return refuse(tr("The entity %1 is not declared.").arg(name));
}

QString xml_sax_handler::errorString() const
{
  return error_text;
}

bool xml_sax_handler::fatalError(const QXmlParseException& exception)
{
  show_parse_error(exception.message());
  return false;
}

bool xml_sax_handler::wrong_attribute_value(const QString& text)
{
  return refuse(wrong_attribute_text(text));
}

bool xml_sax_handler::unexpected_element(const QString& name)
{
  return refuse(tr("Unexpected %1").arg(name));
}

bool xml_sax_handler::refuse(const QString& text)
{
  error_text = text;
  return false;
}

// The toolkit's parser keeps both values of a repeated attribute, and a declared entity
// can hold a reference to a character XML forbids; XML makes both errors. The names seen
// are kept in a set, so an element with very many attributes costs linear time.
bool xml_sax_handler::refuse_unsound_attributes(const QString& element, const QXmlAttributes& a)
{
  if (a.length() > max_attribute_count) {
    refuse(tr("Element %1 has too many attributes.").arg(element));
    return true;
  }
  QSet<QString> names;
  names.reserve(a.length());
  for (int i = 0; i < a.length(); ++i) {
    const QString name = a.qName(i);
    if (names.contains(name)) {
      refuse(tr("The attribute %1 is given twice.").arg(name));
      return true;
    }
    names.insert(name);
    const QString fault = xml_text_fault(a.value(i));
    if (!fault.isEmpty()) {
      refuse(fault);
      return true;
    }
  }
  return false;
}

bool xml_sax_handler::start_root(const QString& name, const QXmlAttributes& a)
{
  reset_xml_reader();
  element_kind kind;
  if (name == QLatin1String("vimaroproject"))
    kind = project_root;
  else if (name == QLatin1String("vimaroschsymbol"))
    kind = symbol_root;
  else if (name == QLatin1String("vimaropcbsymbol"))
    kind = footprint_root;
  else
    return unexpected_element(name);
  // The preview loads only the kind of library file it asked for.
  if (insert_mode && name != library_root(current_view->is_schematic))
    return unexpected_element(name);
  a.value("version");
  root_seen = true;
  open_elements.append(kind);
  if (insert_mode)
    return true;
  if (kind == project_root) {
    file_type = file_project;
    read_project_settings(a);
  } else {
    file_type = kind == symbol_root ? file_symbol : file_footprint;
    settings_load();
  }
  settings_to_globals();
  return true;
}

void xml_sax_handler::read_project_settings(const QXmlAttributes& a)
{
  for (int row = 0; row < settings_count; ++row) {
    setting_entry& e = settings_table[row];
    const QString text = a.value(e.key);
    if (text.isEmpty()) {
      e.value = e.factory;
      continue;
    }
    if (is_layer_row(row))
      e.value = int(layer_from_name(text));
    else if (e.type == QMetaType::Bool)
      e.value = yes_no_from_text(text);
    else if (e.type == QMetaType::Int)
      e.value = int_fits(text) ? text.toInt() : QVariant();
    else if (e.type == QMetaType::Double)
      e.value = number_from_text(text);
    else
      e.value = QColor(text);
    // An unusable value would reach the drawing code, so it is reported like a bad key.
    if (!e.value.isValid() || !setting_in_range(row, e.value)) {
      set_attribute_error(e.key + '=' + text);
      e.value = e.factory;
    }
  }
  check_grid_steps(a);
  settings_keep_copper_spans();
}

// The board grid's step in units depends on its unit flag, read after the size.
void xml_sax_handler::check_grid_steps(const QXmlAttributes& a)
{
  setting_entry& size = settings_table[row_PCB_grid_size];
  const bool thou = settings_table[row_PCB_grid_thou].value.toBool();
  if (!board_grid_allowed(size.value.toDouble(), thou)) {
    set_attribute_error(size.key + '=' + a.value(size.key));
    size.value = size.factory;
  }
}

// The preview reads a library file under the project file type, so what the file lacks
// follows from its root.
bool xml_sax_handler::end_root(element_kind root)
{
  root_ended = true;
  const bool project = root == project_root;
  if (project ? document_count == 0 : !component_read) {
    const char* missing = project ? "document" : root == symbol_root ? "symbol" : "footprint";
    return refuse(holds_none_text(missing));
  }
  if (!insert_mode) {
    main_window->change_file_type(char(file_type));
    main_window->change_document(0);
  }
  return true;
}
