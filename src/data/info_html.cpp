/*
 * Filters rich text through libxml2's SAX HTML parser into an html_tree, and writes that tree back
 * out as HTML. The on_* callbacks forward each start tag, end tag and text run to a tree_builder.
 * Its open stack holds one entry per accepted start tag, so an end tag pops its own entry;
 * elements that are left out get an entry with no node. Only a fixed set of elements become nodes.
 * The content of dropped elements vanishes, apart from an outer style sheet. Table parts are moved
 * or wrapped so that cells sit in rows. Parsing halts at the depth, cell or image bound and keeps
 * what it has built.
 */
#include "data/info_html.h"

#include <cstring>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parserInternals.h>

namespace {

bool one_of(const QString& name, std::initializer_list<const char*> names)
{
  for (const char* n : names)
    if (name == QLatin1String(n))
      return true;
  return false;
}

// What the toolkit's export writes, and the few elements of other rich text it maps to the same
// formats.
bool is_kept(const QString& element)
{
  return is_block_element(element) ||
         one_of(element, {"br", "span", "a", "img", "b", "strong", "i", "em", "u", "s", "sub",
                          "sup", "font", "code", "tt"});
}

// Elements whose content goes with them: it is not text a reader of the page sees, or it
// would be fetched or run.
bool drops_content(const QString& element)
{
  return one_of(element, {"script", "style", "title", "object", "embed", "applet", "iframe",
                          "frame", "frameset", "noframes", "noscript", "template", "textarea",
                          "select", "svg", "math", "link", "param"});
}

bool is_row_group(const QString& element)
{
  return one_of(element, {"table", "thead", "tbody", "tfoot"});
}

// Empty text counts as space.
bool is_space(const QString& text)
{
  for (const QChar c : text)
    if (!c.isSpace())
      return false;
  return true;
}

// The builder pushes one entry per start tag it accepts, so end() can pop in step with the
// parser's end tags.
struct open_entry {
  // The node the element became, or -1 when it was left out.
  int node = -1;
  bool drops = false;
  // A row the builder added round cells that stood in a table without one.
  bool implied = false;
};

// Node 0 is always the body root, and every kept element hangs below it. dropping counts the open
// entries that drop their content, and sheet gathers the text of an outer style element.
struct tree_builder {
  html_tree tree;
  htmlParserCtxtPtr context = nullptr;
  html_parse_bounds bounds{0, 0, 0};
  int cells = 0;
  int images = 0;
  QVector<open_entry> open;
  int dropping = 0;
  bool in_style = false;
  QString sheet;

  tree_builder()
  {
    tree.nodes.append(html_node());
    tree.nodes[0].element = QStringLiteral("body");
  }

  const QString& element_of(int node) const { return tree.nodes[node].element; }

  // This is the innermost open element that became a node, or the body when there is none.
  int current() const
  {
    for (int i = open.size() - 1; i >= 0; --i)
      if (open[i].node >= 0)
        return open[i].node;
    return 0;
  }

  // The node under `parent` before `before`, or last.
  int add(const html_node& node, int parent, int before = -1)
  {
    const int index = tree.nodes.size();
    tree.nodes.append(node);
    tree.nodes[index].parent = parent;
    QVector<int>& children = tree.nodes[parent].children;
    // lastIndexOf(before) puts the new node just ahead of `before` among the parent's children.
    children.insert(before < 0 ? children.size() : children.lastIndexOf(before), index);
    return index;
  }

  // The table that holds `node`, a table, row group or row.
  int table_of(int node) const
  {
    while (element_of(node) != QLatin1String("table"))
      node = tree.nodes[node].parent;
    return node;
  }

  // Text directly in a table, row group or row is moved before its table. There, whitespace is
  // thrown away. Text joins a text node that stands just before its place, so runs split by the
  // parser or by left-out elements merge.
  void add_text(const QString& text)
  {
    int parent = current();
    int before = -1;
    if (is_row_group(element_of(parent)) || element_of(parent) == QLatin1String("tr")) {
      if (is_space(text))
        return;
      // Text between a table's cells goes before the table, as a browser shows it.
      before = table_of(parent);
      parent = tree.nodes[before].parent;
    }
    QVector<int>& children = tree.nodes[parent].children;
    const int at = before < 0 ? children.size() : children.lastIndexOf(before);
    if (at > 0 && tree.nodes[children[at - 1]].is_text()) {
      tree.nodes[children[at - 1]].text += text;
      return;
    }
    html_node node;
    node.text = text;
    add(node, parent, before);
  }

  // The entry has no node, but its end tag still pops it, and its drops flag adds to and later
  // subtracts from dropping.
  void leave_out(bool drops = false)
  {
    open.append({-1, drops, false});
    dropping += drops;
  }

  void read_meta(const html_attributes& attributes)
  {
    QString name;
    QString content;
    for (const auto& a : attributes) {
      if (a.first == QLatin1String("name"))
        name = a.second;
      else if (a.first == QLatin1String("content"))
        content = a.second;
    }
    // Once any meta names qrichtext with content 1, the mode stays on.
    tree.rich_text_mode = tree.rich_text_mode || (name == "qrichtext" && content == "1");
  }

  // Where a kept element goes: -1 when it is left out, its text kept.
  int place(const QString& element)
  {
    int parent = current();
    const QString& above = element_of(parent);
    if (element == QLatin1String("td") || element == QLatin1String("th")) {
      if (is_row_group(above)) {
        html_node row;
        row.element = QStringLiteral("tr");
        parent = add(row, parent);
        open.append({parent, false, true});
      }
      return element_of(parent) == QLatin1String("tr") ? parent : -1;
    }
    if (element == QLatin1String("tr")) {
      if (!open.isEmpty() && open.last().implied) {
        open.removeLast();
        parent = current();
      }
      return is_row_group(element_of(parent)) ? parent : -1;
    }
    if (one_of(element, {"thead", "tbody", "tfoot"}))
      return above == QLatin1String("table") ? parent : -1;
    if (element == QLatin1String("li"))
      return one_of(above, {"ul", "ol"}) ? parent : -1;
    // Only text stands between a table's cells; it goes before the table.
    if (is_row_group(above) || above == QLatin1String("tr"))
      return -1;
    return parent;
  }

  // The parser closes some open elements at a start tag, but only while they are the
  // innermost: one left out may have kept them open. The rebuilt text has no such element, so
  // they close here, as they will when the parser reads the rebuilt text.
  void close_before(const QString& element)
  {
    for (int i = open.size() - 1; i >= 0; --i) {
      if (open[i].node < 0)
        continue;
      if (!closes(element, element_of(open[i].node)))
        return;
      open[i].node = -1;
    }
  }

  // An element closes its own kind only for p, a, li, td, th and tr. Every other pair goes to
  // libxml2's auto-close table, through a zeroed node that carries only the new element's name.
  static bool closes(const QString& element, const QString& open_element)
  {
    if (element == open_element)
      return one_of(element, {"p", "a", "li", "td", "th", "tr"});
    const QByteArray name = element.toLatin1();
    xmlNode node;
    std::memset(&node, 0, sizeof(node));
    node.type = XML_ELEMENT_NODE;
    node.name = reinterpret_cast<const xmlChar*>(name.constData());
    const QByteArray above = open_element.toLatin1();
    return htmlAutoCloseTag(nullptr, reinterpret_cast<const xmlChar*>(above.constData()), &node);
  }

  // The order matters. The parser's depth is checked before anything is added, and dropped content
  // is caught before the meta and body handling. close_before must run before place, so the parent
  // it finds is the one left open.
  void start(const QString& element, const html_attributes& attributes)
  {
    if (context->nameNr > bounds.depth)
      return stop(html_tree::stop::depth);
    // Everything nested in dropped content is dropped too, so dropping counts the nesting.
    // in_style is set only for a style element that is not itself inside dropped content.
    if (dropping > 0 || drops_content(element)) {
      in_style = in_style || (dropping == 0 && element == QLatin1String("style"));
      return leave_out(true);
    }
    if (element == QLatin1String("meta"))
      read_meta(attributes);
    if (element == QLatin1String("body")) {
      QSet<QString> body_families;
      // The body's attributes go onto the root. Its font families land in a throwaway set, so only
      // elements inside it add to tree.families.
      tree.nodes[0].attributes = kept_attributes(element, attributes, body_families);
    }
    if (!is_kept(element) || element == QLatin1String("body"))
      return leave_out();
    close_before(element);
    const int parent = place(element);
    if (parent < 0)
      return leave_out();
    html_node node;
    node.element = element;
    node.attributes = kept_attributes(element, attributes, tree.families);
    open.append({add(node, parent), false, false});
    // Each cell takes a place of its table's grid at least.
    if ((element == QLatin1String("td") || element == QLatin1String("th")) &&
        ++cells > bounds.cells)
      stop(html_tree::stop::cells);
    if (element == QLatin1String("img") && ++images > bounds.images)
      stop(html_tree::stop::images);
  }

  // The tree built so far stays as the result, and stopped records which bound ended it.
  void stop(html_tree::stop bound)
  {
    tree.stopped = bound;
    xmlStopParser(context);
  }

  void end()
  {
    while (!open.isEmpty()) {
      const open_entry e = open.takeLast();
      dropping -= e.drops;
      // Closing the outer style element hands its gathered text to kept_style_rules.
      if (e.drops && dropping == 0 && in_style) {
        in_style = false;
        tree.style_rules += kept_style_rules(sheet);
        sheet.clear();
      }
      if (!e.implied)
        return;
    }
  }

  // Text inside dropped content is lost. The exception is text directly in the outer style
  // element, where dropping is exactly 1.
  void characters(const QString& text)
  {
    if (dropping == 0)
      add_text(text);
    else if (in_style && dropping == 1)
      sheet += text;
  }
};

QString from_utf8(const xmlChar* text, int length = -1)
{
  return QString::fromUtf8(reinterpret_cast<const char*>(text), length);
}

// libxml2 passes name and value pairs ending at a null name. A missing value becomes a null
// string, and names are lowercased like the element name.
void on_start(void* user, const xmlChar* name, const xmlChar** attributes)
{
  html_attributes given;
  for (int i = 0; attributes && attributes[i]; i += 2)
    given.append({from_utf8(attributes[i]).toLower(),
                  attributes[i + 1] ? from_utf8(attributes[i + 1]) : QString()});
  static_cast<tree_builder*>(user)->start(from_utf8(name).toLower(), given);
}

void on_end(void* user, const xmlChar*)
{
  static_cast<tree_builder*>(user)->end();
}

void on_characters(void* user, const xmlChar* text, int length)
{
  static_cast<tree_builder*>(user)->characters(from_utf8(text, length));
}

// Quotes are escaped only inside attribute values.
QString escaped(const QString& text, bool attribute)
{
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == '&')
      out += QLatin1String("&amp;");
    else if (c == '<')
      out += QLatin1String("&lt;");
    else if (c == '>')
      out += QLatin1String("&gt;");
    else if (c == '"' && attribute)
      out += QLatin1String("&quot;");
    else
      out += c;
  }
  return out;
}

void write_node(const html_tree& tree, int index, QString& out)
{
  const html_node& node = tree.nodes[index];
  if (node.is_text()) {
    out += escaped(node.text, false);
    return;
  }
  out += '<' + node.element;
  for (const auto& a : node.attributes)
    out += ' ' + a.first + "=\"" + escaped(a.second, true) + '"';
  // br, hr and img are written self-closing, and their children are skipped.
  if (one_of(node.element, {"br", "hr", "img"})) {
    out += QLatin1String(" />");
    return;
  }
  out += '>';
  for (const int child : node.children)
    write_node(tree, child, out);
  out += "</" + node.element + '>';
}

} // namespace

bool is_block_element(const QString& element)
{
  return is_table_element(element) ||
         one_of(element, {"body", "p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "div",
                          "blockquote", "ul", "ol", "li", "hr"});
}

bool is_table_element(const QString& element)
{
  return one_of(element, {"table", "thead", "tbody", "tfoot", "tr", "td", "th"});
}

// If no parser context can be made, the result is a tree holding only the empty body.
html_tree parse_info_html(const QString& html, const html_parse_bounds& bounds)
{
  tree_builder builder;
  builder.bounds = bounds;
  const QByteArray bytes = html.toUtf8();
  htmlParserCtxtPtr context = htmlCreateMemoryParserCtxt(bytes.constData(), bytes.size());
  if (!context)
    return builder.tree;
  htmlSAXHandler sax;
  // Callbacks left zeroed are never called. Ignorable whitespace and CDATA go through the same
  // text path as ordinary characters.
  std::memset(&sax, 0, sizeof(sax));
  sax.startElement = on_start;
  sax.endElement = on_end;
  sax.characters = on_characters;
  sax.ignorableWhitespace = on_characters;
  sax.cdataBlock = on_characters;
  std::memcpy(context->sax, &sax, sizeof(sax));
  context->userData = &builder;
  builder.context = context;
  // Nothing is fetched, nothing printed, and the text's own charset is not believed.
  htmlCtxtUseOptions(context, HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                  HTML_PARSE_NOIMPLIED | HTML_PARSE_IGNORE_ENC);
  // The bytes come from toUtf8, so UTF-8 is forced whatever the text declares.
  xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
  htmlParseDocument(context);
  htmlFreeParserCtxt(context);
  return builder.tree;
}

// The head is rebuilt only from what the parse kept, namely the qrichtext meta and the filtered
// style rules. Node 0 is then written as the body.
QString write_info_html(const html_tree& tree)
{
  QString out = QStringLiteral("<html><head>");
  if (tree.rich_text_mode)
    out += QLatin1String("<meta name=\"qrichtext\" content=\"1\" />");
  if (!tree.style_rules.isEmpty())
    out += "<style type=\"text/css\">\n" + tree.style_rules.join('\n') + "\n</style>";
  out += QLatin1String("</head>");
  write_node(tree, 0, out);
  out += QLatin1String("</html>");
  return out;
}
