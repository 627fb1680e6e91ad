/*
 * Builds Excellon drill files from the pads and vias whose start and end layers differ. spans
 * lists the distinct layer pairs. For each pair, write_span makes one tool per drill-size text,
 * named T1, T2 and so on in order of first use, and groups the hole centres by tool. It writes the
 * tool table, then each tool's holes. file_name names the file after the pair.
 */
#include "outputs/drill_writer.h"

#include "data/file_vocabulary.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "outputs/gerber_plot.h"

namespace {

bool drilled(const myObject* o)
{
  return (o->type == type_pad || o->type == type_via) && o->layer != o->layerto;
}

QString side_name(int layer)
{
  return layer_name(layer).remove("Copper");
}

} // namespace

QString drill_writer::format_number(qint64 length)
{
  // Divides before the sign is taken, truncating towards zero: -1234 gives -123, and 15 gives 1.
  return (length < 0 ? "-" : "") + QString::number(qAbs(length / 10));
}

QString drill_writer::tool_of(const myObject* o)
{
  // With a decimal point, no reader has to guess the size's digits.
  return "C" + gerber_plot::format_number(qAbs(qint64(o->drill)), true);
}

void drill_writer::add_tool(const QString& text)
{
  if (text.isEmpty() || tool_texts.contains(text))
    return;
  // Tool numbers follow the order of addition: the third new text becomes T3.
  tool_names << "T" + QString::number(tool_names.size() + 1);
  tool_texts << text;
}

QString drill_writer::tool_name_of(const QString& text) const
{
  const int i = tool_texts.indexOf(text);
  return i < 0 ? QString() : tool_names[i];
}

QByteArray drill_writer::write_span(const QList<myObject*>& objects, int first, int last)
{
  tool_names.clear();
  tool_texts.clear();
  QList<QPolygon> holes;
  for (const myObject* o : objects) {
    if (!drilled(o) || o->layer != first || o->layerto != last)
      continue;
    const QString tool = tool_of(o);
    add_tool(tool);
    // Tools are added in the order their holes first appear, so a new tool's index equals
    // holes.size() and its list is appended just in time.
    const int i = tool_texts.indexOf(tool);
    if (i == holes.size())
      holes << QPolygon();
    holes[i] << o->node1->point;
  }
  // Inch, leading zeros omitted, as the coordinates are written.
  QByteArray text = "M48\nINCH,TZ\nM72\n";
  for (int i = 0; i < tool_names.size(); ++i)
    text += tool_names[i].toLatin1() + tool_texts[i].toLatin1() + "\n";
  // With no holes, the table still names one tool.
  if (tool_names.isEmpty())
    text += "T01C0.0550\n";
  text += "%\nG05\n";
  for (int i = 0; i < tool_names.size(); ++i) {
    text += tool_names[i].toLatin1() + "\n";
    for (const QPoint& p : holes[i])
      text += "X" + format_number(p.x()).toLatin1() + "Y" +
              format_number(-qint64(p.y())).toLatin1() + "\n";
  }
  text += "T00\nM30\n";
  return text;
}

QList<int> drill_writer::spans(const QList<myObject*>& objects)
{
  QList<int> list;
  for (const myObject* o : objects) {
    // The span is computed for every object but kept only for drilled ones.
    const int span = layer_span(o->layer, o->layerto);
    if (drilled(o) && !list.contains(span))
      list << span;
  }
  return list;
}

QString drill_writer::file_name(const QString& dir, const QString& root, int first, int last)
{
  return dir + "/" + root + "_from_" + side_name(first) + "_to_" + side_name(last) + ".drl";
}
