#include "outputs/text_print.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>

// The printer says nothing when it cannot open its file, so the file is tried first.
QString print_text_to_pdf(QTextDocument* document, const QString& path)
{
  QFile probe(path);
  if (!probe.open(QIODevice::WriteOnly))
    return QCoreApplication::translate("text_print", "Cannot write file %1:\n%2")
        .arg(path, probe.errorString());
  probe.close();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  document->print(&printer);
  return QString();
}
