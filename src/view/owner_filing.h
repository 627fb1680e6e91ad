#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <vector>

struct node_data;

// The nodes of a view's list that have an owner, filed by their owner's bounds, for the
// nodes a paint shows. It follows the list and the owners as they change instead of filing
// every node again: the list loses nodes and gains them at its end, so each node keeps the
// stamp of its arrival, and a position is the stamp less the departed stamps below it.
class owner_filing {
public:
  // The node's owner came, went, moved or changed: it is filed again at the next find.
  void node_changed(const node_data* node);
  // Every node is filed again at the next find.
  void clear();
  // Appends the positions, ascending, of the nodes of the list whose owner's bounds meet
  // `area`.
  void find(const QList<node_data*>& nodes, const QRect& area, std::vector<int>& out);

private:
  struct entry {
    quint64 stamp = 0;
    QRect filed; // null while the node has no owner
  };

  void follow_list(const QList<node_data*>& nodes);
  void file_again(const QList<node_data*>& nodes);
  void arrive(const node_data* node);
  void depart(const node_data* node);
  void file(const node_data* node, entry& e);
  void unfile(const node_data* node, const entry& e);

  QList<node_data*> followed; // the list as last seen; shares the view's while unchanged
  bool stale = true;
  QHash<const node_data*, entry> entries; // every node of the followed list
  quint64 next_stamp = 0;
  std::vector<quint64> departed; // ascending
  QSet<const node_data*> changed;
  QHash<quint64, std::vector<const node_data*>> cells;
  QSet<const node_data*> spread; // owners in too many cells, tested by every find
};
