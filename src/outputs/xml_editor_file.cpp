#include "outputs/xml_editor_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include "data/design_limits.h"
#include "data/file_container.h"
#include "data/xml_characters.h"

namespace {

QString tr(const char* text)
{
  return QCoreApplication::translate("xml_editor_file", text);
}

// The text's longest line, in bytes.
int longest_line(const QByteArray& text)
{
  int longest = 0;
  int start = 0;
  while (start <= text.size()) {
    int end = text.indexOf('\n', start);
    if (end < 0)
      end = text.size();
    longest = qMax(longest, end - start);
    start = end + 1;
  }
  return longest;
}

} // namespace

QString editor_file_read(const QString& path, QString& xml)
{
  QFile file(path);
  QByteArray plain;
  QString message;
  if (read_design_xml(file, plain, message) != design_read::read)
    return message;
  if (plain.size() > max_editor_text_size || longest_line(plain) > max_editor_line_length)
    return tr("File %1 is too large for the XML editor.").arg(path);
  xml = QString::fromUtf8(plain);
  return QString();
}

// The old file is replaced only by a complete new one, and only by one the reader takes:
// a text that compresses badly takes more room on disk than in the editor.
QString editor_file_write(const QString& path, const QString& xml)
{
  const QByteArray plain = xml.toUtf8();
  const QByteArray text = container_text(compress_bytes(plain, -1));
  const QString fault = container_size_fault(plain.size(), text.size());
  if (!fault.isEmpty())
    return fault;
  const QString reason = write_whole_file(path, text, QIODevice::WriteOnly);
  if (reason.isEmpty())
    return QString();
  return tr("Cannot write file %1:\n%2.").arg(path, reason);
}

QString xml_syntax_error(const QString& xml)
{
  // The parser would expand declared entities without bound.
  QString declared;
  const int declared_line = xml_entity_declaration(xml.toUtf8(), declared);
  if (declared_line > 0)
    return tr("%1 in line %2.").arg(declared).arg(declared_line);
  QXmlStreamReader reader(xml);
  while (!reader.atEnd())
    reader.readNext();
  if (!reader.hasError())
    return QString();
  return tr("%1 in line %2.").arg(reader.errorString()).arg(reader.lineNumber());
}
