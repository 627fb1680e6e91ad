#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "data/my_component.h"
#include "data/my_object.h"

#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

struct font_char;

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

// A wire with pen width `pen` between two nodes of its own, outside any document.
struct free_wire {
  node_data a;
  node_data b;
  myObject wire{type_wire};

  free_wire(QPoint from, QPoint to, double pen);
  free_wire(const free_wire&) = delete;
  free_wire& operator=(const free_wire&) = delete;
};

// A component with only an ident and bounds, appended to the view, which owns it.
myComponent* add_test_component(myGraphicsView* view, const QString& ident, QRect bounds = QRect());

// Puts a character with the given advance, strokes (x1, y1, x2, y2) and dots into vector_font.
font_char* add_test_glyph(int code, int width, const QList<QList<int>>& strokes,
                          const QList<QList<int>>& dots = {});
// The small test font: "A" is one stroke from the origin to (6, -10) with advance 6,
// "?" a single dot at (4, -1) with advance 8.
void add_test_font();
