#pragma once

#include <QHash>
#include <QList>
#include <QPolygon>
#include <QRect>
#include <QSet>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/layers.h"
#include "view/node_links.h"
#include "view/owner_filing.h"

class rect_grid;
struct myObject;
struct node_data;

// The records a still paint looks at, in the order a full paint walks them.
struct shown_records {
  std::vector<const myObject*> objects; // in the scene's order
  std::array<int, layer_count> first;   // each layer's run in `objects`, first > last if none
  std::array<int, layer_count> last;
  std::vector<int> nodes; // positions in the view's node list, ascending
  QRect area;             // what they were found for, in scene units

  // Sets each layer's run from the objects, which are in the scene's order.
  void set_layer_runs();
};

// Where the scene's records lie, kept as they come and go with the scene's add and remove
// and as update_geometry moves them, so that a paint finds the records near the exposed
// area, or the nodes near the cursor, without walking the board. Objects lie in square
// cells; the order of the scene's list is layer descending, then arrival, and each object
// keeps the place of its arrival. The nodes, which the view lists, are filed by their reach
// again when their list changed or an object that holds a node came, went or moved; by their
// owners one by one, as the list and the owners change.
class scene_index {
public:
  scene_index();
  ~scene_index();
  scene_index(const scene_index&) = delete;
  scene_index& operator=(const scene_index&) = delete;

  // The object arrives last of its layer, as the scene's add puts it.
  void add(myObject* object);
  void remove(myObject* object);
  void clear();

  // Whether finding the records of `area` costs less than walking every one.
  bool worth_asking(const QRect& area);
  // The objects whose bounds meet `area`, and the nodes whose owner's bounds meet `node_area`,
  // each in the order of their list.
  void find(const QRect& area, const QRect& node_area, const QList<node_data*>& nodes,
            shown_records& out);
  // The objects whose bounds meet `area`, in the order of the scene's list.
  void find_objects(const QRect& area, std::vector<myObject*>& out);
  // The positions in the scene's list, ascending, of these objects of it, found by halving
  // in the index's order; false when the list is not in that order or lacks one of them.
  bool places_in(const QList<myObject*>& list, const QSet<myObject*>& objects,
                 std::vector<int>& out) const;
  // Keeps those of the objects that are in the scene, in the order of its list.
  void keep_listed_in_order(std::vector<myObject*>& objects) const;
  // The positions, ascending, of the nodes of the list that may catch the cursor at `p`:
  // every node at `p` and every node whose owner or wires reach it, and a few more.
  const std::vector<int>& nodes_reaching(const QList<node_data*>& nodes, QPoint p);
  // The pair numbers, ascending, of the plane's fill lines that meet `area`.
  const std::vector<int>& plane_lines(const myObject* plane, const QRect& area);

  // The nodes whose owner or links changed; their owners are filed again.
  void nodes_changed(const QList<node_data*>& nodes);

  // Filled by update_geometry with the objects whose bounds changed, taken in before a find.
  std::vector<myObject*> moved;
  // Each node's wires and owner, as the records come and go.
  node_links links;

  // Square cells of the plane, each filed under a key.
  struct cell_range {
    qint64 x0, y0, x1, y1;
  };
  static cell_range cells_of(const QRect& r);
  static quint64 cell_key(qint64 x, qint64 y);
  // A record in more cells than this (the board outline, a plane) is looked at by every find.
  static constexpr qint64 spread_cells = 64;

private:
  struct entry {
    myObject* object = nullptr;
    QRect filed;
    quint64 order = 0; // layer descending, then arrival
    bool spread = false;
  };
  struct plane_fill {
    QPolygon lines; // shares the plane's lines while they are unchanged
    std::unique_ptr<rect_grid> grid;
  };

  void file(int s);
  void unfile(int s);
  void take_moved();
  void node_holder_changed(const myObject* o);
  void refresh_reach(const QList<node_data*>& nodes);

  std::vector<entry> records;
  std::vector<int> free_records;
  QHash<const myObject*, int> slot_of;
  QHash<quint64, std::vector<int>> cells;
  std::vector<int> spread; // records in too many cells, looked at by every find
  std::vector<unsigned> seen;
  unsigned query = 0;
  quint64 arrivals = 0;

  struct node_filing {
    QList<node_data*> filed; // shares the view's list while it is unchanged
    bool stale = true;
    std::unique_ptr<rect_grid> grid;
    // Whether the grid was filed from `nodes` and is current; if not, it is taken as filed.
    bool current_for(const QList<node_data*>& nodes);
  };
  owner_filing owners;
  node_filing reach; // by how far each node catches the cursor
  std::vector<int> found_nodes;

  std::unordered_map<const myObject*, plane_fill> planes;
  std::vector<int> found_lines;
};
