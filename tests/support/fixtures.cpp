/*
 * Gives tests a scene with its view, makes such a view the current document for a fixture's
 * lifetime, builds a wire outside any document, and puts small glyphs into vector_font.
 */
#include "fixtures.h"

#include "data/font_char.h"
#include "data/my_object.h"
#include "state/globals.h"

test_document::test_document(bool schematic)
    : view(&scene, nullptr, schematic, schematic ? "Sheet" : "Board")
{}

// The earlier current view and scene are saved before the body replaces them, so the destructor
// can put that document back.
view_fixture::view_fixture(bool schematic)
    : test_document(schematic), record_builder(view), saved_view(current_view),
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
  // take returns null for a new code, so an earlier glyph under the same code is deleted and
  // replaced, not kept beside the new one.
  delete vector_font.take(code);
  vector_font.insert(code, c);
  return c;
}

void add_test_font()
{
  add_test_glyph('A', 6, {{0, 0, 6, -10}});
  add_test_glyph('?', 8, {}, {{4, -1}});
}
