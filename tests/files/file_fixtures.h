#pragma once

// Helpers shared by the design-file tests: files made from XML text, the XML text of a
// written file, a main window for project documents and small builders of records.

#include <QFile>
#include <QLoggingCategory>
#include <QTextEdit>
#include <memory>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/file_vocabulary.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/xml_sax_handler.h"
#include "data/xml_writer.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

// The reader traces every line; the tests do not need that.
inline void quiet_reader_trace()
{
  QLoggingCategory::setFilterRules("vimaro.reader.debug=false");
}

inline QByteArray read_bytes(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  return f.readAll();
}

inline bool write_bytes(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file in the design-file container holding the given XML text.
inline bool write_design_file(const QString& path, const QByteArray& xml)
{
  const QByteArray block = compress_bytes(xml, -1);
  return write_bytes(path, QString::fromLatin1(block.constData(), block.size()).toUtf8());
}

// The uncompressed XML of a design file; empty when it is no design file.
inline QByteArray design_file_xml(const QString& path)
{
  QByteArray block;
  if (!container_block(read_bytes(path), block))
    return QByteArray();
  return uncompress_bytes(block);
}

// The main window the reader and the project writer work with.
struct window_fixture {
  std::unique_ptr<win_main> window;

  window_fixture()
  {
    font_directory = test_runtime_dir() + "/Internal_Vector_Font";
    symbol_directory = test_runtime_dir() + "/Library/SDT";
    footprint_directory = test_runtime_dir() + "/Library/PCB";
    program_version = "1.4.0";
    window = std::make_unique<win_main>();
    main_window = window.get();
  }

  ~window_fixture()
  {
    window->close_documents();
    main_window = nullptr;
  }

  // An empty project, as the reader or File New leaves the window before documents come.
  void start_project()
  {
    window->close_documents();
    file_type = file_project;
    window->change_file_type(file_project);
  }
};

inline node_data* add_node(myGraphicsView* view, int x, int y)
{
  node_data* n = view->new_node();
  n->point = QPoint(x, y);
  view->nodes.append(n);
  return n;
}

// An object in the view's scene; node-based types stand on the node, wires join two.
inline myObject* add_object(myGraphicsView* view, quint8 type, quint8 layer,
                            node_data* n1 = nullptr, node_data* n2 = nullptr)
{
  myObject* o = new myObject(type);
  o->layer = layer;
  o->layerto = layer;
  o->node1 = n1;
  o->node2 = n2;
  if (type == type_wire) {
    n1->wires.append(o);
    n2->wires.append(o);
  } else if (n1) {
    n1->owner = o;
  }
  view->scene->add_object(o);
  return o;
}
