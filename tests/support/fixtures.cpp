#include "fixtures.h"

#include "data/font_char.h"
#include "data/my_object.h"
#include "state/globals.h"

view_fixture::view_fixture(bool schematic)
    : view(&scene, nullptr, schematic, schematic ? "Sheet" : "Board"), saved_view(current_view),
      saved_scene(current_scene)
{
  current_view = &view;
  current_scene = &scene;
}

view_fixture::~view_fixture()
{
  current_view = saved_view;
  current_scene = saved_scene;
}

myObject* view_fixture::add_on_node(quint8 type, int x, int y)
{
  node_data* node = view.new_node();
  node->point = QPoint(x, y);
  view.nodes.append(node);
  myObject* o = new myObject(type);
  o->node1 = node;
  node->owner = o;
  scene.add_object(o);
  return o;
}

myObject* view_fixture::add(quint8 type)
{
  myObject* o = new myObject(type);
  scene.add_object(o);
  return o;
}

myComponent* add_test_component(myGraphicsView* view, const QString& ident, QRect bounds)
{
  auto* c = new myComponent;
  c->name = ident;
  c->bounds = bounds;
  view->components.append(c);
  return c;
}

free_wire::free_wire(QPoint from, QPoint to, double pen)
{
  a.point = from;
  b.point = to;
  wire.node1 = &a;
  wire.node2 = &b;
  wire.penwidth = pen;
  wire.update_geometry();
}

font_char* add_test_glyph(int code, int width, const QList<QList<int>>& strokes,
                          const QList<QList<int>>& dots)
{
  font_char* c = new font_char;
  c->code = code;
  c->width = qint8(width);
  for (const QList<int>& s : strokes)
    c->strokes.append({qint8(s[0]), qint8(s[1]), qint8(s[2]), qint8(s[3])});
  for (const QList<int>& d : dots)
    c->dots.append({qint8(d[0]), qint8(d[1])});
  delete vector_font.take(code);
  vector_font.insert(code, c);
  return c;
}

void add_test_font()
{
  add_test_glyph('A', 6, {{0, 0, 6, -10}});
  add_test_glyph('?', 8, {}, {{4, -1}});
}
