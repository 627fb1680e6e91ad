/*
 * Flattens a view into text lines so tests can compare two documents line by line. file_signature
 * names links by position: objects are listed unowned first and then by component, nodes by their
 * index in the view, so a reader must rebuild those orders. undo_signature instead names each link
 * by the linked record's own fields and sorts every inner list and then the whole result, so views
 * holding equal records match however their lists are ordered. Both report a node's net only when
 * a pad or via owns it.
 */
#include "document_signature.h"

#include <algorithm>

#include "data/my_component.h"
#include "data/my_object.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

QStringList file_signature(const myGraphicsView* v)
{
  // Objects without an owner come first, then each component's objects in component order; a
  // position in `order` stands for that object in every line below.
  QList<const myObject*> order;
  for (const myObject* o : v->scene->objects)
    if (!o->owner)
      order.append(o);
  for (const myComponent* c : v->components)
    for (const myObject* o : c->objects)
      order.append(o);
  QStringList s;
  for (int i = 0; i < v->nodes.size(); ++i) {
    const node_data* n = v->nodes[i];
    // The file keeps which wires end on a node, not in which order they were drawn.
    QList<int> ends;
    // A wire that is not in `order` shows as -1, as QList::indexOf gives.
    for (const myObject* w : n->wires)
      ends << order.indexOf(w);
    std::sort(ends.begin(), ends.end());
    QStringList wires;
    for (int e : ends)
      wires << QString::number(e);
    // Nodes not owned by a pad or via print net 0; a node without owner prints owner -1.
    s << QString("node %1 at %2,%3 net %4 owner %5 wires %6")
             .arg(i)
             .arg(n->point.x())
             .arg(n->point.y())
             .arg(n->owner && (n->owner->type == type_pad || n->owner->type == type_via) ? n->net
                                                                                         : 0)
             .arg(order.indexOf(n->owner))
             .arg(wires.join(','));
  }
  for (int i = 0; i < order.size(); ++i) {
    const myObject* o = order[i];
    // Component -1 marks an object without owner; nodes are named by their index in v->nodes, -1
    // when absent.
    s << QString("object %1 type %2 layers %3-%4 component %5 nodes %6,%7 text %8 mirror %9")
             .arg(i)
             .arg(o->type)
             .arg(o->layer)
             .arg(o->layerto)
             .arg(v->components.indexOf(o->owner))
             .arg(v->nodes.indexOf(o->node1))
             .arg(v->nodes.indexOf(o->node2))
             .arg(o->type == type_via ? QString() : o->text)
             .arg(o->textmirror);
  }
  // Parts count only on schematics; on a board they print as 0.
  for (const myComponent* c : v->components)
    s << QString("component %1 %2 %3 parts %4/%5 stamp %6 ungated %7 link %8 objects %9")
             .arg(c->alias, c->name, c->value)
             .arg(v->is_schematic ? c->part : 0)
             .arg(c->partcount)
             .arg(c->idstamp)
             .arg(c->ungatedpins, c->footprintlink)
             .arg(c->objects.size());
  return s;
}

namespace {

QString rect_text(const QRect& r)
{
  return QString("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

QString point_text(const QPoint& p)
{
  return QString("%1,%2").arg(p.x()).arg(p.y());
}

QString node_text(const node_data* n)
{
  return n ? point_text(n->point) : QStringLiteral("-");
}

QString component_key(const myComponent* c)
{
  // Name, idstamp and part stand for the component, so links compare by its fields and not its
  // address; null prints "-".
  return c ? QString("%1/%2/%3").arg(c->name).arg(c->idstamp).arg(c->part) : QStringLiteral("-");
}

// An object by its own fields, without its links.
QString object_key(const myObject* o)
{
  if (!o)
    return QStringLiteral("-");
  // Polygon points go into one bracketed field; a text position of 0 prints as the digit 0, any
  // other as its character.
  QStringList points;
  for (const QPoint& p : o->points)
    points << point_text(p);
  // What stands on nodes takes its place from them; the file keeps no points of its own.
  return QString("t%1 l%2-%3 p%4 [%5] w%6 h%7 d%8 s%9 pen%10 n%11 '%12' %13 th%14 "
                 "b%15 i%16 f%17 m%18")
      .arg(o->type)
      .arg(o->layer)
      .arg(o->layerto)
      .arg(o->node1 ? QStringLiteral("-") : point_text(o->point1), points.join(' '))
      .arg(o->width)
      .arg(o->height)
      .arg(o->drill)
      .arg(o->shape)
      .arg(o->penwidth)
      .arg(o->number)
      .arg(o->text)
      .arg(o->textposition ? QString(QChar(o->textposition)) : QString("0"))
      .arg(o->text_height)
      .arg(o->bold)
      .arg(o->italic)
      .arg(o->fillpolygon)
      .arg(o->textmirror);
}

} // namespace

QStringList undo_signature(const myGraphicsView* v)
{
  QStringList s;
  // Each object line carries its bounds and names its owner and nodes by content, so it survives
  // any reordering of the lists.
  for (const myObject* o : v->scene->objects)
    s << QString("object %1 bounds %2 component %3 nodes %4 %5")
             .arg(object_key(o), rect_text(o->bounds), component_key(o->owner), node_text(o->node1),
                  node_text(o->node2));
  for (const node_data* n : v->nodes) {
    QStringList wires;
    // Each wire is described with both ends and the list sorted, so the order wires were attached
    // to the node does not matter.
    for (const myObject* w : n->wires)
      wires << object_key(w) + " " + node_text(w->node1) + " " + node_text(w->node2);
    wires.sort();
    s << QString("node %1 net %2 owner %3 wires %4")
             .arg(node_text(n))
             .arg(n->owner && (n->owner->type == type_pad || n->owner->type == type_via) ? n->net
                                                                                         : 0)
             .arg(object_key(n->owner), wires.join(" | "));
  }
  for (const myComponent* c : v->components) {
    QStringList objects;
    for (const myObject* o : c->objects)
      objects << object_key(o);
    // A component's objects are sorted for the same reason.
    objects.sort();
    s << QString("component %1 %2 %3 '%4' '%5' '%6' vis %7%8 anchor %9 bounds %10 "
                 "parts %11 counterpart %12 objects %13")
             .arg(component_key(c), c->alias, c->value, c->footprintlink, c->ungatedpins,
                  c->devices)
             .arg(c->pinnumbervisible)
             .arg(c->pinnamevisible)
             .arg(point_text(c->anchorpoint), rect_text(c->bounds))
             .arg(c->partcount)
             .arg(component_key(c->counterpart), objects.join(" | "));
  }
  // Sorting comes before the page and title lines are prepended, so those stay in front;
  // prepending in loop order puts rev, docnum, title and organization ahead of the page line, and
  // an absent title object leaves no line.
  s.sort();
  s.prepend(QString("page %1 x %2").arg(v->pagewidth).arg(v->pageheight));
  for (const myObject* t : {v->organization_text, v->title_text, v->docnum_text, v->rev_text})
    if (t)
      s.prepend("title " + object_key(t));
  return s;
}
