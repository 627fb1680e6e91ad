#include "app/info_editor.h"

#include <QMimeData>

#include "app/prompt.h"
#include "data/info_text.h"

namespace {

// The text the toolkit would take from the data, in its order, with the bound it breaks.
QString pasted_fault(const QMimeData* source, bool rich)
{
  const QString qt_rich = QStringLiteral("application/x-qrichtext");
  if (rich && source->hasFormat(qt_rich))
    return rich_text_fault(QString::fromUtf8(source->data(qt_rich)));
  if (rich && source->hasHtml())
    return rich_text_fault(source->html());
  return plain_text_fault(source->text());
}

} // namespace

info_editor::info_editor(QWidget* parent) : QTextEdit(parent)
{
  setDocument(new info_text_document(this));
  // Taking a document lays it out at the editor's unshown width; the editor's own document
  // waits for the editor's size, so a text read into a tab not yet shown is laid out once.
  document()->setPageSize(QSizeF(0, 0));
}

void info_editor::insertFromMimeData(const QMimeData* source)
{
  if (!source)
    return;
  const QString fault = pasted_fault(source, acceptRichText());
  if (!fault.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, tr("Error"),
                   tr("The text is not pasted: it %1.").arg(fault));
    return;
  }
  QTextEdit::insertFromMimeData(source);
}
