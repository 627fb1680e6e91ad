#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

class QTreeWidgetItem;

// Reads the devices of one schematic symbol file, at most max_device_count, into tree
// rows: device name, footprint file name, footprint path as written. Builds no documents.
class xml_sax_handler_read_devices : public QXmlDefaultHandler {
public:
  QFile file;
  QTreeWidgetItem* parent_item = nullptr;
  QList<QTreeWidgetItem*>* items = nullptr;
  QXmlSimpleReader reader;
  QXmlInputSource source;
  QString line;
  QString error_text;
  QString read_error;
  QByteArray xml;

  // The message to show in a warning box titled "Error", empty when there is none: a file
  // that is no design file gives no rows and no message.
  QString read_devices(const QString& path, QTreeWidgetItem* parent, QList<QTreeWidgetItem*>& rows);
  bool read_file();

  bool startElement(const QString& namespace_uri, const QString& local_name, const QString& name,
                    const QXmlAttributes& attributes) override;
  bool endElement(const QString& namespace_uri, const QString& local_name,
                  const QString& name) override;
  bool characters(const QString& text) override;
  QString errorString() const override;
  bool fatalError(const QXmlParseException& exception) override;

private:
  void feed(const char* data, int size);

  bool parse_failed = false;
  int device_count = 0;
};
