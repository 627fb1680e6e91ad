#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSaveFile>
#include <QString>

class QTextDocument;
class QTextEdit;
class QWidget;
class myGraphicsScene;
class myGraphicsView;
struct myComponent;
struct myObject;
struct node_data;

// The document being written and its scene.
extern myGraphicsView* writer_view;
extern myGraphicsScene* writer_scene;
void reset_xml_writer();

// Writes one project, symbol or footprint file (file type 1, 2 or 3). The file is replaced
// only when the whole text was written, and only by a file the reader takes. The save functions
// return the error text, empty on success.
struct xml_writer {
  QString version;
  char type = 0;
  qint8 depth = 0;
  QString line;
  QSaveFile file;
  QByteArray plain;
  QByteArray compressed;
  QString error;
  // Set once the text passes the reader's limit: the rest is not built.
  bool past_limit = false;

  // A project's documents are its tab pages in order: views and info editors. A symbol or
  // footprint file is the one view given.
  QString save_file(const QString& path, char kind, const QString& program_version,
                    const QList<QWidget*>& documents);
  QString save_editor_text(const QString& path, QTextEdit* editor);

  static QString quote_text(const QString& text);
  static QString quote_int(qint64 value);
  // The bytes quote_text(text) takes in UTF-8, counted without building it.
  static qint64 quoted_size(const QString& text);
  // No more than quoted_size of the document's rich text, from its size alone.
  static qint64 least_quoted_size(const QTextDocument* document);

private:
  void take_info_texts(const QList<QWidget*>& documents);
  bool open_for_write();
  void discard_file();
  void write_container();
  void set_write_error(const QString& reason);
  void emit_line();
  bool stop_past_limit(qint64 size);
  void write_project_root(const QList<QWidget*>& documents);
  void write_symbol_root(myGraphicsView* view);
  void write_footprint_root(myGraphicsView* view);
  void write_library_root(const char* root, myGraphicsView* view);
  void write_document(QWidget* page);
  void write_graphic_document(myGraphicsView* view, bool sheet);
  void show_new_dates();
  void write_nodes();
  void write_component(const myComponent* component);
  void write_object(const myObject* object);
  void write_text_style(const myObject* object);
  void add(const char* name, const QString& value);
  void add(const char* name, qint64 value);
  void add_flag(const char* name, bool value);
  void add_node(const char* name, const node_data* node);

  // The rich text of each info text of the project being written.
  QHash<const QWidget*, QString> info_html;
  // The changed sheets written, each with the day of the save.
  QList<QPair<myGraphicsView*, QString>> new_dates;
  // Position of each node in writer_view's list, so indexes are found in constant time.
  QHash<const node_data*, int> node_index;
};
