#include "outputs/xml_text_edit.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A piece that goes on with the line before carries this object type in its block's character
// format. The toolkit drops the object type from a format it hands on to typed text or to a
// new block, so an Enter inside a piece starts a line of its own and typing never spreads it.
constexpr int piece_mark = QTextFormat::UserObject + 1;

// The characters after which inserted text starts a new block.
bool ends_block(QChar c)
{
  return c == '\n' || c == '\r' || c == QChar::ParagraphSeparator;
}

} // namespace

xml_text_edit::xml_text_edit(QWidget* parent) : QTextEdit(parent)
{
  connect(document(), &QTextDocument::contentsChange, this, &xml_text_edit::count_lines);
}

bool xml_text_edit::goes_on(const QTextBlock& block)
{
  return block.charFormat().objectType() == piece_mark;
}

void xml_text_edit::show_text(const QString& text)
{
  QTextDocument* document = this->document();
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  // Cleared within the same edit, the document is laid out as a new text: lazily, from the
  // top.
  cursor.beginEditBlock();
  document->clear();
  QTextCharFormat mark = cursor.charFormat();
  mark.setObjectType(piece_mark);
  int inserted = 0;
  int piece = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (ends_block(text[i])) {
      piece = i + 1;
    } else if (i - piece == piece_length) {
      // A character of two code units stays in one piece.
      const int cut = text[i].isLowSurrogate() ? i - 1 : i;
      cursor.insertText(text.mid(inserted, cut - inserted));
      cursor.insertBlock(cursor.blockFormat(), mark);
      inserted = piece = cut;
    }
  }
  cursor.insertText(text.mid(inserted));
  // The widget's cursor moved on with the insertion; shown at the end, it would have the whole
  // text laid out at once.
  setTextCursor(QTextCursor(document));
  cursor.endEditBlock();
  document->setUndoRedoEnabled(true);
  document->setModified(false);
}

QString xml_text_edit::text() const
{
  return text_between(0, document()->characterCount() - 1);
}

// The plain text from `from` to `to`, without the breaks between pieces.
QString xml_text_edit::text_between(int from, int to) const
{
  const QString plain = document()->toPlainText();
  QString text;
  text.reserve(to - from);
  int done = from;
  for (QTextBlock b = document()->findBlock(from).next(); b.isValid() && b.position() <= to;
       b = b.next()) {
    if (goes_on(b)) {
      text += plain.midRef(done, b.position() - 1 - done);
      done = b.position();
    }
  }
  text += plain.midRef(done, to - done);
  return text;
}

// The document keeps a sum of its blocks' line counts, so a piece that goes on with the line
// before counts no line, and the lines before a block give its line in the text. An undo
// brings pieces back with the count of a new block, so every change counts its blocks anew.
void xml_text_edit::count_lines(int position, int, int added)
{
  const QTextBlock last = document()->findBlock(position + added);
  for (QTextBlock b = document()->findBlock(position); b.isValid(); b = b.next()) {
    b.setLineCount(goes_on(b) ? 0 : 1);
    if (b == last)
      break;
  }
}

int xml_text_edit::cursor_line() const
{
  const QTextBlock block = textCursor().block();
  return block.firstLineNumber() - (goes_on(block) ? 1 : 0);
}

int xml_text_edit::cursor_column() const
{
  const QTextCursor cursor = textCursor();
  int column = cursor.columnNumber();
  for (QTextBlock b = cursor.block(); goes_on(b);) {
    b = b.previous();
    column += b.length() - 1;
  }
  return column;
}

QMimeData* xml_text_edit::createMimeDataFromSelection() const
{
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(text_between(cursor.selectionStart(), cursor.selectionEnd()));
  return data;
}
