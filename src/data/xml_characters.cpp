#include "data/xml_characters.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace {

QString tr(const char* text)
{
  return QCoreApplication::translate("xml_sax_handler", text);
}

// The Char production of XML 1.0.
bool allowed_character(quint32 c)
{
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes the code point at i and returns its byte length, or 0 for invalid UTF-8
// (overlong forms, surrogates, values past U+10FFFF and cut sequences).
int decode_utf8(const QByteArray& text, int i, quint32& c)
{
  const uchar lead = uchar(text[i]);
  int length = 1;
  quint32 low = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1Fu;
    low = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0Fu;
    low = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07u;
    low = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size())
    return 0;
  for (int k = 1; k < length; ++k) {
    const uchar b = uchar(text[i + k]);
    if ((b & 0xC0) != 0x80)
      return 0;
    c = (c << 6) | (b & 0x3Fu);
  }
  if (c < low || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return length;
}

bool starts_with(const QByteArray& text, int i, const char* word)
{
  const int n = int(qstrlen(word));
  return i + n <= text.size() && qstrncmp(text.constData() + i, word, uint(n)) == 0;
}

// A reference "&#...;" or "&#x...;" at i: its length, with its value capped above
// U+10FFFF; 0 when it is malformed, which the parser reports itself.
int character_reference(const QByteArray& text, int i, quint32& value)
{
  int k = i + 2;
  const bool hex = k < text.size() && text[k] == 'x';
  if (hex)
    ++k;
  const int digits_start = k;
  quint64 v = 0;
  for (; k < text.size(); ++k) {
    const char d = text[k];
    int digit;
    if (d >= '0' && d <= '9')
      digit = d - '0';
    else if (hex && d >= 'a' && d <= 'f')
      digit = d - 'a' + 10;
    else if (hex && d >= 'A' && d <= 'F')
      digit = d - 'A' + 10;
    else
      break;
    v = std::min<quint64>(v * (hex ? 16 : 10) + quint64(digit), 0x110000);
  }
  if (k == digits_start || k >= text.size() || text[k] != ';')
    return 0;
  value = quint32(v);
  return k + 1 - i;
}

QByteArray utf8_bytes(quint32 c)
{
  const uint code = c;
  return QString::fromUcs4(&code, 1).toUtf8();
}

QString code_text(quint32 c)
{
  return QString("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
}

QString forbidden_message(quint32 c)
{
  return tr("The character %1 is not allowed in XML.").arg(code_text(c));
}

// The name of the start tag whose "<" stands at i.
QString tag_name(const QByteArray& text, int i)
{
  int end = i + 1;
  while (end < text.size() && !std::strchr(" \t\r\n/>=", text[end]))
    ++end;
  return QString::fromUtf8(text.constData() + i + 1, end - i - 1);
}

// What ends the markup at i, when it is no start tag: comments, CDATA sections,
// processing instructions, declarations and end tags hold no attributes to count.
const char* markup_close(const QByteArray& text, int i)
{
  if (starts_with(text, i, "<!--"))
    return "-->";
  if (starts_with(text, i, "<![CDATA["))
    return "]]>";
  if (starts_with(text, i, "<?"))
    return "?>";
  if (starts_with(text, i, "<!") || starts_with(text, i, "</"))
    return ">";
  return nullptr;
}

// The next place at or after i that holds c, or the end.
int find_byte(const QByteArray& text, int i, char c)
{
  const int size = text.size();
  const void* at = i < size ? std::memchr(text.constData() + i, c, size_t(size - i)) : nullptr;
  return at ? int(static_cast<const char*>(at) - text.constData()) : size;
}

// Past the markup at i that ends in close, or the end.
int past_markup(const QByteArray& text, int i, const char* close)
{
  for (i = find_byte(text, i + 1, close[0]); i < text.size() && !starts_with(text, i, close);)
    i = find_byte(text, i + 1, close[0]);
  return qMin(i + int(qstrlen(close)), text.size());
}

// Where the quoted value that opens at i ends, or the end.
int past_quote(const QByteArray& text, int i)
{
  return find_byte(text, i + 1, text[i]);
}

bool is_quote(char c)
{
  return c == '"' || c == '\'';
}

// The ">" of the tag or declaration at i, past quoted values, or the end.
int tag_end(const QByteArray& text, int i)
{
  for (++i; i < text.size() && text[i] != '>'; ++i)
    if (is_quote(text[i]))
      i = past_quote(text, i);
  return qMin(i, text.size());
}

int line_at(const QByteArray& text, int i)
{
  return 1 + int(std::count(text.constData(), text.constData() + i, '\n'));
}

} // namespace

int xml_character_fault(QByteArray& xml, QString& message)
{
  // Most texts need no rewriting, so the copy starts only at the first reference rewritten.
  QByteArray out;
  bool rewriting = false;
  int copied = 0;
  int line = 1;
  // Inside comments, CDATA sections and processing instructions "&#" is plain text.
  const char* close = nullptr;
  const char* text = xml.constData();
  const int size = xml.size();
  int i = 0;
  while (i < size) {
    const char b = text[i];
    // Printable ASCII that opens and closes nothing needs no further look.
    if (b >= 0x20 && b < 0x7F && b != '<' && b != '&' && !(close && b == close[0])) {
      ++i;
      continue;
    }
    quint32 c = 0;
    const int length = decode_utf8(xml, i, c);
    if (length == 0) {
      message = tr("The text is not valid UTF-8.");
      return line;
    }
    if (!allowed_character(c)) {
      message = forbidden_message(c);
      return line;
    }
    if (c == '\n')
      ++line;
    if (close) {
      if (starts_with(xml, i, close)) {
        i += int(qstrlen(close));
        close = nullptr;
        continue;
      }
    } else if (c == '<') {
      if (starts_with(xml, i, "<!--"))
        close = "-->";
      else if (starts_with(xml, i, "<![CDATA["))
        close = "]]>";
      else if (starts_with(xml, i, "<?"))
        close = "?>";
    } else if (c == '&' && starts_with(xml, i, "&#")) {
      quint32 value = 0;
      const int reference = character_reference(xml, i, value);
      if (reference > 0 && !allowed_character(value)) {
        message = tr("The character reference %1 names no allowed character.")
                      .arg(QString::fromLatin1(xml.mid(i, reference)));
        return line;
      }
      if (reference > 0 && value > 0xFFFF) {
        if (!rewriting)
          out.reserve(xml.size());
        rewriting = true;
        out.append(text + copied, i - copied);
        out += utf8_bytes(value);
        i += reference;
        copied = i;
        continue;
      }
    }
    i += length;
  }
  if (rewriting) {
    out.append(text + copied, size - copied);
    xml = out;
  }
  return 0;
}

QString xml_text_fault(const QString& text)
{
  const QChar* chars = text.constData();
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = chars[i];
    if (c.unicode() >= 0x20 && c.unicode() < 0xD800)
      continue;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate() || !allowed_character(c.unicode()))
      return forbidden_message(c.unicode());
  }
  return QString();
}

int xml_crowded_element(const QByteArray& xml, int limit, QString& name)
{
  const char* text = xml.constData();
  const int size = xml.size();
  // Markup characters are ASCII, and no byte of a longer UTF-8 sequence is.
  for (int i = find_byte(xml, 0, '<'); i < size; i = find_byte(xml, i, '<')) {
    const char* close = markup_close(xml, i);
    if (close) {
      i = past_markup(xml, i, close);
      continue;
    }
    const int tag = i;
    int count = 0;
    for (++i; i < size && text[i] != '>'; ++i) {
      if (is_quote(text[i])) {
        i = past_quote(xml, i);
      } else if (text[i] == '=' && ++count > limit) {
        name = tag_name(xml, tag);
        return line_at(xml, i);
      }
    }
  }
  return 0;
}

int xml_entity_declaration(const QByteArray& xml, QString& message)
{
  for (int i = find_byte(xml, 0, '<'); i < xml.size(); i = find_byte(xml, i, '<')) {
    if (!starts_with(xml, i, "<!DOCTYPE")) {
      const char* close = markup_close(xml, i);
      i = close ? past_markup(xml, i, close) : tag_end(xml, i);
      continue;
    }
    const int end = tag_end(xml, i);
    for (int k = i; k < end; ++k) {
      if (is_quote(xml[k])) {
        k = past_quote(xml, k);
      } else if (xml[k] == '[') {
        message = tr("The file declares its own entities, which design files never hold.");
        return line_at(xml, i);
      }
    }
    i = end;
  }
  return 0;
}

int xml_deep_element(const QByteArray& xml, int limit)
{
  int depth = 0;
  for (int i = find_byte(xml, 0, '<'); i < xml.size(); i = find_byte(xml, i, '<')) {
    const char* close = markup_close(xml, i);
    if (close && !starts_with(xml, i, "</")) {
      i = past_markup(xml, i, close);
      continue;
    }
    const int end = tag_end(xml, i);
    if (close)
      --depth;
    else if (xml[end - 1] != '/' && ++depth > limit)
      return line_at(xml, i);
    i = end;
  }
  return 0;
}
