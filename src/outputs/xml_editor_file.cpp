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

// The first line longer than the editor takes, counted from 1, and its length in bytes; 0
// when there is none.
int line_past_bound(const QByteArray& text, int& length)
{
  int start = 0;
  for (int line = 1; start <= text.size(); ++line) {
    int end = text.indexOf('\n', start);
    if (end < 0)
      end = text.size();
    if (end - start > max_editor_line_length) {
      length = end - start;
      return line;
    }
    start = end + 1;
  }
  return 0;
}

// Why the editor would not open the text; empty when it would.
QString editor_bound_fault(const QByteArray& text)
{
  if (text.size() > max_editor_text_size)
    return tr("The text takes %1 bytes, and the XML editor opens no text of more than %2 MiB.")
        .arg(text.size())
        .arg(max_editor_text_size / mebibyte);
  int length = 0;
  const int line = line_past_bound(text, length);
  if (line > 0)
    return tr("Line %1 is %2 bytes long, and the XML editor opens no line of more than %3 MiB.")
        .arg(line)
        .arg(length)
        .arg(max_editor_line_length / mebibyte);
  return QString();
}

} // namespace

QString editor_file_read(const QString& path, QString& xml)
{
  QFile file(path);
  QByteArray plain;
  QString message;
  if (read_design_xml(file, plain, message) != design_read::read)
    return message;
  if (!editor_bound_fault(plain).isEmpty())
    return tr("File %1 is too large for the XML editor.").arg(path);
  xml = QString::fromUtf8(plain);
  return QString();
}

// The old file is replaced only by a complete new one, and only by one the editor and the
// reader take: a text that compresses badly takes more room on disk than in the editor.
QString editor_file_write(const QString& path, const QString& xml)
{
  const QByteArray plain = xml.toUtf8();
  const QString bound = editor_save_fault(plain);
  if (!bound.isEmpty())
    return bound;
  const QByteArray text = container_text(compress_bytes(plain, -1));
  const QString fault = container_size_fault(plain.size(), text.size());
  if (!fault.isEmpty())
    return fault;
  const QString reason = write_whole_file(path, text, QIODevice::WriteOnly);
  if (reason.isEmpty())
    return QString();
  return tr("Cannot write file %1:\n%2.").arg(path, reason);
}

QString editor_save_fault(const QByteArray& xml)
{
  const QString bound = editor_bound_fault(xml);
  return bound.isEmpty() ? bound : bound + ' ' + tr("Nothing was saved.");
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
