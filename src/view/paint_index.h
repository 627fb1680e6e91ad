#pragma once

#include <QList>
#include <QRect>
#include <memory>
#include <vector>

#include "data/grid_cells.h"
#include "view/drag_pictures.h"

struct myObject;
struct node_data;

// Where the paint of an object may reach while what moves is shifted by `offset`: a wire
// that stretches from an end that stays spans its bounds in place and shifted, one whose ends
// both stay is drawn in place, and a shape under node edit moves one vertex.
QRect drawn_rect(const myObject* o, QPoint offset);

// A uniform grid over rectangles kept by position, for the paints of a drag.
class rect_grid {
public:
  // `rects` holds the normal rectangle of every position; only `members` are kept.
  rect_grid(std::vector<QRect> rects, std::vector<int> members);

  // Appends to out, ascending and each once, every member whose rectangle meets `area`.
  void append_meeting(const QRect& area, std::vector<int>& out) const;
  // Whether `area` holds every member's rectangle.
  bool holds_all(const QRect& area) const;

private:
  // The cells are filled at the first query that needs them: a paint of the whole board
  // never does.
  void build_cells() const;
  void choose_cells() const;
  void fill_cells() const;

  std::vector<QRect> rects;
  std::vector<int> members;
  QRect covered; // what the members' rectangles cover together
  mutable bool built = false;
  mutable grid_cells cells;
  mutable std::vector<int> cell_start; // entries of cell c are cell_start[c] .. cell_start[c + 1]
  mutable std::vector<int> entries;
  mutable std::vector<int> spread;    // tested by every query
  mutable std::vector<unsigned> seen; // query stamp by position: looked at
  mutable std::vector<unsigned> hit;  // query stamp by position: found
  mutable unsigned query = 0;
};

// What the paints of a drag look at, found near the exposed area. Built when the moving
// marks are set, it is a snapshot of the still records: valid while no record changes its
// bounds, its layer, its owner or its place in the lists, which a drag does not do until it
// ends. Moving records are kept aside and always looked at, as they are painted shifted.
class paint_index {
public:
  paint_index(const QList<myObject*>& objects, const QList<node_data*>& nodes);

  // List positions, ascending, of the objects a paint of `visible` looks at: the still ones
  // whose bounds meet it, and every moving one.
  void objects_near(const QRect& visible, std::vector<int>& out) const;
  // Node positions, ascending, of the nodes whose owner a paint of `visible` at `scale`
  // pixels per unit looks at: the still owners whose pad, via or drill can reach a pixel of
  // it, and every moving one.
  void nodes_near(const QRect& visible, double scale, std::vector<int>& out) const;

  // Whether a paint of `visible` at `scale` looks at every record, as fit to window does;
  // the plain loops then serve as well, and without the cost of listing them all.
  bool sees_everything(const QRect& visible, double scale) const;

  // The tests of objects_near and nodes_near, one record at a time: whether the bounds of a
  // still object meet `visible`, and the area a pad, via or drill can reach a pixel from.
  static bool meets(const QRect& visible, const myObject* o);
  static QRect node_area(const QRect& visible, double scale);

  // Listed at the first call: the press of a move paints without them.
  const std::vector<int>& moving_objects() const;
  const std::vector<int>& moving_node_positions() const;
  // The positions of the selected objects, for pictures made while the selection stays.
  const std::vector<int>& selected_objects() const;

  // Whether these are the lists the index was built from, unchanged.
  bool built_for(const QList<myObject*>& objects, const QList<node_data*>& nodes) const;

  // Whether the scene's layer ranges were set for the lists since the index was built: the
  // first paint that looks through the index sets them.
  mutable bool layers_indexed = false;

  // The pictures of the still records that a select-tool move paints over; they go with the
  // index.
  std::unique_ptr<drag_pictures> pictures;

private:
  // Copies that share the lists' data until either side changes, so that while nothing
  // changes the comparison costs no walk.
  QList<myObject*> listed_objects;
  QList<node_data*> listed_nodes;
  // The moving and the selected objects, listed in one walk.
  void list_objects() const;
  mutable std::unique_ptr<std::vector<int>> moving;
  mutable std::vector<int> selected;
  mutable std::unique_ptr<std::vector<int>> moving_nodes;
  // Filled at the first query: a move painted over pictures needs none.
  const rect_grid& object_grid() const;
  const rect_grid& node_grid() const;
  mutable std::unique_ptr<rect_grid> still_objects;
  mutable std::unique_ptr<rect_grid> still_nodes;
};
