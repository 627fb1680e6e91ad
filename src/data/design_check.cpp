/*
 * Checks a project or library document against the limits its saved file can hold, and gives the
 * first fault as translated text, or an empty string when every check passes. design_limits_fault
 * first runs the project-wide checks of document count and settings, then checks each view or info
 * page in turn. limits_check holds the one fault; each check tests it before writing, or runs only
 * while it is still empty. Names of objects and nodes are built only when a fault is written,
 * since a save walks every record.
 */
#include "data/design_check.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include "data/design_limits.h"
#include "data/file_vocabulary.h"
#include "data/info_text.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

QString tr(const char* text)
{
  // Every message is translated under the context "design_check".
  return QCoreApplication::translate("design_check", text);
}

QString at_point(const QString& what, QPoint p)
{
  return tr("%1 at (%2, %3)").arg(what).arg(p.x()).arg(p.y());
}

QPoint object_position(const myObject* o)
{
  // A record on a node is placed at the node. Others are placed at their first listed point, or at
  // point1 when the list is empty.
  if (o->node1)
    return o->node1->point;
  return o->points.isEmpty() ? o->point1 : o->points.first();
}

// A component's records go by its ident; others by their type and position.
QString object_name(const myObject* o)
{
  // For example, a via outside any named component gives "Via at (x, y)", with the type's first
  // letter in capitals.
  if (o->owner && !o->owner->name.isEmpty())
    return o->owner->name;
  QString word = object_type_text(o->type);
  word[0] = word[0].toUpper();
  return at_point(word, object_position(o));
}

QString node_name(const node_data* node)
{
  return node->owner ? object_name(node->owner) : at_point(tr("Node"), node->point);
}

// What a fault names: a given name, or an object's, which is worked out only for a fault,
// since a save checks every object.
struct subject {
  // Implicit constructors let every check take a plain name or a record. text() builds a record's
  // name only when a fault needs it.
  subject(const QString& given) : name(given) {}
  subject(const myObject* o) : object(o) {}
  QString text() const { return object ? object_name(object) : name; }

  QString name;
  const myObject* object = nullptr;
};

// Collects the first fault; later checks keep it.
struct limits_check {
  QString fault;

  void point(const subject& who, QPoint p)
  {
    if (!fault.isEmpty())
      return;
    // x is checked before y, and only the first failing coordinate is reported.
    if (!coordinate_on_canvas(p.x()))
      fault = tr("%1 lies outside the drawing area (x = %2).").arg(who.text()).arg(p.x());
    else if (!coordinate_on_canvas(p.y()))
      fault = tr("%1 lies outside the drawing area (y = %2).").arg(who.text()).arg(p.y());
  }

  void points(const subject& who, const QPolygon& list)
  {
    for (const QPoint& p : list)
      point(who, p);
  }

  void range(const subject& who, const char* name, qint64 v, qint64 low, qint64 high)
  {
    // Both bounds are inclusive. A partcount of 0 fails against 1..max_part_count.
    if (fault.isEmpty() && (v < low || v > high))
      fault = tr("%1 has %2 = %3, outside %4..%5.")
                  .arg(who.text(), QLatin1String(name))
                  .arg(v)
                  .arg(low)
                  .arg(high);
  }

  void length(const subject& who, const char* name, qint64 v)
  {
    range(who, name, v, 0, max_length);
  }

  void number(const subject& who, int n)
  {
    // A number that number_readable accepts skips the range check. Any other is reported against
    // 0..max_pin_number.
    if (!number_readable(n))
      range(who, "number", n, 0, max_pin_number);
  }

  void text(const subject& who, const myObject* o)
  {
    if (fault.isEmpty() && !text_fits_layout(o, o->text))
      fault =
          tr("%1 has a text too long to lay out (%2 letters).").arg(who.text()).arg(o->text.size());
  }

  // A node the view does not list is written as index -1.
  void listed(const QHash<const node_data*, int>& index, const char* name, const node_data* node)
  {
    // For example, an unlisted node1 gives the node index text with "node1=-1".
    if (fault.isEmpty() && !index.contains(node))
      fault = node_index_text(QLatin1String(name) + QLatin1String("=-1"));
  }

  void span(const myObject* o)
  {
    // copper_span_fault gives the failing attribute's name, or null. "layerfrom" reports o->layer,
    // and any other name reports o->layerto.
    const char* name = copper_span_fault(o->layer, o->layerto);
    if (fault.isEmpty() && name) {
      const bool from = QLatin1String(name) == QLatin1String("layerfrom");
      fault = wrong_attribute_text(QLatin1String(name) + '=' +
                                   layer_name(from ? o->layer : o->layerto));
    }
  }

  // The reader's refusal of an info text, before the toolkit takes its text.
  void info_text(const QString& name, const QString& html)
  {
    const QString bound = rich_text_fault(html);
    // An empty bound means the reader takes the text.
    if (!bound.isEmpty())
      fault = info_text_fault_text(name, bound);
  }

  void documents(const QList<QWidget*>& pages);
  void settings();
  void sheet(const myGraphicsView* view);
  void component(const myComponent* c, bool project, bool symbol);
  void object(const myObject* o, bool schematic);
  void structure(const myGraphicsView* view);
  void view(const myGraphicsView* view, bool project);
};

void limits_check::documents(const QList<QWidget*>& pages)
{
  // An empty document list is a fault. Among the views, those that are not schematics count as
  // boards, and more than one board is also a fault.
  if (pages.isEmpty())
    fault = holds_none_text("document");
  int boards = 0;
  for (QWidget* page : pages)
    if (const auto* view = qobject_cast<const myGraphicsView*>(page))
      boards += !view->is_schematic;
  if (fault.isEmpty() && boards > 1)
    fault = second_board_text();
}

void limits_check::settings()
{
  // The loop stops at the first setting out of range.
  for (int row = 0; row < settings_count && fault.isEmpty(); ++row) {
    const setting_entry& e = settings_table[row];
    if (!setting_in_range(row, e.value))
      fault = tr("The setting %1 holds a value the file cannot take (%2).")
                  .arg(e.key, e.value.toString());
  }
  const QVariant size = settings_table[row_PCB_grid_size].value;
  // The grid size is judged together with the grid_thou setting, since board_grid_allowed takes
  // both.
  if (fault.isEmpty() &&
      !board_grid_allowed(size.toDouble(), settings_table[row_PCB_grid_thou].value.toBool()))
    fault = tr("The setting %1 holds a value the file cannot take (%2).")
                .arg(settings_table[row_PCB_grid_size].key, size.toString());
}

void limits_check::sheet(const myGraphicsView* view)
{
  const QString who = tr("Sheet %1").arg(view->name);
  range(who, "pagewidth", view->pagewidth, 1, max_page_size);
  range(who, "pageheight", view->pageheight, 1, max_page_size);
  // Title block texts that are absent are skipped.
  for (const myObject* t : {view->organization_text, view->title_text, view->docnum_text,
                            view->rev_text, view->date_text})
    if (t)
      text(who, t);
}

void limits_check::component(const myComponent* c, bool project, bool symbol)
{
  const QString who = c->name.isEmpty() ? tr("A component") : c->name;
  // The anchor is only checked in a project.
  if (project)
    point(who, c->anchorpoint);
  // Board footprints are checked only for their anchor. Part and pin numbers are checked for
  // symbols.
  if (!symbol)
    return;
  range(who, "partcount", c->partcount, 1, max_part_count);
  if (project)
    range(who, "part", c->part, 1, c->partcount);
  // Every second item, starting with the first, is checked as a pin number. For example, "3;x;5;y"
  // checks 3 and 5.
  const QStringList items = c->ungatedpins.split(';', Qt::SkipEmptyParts);
  for (int i = 0; i < items.size() && fault.isEmpty(); i += 2) {
    bool ok = false;
    const int n = items[i].toInt(&ok);
    if (!ok || !number_allowed(n))
      fault = tr("%1 has an ungated pin numbered %2, outside 1..%3.")
                  .arg(who, items[i])
                  .arg(max_pin_number);
  }
}

void limits_check::object(const myObject* o, bool schematic)
{
  const subject who(o);
  // The cheap whole-record test runs first. The points are walked one by one only to name the
  // failing one.
  if (!object_points_on_canvas(o)) {
    point(who, o->point1);
    points(who, o->points);
    points(who, o->lines);
  }
  // Pen widths are checked on boards, for the drawn shapes and wires.
  const bool board_pen =
      !schematic && (o->type == type_wire || o->type == type_polyline || o->type == type_ellipse ||
                     o->type == type_rectangle || o->type == type_polygon);
  if (board_pen)
    length(who, "penwidth", qint64(o->penwidth));
  switch (o->type) {
  case type_ellipse:
  case type_rectangle:
    length(who, "width", o->width);
    length(who, "height", o->height);
    break;
  case type_text:
    range(who, "height", o->text_height, 1, max_text_height);
    text(who, o);
    break;
  case type_ident:
    // Ident heights are checked on boards only.
    if (!schematic)
      range(who, "height", o->text_height, 1, max_text_height);
    break;
  case type_pad:
  case type_via:
    length(who, "width", o->width);
    length(who, "drill", o->drill);
    if (o->type == type_pad) {
      length(who, "height", o->height);
      number(who, o->number);
    }
    break;
  case type_pin:
  case type_partpin:
    number(who, o->number);
    text(who, o);
    // A part pin's part number is checked in its drill field, against 1..max_part_count.
    if (o->type == type_partpin)
      range(who, "part", o->drill, 1, max_part_count);
    break;
  case type_port:
  case type_power:
    text(who, o);
    break;
  case type_groundplane:
    // A ground plane's spacing is checked in penwidth, its grid in width and its style, 0..2, in
    // shape.
    length(who, "spacing", qint64(o->penwidth));
    range(who, "grid", o->width, 1, max_length);
    range(who, "style", o->shape, 0, 2);
    break;
  default:
    break;
  }
}

// The reader's refusals of structure: nodes the view does not list, a second pin, pad, via,
// port or power symbol on a node, and pads and vias off the copper spans.
void limits_check::structure(const myGraphicsView* v)
{
  // Maps each listed node to its position, which the shared-node fault reports.
  QHash<const node_data*, int> index;
  index.reserve(v->nodes.size());
  for (int i = 0; i < v->nodes.size(); ++i)
    index.insert(v->nodes[i], i);
  QSet<const node_data*> owned;
  for (const myObject* o : v->scene->objects) {
    if (!fault.isEmpty())
      return;
    if (o->type == type_wire) {
      listed(index, "node1", o->node1);
      listed(index, "node2", o->node2);
    } else if (stands_on_node(o->type)) {
      listed(index, "node1", o->node1);
      if (fault.isEmpty() && owned.contains(o->node1))
        fault = shared_node_text(QString::number(index.value(o->node1)));
      owned.insert(o->node1);
    }
    // Pads and vias are also checked against the copper layer spans.
    if (o->type == type_pad || o->type == type_via)
      span(o);
  }
}

void limits_check::view(const myGraphicsView* v, bool project)
{
  // In a project, a schematic view's sheet is checked, and a board view's origin.
  if (project && v->is_schematic)
    sheet(v);
  else if (project)
    point(tr("Board %1").arg(v->name), v->origin);
  // Named only when it fails: a save walks every node.
  for (const node_data* node : v->nodes)
    if (!point_on_canvas(node->point))
      point(node_name(node), node->point);
  // A project checks each of its components. A library view checks its one library component.
  if (project)
    for (const myComponent* c : v->components)
      component(c, true, v->is_schematic);
  else
    component(v->library_component, false, v->is_schematic);
  // Records whose type has no file word are not checked.
  for (const myObject* o : v->scene->objects)
    if (fault.isEmpty() && !object_type_text(o->type).isEmpty())
      object(o, v->is_schematic);
  structure(v);
}

} // namespace

QString design_limits_fault(const QList<QWidget*>& documents, bool project,
                            const QHash<const QWidget*, QString>& info_html)
{
  limits_check check;
  // Project-wide checks run first, so their fault is kept before any view's.
  if (project) {
    check.documents(documents);
    check.settings();
  }
  for (QWidget* page : documents)
    if (const auto* view = qobject_cast<const myGraphicsView*>(page))
      check.view(view, project);
    else if (check.fault.isEmpty() && info_html.contains(page))
      check.info_text(page->objectName(), info_html.value(page));
  // Empty when every check passed.
  return check.fault;
}
