#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVector>
#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

class QTextEdit;
class myGraphicsScene;
class myGraphicsView;
struct myComponent;
struct myObject;
struct node_data;

// The document being filled, its scene, the component whose element is open and the
// object being read.
extern myGraphicsView* reader_view;
extern myGraphicsScene* reader_scene;
extern myComponent* reader_component;
extern myObject* reader_object;
void reset_xml_reader();

// Reads a project, symbol or footprint file into documents, or in insert mode one library
// file as a new component of the current document. A file either reads completely or
// leaves nothing built: a failed open closes the documents, a failed insert takes back
// what it added.
class xml_sax_handler : public QXmlDefaultHandler {
public:
  bool insert_mode = false;
  QFile file;
  int line_count = 0;
  bool root_seen = false;
  QXmlSimpleReader reader;
  QXmlInputSource source;
  QString line;
  QString error_text;
  QByteArray xml;
  // A quiet reader shows no box: it keeps its first message for the caller.
  bool quiet = false;
  QString quiet_message;

  bool open_file(const QString& path, bool insert);
  bool load_to_editor(const QString& path, QTextEdit* editor);
  bool read_file();

  bool startElement(const QString& namespace_uri, const QString& local_name, const QString& name,
                    const QXmlAttributes& attributes) override;
  bool endElement(const QString& namespace_uri, const QString& local_name,
                  const QString& name) override;
  bool characters(const QString& text) override;
  bool skippedEntity(const QString& name) override;
  QString errorString() const override;
  bool fatalError(const QXmlParseException& exception) override;

  bool wrong_attribute_value(const QString& text);
  bool unexpected_element(const QString& name);

private:
  // What an open element is, which decides the elements allowed inside it.
  enum element_kind : char {
    project_root,
    symbol_root,
    footprint_root,
    sheet_document,
    board_document,
    info_document,
    project_component,
    library_component,
    leaf
  };

  void feed(const char* data, int size);
  void show_error(const QString& text);
  void show_parse_error(const QString& message);
  bool refuse(const QString& text);
  void refuse_costly_markup();
  bool refuse_unsound_attributes(const QString& element, const QXmlAttributes& a);
  void take_back_insert();

  bool start_root(const QString& name, const QXmlAttributes& a);
  void read_project_settings(const QXmlAttributes& a);
  void check_grid_steps(const QXmlAttributes& a);
  bool end_root(element_kind root);
  bool start_child(const QString& name, const QXmlAttributes& a);
  bool read_node(const QXmlAttributes& a);
  bool read_document(const QXmlAttributes& a);
  bool read_sheet_attributes(const QXmlAttributes& a);
  bool read_component(const QXmlAttributes& a);
  void read_symbol_attributes(myComponent* c, const QXmlAttributes& a);
  bool read_object(quint8 type, const QXmlAttributes& a);
  bool read_object_fields(myObject* o, const QXmlAttributes& a);
  bool read_node_object(myObject* o, const QXmlAttributes& a);
  void read_pin_text(myObject* o, const QXmlAttributes& a);
  bool read_wire(myObject* o, const QXmlAttributes& a);
  void attach_object(myObject* o);
  node_data* node_at(const QXmlAttributes& a, const char* name);

  QVector<element_kind> open_elements;
  bool root_ended = false;
  int document_count = 0;
  bool board_read = false;
  bool component_read = false;
  // Any plane of the current document without fill lines makes its fills stale.
  bool plane_without_lines = false;
  // Insert mode: nodes are numbered after those already in the view, and everything
  // added is remembered so a failed insert can take it back.
  int node_base = 0;
  int component_base = 0;
  QList<myObject*> inserted_objects;
};
