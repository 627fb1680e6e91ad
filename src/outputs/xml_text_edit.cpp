#include "outputs/xml_text_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <algorithm>

#include "app/prompt.h"

namespace {

// A piece that goes on with the line before carries this object type in its block's character
// format. The toolkit drops the object type from a format it hands on to typed text or to a
// new block, so an Enter inside a piece starts a line of its own and typing never spreads it.
constexpr int piece_mark = QTextFormat::UserObject + 1;

// A piece grown past this by typing or by the joining of two is cut again. The slack keeps the
// typing at a full piece's end from cutting it at every key.
constexpr int longest_piece = 2 * xml_text_edit::piece_length;

// The characters after which inserted text starts a new block.
bool ends_block(QChar c)
{
  return c == '\n' || c == '\r' || c == QChar::ParagraphSeparator;
}

QTextCharFormat marked(QTextCharFormat format)
{
  format.setObjectType(piece_mark);
  return format;
}

// A stretch of one line around a position, the pieces joined, with the document position of
// each piece's part: what the keys that look past a piece's end work on.
struct stretch {
  QString text;
  QVector<int> starts;
  QVector<int> positions;
  bool open_before = false;
  bool open_after = false;

  // Up to `reach` characters of the line on either side of the position.
  stretch(const QTextBlock& block, int position, int reach)
  {
    QTextBlock first = block;
    int from = position - block.position() - reach;
    while (from < 0 && xml_text_edit::goes_on(first)) {
      first = first.previous();
      from += first.length() - 1;
    }
    from = qMax(0, from);
    QTextBlock last = block;
    int to = position - block.position() + reach;
    while (to > last.length() - 1 && xml_text_edit::goes_on(last.next())) {
      to -= last.length() - 1;
      last = last.next();
    }
    to = qMin(to, last.length() - 1);
    open_before = from > 0 || xml_text_edit::goes_on(first);
    open_after = to < last.length() - 1 || xml_text_edit::goes_on(last.next());
    for (QTextBlock b = first;; b = b.next()) {
      const int start = b == first ? from : 0;
      const int end = b == last ? to : b.length() - 1;
      starts << text.size();
      positions << b.position() + start;
      text += b.text().midRef(start, end - start);
      if (b == last)
        break;
    }
  }

  int offset(int position) const
  {
    const int i =
        int(std::upper_bound(positions.begin(), positions.end(), position) - positions.begin()) - 1;
    return starts[i] + position - positions[i];
  }

  // At the end of one piece and the start of the next, the next: the row a wrapping editor
  // shows the cursor in.
  int position(int offset) const
  {
    const int i = int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    return positions[i] + offset - starts[i];
  }
};

} // namespace

xml_text_edit::xml_text_edit(QWidget* parent) : QTextEdit(parent)
{
  connect(document(), &QTextDocument::contentsChange, this, &xml_text_edit::count_lines);
  connect(document(), &QTextDocument::undoCommandAdded, this, &xml_text_edit::forget_undone);
}

bool xml_text_edit::goes_on(const QTextBlock& block)
{
  return block.charFormat().objectType() == piece_mark;
}

bool xml_text_edit::in_pieces(const QTextBlock& block) const
{
  return goes_on(block) || goes_on(block.next());
}

QString xml_text_edit::unkept_characters(const QString& text)
{
  for (const QChar c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1))
      return tr("The text holds the character U+%1, which the XML editor would turn into a "
                "line break.")
          .arg(QString::number(c.unicode(), 16).toUpper());
  }
  return QString();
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
  insert_in_pieces(cursor, text, 0);
  // The widget's cursor moved on with the insertion; shown at the end, it would have the whole
  // text laid out at once.
  setTextCursor(QTextCursor(document));
  cursor.endEditBlock();
  document->setUndoRedoEnabled(true);
  document->setModified(false);
}

// Inserts the text at the cursor, at that column of its piece: a line that grows past a piece
// goes on in a new piece.
void xml_text_edit::insert_in_pieces(QTextCursor& cursor, const QString& text, int column)
{
  QTextCharFormat format = cursor.charFormat();
  format.clearProperty(QTextFormat::ObjectType);
  int inserted = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (ends_block(text[i])) {
      column = 0;
      continue;
    }
    if (column >= piece_length) {
      // A character of two code units stays in one piece.
      const int cut = text[i].isLowSurrogate() && i > inserted ? i - 1 : i;
      cursor.insertText(text.mid(inserted, cut - inserted), format);
      cursor.insertBlock(cursor.blockFormat(), marked(format));
      column = i - cut;
      inserted = cut;
    }
    ++column;
  }
  cursor.insertText(text.mid(inserted), format);
}

QString xml_text_edit::text() const
{
  return text_between(0, document()->characterCount() - 1);
}

// The text from `from` to `to`, every character as it stands, the breaks between pieces left
// out. The blocks' own texts, unlike the document's plain text, keep no-break spaces and line
// separators.
QString xml_text_edit::text_between(int from, int to) const
{
  QString text;
  text.reserve(to - from);
  for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= to;
       b = b.next()) {
    if (b.position() > from && !goes_on(b))
      text += '\n';
    const int start = qMax(from - b.position(), 0);
    text += b.text().midRef(start, qMin(to - b.position(), b.length() - 1) - start);
  }
  return text;
}

// The document keeps a sum of its blocks' line counts, so a piece that goes on with the line
// before counts no line, and the lines before a block give its line in the text. An undo
// brings pieces back with the count of a new block, so every change counts its blocks anew.
void xml_text_edit::count_lines(int position, int, int added)
{
  changed = true;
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

// Where a key's step takes the cursor from the position, as in one block holding the whole
// line: characters and words by the toolkit's own layout rules on the joined pieces, the line's
// start and end as a line without wrapping shows them, up to a line separator.
int xml_text_edit::stepped(int position, step how) const
{
  QTextBlock block = document()->findBlock(position);
  int in = position - block.position();
  if (how == step::line_start) {
    for (;;) {
      const int separator = in > 0 ? block.text().lastIndexOf(QChar::LineSeparator, in - 1) : -1;
      if (separator >= 0)
        return block.position() + separator + 1;
      if (!goes_on(block))
        return block.position();
      block = block.previous();
      in = block.length() - 1;
    }
  }
  if (how == step::line_end) {
    for (;;) {
      const int separator = block.text().indexOf(QChar::LineSeparator, in);
      if (separator >= 0)
        return block.position() + separator;
      if (!goes_on(block.next()))
        return block.position() + block.length() - 1;
      block = block.next();
      in = 0;
    }
  }
  const bool back = how == step::back || how == step::word_back;
  const auto mode = how == step::back || how == step::forward ? QTextLayout::SkipCharacters
                                                              : QTextLayout::SkipWords;
  // A step ends within a few characters nearly always; a long word widens the stretch.
  for (int reach = 64;; reach *= 4) {
    const stretch s(block, position, reach);
    const int at = s.offset(position);
    if (back && at == 0 && !s.open_before)
      return qMax(0, position - 1);
    if (!back && at == s.text.size() && !s.open_after)
      return qMin(position + 1, document()->characterCount() - 1);
    QTextLayout layout(s.text);
    const int to =
        back ? layout.previousCursorPosition(at, mode) : layout.nextCursorPosition(at, mode);
    if ((to == 0 && s.open_before) || (to == s.text.size() && s.open_after))
      continue;
    return s.position(to);
  }
}

// The keys that move the cursor by characters, words or to a line's ends, on a line of pieces.
bool xml_text_edit::move_key(QKeyEvent* event)
{
  struct move {
    QKeySequence::StandardKey key;
    step how;
    bool select;
  };
  static const move moves[] = {
      {QKeySequence::MoveToPreviousChar, step::back, false},
      {QKeySequence::MoveToNextChar, step::forward, false},
      {QKeySequence::SelectPreviousChar, step::back, true},
      {QKeySequence::SelectNextChar, step::forward, true},
      {QKeySequence::MoveToPreviousWord, step::word_back, false},
      {QKeySequence::MoveToNextWord, step::word_forward, false},
      {QKeySequence::SelectPreviousWord, step::word_back, true},
      {QKeySequence::SelectNextWord, step::word_forward, true},
      {QKeySequence::MoveToStartOfLine, step::line_start, false},
      {QKeySequence::MoveToEndOfLine, step::line_end, false},
      {QKeySequence::SelectStartOfLine, step::line_start, true},
      {QKeySequence::SelectEndOfLine, step::line_end, true},
  };
  QTextCursor cursor = textCursor();
  if (!in_pieces(cursor.block()))
    return false;
  for (const move& m : moves) {
    if (!event->matches(m.key))
      continue;
    int to;
    // A character step without Shift ends a selection at its side, as the toolkit's does.
    if (!m.select && cursor.hasSelection() && m.how == step::back)
      to = cursor.selectionStart();
    else if (!m.select && cursor.hasSelection() && m.how == step::forward)
      to = cursor.selectionEnd();
    else
      to = stepped(cursor.position(), m.how);
    cursor.setPosition(to, m.select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
  }
  return false;
}

// The keys that delete next to the cursor, on a line of pieces: they remove what the toolkit's
// own keys remove from a whole line, by the same kind of edit, so that undo takes them back in
// the same steps.
bool xml_text_edit::delete_key(QKeyEvent* event)
{
  QTextCursor cursor = textCursor();
  if (isReadOnly() || cursor.hasSelection() || !in_pieces(cursor.block()))
    return false;
  const int at = cursor.position();
  if (event->matches(QKeySequence::DeleteStartOfWord) ||
      event->matches(QKeySequence::DeleteEndOfWord)) {
    const bool back = event->matches(QKeySequence::DeleteStartOfWord);
    cursor.setPosition(stepped(at, back ? step::word_back : step::word_forward),
                       QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
    remove_character(cursor, true);
  } else if (event->matches(QKeySequence::Delete)) {
    remove_character(cursor, false);
  } else {
    return false;
  }
  setTextCursor(cursor);
  ensureCursorVisible();
  return true;
}

// Backspace removes the code point before the cursor, Delete the character after it, as the
// toolkit's keys do. The document keeps side by side removals as one undo step, but the break
// between two pieces stands between them, so the run of removals is kept here: a removal next
// to the run's place joins its undo step, as it would in one block holding the line.
void xml_text_edit::remove_character(QTextCursor& cursor, bool back)
{
  int from = cursor.position();
  int to = from;
  if (back) {
    for (QTextBlock b = cursor.block(); goes_on(b) && from == b.position();
         from = b.position() + b.length() - 1)
      b = b.previous();
    if (from == 0)
      return;
    --from;
    if (from > 0 && document()->characterAt(from).isLowSurrogate() &&
        document()->characterAt(from - 1).isHighSurrogate())
      --from;
  } else {
    to = stepped(from, step::forward);
    if (to == from)
      return;
  }
  bool crosses_line = false;
  for (QTextBlock b = document()->findBlock(from).next(); b.isValid() && b.position() <= to;
       b = b.next())
    crosses_line = crosses_line || !goes_on(b);
  const int start = text_offset(from);
  const int end = text_offset(to);
  const bool same_run =
      !crosses_line && document()->isModified() && run.steps == document()->availableUndoSteps();
  const bool joins_left = same_run && end == run.at;
  const bool joins_right = same_run && start == run.at;
  const bool joins = joins_left || joins_right;
  if (joins)
    cursor.joinPreviousEditBlock();
  else
    cursor.beginEditBlock();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.endEditBlock();
  if (crosses_line) {
    run = removal_run();
    return;
  }
  const int steps = document()->availableUndoSteps();
  run = removal_run{steps, start, (joins ? run.length : 0) + end - start};
  // One removal would leave the cursor at its end when undone; the document leaves it at the
  // end of the run's first.
  undo_places[run.steps] = run.at + run.length;
}

// A step added to the undo history ends the steps that were undone, and what was kept of them.
void xml_text_edit::forget_undone()
{
  const int steps = document()->availableUndoSteps();
  for (auto it = undo_places.begin(); it != undo_places.end();)
    it = it.key() >= steps ? undo_places.erase(it) : it + 1;
}

void xml_text_edit::undo()
{
  const int steps = document()->availableUndoSteps();
  QTextEdit::undo();
  const auto place = undo_places.constFind(steps);
  if (place == undo_places.constEnd())
    return;
  QTextCursor cursor = textCursor();
  cursor.setPosition(qMin(document_position(*place), document()->characterCount() - 1));
  setTextCursor(cursor);
}

void xml_text_edit::keyPressEvent(QKeyEvent* event)
{
  changed = false;
  if (move_key(event) || delete_key(event)) {
    event->accept();
  } else {
    // An undo or redo brings back a text whose pieces were tidy; tidying it again would end
    // the redo history.
    if (event->matches(QKeySequence::Undo)) {
      undo();
      return;
    }
    QTextEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::Redo))
      return;
  }
  tidy_pieces(textCursor().position());
}

// Within a line of pieces, a double click selects the word whole.
void xml_text_edit::mouseDoubleClickEvent(QMouseEvent* event)
{
  QTextEdit::mouseDoubleClickEvent(event);
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection() || !in_pieces(cursor.block()))
    return;
  const stretch s(cursor.block(), cursor.selectionStart(), piece_length);
  QTextDocument line(s.text);
  QTextCursor word(&line);
  word.setPosition(s.offset(cursor.selectionStart()));
  word.select(QTextCursor::WordUnderCursor);
  cursor.setPosition(s.position(word.anchor()));
  cursor.setPosition(s.position(word.position()), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

// After an edit at the position: a piece grown too long is cut like a line that was read, and
// an emptied piece goes, so every row shown holds a part of its line. Both join the edit's
// undo step.
void xml_text_edit::tidy_pieces(int position)
{
  if (!changed)
    return;
  changed = false;
  QTextCursor cursor(document());
  bool joined = false;
  const auto join = [&]() {
    if (!joined)
      cursor.joinPreviousEditBlock();
    joined = true;
  };
  const QTextBlock block = document()->findBlock(position);
  if (block.length() - 1 > longest_piece) {
    join();
    for (QTextBlock b = block; b.length() - 1 > piece_length; b = b.next()) {
      const int cut = b.text().at(piece_length).isLowSurrogate() ? piece_length - 1 : piece_length;
      cursor.setPosition(b.position() + cut);
      QTextCharFormat format = cursor.charFormat();
      format.clearProperty(QTextFormat::ObjectType);
      cursor.insertBlock(cursor.blockFormat(), marked(format));
    }
  }
  QTextBlock b = document()->findBlock(position);
  if (b.previous().isValid())
    b = b.previous();
  for (int i = 0; i < 3 && b.isValid(); ++i, b = b.next()) {
    if (b.length() == 1 && in_pieces(b)) {
      join();
      const int separator = goes_on(b.next()) ? b.position() : b.position() - 1;
      cursor.setPosition(separator);
      cursor.setPosition(separator + 1, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      break;
    }
  }
  if (joined)
    cursor.endEditBlock();
}

QMimeData* xml_text_edit::createMimeDataFromSelection() const
{
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(text_between(cursor.selectionStart(), cursor.selectionEnd()));
  return data;
}

// Paste and drop insert plain text, cut into pieces like a line that was read. The text is
// cut in a document of its own and inserted as the toolkit inserts a paste, so that undo takes
// it back in the same steps; no format of the place it goes into is handed on to it.
void xml_text_edit::insertFromMimeData(const QMimeData* source)
{
  if (!source || source->text().isEmpty())
    return;
  const QString text = source->text();
  const QString unkept = unkept_characters(text);
  if (!unkept.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, "Vimaro", unkept);
    return;
  }
  changed = false;
  QTextCursor cursor = textCursor();
  QTextDocument cut;
  QTextCursor cut_cursor(&cut);
  const int start = cursor.selectionStart();
  insert_in_pieces(cut_cursor, text, start - document()->findBlock(start).position());
  cut_cursor.select(QTextCursor::Document);
  // Undone, a paste at the text's start that begins with no line break leaves the toolkit's
  // cursor at the end of what it replaced, or past the first line.
  int first_line = -1;
  if (start == 0 && !ends_block(text[0])) {
    QTextBlock last = document()->begin();
    while (goes_on(last.next()))
      last = last.next();
    first_line = cursor.hasSelection() ? text_offset(cursor.selectionEnd())
                                       : text_offset(last.position() + last.length() - 1) + 1;
  }
  cursor.insertFragment(QTextDocumentFragment(cut_cursor));
  if (first_line >= 0)
    undo_places[document()->availableUndoSteps()] = first_line;
  setTextCursor(cursor);
  ensureCursorVisible();
  tidy_pieces(cursor.position());
}

// Find of QTextEdit, on the text: a match never spans a line break, and a no-break space
// matches a blank.
bool xml_text_edit::find_text(const QString& what, QTextDocument::FindFlags flags)
{
  if (what.isEmpty())
    return false;
  QString all = text();
  all.replace(QChar::Nbsp, ' ');
  const Qt::CaseSensitivity sense =
      flags & QTextDocument::FindCaseSensitively ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const QTextCursor selection = textCursor();
  int at = -1;
  if (flags & QTextDocument::FindBackward) {
    const int start = text_offset(selection.selectionStart());
    if (start > 0)
      at = all.lastIndexOf(what, start - 1, sense);
  } else {
    at = all.indexOf(what, text_offset(selection.selectionEnd()), sense);
  }
  if (at < 0)
    return false;
  QTextCursor found(document());
  found.setPosition(document_position(at));
  found.setPosition(document_position(at + what.size()), QTextCursor::KeepAnchor);
  setTextCursor(found);
  return true;
}

// The offset in the text of a document position: the break before a piece is no text. The
// blocks before a block less its lines before it are the breaks before it.
int xml_text_edit::text_offset(int position) const
{
  const QTextBlock at = document()->findBlock(position);
  return position - (at.blockNumber() - at.firstLineNumber() + (goes_on(at) ? 1 : 0));
}

// The document position of an offset in the text; between two pieces, the next one's start.
int xml_text_edit::document_position(int offset) const
{
  int low = 0;
  int high = document()->blockCount() - 1;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    const QTextBlock b = document()->findBlockByNumber(middle);
    if (text_offset(b.position()) <= offset)
      low = middle;
    else
      high = middle - 1;
  }
  const QTextBlock b = document()->findBlockByNumber(low);
  return b.position() + offset - text_offset(b.position());
}

void xml_text_edit::cut()
{
  changed = false;
  QTextEdit::cut();
  tidy_pieces(textCursor().position());
}
