/*
 * Filters an element's attributes and inline style down to the properties listed in two tables,
 * and rewrites each value in one canonical form. kept_attributes sends a style attribute through
 * kept_style, which splits it into declarations and matches each name against style_rules; it
 * looks up any other attribute in attribute_rules by name and element. Both paths end in
 * canonical_value, which dispatches on the rule's value_kind to a small parser that returns the
 * canonical text, or an empty string to drop the value. Font family names met along the way go
 * into the caller's set. kept_style_rules separately keeps only exact copies of known style sheet
 * rules.
 */
#include "data/info_html_style.h"

#include <QColor>
#include <QStringList>
#include <cmath>

namespace {

// Chooses the parser canonical_value applies to a value. Bounded kinds read low and high from the
// rule, and word kinds read its space-separated words.
enum class value_kind {
  length,        // a number, unitless or in px, pt or %, from 0
  signed_length, // the same, either side of 0
  font_size,
  font_weight,
  color,
  words,     // one word of `words`
  word_list, // some of `words`, space-separated
  families,
  integer,
  line_height,
  affix,
  font_number, // 1 to 7, or -7 to +7 with a sign
};

// A property or attribute name with how its value is checked. `words` is a space-separated list
// matched by in_list, and low and high bound the number. signed_length ignores low and uses the
// range from -high to high.
struct value_rule {
  const char* name;
  value_kind kind;
  const char* words = nullptr;
  double low = 0;
  double high = 0;
};

// Upper bound for counts that need no real ceiling, such as spans and the user state.
constexpr double no_limit = 1e9;

// Shared by border-style and by each side's border style.
const char* const border_styles =
    "none dotted dashed solid double dot-dash dot-dot-dash groove ridge inset outset";

// Matched by the exact lower-cased name in kept_style, and the first match wins. A declaration
// whose name is not here is dropped.
const value_rule style_rules[] = {
    {"font-family", value_kind::families},
    {"font-size", value_kind::font_size, "xx-small x-small small medium large x-large xx-large"},
    {"font-weight", value_kind::font_weight, "normal bold"},
    {"font-style", value_kind::words, "normal italic oblique"},
    {"font-variant", value_kind::words, "normal small-caps"},
    {"text-transform", value_kind::words, "none uppercase lowercase capitalize"},
    {"text-decoration", value_kind::word_list, "none underline overline line-through"},
    {"color", value_kind::color},
    {"background-color", value_kind::color},
    {"vertical-align", value_kind::words, "baseline sub super middle top bottom"},
    {"word-spacing", value_kind::signed_length, nullptr, 0, max_info_length},
    {"letter-spacing", value_kind::signed_length, nullptr, 0, max_info_length},
    {"text-align", value_kind::words, "left right center justify"},
    {"margin", value_kind::length, nullptr, 0, max_info_length},
    {"margin-top", value_kind::length, nullptr, 0, max_info_length},
    {"margin-bottom", value_kind::length, nullptr, 0, max_info_length},
    {"margin-left", value_kind::length, nullptr, 0, max_info_length},
    {"margin-right", value_kind::length, nullptr, 0, max_info_length},
    {"-qt-block-indent", value_kind::integer, nullptr, 0, max_info_indent},
    {"text-indent", value_kind::signed_length, nullptr, 0, max_info_length},
    {"line-height", value_kind::line_height},
    {"-qt-line-height-type", value_kind::words, "proportional fixed minimum line-distance"},
    {"page-break-before", value_kind::words, "auto always"},
    {"page-break-after", value_kind::words, "auto always"},
    {"-qt-paragraph-type", value_kind::words, "empty"},
    {"-qt-user-state", value_kind::integer, nullptr, -1, no_limit},
    {"white-space", value_kind::words, "normal pre nowrap pre-wrap pre-line"},
    {"-qt-list-indent", value_kind::integer, nullptr, 0, max_info_indent},
    {"-qt-list-number-prefix", value_kind::affix},
    {"-qt-list-number-suffix", value_kind::affix},
    {"-qt-table-type", value_kind::words, "frame"},
    {"border-collapse", value_kind::words, "collapse separate"},
    {"border-color", value_kind::color},
    {"border-style", value_kind::words, border_styles},
    {"border-width", value_kind::length, nullptr, 0, max_info_length},
    {"border", value_kind::words, "none"},
    {"padding", value_kind::length, nullptr, 0, max_info_length},
    {"padding-left", value_kind::length, nullptr, 0, max_info_length},
    {"padding-right", value_kind::length, nullptr, 0, max_info_length},
    {"padding-top", value_kind::length, nullptr, 0, max_info_length},
    {"padding-bottom", value_kind::length, nullptr, 0, max_info_length},
    {"border-top", value_kind::length, nullptr, 0, max_info_length},
    {"border-bottom", value_kind::length, nullptr, 0, max_info_length},
    {"border-left", value_kind::length, nullptr, 0, max_info_length},
    {"border-right", value_kind::length, nullptr, 0, max_info_length},
    {"border-top-color", value_kind::color},
    {"border-bottom-color", value_kind::color},
    {"border-left-color", value_kind::color},
    {"border-right-color", value_kind::color},
    {"border-top-style", value_kind::words, border_styles},
    {"border-bottom-style", value_kind::words, border_styles},
    {"border-left-style", value_kind::words, border_styles},
    {"border-right-style", value_kind::words, border_styles},
};

// Attributes an element keeps besides its style; "*" stands for every element.
struct attribute_rule {
  // Space-separated element names, matched case-sensitively against the element's name as given.
  const char* elements;
  value_rule value;
};

// The elements that may carry align and dir.
const char* const blocks = "p h1 h2 h3 h4 h5 h6 pre div blockquote li td th table";

// Searched in order, and the first rule whose name and element both match is used, so width on img
// takes the img rule. An attribute that no rule matches for its element is dropped.
const attribute_rule attribute_rules[] = {
    {blocks, {"align", value_kind::words, "left right center justify"}},
    {blocks, {"dir", value_kind::words, "ltr rtl"}},
    {"a", {"href", value_kind::words}},
    {"a", {"name", value_kind::words}},
    {"img", {"src", value_kind::words}},
    {"img", {"width", value_kind::length, nullptr, 0, max_info_length}},
    {"img", {"height", value_kind::length, nullptr, 0, max_info_length}},
    {"table", {"border", value_kind::length, nullptr, 0, max_info_length}},
    {"table", {"cellspacing", value_kind::length, nullptr, 0, max_info_length}},
    {"table", {"cellpadding", value_kind::length, nullptr, 0, max_info_length}},
    {"table td th hr", {"width", value_kind::length, nullptr, 0, max_info_length}},
    {"table td th", {"height", value_kind::length, nullptr, 0, max_info_length}},
    {"table td th body", {"bgcolor", value_kind::color}},
    {"td th", {"colspan", value_kind::integer, nullptr, 1, no_limit}},
    {"td th", {"rowspan", value_kind::integer, nullptr, 1, no_limit}},
    {"td th", {"valign", value_kind::words, "top middle bottom baseline"}},
    {"ul ol", {"type", value_kind::words, "disc circle square 1 a A i I"}},
    {"li", {"class", value_kind::words, "checked unchecked"}},
    {"font", {"color", value_kind::color}},
    {"font", {"face", value_kind::families}},
    {"font", {"size", value_kind::font_number}},
};

// Exact, case-sensitive match of a word in a space-separated list. A null list holds nothing.
bool in_list(const char* list, const QString& word)
{
  return list && QString::fromLatin1(list).split(' ').contains(word);
}

// Up to ten significant digits, so 12.50 is written as 12.5 and whole numbers have no decimal
// point.
QString number_text(double value)
{
  return QString::number(value, 'g', 10);
}

// A number and its unit, the number clamped to [low, high].
QString length_value(const QString& text, double low, double high)
{
  // Peels the trailing letters, then one percent sign, off as the unit. For "12.5PX" the split
  // stops at 4, so the unit is "px" and the number is 12.5; for "50%" it stops at 2.
  int split = text.size();
  while (split > 0 && text[split - 1].isLetter())
    --split;
  if (split > 0 && text[split - 1] == '%')
    --split;
  const QString unit = text.mid(split).toLower();
  // Any other unit, such as em, drops the value. A bare number keeps no unit.
  if (!unit.isEmpty() && unit != "px" && unit != "pt" && unit != "%")
    return QString();
  bool ok = false;
  double value = text.left(split).toDouble(&ok);
  // Refuses text without a number, and any result that is not finite.
  if (!ok || !std::isfinite(value))
    return QString();
  // Clamped, not refused: with high at 10000, a margin of 20000px is written as 10000px.
  value = qBound(low, value, high);
  return number_text(value) + unit;
}

// Reads rgb() and rgba() notation by hand and everything else through QColor's name parser. It
// writes opaque colours as #rrggbb, and translucent ones as rgba with integer channels and the
// alpha as QColor stores it.
QString color_value(const QString& text)
{
  QColor color;
  const QString lower = text.toLower();
  if (lower.startsWith("rgb")) {
    const int open = lower.indexOf('(');
    // Takes what lies between the first parenthesis and the last character and splits it at
    // commas. The check below refuses a missing parenthesis or closing bracket, and any count
    // other than three or four parts.
    const QStringList parts = lower.mid(open + 1).chopped(1).split(',');
    if (open < 0 || !lower.endsWith(')') || parts.size() < 3 || parts.size() > 4)
      return QString();
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
      bool ok = false;
      // Channels are integers clamped to 0..255, so rgb(300,0,0) reads as pure red. A percentage
      // or a fraction fails toInt and drops the colour.
      rgb[i] = qBound(0, parts[i].trimmed().toInt(&ok), 255);
      if (!ok)
        return QString();
    }
    bool ok = true;
    // Alpha defaults to opaque and is clamped to 0..1.
    const double alpha = parts.size() == 4 ? parts[3].trimmed().toDouble(&ok) : 1.0;
    if (!ok || !std::isfinite(alpha))
      return QString();
    color.setRgb(rgb[0], rgb[1], rgb[2]);
    color.setAlphaF(qBound(0.0, alpha, 1.0));
  } else {
    if (!QColor::isValidColor(text))
      return QString();
    color.setNamedColor(text);
  }
  if (color.alpha() == 255)
    return color.name();
  return QString("rgba(%1,%2,%3,%4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(QString::number(color.alphaF()));
}

// A family name must not be empty, must hold at most max_info_family_name characters, and must
// have no control characters, quotes, backslashes, semicolons, or angle or curly brackets. That
// way it can sit inside single quotes in a style without escaping.
bool plain_name(const QString& name)
{
  if (name.isEmpty() || name.size() > max_info_family_name)
    return false;
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control || QStringLiteral("'\"\\;<>{}").contains(c))
      return false;
  return true;
}

// A comma-separated list of family names, each quoted; every family is added to `families`.
QString families_value(const QString& text, QSet<QString>& families)
{
  QStringList written;
  // Each name is trimmed and loses one matching pair of outer quotes. For example, "Arial",
  // sans-serif becomes 'Arial','sans-serif'. One refused name drops the whole list.
  for (QString name : text.split(',')) {
    name = name.trimmed();
    if (name.size() >= 2 && (name[0] == '\'' || name[0] == '"') && name.endsWith(name[0]))
      name = name.mid(1, name.size() - 2).trimmed();
    if (!plain_name(name))
      return QString();
    written.append('\'' + name + '\'');
    // Lower case, so that names differing only in case count once toward the family bound.
    families.insert(name.toLower());
  }
  return written.join(',');
}

// Parsed as a double, so "3.0" and "1e2" pass as whole numbers while "2.5" is refused. The number
// is then clamped, so a colspan of 0 is written as 1.
QString integer_value(const QString& text, double low, double high)
{
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value) || value != std::floor(value))
    return QString();
  return number_text(qBound(low, value, high));
}

QString affix_value(const QString& text)
{
  // The value must be wrapped in one matching pair of quotes. The inside may hold at most
  // max_info_list_affix characters and no quote or backslash, and it is rewritten in single
  // quotes, so "." becomes '.'.
  if (text.size() < 2 || (text[0] != '\'' && text[0] != '"') || !text.endsWith(text[0]))
    return QString();
  const QString inner = text.mid(1, text.size() - 2);
  if (inner.size() > max_info_list_affix || inner.contains('\'') || inner.contains('"') ||
      inner.contains('\\'))
    return QString();
  return '\'' + inner + '\'';
}

QString font_size_value(const value_rule& rule, const QString& text)
{
  // Keyword sizes pass in lower case. Otherwise only pt and px are taken, and px may go a third
  // higher because 200pt is about 267px. Unitless and percentage sizes are dropped.
  if (in_list(rule.words, text.toLower()))
    return text.toLower();
  const QString lower = text.toLower();
  if (lower.endsWith("pt"))
    return length_value(lower, 1, max_info_font_size);
  if (lower.endsWith("px"))
    return length_value(lower, 1, max_info_font_size * 4 / 3);
  return QString();
}

QString line_height_value(const QString& text)
{
  // A percentage height gets the line-height bound; any other height gets the length bound.
  if (text.endsWith('%'))
    return length_value(text, 0, max_info_line_height);
  return length_value(text, 0, max_info_length);
}

// Keeps listed words in the order given, lower-cased and without repeats, and drops the rest, so
// "Underline foo underline" becomes "underline". If no word is known the result is empty, which
// drops the property.
QString word_list_value(const char* words, const QString& text)
{
  QStringList kept;
  for (const QString& word : text.toLower().split(' ', Qt::SkipEmptyParts))
    if (in_list(words, word) && !kept.contains(word))
      kept.append(word);
  return kept.join(' ');
}

// The value in its one written form; empty when it is not kept.
QString canonical_value(const value_rule& rule, const QString& given, QSet<QString>& families)
{
  // A words rule without a list returns the value as given, untrimmed; every other branch works on
  // this trimmed copy.
  const QString text = given.trimmed();
  switch (rule.kind) {
  case value_kind::length:
    return length_value(text, rule.low, rule.high);
  case value_kind::signed_length:
    return length_value(text, -rule.high, rule.high);
  case value_kind::font_size:
    return font_size_value(rule, text);
  case value_kind::font_weight:
    return in_list(rule.words, text.toLower()) ? text.toLower() : integer_value(text, 100, 900);
  case value_kind::color:
    return color_value(text);
  case value_kind::words:
    // A rule without words keeps any text, as a link's target or an image's name.
    if (!rule.words)
      return given;
    // A word that matches as written is kept as written; otherwise its lower-case form is tried.
    // This keeps the case-sensitive list types "A" and "a" apart, while "CENTER" becomes "center".
    return in_list(rule.words, text) || in_list(rule.words, text.toLower())
               ? (in_list(rule.words, text) ? text : text.toLower())
               : QString();
  case value_kind::word_list:
    return word_list_value(rule.words, text);
  case value_kind::families:
    return families_value(text, families);
  case value_kind::integer:
    return integer_value(text, rule.low, rule.high);
  case value_kind::line_height:
    return line_height_value(text);
  case value_kind::affix:
    return affix_value(text);
  case value_kind::font_number: {
    bool ok = false;
    const int n = text.toInt(&ok);
    // Any nonzero number from -7 to 7, kept as written, sign included, such as "+2".
    return ok && n >= -7 && n <= 7 && n != 0 ? text : QString();
  }
  }
  return QString();
}

// The declarations of a style attribute, split at semicolons outside quotes.
QStringList declarations(const QString& style)
{
  // A semicolon inside single or double quotes stays part of the declaration, and a quote closes
  // only on the same character. A style ending in a semicolon gives an empty last piece, which is
  // dropped later because it has no colon.
  QStringList list;
  QString current;
  QChar quote;
  for (const QChar c : style) {
    if (!quote.isNull()) {
      quote = c == quote ? QChar() : quote;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      list.append(current);
      current.clear();
      continue;
    }
    current += c;
  }
  list.append(current);
  return list;
}

QString kept_style(const QString& style, QSet<QString>& families)
{
  QStringList kept;
  for (const QString& declaration : declarations(style)) {
    const int colon = declaration.indexOf(':');
    if (colon < 0)
      continue;
    // The name is compared lower-cased. Everything after the first colon is passed as the value,
    // so colons inside a value survive.
    const QString name = declaration.left(colon).trimmed().toLower();
    for (const value_rule& rule : style_rules)
      if (name == QLatin1String(rule.name)) {
        const QString value = canonical_value(rule, declaration.mid(colon + 1), families);
        // An unknown name or a refused value drops only that declaration. Kept ones are written as
        // name:value; and joined by single spaces, as in "color:#ff0000; margin:4px;", which is
        // the form turns_wrap searches for.
        if (!value.isEmpty())
          kept.append(name + ':' + value + ';');
        break;
      }
  }
  return kept.join(' ');
}

} // namespace

// Attribute names are matched lower-cased; the element name is matched as given.
html_attributes kept_attributes(const QString& element, const html_attributes& given,
                                QSet<QString>& families)
{
  html_attributes kept;
  for (const auto& a : given) {
    const QString name = a.first.toLower();
    QString value;
    if (name == QLatin1String("style")) {
      value = kept_style(a.second, families);
    } else {
      for (const attribute_rule& rule : attribute_rules)
        if (name == QLatin1String(rule.value.name) && in_list(rule.elements, element)) {
          value = canonical_value(rule.value, a.second, families);
          break;
        }
    }
    // A later attribute whose name is already kept is dropped. If the first copy was refused, a
    // later one of the same name can still be kept. A style that keeps nothing comes back empty
    // and is dropped.
    bool seen = false;
    for (const auto& k : kept)
      seen = seen || k.first == name;
    if (!value.isEmpty() && !seen)
      kept.append({name, value});
  }
  return kept;
}

// Splits the sheet at closing braces and compares each piece, whitespace collapsed, with the exact
// rules listed here. Any other rule is dropped, and each known rule is kept at most once.
QStringList kept_style_rules(const QString& sheet)
{
  // The rules the toolkit writes at the head of every rich text it exports.
  static const QStringList known = {QStringLiteral("p, li { white-space: pre-wrap; }"),
                                    QStringLiteral("hr { height: 1px; border-width: 0; }")};
  QStringList kept;
  for (const QString& rule : sheet.split('}')) {
    // Puts back the brace the split removed, so the pieces compare with `known`. The piece after
    // the last brace becomes a lone "}", which matches nothing.
    const QString text = (rule + '}').simplified();
    if (known.contains(text) && !kept.contains(text))
      kept.append(text);
  }
  return kept;
}
