#include "app/info_editor.h"

#include <QMimeData>

#include "app/prompt.h"
#include "data/info_text.h"

namespace {

// The rich text the toolkit would take from the data, in its order; empty for plain text.
QString pasted_html(const QMimeData* source, bool rich)
{
  const QString qt_rich = QStringLiteral("application/x-qrichtext");
  if (rich && source->hasFormat(qt_rich))
    return QString::fromUtf8(source->data(qt_rich));
  if (rich && source->hasHtml())
    return source->html();
  return QString();
}

} // namespace

info_editor::info_editor(QWidget* parent) : QTextEdit(parent)
{
  setDocument(new info_text_document(this));
  // Taking a document lays it out at the editor's unshown width; the editor's own document
  // waits for the editor's size, so a text read into a tab not yet shown is laid out once.
  document()->setPageSize(QSizeF(0, 0));
}

// Rich text is pasted as the reader would rebuild it, so what is pasted can be saved and
// opened again.
void info_editor::insertFromMimeData(const QMimeData* source)
{
  if (!source)
    return;
  const QString html = pasted_html(source, acceptRichText());
  const rebuilt_info_text rebuilt = html.isEmpty() ? rebuilt_info_text() : rebuild_info_text(html);
  const QString fault = html.isEmpty() ? plain_text_fault(source->text()) : rebuilt.fault;
  if (!fault.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, tr("Error"),
                   tr("The text is not pasted: it %1.").arg(fault));
    return;
  }
  if (html.isEmpty()) {
    QTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData kept;
  kept.setHtml(rebuilt.html);
  QTextEdit::insertFromMimeData(&kept);
}
