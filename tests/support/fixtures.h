#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "data/my_component.h"
#include "data/my_object.h"

#include "record_builder.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

struct font_char;

// The scene and view of a test document, made before the builder that fills them.
struct test_document {
  myGraphicsScene scene;
  myGraphicsView view;

  explicit test_document(bool schematic);
};

// A document of one kind made current, with its own scene and the record builder on it;
// released with the fixture.
struct view_fixture : test_document, record_builder {
  myGraphicsView* saved_view;
  myGraphicsScene* saved_scene;

  explicit view_fixture(bool schematic);
  ~view_fixture();
  view_fixture(const view_fixture&) = delete;
  view_fixture& operator=(const view_fixture&) = delete;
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

// Puts a character with the given advance, strokes (x1, y1, x2, y2) and dots into vector_font.
font_char* add_test_glyph(int code, int width, const QList<QList<int>>& strokes,
                          const QList<QList<int>>& dots = {});
// The small test font: "A" is one stroke from the origin to (6, -10) with advance 6,
// "?" a single dot at (4, -1) with advance 8.
void add_test_font();
