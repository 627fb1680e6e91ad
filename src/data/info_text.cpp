#include "data/info_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPixmap>
#include <QUrl>
#include <QVector>

#include "data/design_limits.h"

namespace {

QString tr(const char* text)
{
  return QCoreApplication::translate("info_text", text);
}

bool one_of(const QString& name, std::initializer_list<const char*> names)
{
  for (const char* n : names)
    if (name == QLatin1String(n))
      return true;
  return false;
}

// The toolkit's element kinds, which decide where it puts an element in its tree.
bool is_void(const QString& id)
{
  return one_of(id, {"img", "hr", "br", "meta"});
}

bool is_inline(const QString& id)
{
  return !one_of(id, {"blockquote", "body",  "caption", "center", "dd",    "div", "dl",
                      "dt",         "h1",    "h2",      "h3",     "h4",    "h5",  "h6",
                      "hr",         "li",    "ol",      "p",      "pre",   "td",  "th",
                      "ul",         "table", "tbody",   "tfoot",  "thead", "tr",  "head",
                      "link",       "meta",  "script",  "style",  "title"});
}

// Where the toolkit refuses an element under a parent and looks further up.
bool allowed_under(const QString& id, const QString& parent)
{
  if (id == QLatin1String("dd"))
    return one_of(parent, {"dt", "dl"});
  if (id == QLatin1String("dt"))
    return parent == QLatin1String("dl");
  if (id == QLatin1String("tr"))
    return one_of(parent, {"table", "thead", "tbody", "tfoot"});
  if (one_of(id, {"td", "th"}))
    return parent == QLatin1String("tr");
  if (one_of(id, {"thead", "tbody", "tfoot", "caption"}))
    return parent == QLatin1String("table");
  if (id == QLatin1String("body"))
    return parent != QLatin1String("head");
  return true;
}

bool is_table_part(const QString& id)
{
  return one_of(id, {"table", "thead", "tbody", "tfoot", "tr", "td", "th", "caption"});
}

// A space, tab or line break, where a line may break; a no-break space is none.
bool breaks_line(QChar c)
{
  return c.isSpace() && c.unicode() != 0xA0 && c.unicode() != 0x2007 && c.unicode() != 0x202F;
}

struct open_element {
  QString tag;
  // The kind the toolkit gives the tag ("qt" is a body).
  QString id;
  int table = -1;
};

// Rows times columns, with room for the cells that reach down over later rows.
struct table_grid {
  qint64 rows = 0;
  qint64 row_width = 0;
  qint64 width = 0;
  qint64 spanned = 0;
  qint64 area() const { return rows * (width + spanned); }
};

// Follows the toolkit's parser through the text and builds only the chain of open elements
// it would build, so the bounds hold for the tree the toolkit makes, however the tags are
// left open or closed.
struct html_scan {
  const QString& text;
  int pos = 0;
  QVector<open_element> chain;
  QVector<table_grid> grids;
  int open_tables = 0;
  int tables = 0;
  // Once a table, a row or a cell stands where the toolkit must move it or add one round it,
  // its document nests tables other than its parser does, so every table counts.
  bool irregular = false;
  qint64 cells = 0;
  qint64 all_rows = 0;
  qint64 all_columns = 0;
  int images = 0;
  int run = 0;
  QString fault;

  explicit html_scan(const QString& html) : text(html) {}

  bool at_end() const { return pos >= text.size(); }
  QChar here() const { return text.at(pos); }

  void eat_space()
  {
    while (!at_end() && here().isSpace())
      ++pos;
  }

  // An entity is up to nine characters before its ';'; otherwise the '&' is a letter.
  QChar entity()
  {
    const int start = pos;
    while (!at_end()) {
      const QChar c = text.at(pos++);
      if (c.isSpace() || pos - start > 9)
        break;
      if (c == ';') {
        const QString name = text.mid(start, pos - start - 1);
        if (name.startsWith('#')) {
          bool ok = false;
          const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
          const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
          return ok && code < 0x10000 ? QChar(code) : QChar('x');
        }
        return QChar('x');
      }
    }
    pos = start;
    return QChar('&');
  }

  QString word()
  {
    QString w;
    if (!at_end() && (here() == '"' || here() == '\'')) {
      const QChar quote = text.at(pos++);
      while (!at_end() && here() != quote)
        w += text.at(pos++);
      if (!at_end())
        ++pos;
      return w;
    }
    while (!at_end()) {
      const QChar c = here();
      if (c == '>' || c == '/' || c == '<' || c == '=' || c.isSpace())
        break;
      ++pos;
      w += c == '&' ? entity() : c;
    }
    return w;
  }

  void letter(QChar c)
  {
    if (breaks_line(c)) {
      run = 0;
    } else if (++run > max_info_unbroken_run && fault.isEmpty()) {
      fault = tr("holds a run of more than %1 letters without a space").arg(max_info_unbroken_run);
    }
  }

  int find(const QString& name) const
  {
    for (int i = chain.size() - 1; i >= 0; --i)
      if (chain[i].id == name)
        return i;
    return -1;
  }

  void pop_to(int size)
  {
    while (chain.size() > size)
      open_tables -= chain.takeLast().table >= 0;
  }

  table_grid* nearest_table()
  {
    for (int i = chain.size() - 1; i >= 0; --i)
      if (chain[i].table >= 0)
        return &grids[chain[i].table];
    return nullptr;
  }

  // The toolkit may gather the rows and cells of irregular tables into one, so then every
  // row counts as wide as all cells together.
  qint64 grid_cells() const
  {
    return irregular ? all_rows * qMin(all_columns, qint64(max_info_table_cells) + 1) : cells;
  }

  void grow(table_grid* g, qint64 rows, qint64 width, qint64 spanned)
  {
    const qint64 before = g->area();
    g->rows += rows;
    g->row_width += width;
    g->width = qMax(g->width, g->row_width);
    g->spanned += spanned;
    if (g->width + g->spanned > max_info_table_cells)
      g->width = max_info_table_cells + 1;
    cells += g->area() - before;
    all_rows += rows;
    all_columns += width + spanned;
    if (grid_cells() > max_info_table_cells && fault.isEmpty())
      fault = tr("holds tables of more than %1 cells").arg(max_info_table_cells);
  }

  void push(const QString& tag, const QString& id, qint64 colspan, qint64 rowspan)
  {
    open_element e{tag, id};
    if (id == QLatin1String("table")) {
      e.table = grids.size();
      grids.append(table_grid());
      if (!chain.isEmpty() && is_table_part(chain.last().id) &&
          chain.last().id != QLatin1String("td") && chain.last().id != QLatin1String("th"))
        irregular = true;
      ++tables;
      ++open_tables;
      if ((irregular ? tables : open_tables) > max_info_table_depth && fault.isEmpty())
        fault = tr("nests tables more than %1 deep").arg(max_info_table_depth);
    } else if (id == QLatin1String("tr")) {
      if (table_grid* g = nearest_table()) {
        g->row_width = 0;
        grow(g, 1, 0, 0);
      }
    } else if (one_of(id, {"td", "th"})) {
      if (table_grid* g = nearest_table())
        grow(g, 0, colspan, rowspan > 1 ? colspan : 0);
    } else if (id == QLatin1String("img") && ++images > max_info_images && fault.isEmpty()) {
      fault = tr("holds more than %1 images").arg(max_info_images);
    }
    chain.append(e);
    if (chain.size() > max_element_depth && fault.isEmpty())
      fault = tr("nests elements more than %1 deep").arg(max_element_depth);
  }

  // Where the toolkit hangs a new element: it adds a table and a row round a stray cell,
  // lets a paragraph close an open one, and climbs to a parent that may hold the element.
  void place(const QString& id)
  {
    if (one_of(id, {"td", "th"}) && find(QStringLiteral("tr")) < 0) {
      irregular = true;
      push(QStringLiteral("table"), QStringLiteral("table"), 1, 1);
      push(QStringLiteral("tr"), QStringLiteral("tr"), 1, 1);
    }
    if (id == QLatin1String("tr") && find(QStringLiteral("table")) < 0) {
      irregular = true;
      push(QStringLiteral("table"), QStringLiteral("table"), 1, 1);
    }
    if (id == QLatin1String("p")) {
      int i = chain.size() - 1;
      while (i >= 0 && is_inline(chain[i].id))
        --i;
      if (i >= 0 && chain[i].id == QLatin1String("p"))
        pop_to(i + 1);
    }
    if (!chain.isEmpty() && chain.last().id == id && one_of(id, {"p", "li"}))
      pop_to(chain.size() - 1);
    while (!chain.isEmpty() && !allowed_under(id, chain.last().id)) {
      irregular = irregular || is_table_part(id);
      pop_to(chain.size() - 1);
    }
  }

  static qint64 span(const QString& value)
  {
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n > 1 ? n : 1;
  }

  void start_tag()
  {
    const QString tag = word().toLower();
    const QString id = tag == QLatin1String("qt") ? QStringLiteral("body") : tag;
    qint64 colspan = 1;
    qint64 rowspan = 1;
    if (!at_end() && here().isSpace()) {
      while (!at_end()) {
        eat_space();
        if (at_end() || here() == '>' || here() == '/')
          break;
        const QString key = word().toLower();
        if (key.isEmpty())
          break;
        eat_space();
        QString value = QStringLiteral("1");
        if (!at_end() && here() == '=') {
          ++pos;
          eat_space();
          value = word();
        }
        if (key == QLatin1String("colspan"))
          colspan = span(value);
        else if (key == QLatin1String("rowspan"))
          rowspan = span(value);
      }
    }
    bool closed = false;
    while (!at_end() && here() != '>')
      closed = text.at(pos++) == '/' || closed;
    ++pos;
    if (!is_inline(id) || id == QLatin1String("br"))
      run = 0;
    place(id);
    push(tag, id, colspan, rowspan);
    if (is_void(id) || closed)
      pop_to(chain.size() - 1);
  }

  void end_tag()
  {
    ++pos;
    const QString tag = word().toLower().trimmed();
    while (!at_end() && text.at(pos++) != '>') {
    }
    for (int i = chain.size() - 1; i >= 0; --i)
      if (chain[i].tag == tag) {
        if (!is_inline(chain[i].id))
          run = 0;
        pop_to(i);
        return;
      }
  }

  void declaration()
  {
    if (text.midRef(pos, 3) == QLatin1String("!--")) {
      const int end = text.indexOf(QLatin1String("-->"), pos + 3);
      pos = end < 0 ? text.size() : end + 3;
      return;
    }
    while (!at_end() && text.at(pos++) != '>') {
    }
  }

  void tag()
  {
    eat_space();
    if (at_end())
      return;
    if (here() == '!')
      declaration();
    else if (here() == '/')
      end_tag();
    else
      start_tag();
  }

  void scan()
  {
    while (!at_end() && fault.isEmpty()) {
      const QChar c = text.at(pos++);
      if (c == '<')
        tag();
      else
        letter(c == '&' ? entity() : c);
    }
  }
};

// The bytes of an inline data: image; empty for any other URL.
QByteArray data_url_bytes(const QUrl& url)
{
  if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
    return QByteArray();
  const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
  const int comma = path.indexOf(',');
  if (comma < 0)
    return QByteArray();
  const QByteArray bytes = QByteArray::fromPercentEncoding(path.mid(comma + 1));
  return path.left(comma).endsWith(";base64") ? QByteArray::fromBase64(bytes) : bytes;
}

// Raster formats only: a vector image could name files of its own.
QImage inline_image(const QUrl& url, qint64 room)
{
  QByteArray bytes = data_url_bytes(url);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!one_of(QString::fromLatin1(reader.format()), {"png", "jpeg", "jpg", "gif", "bmp"}))
    return QImage();
  const QSize size = reader.size();
  const qint64 decoded = qint64(size.width()) * size.height() * 4;
  if (!size.isValid() || decoded > qMin(room, max_info_image_bytes))
    return QImage();
  return reader.read();
}

} // namespace

QString rich_text_fault(const QString& html)
{
  html_scan scan(html);
  scan.scan();
  return scan.fault;
}

QString plain_text_fault(const QString& text)
{
  html_scan scan(text);
  for (const QChar c : text)
    if (scan.fault.isEmpty())
      scan.letter(c);
  return scan.fault;
}

QString info_text_fault_text(const QString& name, const QString& fault)
{
  return tr("The info text %1 %2.").arg(name, fault);
}

QVariant info_text_document::loadResource(int type, const QUrl& name)
{
  if (type != QTextDocument::ImageResource)
    return QVariant();
  const QImage image = inline_image(name, max_info_images_bytes - image_bytes);
  // The toolkit reads the file an image names itself when it gets no picture, so an image
  // left out gets the placeholder here.
  QPixmap picture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
  if (!image.isNull()) {
    image_bytes += image.sizeInBytes();
    picture = QPixmap::fromImage(image);
  } else if (picture.isNull()) {
    picture = QPixmap(16, 16);
    picture.fill(Qt::lightGray);
  }
  addResource(type, name, picture);
  return picture;
}
