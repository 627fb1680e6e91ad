#pragma once

#include <QString>

class QXmlInputSource;
class QXmlSimpleReader;

// Hands an incremental parser one line of a design file's text, without its line break.
// A line of megabytes goes in pieces that end between characters, so it needs no copy of
// twice its size and the parser's input stays in cache. `line` holds the last piece.
// Returns false once the parser has stopped at an error.
bool feed_line(QXmlSimpleReader& reader, QXmlInputSource& source, QString& line, const char* data,
               int size);
