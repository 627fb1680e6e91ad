#pragma once

#include <QList>
#include <QRect>
#include <vector>

struct myObject;

// A uniform grid over the bounds of the copper objects of one object list, so that the
// touch and clearance passes look only at the objects near one object. It is a snapshot,
// valid while no object of the list changes its layers or its geometry; the passes build
// one at their start and only change nets, islands and marks while it lives.
class copper_grid {
public:
  // `clearance` is the widest clearance the candidates will be tested at.
  copper_grid(const QList<myObject*>& objects, int clearance);

  // Appends to out, in ascending list position, every indexed object that the bounding-box
  // rejection of objects_clear does not separate from `bounds` at the grid's clearance.
  void append_near(const QRect& bounds, std::vector<int>& out) const;

  // List positions of the indexed (copper) objects, ascending.
  const std::vector<int>& members() const { return copper; }

private:
  struct cell_range {
    int x0, y0, x1, y1;
  };

  void choose_cells(const std::vector<QRect>& normal);
  cell_range cells_of(const QRect& normal, qint64 grow) const;
  void fill_cells(const std::vector<QRect>& normal);

  int clearance;
  qint64 origin_x = 0;
  qint64 origin_y = 0;
  qint64 cell = 1;
  int columns = 0;
  int rows = 0;
  std::vector<int> copper;
  std::vector<QRect> bounds;     // cached bounds by list position
  std::vector<cell_range> spans; // cells covered, by list position
  std::vector<int> cell_start;   // entries of cell c are cell_start[c] .. cell_start[c + 1]
  std::vector<int> entries;
  std::vector<int> spread; // objects covering too many cells, tested by every query
};
