#pragma once

#include <QList>

#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

struct font_char;
struct myObject;

// A document of one kind made current, with its own scene; released with the fixture.
struct view_fixture {
  myGraphicsScene scene;
  myGraphicsView view;
  myGraphicsView* saved_view;
  myGraphicsScene* saved_scene;

  explicit view_fixture(bool schematic);
  ~view_fixture();
  // A node-based object of the given type standing on a new node at (x, y), in the scene.
  myObject* add_on_node(quint8 type, int x, int y);
  // An object of the given type in the scene.
  myObject* add(quint8 type);
};

// Puts a character with the given advance, strokes (x1, y1, x2, y2) and dots into vector_font.
font_char* add_test_glyph(int code, int width, const QList<QList<int>>& strokes,
                          const QList<QList<int>>& dots = {});
