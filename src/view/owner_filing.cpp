#include "view/owner_filing.h"

#include <algorithm>

#include "data/grid_cells.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "view/scene_index.h"

namespace {

bool meet(const QRect& a, const QRect& b)
{
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}

// Past this many departed nodes against the list, the stamps are given again in one pass.
bool too_many_departed(size_t departed, int listed)
{
  return departed > 1024 && departed > size_t(listed) / 4;
}

} // namespace

void owner_filing::node_changed(const node_data* n)
{
  if (!stale)
    changed.insert(n);
}

void owner_filing::clear()
{
  stale = true;
  followed.clear();
  entries.clear();
  departed.clear();
  changed.clear();
  cells.clear();
  spread.clear();
  next_stamp = 0;
}

void owner_filing::file(const node_data* n, entry& e)
{
  e.filed = QRect();
  if (!n->owner)
    return;
  // Never null: a null rectangle marks a node without an owner.
  e.filed = normal_rect(n->owner->bounds);
  const scene_index::cell_range c = scene_index::cells_of(e.filed);
  if ((c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1) > scene_index::spread_cells) {
    spread.insert(n);
    return;
  }
  for (qint64 y = c.y0; y <= c.y1; ++y)
    for (qint64 x = c.x0; x <= c.x1; ++x)
      cells[scene_index::cell_key(x, y)].push_back(n);
}

void owner_filing::unfile(const node_data* n, const entry& e)
{
  if (e.filed.isNull() || spread.remove(n))
    return;
  const scene_index::cell_range c = scene_index::cells_of(e.filed);
  for (qint64 y = c.y0; y <= c.y1; ++y)
    for (qint64 x = c.x0; x <= c.x1; ++x) {
      const auto cell = cells.find(scene_index::cell_key(x, y));
      if (cell == cells.end())
        continue;
      const auto at = std::find(cell->begin(), cell->end(), n);
      if (at != cell->end()) {
        *at = cell->back();
        cell->pop_back();
      }
      if (cell->empty())
        cells.erase(cell);
    }
}

void owner_filing::arrive(const node_data* n)
{
  entry& e = entries[n];
  e.stamp = next_stamp++;
  file(n, e);
}

// A departed node may be freed already: only its pointer is looked at.
void owner_filing::depart(const node_data* n)
{
  const auto at = entries.find(n);
  if (at == entries.end())
    return;
  unfile(n, *at);
  departed.insert(std::lower_bound(departed.begin(), departed.end(), at->stamp), at->stamp);
  entries.erase(at);
}

void owner_filing::file_again(const QList<node_data*>& nodes)
{
  clear();
  stale = false;
  entries.reserve(nodes.size());
  for (const node_data* n : nodes)
    arrive(n);
  followed = nodes;
}

// The nodes that left the list since it was followed and those that came at its end; a list
// in another order reads as its moved nodes leaving and coming again.
void owner_filing::follow_list(const QList<node_data*>& nodes)
{
  if (stale || too_many_departed(departed.size(), nodes.size())) {
    file_again(nodes);
    return;
  }
  if (followed == nodes)
    return;
  int j = 0;
  std::vector<const node_data*> gone;
  for (const node_data* n : std::as_const(followed)) {
    if (j < nodes.size() && nodes.at(j) == n)
      ++j;
    else
      gone.push_back(n);
  }
  for (const node_data* n : gone)
    depart(n);
  for (; j < nodes.size(); ++j) {
    const node_data* n = nodes.at(j);
    // A node listed twice is taken as filed again.
    if (entries.contains(n)) {
      file_again(nodes);
      return;
    }
    arrive(n);
    changed.remove(n);
  }
  followed = nodes;
}

void owner_filing::find(const QList<node_data*>& nodes, const QRect& area, std::vector<int>& out)
{
  follow_list(nodes);
  // A changed node out of the list may be freed already: only a listed one is read.
  for (const node_data* n : std::as_const(changed)) {
    const auto at = entries.find(n);
    if (at == entries.end())
      continue;
    unfile(n, *at);
    file(n, *at);
  }
  changed.clear();
  const QRect a = normal_rect(area);
  std::vector<quint64> stamps;
  auto test = [&](const node_data* n) {
    const entry& e = entries.value(n);
    if (meet(a, e.filed))
      stamps.push_back(e.stamp);
  };
  for (const node_data* n : std::as_const(spread))
    test(n);
  const scene_index::cell_range c = scene_index::cells_of(a);
  const qint64 count = (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1);
  if (count > qint64(cells.size())) {
    // An area over most cells: each filed node once, by walking the cells themselves.
    for (const std::vector<const node_data*>& cell : std::as_const(cells))
      for (const node_data* n : cell)
        test(n);
  } else {
    for (qint64 y = c.y0; y <= c.y1; ++y)
      for (qint64 x = c.x0; x <= c.x1; ++x) {
        const auto cell = cells.constFind(scene_index::cell_key(x, y));
        if (cell != cells.constEnd())
          for (const node_data* n : *cell)
            test(n);
      }
  }
  std::sort(stamps.begin(), stamps.end());
  stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
  auto below = departed.begin();
  for (const quint64 s : stamps) {
    below = std::lower_bound(below, departed.end(), s);
    out.push_back(int(s - quint64(below - departed.begin())));
  }
}
