#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "data/info_html_style.h"

// An info text's rich text as the program keeps it: parsed by libxml2's HTML parser, which is
// made for untrusted input, and rebuilt from a whitelist of the elements the toolkit's own
// export writes, so that the toolkit only ever parses HTML this program wrote. An element
// left out keeps its text; style sheets, scripts and the head's content go whole.

struct html_node {
  // Empty for a text.
  QString element;
  QString text;
  html_attributes attributes;
  int parent = -1;
  QVector<int> children;
  bool is_text() const { return element.isEmpty(); }
};

struct html_tree {
  // Node 0 is the body.
  QVector<html_node> nodes;
  // The head's mark of the toolkit's own export, which keeps empty paragraphs.
  bool rich_text_mode = false;
  QStringList style_rules;
  // Named below the body: the body's family is the editor's own font, which its export adds.
  QSet<QString> families;
  // The bound the parse stopped at, when it did not reach the end.
  enum class stop { none, depth, cells, images } stopped = stop::none;
};

// Where the parse stops, since the text past them is refused anyway: elements nested deeper,
// counted as the parser opens them, and more cells or images than these.
struct html_parse_bounds {
  int depth;
  int cells;
  int images;
};

html_tree parse_info_html(const QString& html, const html_parse_bounds& bounds);

// The canonical HTML of the tree: names in lower case, values double-quoted, every
// reference resolved and the text escaped again.
QString write_info_html(const html_tree& tree);

bool is_block_element(const QString& element);
bool is_table_element(const QString& element);
