/*
 * Feeds one line of text to the incremental parser in pieces of at most 1 << 20 bytes, each ending
 * between characters when the text is valid UTF-8, and stops at the parser's first refusal.
 */
#include "data/xml_feed.h"

#include <QXmlInputSource>
#include <QXmlSimpleReader>

namespace {

constexpr int piece_size = 1 << 20;

bool is_continuation_byte(char c)
{
  return (uchar(c) & 0xC0) == 0x80;
}

} // namespace

bool feed_line(QXmlSimpleReader& reader, QXmlInputSource& source, QString& line, const char* data,
               int size)
{
  do {
    // A line of up to 1 << 20 bytes goes in one piece.
    int cut = size;
    if (cut > piece_size) {
      // A character has at most three continuation bytes; invalid text is cut anywhere.
      cut = piece_size;
      while (cut > piece_size - 3 && is_continuation_byte(data[cut]))
        --cut;
    }
    line = QString::fromUtf8(data, cut);
    source.setData(line);
    if (!reader.parseContinue())
      return false;
    data += cut;
    size -= cut;
  } while (size > 0);
  return true;
}
