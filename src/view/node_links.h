#pragma once

#include <QHash>
#include <QList>
#include <utility>
#include <vector>

struct myObject;
struct node_data;

// The wires that end on each node and the objects that stand on one, each node's in the
// scene's order, kept as the scene's records come and go and as a command moves the ends of
// a record in the scene, so that relinking a node reads its own records, not the board.
class node_links {
public:
  // `order` is the record's place in the scene's list: layer descending, then arrival.
  void add(myObject* object, quint64 order);
  void remove(myObject* object);
  // Files the record again under the nodes it has now.
  void refile(myObject* object);
  void clear();

  // The wires with an end on the node, in the scene's order; a wire with both ends on it once.
  QList<myObject*> wires_of(const node_data* node) const;
  // The last record in the scene's order that stands on the node, or null.
  myObject* owner_of(const node_data* node) const;

private:
  using run = std::vector<std::pair<quint64, myObject*>>; // ascending order
  struct filing {
    node_data* node1 = nullptr;
    node_data* node2 = nullptr;
    quint64 order = 0;
    bool wire = false;
  };

  static filing filing_of(const myObject* object, quint64 order);
  void file(myObject* object, const filing& f);
  void unfile(myObject* object, const filing& f);

  QHash<const myObject*, filing> filed;
  QHash<const node_data*, run> wires;
  QHash<const node_data*, run> owners;
};
