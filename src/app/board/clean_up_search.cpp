/*
 * Finds the free tracks and vias of the current scene that no pad connection needs.
 * clean_up_candidates numbers the copper islands, then island_search puts the scene's objects in a
 * copper_grid, links each object to the grid neighbours it is not clear of, counts each island's
 * pads and marks the islands that a ground plane's copper touches. candidates then walks the
 * objects in scene order, and every object it lists counts as gone for each later flood, so a
 * track is offered only when the rest of its island still joins all the island's pads.
 */
#include "app/board/clean_up_search.h"

#include <QHash>
#include <QSet>

#include <deque>
#include <memory>
#include <vector>

#include "data/connectivity.h"
#include "data/copper_clearance.h"
#include "data/copper_grid.h"
#include "data/design_rules.h"
#include "data/ground_plane_fill.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// The copper a plane puts down: its fill lines as tracks, or while the fills are stale its
// whole outline.
class plane_copper {
public:
  // While the fills are stale, a filled polygon copying the outline stands in for the plane.
  // Otherwise each pair of points in lines becomes one wire of the plane's fill line width, and an
  // odd last point is dropped.
  explicit plane_copper(const myObject* plane)
  {
    if (current_view->planes_stale) {
      auto outline = std::make_unique<myObject>(type_polygon);
      outline->points = plane->points;
      outline->fillpolygon = true;
      add(std::move(outline), plane);
      return;
    }
    for (int i = 0; i + 1 < plane->lines.size(); i += 2) {
      nodes.emplace_back();
      nodes.back().point = plane->lines[i];
      nodes.emplace_back();
      nodes.back().point = plane->lines[i + 1];
      auto line = std::make_unique<myObject>(type_wire);
      line->penwidth = fill_line_width(plane);
      line->node1 = &nodes[nodes.size() - 2];
      line->node2 = &nodes.back();
      add(std::move(line), plane);
    }
  }

  std::vector<std::unique_ptr<myObject>> pieces;

private:
  void add(std::unique_ptr<myObject> piece, const myObject* plane)
  {
    piece->layer = plane->layer;
    piece->layerto = plane->layerto;
    piece->update_geometry();
    pieces.push_back(std::move(piece));
  }

  // A deque, because appending at its end keeps earlier elements in place, so the node pointers
  // that the wires already hold stay valid.
  std::deque<node_data> nodes;
};

class island_search {
public:
  island_search() : objects(current_scene->objects), grid(objects, 0)
  {
    touches.resize(size_t(objects.size()));
    // Only objects that the grid holds get pad counts and touch lists. last_pad keeps the last pad
    // met in each island, and the flood in needed starts there.
    for (int i : grid.members()) {
      myObject* o = objects[i];
      if (o->type == type_pad) {
        ++pads[o->island];
        last_pad[o->island] = i;
      }
      std::vector<int> near;
      grid.append_near(o, near);
      for (int j : near)
        if (j != i && !objects_clear(o, objects[j]))
          touches[size_t(i)].push_back(j);
    }
    mark_plane_islands();
    listed.assign(size_t(objects.size()), 0);
    reached.assign(size_t(objects.size()), 0);
  }

  QList<myObject*> candidates()
  {
    QList<myObject*> list;
    for (int i = 0; i < objects.size(); ++i) {
      myObject* o = objects[i];
      if (o->owner || (o->type != type_wire && o->type != type_via))
        continue;
      const int island = o->island;
      // An object on island -1 (no copper) is always listed. Any other object is kept out of the
      // list when its island meets a plane or when removing it would split its island's pads.
      if (island != -1 && (plane_islands.contains(island) || needed(i, island)))
        continue;
      listed[size_t(i)] = 1;
      list.append(o);
    }
    return list;
  }

private:
  // The flood from the island's last pad through what is left of the island without
  // object `skipped` misses one of its pads. An island of fewer than two pads needs nothing.
  bool needed(int skipped, int island)
  {
    if (pads.value(island) < 2)
      return false;
    // Raising stamp starts a fresh flood without clearing reached: an object counts as reached
    // only when its entry equals the current stamp.
    ++stamp;
    const int start = last_pad.value(island);
    std::vector<int> queue{start};
    reached[size_t(start)] = stamp;
    int pads_reached = 0;
    while (!queue.empty()) {
      const int i = queue.back();
      queue.pop_back();
      pads_reached += objects[i]->type == type_pad;
      for (int j : touches[size_t(i)])
        if (j != skipped && !listed[size_t(j)] && reached[size_t(j)] != stamp) {
          reached[size_t(j)] = stamp;
          queue.push_back(j);
        }
    }
    // Take two pads joined by parallel tracks A and B, in that order. A's flood still reaches both
    // pads through B, so A is listed. B's flood may use neither B nor the listed A, so it reaches
    // one pad of two and B is kept.
    return pads_reached < pads.value(island);
  }

  void mark_plane_islands()
  {
    for (const myObject* plane : objects) {
      if (plane->type != type_groundplane)
        continue;
      const plane_copper copper(plane);
      std::vector<int> near;
      for (const auto& piece : copper.pieces) {
        near.clear();
        grid.append_near(piece.get(), near);
        for (int j : near)
          if (!objects_clear(piece.get(), objects[j]))
            plane_islands.insert(objects[j]->island);
      }
    }
  }

  const QList<myObject*>& objects;
  const zero_clearances touching;
  const copper_grid grid;
  std::vector<std::vector<int>> touches; // what each object's flood steps to
  QHash<int, int> pads;
  QHash<int, int> last_pad;
  QSet<int> plane_islands;
  std::vector<char> listed;
  std::vector<unsigned> reached;
  unsigned stamp = 0;
};

} // namespace

QList<myObject*> clean_up_candidates()
{
  number_copper_islands();
  return island_search().candidates();
}
