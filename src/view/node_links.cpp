/*
 * Files each wire under its end nodes and each node-standing object under its node, with each
 * node's run sorted by order and then pointer. Each record's filing is kept in `filed`, so removal
 * and refiling undo exactly what was filed, even after the record's ends have changed.
 */
#include "view/node_links.h"

#include <algorithm>

#include "data/design_limits.h"
#include "data/my_object.h"

namespace {

void insert(std::vector<std::pair<quint64, myObject*>>& run, quint64 order, myObject* o)
{
  const std::pair<quint64, myObject*> entry(order, o);
  // Inserting at the lower bound keeps the run ascending by order, with the pointer breaking ties.
  run.insert(std::lower_bound(run.begin(), run.end(), entry), entry);
}

template <typename Map> void erase(Map& map, const node_data* n, quint64 order, myObject* o)
{
  const auto at = map.find(n);
  if (at == map.end())
    return;
  auto& run = *at;
  const std::pair<quint64, myObject*> entry(order, o);
  const auto found = std::lower_bound(run.begin(), run.end(), entry);
  // Only an exact (order, pointer) match is erased, and a missing entry is ignored. Emptied runs
  // leave the map, so every run in it holds at least one entry.
  if (found != run.end() && *found == entry)
    run.erase(found);
  if (run.empty())
    map.erase(at);
}

} // namespace

node_links::filing node_links::filing_of(const myObject* o, quint64 order)
{
  filing f;
  f.order = order;
  f.wire = o->type == type_wire;
  if (f.wire) {
    f.node1 = o->node1;
    f.node2 = o->node2;
  } else if (stands_on_node(o->type)) {
    f.node1 = o->node1;
  }
  return f;
}

void node_links::file(myObject* o, const filing& f)
{
  if (!f.wire) {
    // A standing object with a null node is kept in `filed` but listed under no node.
    if (f.node1)
      insert(owners[f.node1], f.order, o);
    return;
  }
  if (f.node1)
    insert(wires[f.node1], f.order, o);
  // A wire with both ends on one node is filed there once.
  if (f.node2 && f.node2 != f.node1)
    insert(wires[f.node2], f.order, o);
}

void node_links::unfile(myObject* o, const filing& f)
{
  if (!f.wire) {
    erase(owners, f.node1, f.order, o);
    return;
  }
  erase(wires, f.node1, f.order, o);
  if (f.node2 != f.node1)
    erase(wires, f.node2, f.order, o);
}

void node_links::add(myObject* o, quint64 order)
{
  // Removing first makes a second add replace the first; records that neither are wires nor stand
  // on a node are not filed.
  remove(o);
  if (o->type != type_wire && !stands_on_node(o->type))
    return;
  const filing f = filing_of(o, order);
  filed.insert(o, f);
  file(o, f);
}

void node_links::remove(myObject* o)
{
  const auto at = filed.find(o);
  if (at == filed.end())
    return;
  unfile(o, *at);
  filed.erase(at);
}

void node_links::refile(myObject* o)
{
  const auto at = filed.find(o);
  if (at == filed.end())
    return;
  // The record keeps its first order; when its nodes are unchanged, nothing is refiled.
  const filing now = filing_of(o, at->order);
  if (now.node1 == at->node1 && now.node2 == at->node2)
    return;
  unfile(o, *at);
  *at = now;
  file(o, now);
}

void node_links::clear()
{
  filed.clear();
  wires.clear();
  owners.clear();
}

QList<myObject*> node_links::wires_of(const node_data* n) const
{
  QList<myObject*> out;
  const auto at = wires.constFind(n);
  if (at != wires.constEnd()) {
    out.reserve(int(at->size()));
    for (const auto& entry : *at)
      out.append(entry.second);
  }
  return out;
}

myObject* node_links::owner_of(const node_data* n) const
{
  const auto at = owners.constFind(n);
  // Runs are never empty, and `back()` holds the highest order.
  return at == owners.constEnd() ? nullptr : at->back().second;
}
