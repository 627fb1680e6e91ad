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

// Depth first without recursion, so that a long chain of copper cannot exhaust the stack.
// Each frame is an object being flooded with its candidates in ascending list order, and a
// candidate that is entered is flooded completely before the next one is looked at: objects
// are reached exactly as a recursive loop over the list reaches them. `visit` re-checks each
// candidate when it comes to it and may enter it or end the flood of the frame's object.
template <typename Visit>
void flood(const QList<myObject*>& list, const copper_grid& grid, myObject* start, Visit visit)
{
  struct frame {
    myObject* object;
    size_t begin;
    size_t next;
  };
  std::vector<int> candidates; // the frames' candidates, the top frame's last
  std::vector<frame> frames;
  auto enter = [&](myObject* o) {
    frames.push_back({o, candidates.size(), candidates.size()});
    grid.append_near(o, candidates);
  };
  auto leave = [&] {
    candidates.resize(frames.back().begin);
    frames.pop_back();
  };
  enter(start);
  while (!frames.empty()) {
    frame& f = frames.back();
    if (f.next == candidates.size()) {
      leave();
      continue;
    }
    myObject* r = list[candidates[f.next++]];
    switch (visit(f.object, r)) {
    case step::enter:
      enter(r);
      break;
    case step::stop:
      leave();
      break;
    case step::pass:
      break;
    }
  }
}

step spread_net(myObject* o, myObject* r)
{
  if (r->net == o->net || objects_clear(o, r))
    return step::pass;
  if (r->net == 0) {
    r->net = o->net;
    return step::enter;
  }
  if (r->net < 0)
    return step::pass;
  // Another net: a free object becomes the short, a component's object stops the flood.
  if (!r->owner) {
    r->net = -1;
    return step::pass;
  }
  if (o->owner)
    r->net = -1;
  o->net = -1;
  return step::stop;
}

step spread_island(myObject* o, myObject* r)
{
  if (r->island > 0 || objects_clear(o, r))
    return step::pass;
  r->island = o->island;
  return step::enter;
}

void flood_net_in(const QList<myObject*>& list, const copper_grid& grid, myObject* o)
{
  if (o->net > 0)
    flood(list, grid, o, spread_net);
}

// Without an island of its own an object would hand on "none" and meet itself again.
void flood_island_in(const QList<myObject*>& list, const copper_grid& grid, myObject* o)
{
  if (o->island > 0)
    flood(list, grid, o, spread_island);
}

template <typename T> int compare(const T& a, const T& b)
{
  return a < b ? -1 : b < a ? 1 : 0;
}

int compare_points(QPoint a, QPoint b)
{
  if (int c = compare(a.x(), b.x()))
    return c;
  return compare(a.y(), b.y());
}

int compare_polygons(const QPolygon& a, const QPolygon& b)
{
  if (int c = compare(a.size(), b.size()))
    return c;
  for (int i = 0; i < a.size(); ++i)
    if (int c = compare_points(a[i], b[i]))
      return c;
  return 0;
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

// Components' copper first, then pads and vias before the rest: the nets the netlist gives
// spread before free copper that joins two of them takes one.
bool copper_order(const myObject* a, const myObject* b)
{
  auto rank = [](const myObject* o) {
    return o->type == type_pad ? 0 : o->type == type_via ? 1 : 2;
  };
  const int fields[][2] = {{a->owner == nullptr, b->owner == nullptr},
                           {rank(a), rank(b)},
                           {a->type, b->type},
                           {a->layer, b->layer},
                           {a->layerto, b->layerto},
                           {start_net(a), start_net(b)},
                           {a->width, b->width},
                           {a->height, b->height},
                           {a->shape, b->shape},
                           {a->drill, b->drill},
                           {a->number, b->number}};
  for (const auto& f : fields)
    if (int c = compare(f[0], f[1]))
      return c < 0;
  // A record on nodes lies where its nodes are, any other where its bounds are; their own
  // points may be scratch.
  auto end = [](const myObject* o, int i) {
    const node_data* n = i == 0 || !o->node2 ? o->node1 : o->node2;
    return n ? n->point : i == 0 ? o->bounds.topLeft() : o->bounds.bottomRight();
  };
  for (int i = 0; i < 2; ++i)
    if (int c = compare_points(end(a, i), end(b, i)))
      return c < 0;
  if (int c = compare(a->penwidth, b->penwidth))
    return c < 0;
  if (int c = compare_points(a->bounds.topLeft(), b->bounds.topLeft()))
    return c < 0;
  if (int c = compare_points(a->bounds.bottomRight(), b->bounds.bottomRight()))
    return c < 0;
  if (int c = compare_polygons(a->points, b->points))
    return c < 0;
  return compare_polygons(a->lines, b->lines) < 0;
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
  QList<myObject*> ordered;
  for (myObject* o : objects)
    if (is_copper(o))
      ordered.append(o);
  std::sort(ordered.begin(), ordered.end(), copper_order);
  const copper_grid grid(ordered, 0);
  for (int i : grid.members())
    flood_net_in(ordered, grid, ordered[i]);
}

void flood_net(myObject* object)
{
  flood_net_in(current_scene->objects, copper_grid(current_scene->objects, widest_clearance()),
               object);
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
  for (int i : grid.members()) {
    myObject* o = objects[i];
    o->island = -1;
  }
  for (int i : grid.members()) {
    myObject* o = objects[i];
    if (o->island > 0)
      continue;
    o->island = counter++;
    flood_island_in(objects, grid, o);
  }
  return counter;
}

void flood_island(myObject* object)
{
  ++island_numberings;
  const QList<myObject*>& objects = current_scene->objects;
  flood_island_in(objects, copper_grid(objects, widest_clearance()), object);
}

void flood_island_in_list(const QList<myObject*>& list, myObject* object)
{
  ++island_numberings;
  const zero_clearances touching;
  flood_island_in(list, copper_grid(list, 0), object);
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
