#pragma once

#include <QGraphicsScene>
#include <QList>
#include <QRect>
#include <QSet>
#include <vector>

#include "data/layers.h"
#include "view/scene_index.h"

class QMatrix;
class QPainter;
class QRectF;
class paint_index;
struct myObject;

// One pass of a screen paint, in the order paint_all paints them.
struct paint_pass {
  enum kind_t : char { title_block, plain_layer, copper_layer, pads_and_vias, drills, junctions };
  kind_t kind = plain_layer;
  int layer = 0;
};

// A document's drawing objects, sorted by layer descending; the scene owns them.
class myGraphicsScene : public QGraphicsScene {
public:
  myGraphicsScene();
  ~myGraphicsScene() override;

  void add_object(myObject* object);
  void remove_object(myObject* object);
  // The same as add_object for each in turn, in one merge.
  void add_objects(const QList<myObject*>& added);
  // The same as remove_object for each, in one pass.
  void remove_objects(const QSet<myObject*>& removed);
  void clear();
  // A command moved the ends of a record in the scene to other nodes.
  void refile_ends(myObject* object);
  void index_layers();
  // Sets the layer ranges once for a drag's index: they hold while its lists do.
  void index_layers_for(const paint_index& index);

  // Screen and print painting; paint_layer tells whether it painted any object of the layer.
  bool paint_layer(QPainter* painter, QMatrix* matrix, const QRect& visible, bool on_screen,
                   int layer);
  // Only what can reach `exposed` (scene units; the whole device when null) is looked at.
  void paint_all(QPainter* painter, QMatrix* matrix, const QRectF& exposed);
  void paint_all(QPainter* painter, QMatrix* matrix);
  void paint_for_print(QPainter* painter, QMatrix* matrix);

  QList<myObject*> objects;
  int layer_first[layer_count];
  int layer_last[layer_count];
  // While a paint runs with the view's drag index: the list positions of the objects it looks
  // at, ascending; null for every object.
  const std::vector<int>* paint_candidates = nullptr;
  // Where the objects lie, kept by add and remove.
  scene_index records_index;
  // While a still paint runs through the index: what it looks at; null when it walks all.
  const shown_records* shown = nullptr;

private:
  // What a still paint of `visible` looks at near `exposed`, found through the index; false
  // when walking every record costs less.
  bool find_shown(const QRect& visible, const QRectF& exposed, double scale, shown_records& out);
  const std::vector<int>& plane_lines_shown(const myObject* plane, double scale);
};

// The parts of a screen paint that the drag's pictures paint as well.
void render_hints_off(QPainter* painter);
// The passes of a screen paint of the current view, in the order they paint.
std::vector<paint_pass> screen_passes();
void paint_pass_on(myGraphicsScene* scene, QPainter* painter, QMatrix* matrix, const QRect& visible,
                   const paint_pass& pass);
// The selected records, over everything else, of those the paint looks at.
void paint_selected(const QList<myObject*>& objects, const std::vector<int>* candidates,
                    const shown_records* shown, QPainter* painter, QMatrix* matrix,
                    const QRect& visible);
