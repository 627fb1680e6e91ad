#include "data/device_list.h"

#include <QTreeWidgetItem>

#include "data/design_limits.h"
#include "data/file_container.h"
#include "data/file_vocabulary.h"
#include "data/xml_characters.h"
#include "data/xml_feed.h"

namespace {

// Where line `line` (from 1) of the text begins.
int line_start(const QByteArray& text, int line)
{
  int start = 0;
  for (int n = 1; n < line; ++n)
    start = text.indexOf('\n', start) + 1;
  return start;
}

// The first `count` non-empty items of a ";"-separated list; the rest is not split.
QStringList first_items(const QString& list, int count)
{
  QStringList items;
  int start = 0;
  while (items.size() < count && start < list.size()) {
    int end = list.indexOf(';', start);
    if (end < 0)
      end = list.size();
    if (end > start)
      items << list.mid(start, end - start);
    start = end + 1;
  }
  return items;
}

} // namespace

// A file that is no design file, or a damaged one, just has no devices.
bool xml_sax_handler_read_devices::read_file()
{
  const design_read result = read_design_xml(file, xml, read_error);
  if (result == design_read::not_design_file || result == design_read::damaged)
    read_error.clear();
  return result == design_read::read;
}

QString xml_sax_handler_read_devices::read_devices(const QString& path, QTreeWidgetItem* parent,
                                                   QList<QTreeWidgetItem*>& rows)
{
  file.setFileName(path);
  if (!read_file()) {
    file.close();
    return read_error;
  }
  // Declared entities and deep nesting cost the parser gigabytes or its stack: such a file
  // is unreadable and gives no rows.
  QString declared;
  if (xml_entity_declaration(xml, declared) > 0 || xml_deep_element(xml, max_element_depth) > 0) {
    file.close();
    return QString();
  }
  // A tag of very many attributes ends the list as a syntax error does, but before the
  // parser spends seconds and gigabytes gathering it.
  QString crowded;
  const int crowded_line = xml_crowded_element(xml, max_attribute_count, crowded);
  if (crowded_line > 0)
    xml.truncate(line_start(xml, crowded_line));
  parent_item = parent;
  items = &rows;
  reader.setContentHandler(this);
  reader.setErrorHandler(this);
  source.setData(QString());
  reader.parse(&source, true);
  attribute_error = false;

  const char* text = xml.constData();
  int start = 0;
  while (!parse_failed) {
    const int end = xml.indexOf('\n', start);
    if (end < 0)
      break;
    feed(text + start, end - start);
    start = end + 1;
  }
  if (!parse_failed && start < xml.size())
    feed(text + start, xml.size() - start);
  file.close();
  return error_text;
}

void xml_sax_handler_read_devices::feed(const char* data, int size)
{
  feed_line(reader, source, line, data, size);
}

bool xml_sax_handler_read_devices::startElement(const QString&, const QString&, const QString& name,
                                                const QXmlAttributes& attributes)
{
  if (name != QLatin1String("symbol"))
    return true;
  const QString devices = attributes.value(QLatin1String("devices"));
  if (devices.isEmpty())
    return true;
  // A symbol offers at most max_device_count devices; the rest are left out.
  const QStringList parts = first_items(devices, 2 * (max_device_count - device_count));
  // A last device without a footprint path has no row.
  for (int i = 0; i + 1 < parts.size(); i += 2, ++device_count) {
    const QString& footprint = parts[i + 1];
    QString file_name = footprint.mid(footprint.lastIndexOf('/') + 1);
    if (file_name.endsWith(QLatin1String(".pff")))
      file_name.chop(4);
    auto* row = new QTreeWidgetItem(parent_item, 0);
    row->setText(0, parts[i]);
    row->setText(1, file_name);
    row->setText(2, footprint);
    items->append(row);
  }
  return true;
}

bool xml_sax_handler_read_devices::endElement(const QString&, const QString&, const QString&)
{
  return true;
}

bool xml_sax_handler_read_devices::characters(const QString&)
{
  return true;
}

QString xml_sax_handler_read_devices::errorString() const
{
  return error_text;
}

bool xml_sax_handler_read_devices::fatalError(const QXmlParseException&)
{
  parse_failed = true;
  return false;
}
