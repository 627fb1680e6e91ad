#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <vector>

#include "data/connectivity.h"

struct myComponent;
struct myObject;
struct node_data;

// Junctions and vias hand a net on; pads and pins keep their own.
bool passes_net(const node_data* node);
// A pad's net comes from the netlist only through a paired component; while unpaired the
// pad keeps it parked, so that pairing again gives it back.
void settle_pad_net(node_data* pad_node);

// The copper of one board in cells, kept up to date record by record: which copper lies
// near a record, without a pass over the board.
class copper_cells {
public:
  // Files exactly these records, as a fresh copper_cells would.
  void fill(const std::vector<myObject*>& records);
  void insert(myObject* object);
  void remove(myObject* object);
  bool contains(myObject* object) const { return placed.contains(object); }
  // Every kept record whose bounds come within the bounding-box rejection of `object` at
  // clearance 0; some may still be clear of it.
  void append_near(const myObject* object, QSet<myObject*>& out) const;

private:
  static qint64 key(int x, int y);
  template <typename Cell> void each_cell(const QRect& r, Cell cell) const;

  QHash<qint64, std::vector<myObject*>> cells;
  QHash<myObject*, QRect> placed; // the bounds each record was filed under
  QSet<myObject*> spread;         // too large for the cells: tested by every query
};

// Keeps the node nets, copper nets and islands of a board current after each step by
// recomputing only the islands the step touched. The board's commands report what they
// change: records added, removed or reshaped, and nodes whose net or wires changed.
class copper_tracker {
public:
  void object_changed(myObject* object);
  void object_added(myObject* object);
  void object_removed(myObject* object);
  void node_changed(node_data* node);
  // Footprints gained or lost their schematic partner: their pad nets may be parked or given
  // back.
  void relinked(const QList<myComponent*>& footprints);
  bool has_changes() const;
  bool in_sync() const { return synced; }
  // The islands of the board's records are those a full numbering gives, as they are now.
  bool islands_current() const
  {
    return synced && !has_changes() && numbering_seen == island_numberings;
  }
  void lose_sync() { synced = false; }

  // Takes a board whose nets and islands were just computed in full, given its copper
  // records in the scene's order.
  void take(const std::vector<myObject*>& copper_records);
  // Takes the islands of a board just numbered in full.
  void take_islands(const QList<myObject*>& objects);
  // Brings the nets and islands up to date with the reported changes; gives the nets whose
  // pads, pad nets or islands changed.
  // `retired` are the nodes out of the document, which no numbering touches.
  QSet<int> update(const QList<myObject*>& objects, const QSet<node_data*>& retired);
  // The pads of a net in the scene, in no order: the ratsnest sorts them.
  std::vector<myObject*> pads_of(int net) const;

private:
  void log(myObject* object);
  void clear_islands();
  std::vector<myObject*>& island_list(int id);
  void file_island(myObject* object);
  void file_pad(myObject* pad, bool present, QSet<int>& due);
  void settle_nodes(const QSet<node_data*>& retired, QSet<myObject*>& renetted);
  void settle_group(node_data* start, QSet<node_data*>& done, QSet<myObject*>& renetted);

  bool synced = false;
  int numbering_seen = -1;
  int next_island = 1;
  QList<myObject*> changed;        // in the order first reported
  QHash<myObject*, bool> presence; // last add or removal of a changed record
  QSet<node_data*> nodes_changed;
  QSet<myObject*> relinked_pads; // of the footprints that gained or lost their partner
  copper_cells copper;
  std::vector<std::vector<myObject*>> islands; // by island id; slot 0 holds none
  QHash<myObject*, int> pad_nets;              // the node net each pad of the scene was filed under
  QHash<int, QSet<myObject*>> net_pads;
};

// While a board's command runs, every record whose geometry it recomputes is reported to the
// board's tracker.
extern copper_tracker* geometry_watch;

class watch_geometry {
public:
  explicit watch_geometry(copper_tracker* tracker);
  ~watch_geometry();
  watch_geometry(const watch_geometry&) = delete;
  watch_geometry& operator=(const watch_geometry&) = delete;

private:
  copper_tracker* saved;
};
