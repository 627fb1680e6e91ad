/*
 * Checks an info text against layout bounds, rebuilds its rich text, and resolves the images of
 * the document that shows it. rebuild_info_text parses under bounds and turns a stopped parse or
 * too many font families into a message. It then walks the rebuilt tree with bound_count, which
 * tests each block's text for combining marks and unbroken runs, counts images, and lays out each
 * table's grid, clamping spans as it goes. Only a tree without a fault is written out.
 * loadResource decodes inline raster data only, within a per-image bound and a total budget
 * tracked in image_bytes across calls.
 */
#include "data/info_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPixmap>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QVector>

#include "data/design_limits.h"
#include "data/info_html.h"

namespace {

QString tr(const char* text)
{
  return QCoreApplication::translate("info_text", text);
}

// Elements the parser opens, the left-out ones too, before the parse stops: the html, head
// and body round the text, and wrappers of other rich text, give room over the kept depth.
constexpr int max_parse_depth = 2 * max_element_depth;

bool is_mark(QChar c)
{
  const QChar::Category category = c.category();
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

// These end a line whatever the wrap mode; a br enters the block as a line separator.
bool is_hard_break(QChar c)
{
  return c == '\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text of one block as the toolkit lays it out, with where lines may not wrap.
struct block_text {
  QString text;
  // One flag per character of text, true where the character came from a context that does not
  // wrap.
  QVector<bool> no_wrap;

  // Resizing to the new length and then filling the tail flags exactly the characters just
  // appended.
  void add(const QString& part, bool nowrap)
  {
    text += part;
    no_wrap.resize(text.size());
    std::fill(no_wrap.end() - part.size(), no_wrap.end(), nowrap);
  }

  // The bound the block breaks, or empty.
  QString fault() const
  {
    int marks = 0;
    for (const QChar c : text) {
      // Counts consecutive combining marks; any character that is not a mark resets the count.
      marks = is_mark(c) ? marks + 1 : 0;
      if (marks > max_info_combining_marks)
        return tr("holds a letter with more than %1 combining marks").arg(max_info_combining_marks);
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int last = 0;
    // Walks Unicode line-break opportunities. A break inside no-wrap text is skipped unless it
    // follows a hard break, so each line of a pre block counts as one run. The end of the text
    // always closes a run.
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
      if (at < text.size() && no_wrap[at - 1] && !is_hard_break(text[at - 1]))
        continue;
      int end = at;
      // Spaces before the break do not count, so in "abc  def" the first run ends at 5 but counts
      // 3 letters.
      while (end > last && text[end - 1].isSpace())
        --end;
      if (end - last > max_info_unbroken_run)
        return tr("holds a run of more than %1 letters without a space").arg(max_info_unbroken_run);
      last = at;
    }
    return QString();
  }
};

// Reads a kept span clamped to 1..cells+1, so an oversized span still passes the cell bound
// without overflowing int. A cell without the attribute spans 1.
int span_of(const html_node& cell, const char* name)
{
  for (const auto& a : cell.attributes)
    if (a.first == QLatin1String(name))
      return int(qBound(1.0, a.second.toDouble(), double(max_info_table_cells + 1)));
  return 1;
}

// Rewrites only an attribute that is already there, so a cell without colspan stays without one.
void set_span(html_node& cell, const char* name, int span)
{
  for (auto& a : cell.attributes)
    if (a.first == QLatin1String(name))
      a.second = QString::number(span);
}

// Counts the bounds on the rebuilt tree as the toolkit will build it, and clamps each cell's
// spans to the grid.
struct bound_count {
  // Held by reference because grid rewrites spans in place, and write_info_html then writes those
  // clamped spans.
  html_tree& tree;
  QString fault;
  int images = 0;
  // Cells of all tables so far, each counted as rows times its widest row.
  qint64 cells = 0;
  block_text block;

  explicit bound_count(html_tree& t) : tree(t) {}

  // Keeps only the first fault and starts a new block either way.
  void end_block()
  {
    if (fault.isEmpty() && !block.text.isEmpty())
      fault = block.fault();
    block = block_text();
  }

  // Rows directly under the table, plus every child of any other element child, such as a row
  // group. Text children of the table are skipped.
  QVector<int> rows_of(int table) const
  {
    QVector<int> rows;
    for (const int child : tree.nodes[table].children) {
      const html_node& n = tree.nodes[child];
      if (n.element == QLatin1String("tr"))
        rows.append(child);
      else if (!n.is_text())
        for (const int row : n.children)
          rows.append(row);
    }
    return rows;
  }

  // The table's grid: the cells of each row and those that the rows above reach down with.
  void grid(int table)
  {
    // reaching[c] is how many more rows the cell covering column c still spans, and each cell
    // starts at the first column nothing above reaches into. For example, a row holding a
    // rowspan-2 cell and a plain cell leaves {2,1}, which becomes {1,0} after the row, so the next
    // row's first cell lands in column 1.
    const QVector<int> rows = rows_of(table);
    QVector<int> reaching;
    qint64 width = 0;
    for (int r = 0; r < rows.size() && fault.isEmpty(); ++r) {
      int column = 0;
      for (const int child : tree.nodes[rows[r]].children) {
        html_node& cell = tree.nodes[child];
        while (column < reaching.size() && reaching[column] > 0)
          ++column;
        // colspan is cut so a cell ends at most one column past the cell bound, and rowspan so it
        // ends at the table's last row.
        const int across = qMin(span_of(cell, "colspan"), max_info_table_cells + 1 - column);
        const int down = qMin(span_of(cell, "rowspan"), int(rows.size()) - r);
        set_span(cell, "colspan", across);
        set_span(cell, "rowspan", down);
        if (reaching.size() < column + across)
          reaching.resize(column + across);
        std::fill(reaching.begin() + column, reaching.begin() + column + across, down);
        column += across;
      }
      width = qMax(width, qint64(reaching.size()));
      for (int& left : reaching)
        left = qMax(0, left - 1);
      // Checked after each row against the rows seen so far, so an oversized table stops early.
      // The total then counts every row at the final width.
      if (cells + (r + 1) * width > max_info_table_cells)
        fault = tr("holds tables of more than %1 cells").arg(max_info_table_cells);
    }
    cells += rows.size() * width;
  }

  // pre, or a kept style with white-space pre or nowrap, turns wrapping off. Any other white-space
  // value turns it back on. Without either, the parent's mode is inherited.
  static bool turns_wrap(const html_node& n, bool nowrap)
  {
    if (n.element == QLatin1String("pre"))
      return true;
    for (const auto& a : n.attributes)
      if (a.first == QLatin1String("style")) {
        if (a.second.contains(QLatin1String("white-space:pre;")) ||
            a.second.contains(QLatin1String("white-space:nowrap;")))
          return true;
        if (a.second.contains(QLatin1String("white-space:")))
          return false;
      }
    return nowrap;
  }

  void walk(int index, int depth, int tables, bool nowrap)
  {
    if (!fault.isEmpty())
      return;
    const html_node& n = tree.nodes[index];
    if (n.is_text()) {
      block.add(n.text, nowrap);
      return;
    }
    // Only elements count toward the depth; a text at the bound passes.
    if (depth > max_element_depth) {
      fault = tr("nests elements more than %1 deep").arg(max_element_depth);
      return;
    }
    // A block element closes the block before and after it, so its text is checked on its own.
    const bool block_element = is_block_element(n.element);
    if (block_element)
      end_block();
    if (n.element == QLatin1String("br")) {
      // A br and an img each take one character in the block, as the toolkit lays them out.
      block.add(QString(QChar::LineSeparator), nowrap);
    } else if (n.element == QLatin1String("img")) {
      block.add(QString(QChar::ObjectReplacementCharacter), nowrap);
      if (++images > max_info_images)
        fault = tr("holds more than %1 images").arg(max_info_images);
    } else if (n.element == QLatin1String("table")) {
      // tables is passed by value, so only ancestors count toward table nesting. Each table's grid
      // is checked when it is entered.
      if (++tables > max_info_table_depth)
        fault = tr("nests tables more than %1 deep").arg(max_info_table_depth);
      else
        grid(index);
    }
    const bool inner = turns_wrap(n, nowrap);
    for (const int child : n.children)
      walk(child, depth + 1, tables, inner);
    if (block_element)
      end_block();
  }
};

// The parse's own stop reasons come first, then the family count, then the walk from the body at
// node 0. The last block is closed after the walk.
QString tree_fault(html_tree& tree)
{
  if (tree.stopped == html_tree::stop::depth)
    return tr("nests elements more than %1 deep").arg(max_element_depth);
  if (tree.stopped == html_tree::stop::cells)
    return tr("holds tables of more than %1 cells").arg(max_info_table_cells);
  if (tree.stopped == html_tree::stop::images)
    return tr("holds more than %1 images").arg(max_info_images);
  if (tree.families.size() > max_info_font_families)
    return tr("names more than %1 font families").arg(max_info_font_families);
  bound_count count(tree);
  count.walk(0, 0, 0, false);
  count.end_block();
  return count.fault;
}

// The bytes of an inline data: image; empty for any other URL or past the size bound.
QByteArray data_url_bytes(const QUrl& url)
{
  if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
    return QByteArray();
  const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
  const int comma = path.indexOf(',');
  // The encoded part after the comma may be up to twice the image bound, room for its encoding,
  // before anything is decoded. Base64 is decoded only when the header before the comma ends in
  // ;base64.
  if (comma < 0 || path.size() - comma > 2 * max_info_image_bytes)
    return QByteArray();
  const QByteArray bytes = QByteArray::fromPercentEncoding(path.mid(comma + 1));
  return path.left(comma).endsWith(";base64") ? QByteArray::fromBase64(bytes) : bytes;
}

// Whether a JPEG's decoding would grow with its scans: a progressive one, or many scans.
bool many_scans(const QByteArray& jpeg)
{
  // Starts after the two-byte start marker and walks marker segments. Fill bytes and markers
  // without a length step one byte, the end marker stops the walk, and any other segment is
  // skipped by the big-endian length that follows its marker.
  int scans = 0;
  int at = 2;
  while (at + 3 < jpeg.size()) {
    if (quint8(jpeg[at]) != 0xff) {
      ++at;
      continue;
    }
    const quint8 marker = quint8(jpeg[at + 1]);
    if (marker == 0xff || marker == 0 || (marker >= 0xd0 && marker <= 0xd8) || marker == 0x01) {
      ++at;
      continue;
    }
    if (marker == 0xd9)
      break;
    if (marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce)
      return true;
    if (marker == 0xda && ++scans > max_info_image_scans)
      return true;
    at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
  }
  return false;
}

// Raster formats only: a vector image could name files of its own.
QImage inline_image(const QUrl& url, qint64 room)
{
  QByteArray bytes = data_url_bytes(url);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // The reader guesses the format from the bytes themselves, and only the raster formats listed go
  // on.
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg" && format != "gif" && format != "bmp")
    return QImage();
  if (format == "jpeg" && many_scans(bytes))
    return QImage();
  const QSize size = reader.size();
  // The decoded size at four bytes a pixel, read from the header without decoding. It must fit
  // both the per-image bound and the room left in the total.
  const qint64 decoded = qint64(size.width()) * size.height() * 4;
  if (!size.isValid() || size.width() > max_info_image_side ||
      size.height() > max_info_image_side || decoded > qMin(room, max_info_image_bytes))
    return QImage();
  // The first frame of an animation.
  return reader.read();
}

} // namespace

rebuilt_info_text rebuild_info_text(const QString& html)
{
  // The parse may go twice the kept depth, while cells and images stop it at their own bounds.
  // html stays empty when there is a fault.
  html_tree tree = parse_info_html(html, {max_parse_depth, max_info_table_cells, max_info_images});
  rebuilt_info_text rebuilt;
  rebuilt.fault = tree_fault(tree);
  if (rebuilt.fault.isEmpty())
    rebuilt.html = write_info_html(tree);
  return rebuilt;
}

QString rich_text_fault(const QString& html)
{
  return rebuild_info_text(html).fault;
}

QString plain_text_fault(const QString& text)
{
  // Each line is a block of its own with wrapping allowed, so only the mark and run bounds apply.
  // The first fault found is returned.
  for (const QString& line : text.split('\n')) {
    block_text block;
    block.add(line, false);
    const QString fault = block.fault();
    if (!fault.isEmpty())
      return fault;
  }
  return QString();
}

QString info_text_fault_text(const QString& name, const QString& fault)
{
  return tr("The info text %1 %2.").arg(name, fault);
}

QVariant info_text_document::loadResource(int type, const QUrl& name)
{
  if (type != QTextDocument::ImageResource)
    return QVariant();
  // The room is what is left of the total image budget after the images already loaded into this
  // document.
  const QImage image = inline_image(name, max_info_images_bytes - image_bytes);
  // The toolkit reads the file an image names itself when it gets no picture, so an image
  // left out gets the placeholder here.
  QPixmap picture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
  if (!image.isNull()) {
    // Only images actually decoded count against the budget.
    image_bytes += image.sizeInBytes();
    picture = QPixmap::fromImage(image);
  } else if (picture.isNull()) {
    // A plain gray square stands in when the placeholder resource cannot be loaded.
    picture = QPixmap(16, 16);
    picture.fill(Qt::lightGray);
  }
  // Stored under the name, so later lookups of the same image find this picture.
  addResource(type, name, picture);
  return picture;
}
