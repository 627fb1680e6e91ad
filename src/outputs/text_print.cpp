#include "outputs/text_print.h"

#include <QPrinter>
#include <QTextDocument>

#include "outputs/output_file.h"

// The printer says nothing when it cannot open its file, so the file is made first; the
// document's print says nothing either, so the file's end tells whether it finished.
QString print_text_to_pdf(QTextDocument* document, const QString& path)
{
  pdf_output_file file(path);
  const QString error = file.open();
  if (!error.isEmpty())
    return error;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file.printer_path());
  document->print(&printer);
  return file.commit(true);
}
