#pragma once

#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QString>

#include "data/my_component.h"
#include "data/my_object.h"

class myGraphicsView;

// Builds records into one document, its view, scene and lists: the one builder of the tests,
// the benchmarks and the fuzzer's seeds. Every object but those of add() enters the scene
// with its fields and its geometry set; lengths are internal units.
struct record_builder {
  myGraphicsView& document;

  explicit record_builder(myGraphicsView& view) : document(view) {}

  // A new node.
  node_data* node(int x, int y, int net = 0);
  // The node at the point, made if there is none: for small documents only.
  node_data* node_at(QPoint at);
  // A bare object in the scene, standing on n1 or, for a wire, joining n1 and n2, for the
  // caller to fill in; its geometry is the caller's too.
  myObject* add(quint8 type, quint8 layer = layer_normal, node_data* n1 = nullptr,
                node_data* n2 = nullptr);
  // Puts a filled-in object into the scene, and into the component if one is given, and
  // computes its geometry.
  myObject* place(myObject* o, myComponent* owner = nullptr);
  // A component of one part in the document's list.
  myComponent* component(const QString& name = QString());

  // A wire or track between two nodes, not yet in the scene (the view's probe is one such).
  static myObject* loose_track(node_data* a, node_data* b, double width,
                               quint8 layer = layer_copper_top);
  myObject* track(node_data* a, node_data* b, double width, quint8 layer = layer_copper_top);
  myObject* track(int x1, int y1, int x2, int y2, double width, quint8 layer = layer_copper_top,
                  int net = 0);
  // A wire or track joining the nodes at the points, made if there are none.
  myObject* track(QPoint from, QPoint to, double width, quint8 layer = layer_copper_top);
  // A pad from the first to the last layer; one on two layers is drilled half its smaller side.
  myObject* pad(int x, int y, int w, int h, quint8 shape, quint8 first = layer_copper_top,
                quint8 last = layer_copper_top, int net = 0, myComponent* owner = nullptr);
  // A pad or via on the node at the point, made if there is none, with the given drill.
  myObject* drilled(quint8 type, quint8 shape, QPoint at, QSize size, int drill, quint8 first,
                    quint8 last);
  // A round via drilled half its width.
  myObject* via(int x, int y, int w, int net = 0, quint8 first = layer_copper_top,
                quint8 last = layer_copper_bottom);
  myObject* polygon(const QPolygon& points, bool filled, double pen,
                    quint8 layer = layer_copper_top, quint8 type = type_polygon);
  // An ellipse or rectangle with top-left corner (x, y).
  myObject* shape(quint8 type, int x, int y, int w, int h, bool filled, double pen,
                  quint8 layer = layer_copper_top);
  // A text, ident or value, right of its point.
  myObject* text(int x, int y, const QString& s, int height, bool bold = false,
                 quint8 layer = layer_copper_top, quint8 type = type_text,
                 myComponent* owner = nullptr);
  // A symbol pin with its text on the side given by `letter`.
  myObject* pin(myComponent* owner, QPoint at, char letter, quint8 shape, int number,
                const QString& name);
  // A port or power symbol on the wire layer; power symbols are filled.
  myObject* labelled(quint8 type, QPoint at, char letter, quint8 shape, const QString& name);

private:
  myObject* labelled_on_node(quint8 type, quint8 layer, QPoint at, char letter, quint8 shape,
                             const QString& name);
};
