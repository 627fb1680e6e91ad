#include "outputs/text_print.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

#include "outputs/output_file.h"

// The document's print owns its painter and ends it before the file is committed; a write
// that failed on the way makes the commit fail.
QString print_text_to_pdf(QTextDocument* document, const QString& path)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return output_file_failure(path, file.errorString());
  {
    QPdfWriter writer(&file);
    // The page that the high-resolution printer gave the text before.
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    document->print(&writer);
  }
  return commit_output_file(file, path);
}
