#pragma once

#include <QTextEdit>

class QTextBlock;

// The XML editor's text edit. The toolkit lays out and paints a block of text whole, so one
// line of megabytes, such as a project's info text, would take seconds to show: a line longer
// than a piece is shown in pieces of a block each. The break between two pieces of a line is
// not text: the editor's text, its copies and its line and column numbers join them again.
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

protected:
  QMimeData* createMimeDataFromSelection() const override;

private:
  void count_lines(int position, int removed, int added);
  QString text_between(int from, int to) const;
};
