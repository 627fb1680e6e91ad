/*
 * Keeps a board's copper indexed between full passes so that an edit renumbers only the islands it
 * reaches. Commands report records and nodes through object_changed, object_added, object_removed,
 * node_changed and relinked. take, after a full computation, refills the cell index, the pad
 * tables by net and the island lists, and drops the reports. update then moves changed records in
 * the cells and settles the nets of the nodes they reach. It gathers the islands those records
 * touch, renumbers and refloods only that region, and gives the positive nets whose pads or
 * islands moved. watch_geometry points geometry_watch at one tracker for the span of a command.
 */
#include "data/copper_tracker.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "data/connectivity.h"
#include "data/copper_clearance.h"
#include "data/design_rules.h"
#include "data/grid_cells.h"
#include "data/my_component.h"
#include "data/my_object.h"

// Null until a watch_geometry sets it. Each watch_geometry puts back the value it found, so nested
// watches unwind in order.
copper_tracker* geometry_watch = nullptr;

namespace {

// Cell indices come from an arithmetic right shift, which floors: x = 16383 lies in cell 0, x =
// 16384 in cell 1 and x = -1 in cell -1.
constexpr int cell_shift = 14;      // cells of 16,384 units
// A rect crossing 9 by 8 cells covers 72 cells, so it goes to spread instead of 72 cell lists.
constexpr qint64 spread_cells = 64; // a record across more cells is tested by every query
// No net takes this value, so it serves as the default in pad_nets lookups and marks a pad leaving
// or entering the table.
constexpr int none = INT_MIN;       // a pad filed under no net

// Room for the inclusive right and bottom edges and the rejection's own unit.
QRect search_rect(const myObject* o)
{
  // The two units on each side keep rects that only share an edge intersecting in append_near.
  return normal_rect(clearance_bounds(o)).adjusted(-2, -2, 2, 2);
}

} // namespace

bool passes_net(const node_data* n)
{
  // A node with no owner, or one owned by a via, takes its net from the wires. Any other owner
  // keeps its own net.
  return !n->owner || n->owner->type == type_via;
}

// An unpaired pad (no owning component, or one with no counterpart) moves a nonzero net into
// parked_net and drops to net 0. A paired pad at net 0 gets the parked net back. For example, net
// 5 unpaired gives parked 5 and net 0, and pairing again gives net 5.
void settle_pad_net(node_data* n)
{
  myObject* pad = n->owner;
  if (!pad->owner || !pad->owner->counterpart) {
    if (n->net != 0)
      pad->parked_net = n->net;
    n->net = 0;
    return;
  }
  if (n->net == 0)
    n->net = pad->parked_net;
  pad->parked_net = 0;
}

qint64 copper_cells::key(int x, int y)
{
  // x fills the high 32 bits and y, cast to unsigned, the low 32, so a negative y cannot
  // sign-extend into x's half. For example, (1, -1) gives 0x00000001FFFFFFFF.
  return qint64((quint64(quint32(x)) << 32) | quint32(y));
}

template <typename Cell> void copper_cells::each_cell(const QRect& r, Cell cell) const
{
  // The bounds are inclusive, so a rect ending exactly on a cell's first unit still reaches that
  // cell.
  for (int x = r.left() >> cell_shift; x <= r.right() >> cell_shift; ++x)
    for (int y = r.top() >> cell_shift; y <= r.bottom() >> cell_shift; ++y)
      cell(key(x, y));
}

// A full pass files mostly the records of the last one: their hash nodes and the cells'
// lists are reused rather than freed and allocated again.
void copper_cells::fill(const std::vector<myObject*>& records)
{
  // Only the lists are emptied here. The hash keeps its nodes for this pass, and empty cells are
  // dropped at the end.
  for (std::vector<myObject*>& list : cells)
    list.clear();
  spread.clear();
  for (myObject* o : records)
    insert(o);
  // insert overwrote each given record's entry in placed. A larger count means entries of records
  // no longer given remain, so placed is rebuilt from the records alone.
  if (placed.size() != int(records.size())) {
    // Some records of the last pass are gone.
    placed.clear();
    for (myObject* o : records)
      placed.insert(o, search_rect(o));
  }
  // Drops the cells no record landed in, so cells holds no empty list.
  for (auto at = cells.begin(); at != cells.end();)
    at = at->empty() ? cells.erase(at) : std::next(at);
}

void copper_cells::insert(myObject* o)
{
  const QRect r = search_rect(o);
  placed.insert(o, r);
  // The cell counts are multiplied in 64 bits. A rect over columns 0..2 and rows 0..3 gives 12.
  const qint64 across = (qint64(r.right() >> cell_shift) - (r.left() >> cell_shift) + 1) *
                        (qint64(r.bottom() >> cell_shift) - (r.top() >> cell_shift) + 1);
  if (across > spread_cells) {
    spread.insert(o);
    return;
  }
  // operator[] creates a cell's list on first use.
  each_cell(r, [&](qint64 k) { cells[k].push_back(o); });
}

void copper_cells::remove(myObject* o)
{
  // Works from the rect the record was filed under, not its present bounds, since its geometry may
  // have changed since then.
  const auto at = placed.find(o);
  if (at == placed.end())
    return;
  // A record in spread is in no cell list, so its cells are only walked when spread did not hold
  // it.
  if (!spread.remove(o))
    each_cell(*at, [&](qint64 k) {
      std::vector<myObject*>& list = cells[k];
      list.erase(std::remove(list.begin(), list.end(), o), list.end());
      if (list.empty())
        cells.remove(k);
    });
  placed.erase(at);
}

void copper_cells::append_near(const myObject* o, QSet<myObject*>& out) const
{
  // The query uses o's present bounds. Each candidate is tested against the rect it was filed
  // under.
  const QRect r = search_rect(o);
  auto take = [&](myObject* m) {
    // Skips o itself. A record filed in several cells enters the set once.
    if (m != o && placed.value(m).intersects(r))
      out.insert(m);
  };
  each_cell(r, [&](qint64 k) {
    const auto at = cells.constFind(k);
    if (at != cells.constEnd())
      for (myObject* m : *at)
        take(m);
  });
  // Records too large for the cells are tested on every query.
  for (myObject* m : spread)
    take(m);
}

void copper_tracker::log(myObject* o)
{
  // Only the first report of a record appends it, so changed holds each record once, in the order
  // first reported.
  if (!presence.contains(o))
    changed.append(o);
}

void copper_tracker::object_changed(myObject* o)
{
  // A reshape does not override an earlier add or removal, since it leaves an existing presence
  // entry alone.
  if (!presence.contains(o)) {
    log(o);
    presence.insert(o, true);
  }
}

void copper_tracker::object_added(myObject* o)
{
  log(o);
  presence.insert(o, true);
}

void copper_tracker::object_removed(myObject* o)
{
  log(o);
  presence.insert(o, false);
}

void copper_tracker::node_changed(node_data* n)
{
  nodes_changed.insert(n);
}

void copper_tracker::relinked(const QList<myComponent*>& footprints)
{
  // Only pads are gathered, since settle_pad_net only changes pad nodes.
  for (const myComponent* c : footprints)
    for (myObject* o : c->objects)
      if (o->type == type_pad)
        relinked_pads.insert(o);
}

bool copper_tracker::has_changes() const
{
  return !relinked_pads.isEmpty() || !changed.isEmpty() || !nodes_changed.isEmpty();
}

// One walk over the records fills the cells, the pads and the islands.
void copper_tracker::take(const std::vector<myObject*>& copper_records)
{
  // One pass in copper order refills the cells and pad tables and refiles each record under its
  // island.
  copper.fill(copper_records);
  net_pads.clear();
  clear_islands();
  int pads = 0;
  for (myObject* o : copper_records) {
    if (o->type == type_pad) {
      ++pads;
      pad_nets.insert(o, o->node1->net);
      net_pads[o->node1->net].insert(o);
    }
    file_island(o);
  }
  // The same check as in copper_cells::fill: stale pads of the last pass leave the table larger
  // than the pad count, so it is rebuilt.
  if (pad_nets.size() != pads) {
    // Some pads of the last pass are gone.
    pad_nets.clear();
    for (myObject* o : copper_records)
      if (o->type == type_pad)
        pad_nets.insert(o, o->node1->net);
  }
  // Remembers the numbering count at this point, so update can tell whether another pass numbered
  // the islands since then.
  numbering_seen = island_numberings;
  changed.clear();
  presence.clear();
  nodes_changed.clear();
  relinked_pads.clear();
  synced = true;
}

void copper_tracker::take_islands(const QList<myObject*>& objects)
{
  clear_islands();
  // Only copper records are filed under islands.
  for (myObject* o : objects)
    if (is_copper(o))
      file_island(o);
  numbering_seen = island_numberings;
}

// The lists keep their room for the next numbering.
void copper_tracker::clear_islands()
{
  // Emptying keeps each list's capacity. next_island starts at 1 and is raised past every id
  // filed.
  for (std::vector<myObject*>& island : islands)
    island.clear();
  next_island = 1;
}

std::vector<myObject*>& copper_tracker::island_list(int id)
{
  // An island id below zero, such as -1 for an unnumbered record, goes to slot 0. The list grows
  // to reach any larger id.
  const size_t slot = size_t(std::max(id, 0));
  if (slot >= islands.size())
    islands.resize(slot + 1);
  return islands[slot];
}

void copper_tracker::file_island(myObject* o)
{
  island_list(o->island).push_back(o);
  // For example, records in islands 1..7 leave next_island at 8.
  next_island = std::max(next_island, o->island + 1);
}

void copper_tracker::file_pad(myObject* pad, bool present, QSet<int>& due)
{
  // A pad moved from net 3 to net 4 leaves net 3's set, joins net 4's, and puts both nets in due.
  // An unchanged net adds nothing.
  const int was = pad_nets.value(pad, none);
  const int is = present ? pad->node1->net : none;
  if (was == is)
    return;
  if (was != none) {
    net_pads[was].remove(pad);
    pad_nets.remove(pad);
    due.insert(was);
  }
  if (is != none) {
    net_pads[is].insert(pad);
    pad_nets.insert(pad, is);
    due.insert(is);
  }
}

// The passable nodes joined to `start` through wires take the net the full renumbering gives
// them: that of the last pad next to them, in copper order, whose net is not 0.
void copper_tracker::settle_group(node_data* start, QSet<node_data*>& done,
                                  QSet<myObject*>& renetted)
{
  // A breadth-first walk: group grows while it is scanned, and done keeps a node from entering
  // twice, even across calls.
  std::vector<node_data*> group{start};
  std::vector<myObject*> pads;
  done.insert(start);
  for (size_t i = 0; i < group.size(); ++i)
    for (const myObject* wire : group[i]->wires) {
      // The wire's far end from the node being scanned.
      node_data* other = wire->node1 == group[i] ? wire->node2 : wire->node1;
      if (passes_net(other)) {
        if (!done.contains(other)) {
          done.insert(other);
          group.push_back(other);
        }
      } else if (other->owner->type == type_pad && copper.contains(other->owner) &&
                 other->net != 0) {
        pads.push_back(other->owner);
      }
    }
  int net = 0;
  if (!pads.empty())
    net = (*std::max_element(pads.begin(), pads.end(), copper_order))->node1->net;
  for (node_data* n : group) {
    // Nodes already on the net are skipped, so renetted only gains records whose nets change.
    if (n->net == net)
      continue;
    n->net = net;
    renetted.unite(QSet<myObject*>(n->wires.begin(), n->wires.end()));
    if (n->owner)
      renetted.insert(n->owner);
  }
}

void copper_tracker::settle_nodes(const QSet<node_data*>& retired, QSet<myObject*>& renetted)
{
  // Starts from the reported nodes and both nodes of every changed record. A record with one node
  // leaves node2 null.
  QSet<node_data*> touched = nodes_changed;
  for (myObject* o : changed)
    for (node_data* n : {o->node1, o->node2})
      if (n)
        touched.insert(n);
  // Only a pad whose footprint's partner changed can settle differently.
  for (const myObject* pad : std::as_const(relinked_pads)) {
    node_data* n = pad->node1;
    // Retired nodes and nodes not owned by a pad are left alone. A pad node is added only when
    // settling changes its net.
    if (n && !retired.contains(n) && n->owner && n->owner->type == type_pad) {
      const int was = n->net;
      settle_pad_net(n);
      if (n->net != was)
        touched.insert(n);
    }
  }
  QList<node_data*> groups;
  for (node_data* n : touched) {
    if (retired.contains(n))
      continue;
    // A passable node is settled with its whole group below.
    if (passes_net(n)) {
      groups.append(n);
      continue;
    }
    // A node keeping its own net marks its records renetted. Its passable neighbours are queued,
    // since their group may now take another net.
    if (n->owner->type == type_pad)
      settle_pad_net(n);
    renetted.unite(QSet<myObject*>(n->wires.begin(), n->wires.end()));
    renetted.insert(n->owner);
    for (const myObject* wire : n->wires) {
      node_data* other = wire->node1 == n ? wire->node2 : wire->node1;
      if (passes_net(other))
        groups.append(other);
    }
  }
  // done is shared by all groups, so each connected group is settled once even when several queued
  // nodes lie in it.
  QSet<node_data*> done;
  for (node_data* n : groups)
    if (!done.contains(n))
      settle_group(n, done, renetted);
}

QSet<int> copper_tracker::update(const QList<myObject*>& objects, const QSet<node_data*>& retired)
{
  QSet<int> due;
  // Another pass numbered islands since this tracker last did. Its ids no longer match the island
  // lists, so every record is renumbered from 1 and refiled.
  if (numbering_seen != island_numberings) {
    // Another pass used the island ids; number them afresh for the whole board.
    for (myObject* o : objects)
      o->island = -1;
    number_islands_of(objects, 1);
    take_islands(objects);
  }
  const zero_clearances touching;
  // The cells follow the records first, so that the node pass sees which pads are there.
  QSet<int> old_islands;
  // A changed record leaves the cells under its old bounds, and its old island is marked for
  // renumbering. It is filed again only if it is still present and copper. A record with no add or
  // removal reported counts as present.
  for (myObject* o : changed) {
    if (copper.contains(o)) {
      old_islands.insert(o->island);
      copper.remove(o);
    }
    if (presence.value(o, true) && is_copper(o))
      copper.insert(o);
  }
  QSet<myObject*> renetted;
  settle_nodes(retired, renetted);
  // A renetted record counts as touched if it is still in the cells or was added.
  QSet<myObject*> touched(changed.begin(), changed.end());
  for (myObject* o : renetted)
    if (!touched.contains(o) && (copper.contains(o) || presence.value(o, false))) {
      touched.insert(o);
      if (copper.contains(o))
        old_islands.insert(o->island);
    }
  // Copper a changed record touches now belongs to the islands that are found again.
  for (myObject* o : changed) {
    if (!copper.contains(o))
      continue;
    QSet<myObject*> near;
    copper.append_near(o, near);
    for (myObject* r : near)
      if (!touched.contains(r) && !objects_clear(o, r))
        old_islands.insert(r->island);
  }
  QList<myObject*> region;
  // The old ids are not given again before the next full pass: their room goes.
  for (int id : old_islands)
    for (myObject* m : std::exchange(island_list(id), {}))
      if (!touched.contains(m))
        region.append(m);
  // A touched record in the cells joins the region. Any other touched record is unnumbered and
  // reset, and if it is a pad it leaves the pad tables.
  for (myObject* o : touched) {
    if (copper.contains(o)) {
      region.append(o);
      continue;
    }
    o->island = -1;
    o->net = start_net(o);
    if (o->type == type_pad)
      file_pad(o, false, due);
  }
  // Numbering starts at next_island, so the new ids cannot meet those of islands left as they
  // were.
  next_island = number_islands_of(region, next_island);
  // Whatever numbering count this call's own numbering leaves is taken as seen, so the next update
  // does not number the whole board.
  numbering_seen = island_numberings;
  for (myObject* o : region) {
    island_list(o->island).push_back(o);
    // The nets are reset before the flood fills them again.
    o->net = start_net(o);
  }
  flood_nets_of(region);
  for (myObject* o : region)
    if (o->type == type_pad) {
      file_pad(o, true, due);
      // A pad's net is due even when unchanged, since the pad's island was renumbered.
      due.insert(o->node1->net);
    }
  changed.clear();
  presence.clear();
  nodes_changed.clear();
  relinked_pads.clear();
  // Only positive nets are returned. Net 0 is dropped, as are any below it.
  QSet<int> positive;
  for (int net : due)
    if (net > 0)
      positive.insert(net);
  return positive;
}

std::vector<myObject*> copper_tracker::pads_of(int net) const
{
  // An unknown net gives an empty list.
  const QSet<myObject*> pads = net_pads.value(net);
  return std::vector<myObject*>(pads.begin(), pads.end());
}

watch_geometry::watch_geometry(copper_tracker* tracker) : saved(geometry_watch)
{
  geometry_watch = tracker;
}

watch_geometry::~watch_geometry()
{
  geometry_watch = saved;
}
