#include "data/connectivity.h"

#include <algorithm>
#include <vector>

#include "data/copper_clearance.h"
#include "data/copper_grid.h"
#include "data/copper_index.h"
#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

bool is_copper(const myObject* o)
{
  return o->on_layers(layer_copper_top, layer_copper_bottom);
}

namespace {

int widest_clearance()
{
  return std::max({clearance_line_to_line, clearance_line_to_via, clearance_via_to_via});
}

enum class step { pass, enter, stop };

// The stacks of `flood`, empty before and after it: kept from one flood to the next, a pass
// of many floods allocates them once.
struct flood_stacks {
  struct frame {
    myObject* object;
    int at;
    size_t begin;
    size_t next;
  };
  std::vector<int> candidates; // the frames' candidates, the top frame's last
  std::vector<frame> frames;
};

// Depth first without recursion, so that a long chain of copper cannot exhaust the stack.
// Each frame is an object being flooded with its candidates in ascending list order, and a
// candidate that is entered is flooded completely before the next one is looked at: objects
// are reached exactly as a recursive loop over the list reaches them. `near(o, i, out)`
// appends the candidates of o, at list position i (-1 for a start off the list);
// `visit(o, i, r, j)` re-checks each candidate when it comes to it and may enter it or end
// the flood of the frame's object.
template <typename Near, typename Visit>
void flood(const QList<myObject*>& list, myObject* start, int start_at, const Near& near,
           Visit visit, flood_stacks& stacks)
{
  std::vector<int>& candidates = stacks.candidates;
  std::vector<flood_stacks::frame>& frames = stacks.frames;
  auto enter = [&](myObject* o, int at) {
    frames.push_back({o, at, candidates.size(), candidates.size()});
    near(o, at, candidates);
  };
  auto leave = [&] {
    candidates.resize(frames.back().begin);
    frames.pop_back();
  };
  enter(start, start_at);
  while (!frames.empty()) {
    flood_stacks::frame& f = frames.back();
    if (f.next == candidates.size()) {
      leave();
      continue;
    }
    const int at = candidates[f.next++];
    myObject* r = list[at];
    switch (visit(f.object, f.at, r, at)) {
    case step::enter:
      enter(r, at);
      break;
    case step::stop:
      leave();
      break;
    case step::pass:
      break;
    }
  }
}

// The candidates of an object found in the grid when it is entered.
struct grid_near {
  const copper_grid& grid;
  void operator()(const myObject* o, int, std::vector<int>& out) const { grid.append_near(o, out); }
};

// The net flood's step from a record of net `from` to one of net `to`, on whether each
// belongs to a component; `touch` tells whether the two touch and is asked only when that
// matters.
template <typename Touch>
step spread_net(qint32& from, bool from_owned, qint32& to, bool to_owned, Touch touch)
{
  if (to == from || !touch())
    return step::pass;
  if (to == 0) {
    to = from;
    return step::enter;
  }
  if (to < 0)
    return step::pass;
  // Another net: a free object becomes the short, a component's object stops the flood.
  if (!to_owned) {
    to = -1;
    return step::pass;
  }
  if (from_owned)
    to = -1;
  from = -1;
  return step::stop;
}

template <typename Touch> step spread_island(qint32 from, qint32& to, Touch touch)
{
  if (to > 0 || !touch())
    return step::pass;
  to = from;
  return step::enter;
}

step spread_net_of(myObject* o, int, myObject* r, int)
{
  return spread_net(o->net, o->owner != nullptr, r->net, r->owner != nullptr,
                    [&] { return !objects_clear(o, r); });
}

step spread_island_of(myObject* o, int, myObject* r, int)
{
  return spread_island(o->island, r->island, [&] { return !objects_clear(o, r); });
}

template <typename Near>
void flood_net_in(const QList<myObject*>& list, myObject* o, int at, const Near& near,
                  flood_stacks& stacks)
{
  if (o->net > 0)
    flood(list, o, at, near, spread_net_of, stacks);
}

// Without an island of its own an object would hand on "none" and meet itself again.
template <typename Near>
void flood_island_in(const QList<myObject*>& list, myObject* o, int at, const Near& near,
                     flood_stacks& stacks)
{
  if (o->island > 0)
    flood(list, o, at, near, spread_island_of, stacks);
}

} // namespace

int island_numberings = 0;

qint32 start_net(const myObject* o)
{
  if (o->type == type_wire)
    return o->node2->net != o->node1->net ? -1 : o->node1->net;
  if (o->type == type_pad || o->type == type_via)
    return o->node1->net;
  return 0;
}

void compute_copper_nets()
{
  for (myObject* o : current_scene->objects)
    o->net = start_net(o);
  flood_nets_of(current_scene->objects);
}

void flood_nets_of(const QList<myObject*>& objects)
{
  const zero_clearances touching;
  std::vector<myObject*> copper;
  for (myObject* o : objects)
    if (is_copper(o))
      copper.push_back(o);
  sort_in_copper_order(copper);
  const QList<myObject*> ordered(copper.begin(), copper.end());
  const copper_grid grid(ordered, 0);
  flood_stacks stacks;
  for (int i : grid.members())
    flood_net_in(ordered, ordered[i], i, grid_near{grid}, stacks);
}

void flood_net(myObject* object)
{
  const copper_grid grid(current_scene->objects, widest_clearance());
  flood_stacks stacks;
  flood_net_in(current_scene->objects, object, -1, grid_near{grid}, stacks);
}

namespace {

// The full pass's view of the board's copper: the records in the scene's order, the order
// they lie in memory, and by copper order what the floods read and write, so that they
// touch a record only to test it against another.
class copper_pass {
public:
  explicit copper_pass(const QList<myObject*>& objects);
  void flood_nets();
  void number_islands();
  // Writes the nets and islands to the records; gives the copper in the scene's order.
  std::vector<myObject*> finish();

  // The candidates of the record at copper order position i, for `flood`.
  void operator()(const myObject*, int i, std::vector<int>& out) const
  {
    const auto [first, last] = near[size_t(i)];
    out.insert(out.end(), candidates.begin() + first, candidates.begin() + last);
  }

private:
  void find_candidates(const std::vector<char>& shaped);

  std::vector<myObject*> copper;         // in the scene's order
  std::vector<int> place;                // of each record of `copper` in copper order
  QList<myObject*> ordered;              // the rest by copper order
  std::vector<std::pair<int, int>> near; // candidates[first] to [last - 1]
  std::vector<int> candidates;
  std::vector<qint32> net;
  std::vector<qint32> island;
  std::vector<char> owned;
};

copper_pass::copper_pass(const QList<myObject*>& objects)
{
  std::vector<keyed_record> keys;
  std::vector<qint32> start_nets;
  std::vector<char> owners;
  std::vector<char> shaped;
  const size_t most = size_t(objects.size());
  copper.reserve(most);
  keys.reserve(most);
  start_nets.reserve(most);
  owners.reserve(most);
  shaped.reserve(most);
  for (myObject* o : objects) {
    o->net = start_net(o);
    o->island = -1;
    if (!is_copper(o))
      continue;
    keys.push_back({copper_key_of(o), int(copper.size())});
    copper.push_back(o);
    start_nets.push_back(o->net);
    owners.push_back(o->owner != nullptr);
    // Without a clearance shape a record is clear of every other.
    shaped.push_back(clearance_shape_a(o) != 0);
  }
  const std::vector<int> order = copper_permutation(copper, std::move(keys));
  place.resize(order.size());
  ordered.reserve(int(order.size()));
  net.reserve(order.size());
  owned.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const size_t s = size_t(order[i]);
    place[s] = int(i);
    ordered.append(copper[s]);
    net.push_back(start_nets[s]);
    owned.push_back(owners[s]);
  }
  island.assign(order.size(), -1);
  find_candidates(shaped);
}

// Records without a clearance shape are neither given candidates nor among them. The grid
// holds the rest in copper order, so that its answers come in that order already.
void copper_pass::find_candidates(const std::vector<char>& shaped)
{
  std::vector<char> shaped_at(place.size());
  for (size_t s = 0; s < copper.size(); ++s)
    shaped_at[size_t(place[s])] = shaped[s];
  QList<myObject*> indexed;
  std::vector<int> indexed_place;
  for (int i = 0; i < ordered.size(); ++i)
    if (shaped_at[size_t(i)]) {
      indexed.append(ordered[i]);
      indexed_place.push_back(i);
    }
  const copper_grid grid(indexed, 0);
  near.assign(place.size(), {0, 0});
  // Reserved pages cost nothing until written.
  candidates.reserve(size_t(indexed.size()) * 16);
  std::vector<int> found;
  for (int s = 0; s < indexed.size(); ++s) {
    found.clear();
    grid.append_near(indexed[s], found);
    const int first = int(candidates.size());
    for (int j : found)
      candidates.push_back(indexed_place[size_t(j)]);
    near[size_t(indexed_place[size_t(s)])] = {first, int(candidates.size())};
  }
}

// The floods of flood_nets_of, in the same order.
void copper_pass::flood_nets()
{
  auto visit = [this](myObject* o, int i, myObject* r, int j) {
    return spread_net(net[size_t(i)], owned[size_t(i)], net[size_t(j)], owned[size_t(j)],
                      [&] { return !objects_clear(o, r); });
  };
  flood_stacks stacks;
  for (int i = 0; i < ordered.size(); ++i)
    if (net[size_t(i)] > 0)
      flood(ordered, ordered[i], i, *this, visit, stacks);
}

// Numbered in the scene's order, as number_copper_islands numbers them.
void copper_pass::number_islands()
{
  auto visit = [this](myObject* o, int i, myObject* r, int j) {
    return spread_island(island[size_t(i)], island[size_t(j)],
                         [&] { return !objects_clear(o, r); });
  };
  int counter = 1;
  flood_stacks stacks;
  for (int i : place) {
    if (island[size_t(i)] > 0)
      continue;
    island[size_t(i)] = counter++;
    flood(ordered, ordered[i], i, *this, visit, stacks);
  }
}

std::vector<myObject*> copper_pass::finish()
{
  for (size_t s = 0; s < copper.size(); ++s) {
    copper[s]->net = net[size_t(place[s])];
    copper[s]->island = island[size_t(place[s])];
  }
  return std::move(copper);
}

} // namespace

std::vector<myObject*> compute_copper_nets_and_islands()
{
  ++island_numberings;
  const zero_clearances touching;
  copper_pass pass(current_scene->objects);
  pass.flood_nets();
  pass.number_islands();
  return pass.finish();
}

void number_copper_islands()
{
  for (myObject* o : current_scene->objects)
    o->island = -1;
  number_islands_of(current_scene->objects, 1);
}

int number_islands_of(const QList<myObject*>& objects, int first)
{
  ++island_numberings;
  const zero_clearances touching;
  const copper_grid grid(objects, 0);
  int counter = first;
  flood_stacks stacks;
  for (int i : grid.members()) {
    myObject* o = objects[i];
    o->island = -1;
  }
  for (int i : grid.members()) {
    myObject* o = objects[i];
    if (o->island > 0)
      continue;
    o->island = counter++;
    flood_island_in(objects, o, i, grid_near{grid}, stacks);
  }
  return counter;
}

void flood_island(myObject* object)
{
  ++island_numberings;
  const QList<myObject*>& objects = current_scene->objects;
  const copper_grid grid(objects, widest_clearance());
  flood_stacks stacks;
  flood_island_in(objects, object, -1, grid_near{grid}, stacks);
}

void flood_island_in_list(const QList<myObject*>& list, myObject* object)
{
  ++island_numberings;
  const zero_clearances touching;
  const copper_grid grid(list, 0);
  flood_stacks stacks;
  flood_island_in(list, object, -1, grid_near{grid}, stacks);
}

// Routing asks this for every segment, so the candidates come from the index kept with the
// scene rather than from a walk over the whole board.
bool object_is_clear(const myObject* object)
{
  std::vector<const myObject*> near;
  copper_index_near(object, widest_clearance(), near);
  for (const myObject* r : near)
    if (r->net != object->net && is_copper(r) && !objects_clear(object, r))
      return false;
  return true;
}

bool object_is_isolated(const myObject* object)
{
  const zero_clearances touching;
  return object_is_clear(object);
}

bool touches_same_net_copper(const myObject* object)
{
  const zero_clearances touching;
  for (const myObject* r : current_scene->objects)
    if (r->net == object->net && is_copper(r) && !objects_clear(object, r))
      return true;
  return false;
}

void drc_mark_clearance_errors()
{
  current_view->deselect_all();
  net_highlight_on = true;
  current_view->clear_marks();
  const QList<myObject*>& objects = current_scene->objects;
  const copper_grid grid(objects, widest_clearance());
  std::vector<int> near;
  for (int i : grid.members()) {
    myObject* a = objects[i];
    near.clear();
    grid.append_near(a, near);
    for (int j : near) {
      myObject* b = objects[j];
      if (j > i && b->net != a->net && !objects_clear(a, b))
        a->mark = b->mark = true;
    }
  }
}
