#pragma once

#include <QHash>
#include <QTextDocument>
#include <QTextEdit>

class QTextBlock;

// The XML editor's text edit. The toolkit lays out and paints a block of text whole, so one
// line of megabytes, such as a project's info text, would take seconds to show: a line longer
// than a piece is shown in pieces of a block each. The break between two pieces of a line is
// not text: the editor's text, its copies, its keys, Find and its line and column numbers see
// the line whole, and a line that grows long by typing or pasting is cut into pieces too.
class xml_text_edit : public QTextEdit {
  Q_OBJECT

public:
  // Far wider than the screen, and short enough that a screenful of them lays out at once.
  static constexpr int piece_length = 4096;

  explicit xml_text_edit(QWidget* parent);

  // Replaces the document with the text, as setPlainText does: no undo history, unmodified,
  // the cursor at the start.
  void show_text(const QString& text);
  // The text, each line whole.
  QString text() const;
  // The cursor's line and column in the text, counted from 0.
  int cursor_line() const;
  int cursor_column() const;
  // Whether the block is a piece that goes on with the line of the block before.
  static bool goes_on(const QTextBlock& block);
  // Find as QTextEdit::find does it, on the whole lines: selects the next match and answers
  // whether there is one.
  bool find_text(const QString& what, QTextDocument::FindFlags flags);
  // Empty when the document can hold every character of the text, else why not.
  static QString unkept_characters(const QString& text);

public slots:
  // QTextEdit's cut, then the pieces tidied.
  void cut();
  // QTextEdit's undo, the cursor left where one removal of a run's characters would leave it.
  void undo();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  enum class step { back, forward, word_back, word_forward, line_start, line_end };

  void count_lines(int position, int removed, int added);
  QString text_between(int from, int to) const;
  bool in_pieces(const QTextBlock& block) const;
  int stepped(int position, step how) const;
  bool move_key(QKeyEvent* event);
  bool delete_key(QKeyEvent* event);
  void remove_character(QTextCursor& cursor, bool back);
  void forget_undone();
  static void insert_in_pieces(QTextCursor& cursor, const QString& text, int column);
  void tidy_pieces(int position);
  int text_offset(int position) const;
  int document_position(int offset) const;

  // Whether the document has changed since the event began.
  bool changed = false;
  // The last run of Backspace and Delete on a line of pieces: the undo steps there were after
  // it, and the offset in the text of what it removed.
  struct removal_run {
    int steps = -1;
    int at = 0;
    int length = 0;
  };
  removal_run run;
  // The undo steps after a run of removals, each with the offset in the text where undoing it
  // leaves the cursor.
  QHash<int, int> undo_places;
};
