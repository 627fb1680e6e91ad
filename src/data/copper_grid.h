#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <vector>

#include "data/grid_cells.h"

struct myObject;

// A uniform grid over the copper objects of one object list, one table of cells for each
// copper layer, so that the touch and clearance passes look only at the objects near one
// object. A track is kept in the cells its swept segment crosses, every other object in
// the cells of its bounds. It is a snapshot, valid while no object of the list changes its
// layers or its geometry; the passes build one at their start and only change nets,
// islands and marks while it lives.
class copper_grid {
public:
  // `clearance` is the widest clearance the candidates will be tested at.
  copper_grid(const QList<myObject*>& objects, int clearance);

  // Appends to out, in ascending list position, indexed objects near `object`: every one
  // that objects_clear could find in conflict with it at the grid's clearance is among
  // them, and none that the bounding-box rejection of objects_clear separates from it.
  void append_near(const myObject* object, std::vector<int>& out) const;
  // The same at another clearance: the cells do not depend on it.
  void append_near(const myObject* object, int clearance, std::vector<int>& out) const;

  // Appends to out, in ascending list position, every indexed object on either copper layer
  // that the bounding-box rejection of objects_clear does not separate from `area` at the
  // grid's clearance.
  void append_near(const QRect& area, std::vector<int>& out) const;

  // List positions of the indexed (copper) objects, ascending.
  const std::vector<int>& members() const { return copper; }

private:
  // A track's centre line and how far its copper, or its search, reaches across it.
  struct swept_segment {
    QPoint a, b;
    qint64 reach;
  };
  struct cell_table {
    std::vector<int> cell_start; // entries of cell c are cell_start[c] .. cell_start[c + 1]
    std::vector<int> entries;
  };

  void choose_cells();
  template <typename Cell> void walk(const swept_segment& s, Cell cell) const;
  template <typename Cell> void each_cell(int i, Cell cell) const;
  void fill_cells();
  void collect(const QRect& area, int at_clearance, char wanted, const myObject* track,
               std::vector<int>& out) const;

  int clearance;
  grid_cells cells;
  std::vector<int> copper;
  std::vector<QRect> bounds;          // rejection bounds by list position
  std::vector<QRect> normal;          // the same with its edges in order
  std::vector<char> layers;           // bit 0 top, bit 1 bottom, by list position
  std::vector<char> swept;            // kept along its segment, by list position
  std::vector<swept_segment> tracks;  // by list position, for swept objects
  cell_table tables[2];               // top and bottom copper
  std::vector<int> spread;            // tested by every query
  mutable std::vector<unsigned> seen; // query stamp by list position
  mutable unsigned query = 0;
};
