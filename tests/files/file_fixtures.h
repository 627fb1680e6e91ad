#pragma once

// Helpers shared by the design-file tests: files made from XML text and the XML text of a
// written file.

#include <QFile>
#include <QLoggingCategory>
#include <QTextEdit>
#include <memory>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/file_container.h"
#include "data/file_vocabulary.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/xml_sax_handler.h"
#include "data/xml_writer.h"
#include "record_builder.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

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
  return write_bytes(path, container_text(compress_bytes(xml, -1)));
}

// The uncompressed XML of a design file; empty when it is no design file.
inline QByteArray design_file_xml(const QString& path)
{
  QByteArray block;
  if (!container_block(read_bytes(path), block))
    return QByteArray();
  return uncompress_bytes(block);
}

// Printable text that hardly compresses, the same for a size every time.
inline QString random_text(int size)
{
  QString s;
  quint32 x = 12345;
  for (int i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    s += QChar(0x21 + int((x >> 16) % 90));
  }
  return s;
}
