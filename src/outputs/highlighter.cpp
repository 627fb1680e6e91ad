#include "outputs/highlighter.h"

QStringList highlighted_words()
{
  return {"power",
          "document",
          "value",
          "ident",
          "ellipse",
          "rectangle",
          "text",
          "polygon",
          "polyline",
          "wire",
          "via",
          "pad",
          "port",
          "pin",
          "partpin",
          "node",
          "footprint",
          "symbol",
          "object",
          "vimaropcbsymbol",
          "vimaroschsymbol",
          "vimaroproject"};
}

Highlighter::Highlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
  QTextCharFormat element;
  element.setForeground(Qt::darkBlue);
  element.setFontWeight(QFont::Bold);
  // One pattern for all the words gives what one rule per word would, since two whole words
  // never overlap, in one pass over the line instead of 22.
  rules.append({QRegularExpression("\\b(?:" + highlighted_words().join('|') + ")\\b"), element});

  QTextCharFormat value;
  value.setForeground(Qt::darkGreen);
  rules.append({QRegularExpression("\"[a-zA-Z0-9 .,-]*\""), value});
}

// Later rules win where matches overlap, so a word inside a value stays green.
void Highlighter::highlightBlock(const QString& text)
{
  for (const highlighting_rule& rule : rules) {
    QRegularExpressionMatchIterator it = rule.pattern.globalMatch(text);
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      setFormat(m.capturedStart(), m.capturedLength(), rule.format);
    }
  }
}
