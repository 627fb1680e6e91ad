#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

// The element words, coloured wherever one stands as a whole word.
QStringList highlighted_words();

struct highlighting_rule {
  QRegularExpression pattern;
  QTextCharFormat format;
};

// Colours the element words and the quoted attribute values of a design file's XML.
class Highlighter : public QSyntaxHighlighter {
  Q_OBJECT

public:
  explicit Highlighter(QTextDocument* document);

protected:
  void highlightBlock(const QString& text) override;

private:
  QVector<highlighting_rule> rules;
};
