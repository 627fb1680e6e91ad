#include "data/copper_index.h"

#include <QList>
#include <algorithm>
#include <memory>

#include "data/copper_grid.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"

namespace {

// Few enough that testing them all costs less than a query of the grid's cells.
constexpr size_t fixed_patch = 256;

// Slots 0 .. listed.size() - 1 are the scene's objects at the build, in the grid; later
// slots are the objects gained or moved since, tested by every query. An object knows its
// slot (copper_slot), which holds only while the slot holds it and it is not gone: a copied
// object carries its original's number.
struct index_state {
  const myGraphicsScene* scene = nullptr;
  QList<myObject*> listed;
  std::unique_ptr<copper_grid> grid;
  std::vector<myObject*> patch;
  std::vector<char> gone; // by slot
};

index_state state;

myObject* at_slot(int slot)
{
  const size_t s = size_t(slot);
  return s < size_t(state.listed.size()) ? state.listed[slot]
                                         : state.patch[s - state.listed.size()];
}

bool member(const myObject* o)
{
  const int slot = o->copper_slot;
  return slot >= 0 && size_t(slot) < state.gone.size() && !state.gone[size_t(slot)] &&
         at_slot(slot) == o;
}

void add_to_patch(myObject* o)
{
  o->copper_slot = int(state.gone.size());
  state.patch.push_back(o);
  state.gone.push_back(0);
}

void build()
{
  state = index_state();
  state.scene = current_scene;
  state.listed = current_scene->objects;
  state.grid = std::make_unique<copper_grid>(state.listed, 0);
  state.gone.assign(size_t(state.listed.size()), 0);
  for (int i = 0; i < state.listed.size(); ++i)
    state.listed[i]->copper_slot = i;
}

bool stale()
{
  const size_t limit = fixed_patch + size_t(state.listed.size()) / 16;
  return state.scene != current_scene || !state.grid || state.patch.size() > limit;
}

} // namespace

void copper_index_gained(const myGraphicsScene* scene, myObject* object)
{
  if (scene == state.scene && !member(object))
    add_to_patch(object);
}

void copper_index_lost(const myGraphicsScene* scene, myObject* object)
{
  if (scene == state.scene && member(object)) {
    state.gone[size_t(object->copper_slot)] = 1;
    object->copper_slot = -1;
  }
}

void copper_index_forget(const myGraphicsScene* scene)
{
  if (scene == state.scene)
    state = index_state();
}

void copper_index_moved(myObject* object)
{
  if (!state.scene || !member(object) || object->copper_slot >= state.listed.size())
    return;
  state.gone[size_t(object->copper_slot)] = 1;
  add_to_patch(object);
}

void copper_index_near(const myObject* object, int clearance, std::vector<const myObject*>& out)
{
  if (stale())
    build();
  std::vector<int> near;
  state.grid->append_near(object, clearance, near);
  for (int i : near)
    if (!state.gone[size_t(i)])
      out.push_back(state.listed[i]);
  for (size_t k = 0; k < state.patch.size(); ++k)
    if (!state.gone[size_t(state.listed.size()) + k])
      out.push_back(state.patch[k]);
}

void reset_copper_index()
{
  state = index_state();
}
