#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QVector>
#include <array>
#include <vector>

#include "data/layers.h"

#include "view/my_graphics_scene.h"

class QMatrix;
class QPainter;
class paint_index;
struct myComponent;
struct myObject;

// The still records of a running move, painted once into pictures of the paint device's size;
// a step composes them and paints only what moves between them, in the order of a full paint.
// Valid while nothing they were painted for changes.
struct drag_pictures {
  // What a paint is made for; pictures made for another are stale.
  struct painted_for {
    const paint_index* index = nullptr;
    QRect device;
    // The device the paint engine paints on, in the painter's device coordinates: a widget's
    // paint lands on its window's backing store.
    QRect target;
    std::array<double, 6> matrix = {};
    bool filled = false;
    std::array<bool, layer_count> shown = {};
    bool highlight = false;
    int highlight_net = 0;
    bool planes_stale = false;
    QList<myObject*> selected_objects;
    QList<myComponent*> selected_components;
    // The layer colours, then the other colours, then the selection's.
    std::vector<QRgb> colours;

    bool operator==(const painted_for& o) const;
  };

  // A picture of still records, composed over what is painted before it, and then the
  // moving records of `pass` when `moving` is set. A copper layer of Draft Mode is composed
  // with Exclusion, its moving records painted into a copy of it first; without moving
  // records, `painted` holds where the picture is painted.
  struct stage {
    QImage still;
    paint_pass pass;
    bool moving = false;
    bool exclusion = false;
    QVector<QRect> painted;
  };

  painted_for key;
  // Where every pass paints the same at any offset, the press's own frame as it stood before
  // the selected records: a step copies it and paints the selected records over it.
  QImage frame;
  // No stages and no frame: the paint for this key cannot use pictures, and paints as
  // without them.
  std::vector<stage> stages;
  // What the passes look at: list positions of the still objects and the owners of the still
  // nodes while the pictures are painted, and of the moving ones and the selected objects
  // at each step.
  std::vector<int> still_objects;
  std::vector<int> still_nodes;
  std::vector<int> selected_objects;
  // Or, where the scene's index finds them for less than a walk, the still records near the
  // visible area.
  shown_records still;

  qint64 bytes() const;
};

// The most the pictures of one drag may take.
constexpr qint64 drag_pictures_limit = 64 * 1024 * 1024;

// The press of a select-tool move paints a still frame; where it can, it keeps that frame as
// it stands before the selected pass, for the steps to paint over.
bool keeps_press_frame(QPainter* painter, const paint_index* index);
void keep_press_frame(QPainter* painter, QMatrix* matrix, const paint_index* index);

// A step of a select-tool move paints over the pictures of its still records, made at its
// first step; false when the paint is to be painted whole.
bool paint_drag_step(myGraphicsScene* scene, QPainter* painter, QMatrix* matrix,
                     const QRect& visible, const paint_index* index);
