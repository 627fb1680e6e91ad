#include "data/island_tree.h"

#include <algorithm>
#include <numeric>
#include <queue>
#include <tuple>

#include "data/delaunay.h"
#include "data/units.h"

namespace {

// Below this many pads the all-pairs rounds cost less than building the triangulation.
constexpr size_t few_pads = 128;

// Index lists by key: the members of group g are members[start[g]] .. members[start[g + 1]].
struct groups {
  std::vector<int> start;
  std::vector<int> members;
};

// Groups 0 .. count - 1 of the items, each item of group key[item], in ascending item order.
groups group_by(const std::vector<int>& key, int count)
{
  groups g;
  g.start.assign(size_t(count) + 1, 0);
  for (int k : key)
    ++g.start[size_t(k) + 1];
  std::partial_sum(g.start.begin(), g.start.end(), g.start.begin());
  g.members.resize(key.size());
  std::vector<int> fill(g.start.begin(), g.start.end() - 1);
  for (size_t i = 0; i < key.size(); ++i)
    g.members[size_t(fill[size_t(key[i])]++)] = int(i);
  return g;
}

// Dense numbers for the values, in ascending value order; gives how many there are.
template <typename Value, typename Less>
int number_values(const std::vector<Value>& values, Less less, std::vector<int>& numbers)
{
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return less(values[size_t(a)], values[size_t(b)]); });
  numbers.assign(values.size(), 0);
  int count = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && less(values[size_t(order[k - 1])], values[size_t(order[k])]))
      ++count;
    numbers[size_t(order[k])] = count;
  }
  return values.empty() ? 0 : count + 1;
}

// Prim's tree over the pads, all pads of an island joining together, with the candidate
// pairs drawn from a Delaunay triangulation of the distinct positions ("spots"). The pair
// an all-pairs scan would join is always among them: if the nearest waiting-to-tree pair
// a, b had another spot c in the disc on a-b as diameter, c would be nearer to both, and c
// waiting or in the tree, a nearer pair would cross. Such disc-empty pairs are edges of
// every Delaunay triangulation. Pads sharing a spot are 0 apart.
class delaunay_prim {
public:
  delaunay_prim(const std::vector<QPoint>& pads, const std::vector<int>& islands) : points(pads)
  {
    std::vector<int> island_numbers;
    const int island_count = number_values(islands, std::less<int>(), island_numbers);
    island_pads = group_by(island_numbers, island_count);
    island_of = island_numbers;
    auto before = [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); };
    const int spot_count = number_values(pads, before, spot_of);
    spot_pads = group_by(spot_of, spot_count);
    std::vector<QPoint> spots(static_cast<size_t>(spot_count));
    for (size_t i = 0; i < pads.size(); ++i)
      spots[size_t(spot_of[i])] = pads[i];
    std::vector<int> ends;
    std::vector<int> from;
    for (auto [a, b] : delaunay_edges(spots)) {
      from.insert(from.end(), {a, b});
      ends.insert(ends.end(), {b, a});
    }
    const groups by_spot = group_by(from, spot_count);
    neighbours.start = by_spot.start;
    for (int k : by_spot.members)
      neighbours.members.push_back(ends[size_t(k)]);
    spot_next.assign(size_t(spot_count), 0);
    spot_reached.assign(size_t(spot_count), false);
    in_tree.assign(pads.size(), false);
  }

  std::vector<std::pair<int, int>> run()
  {
    std::vector<std::pair<int, int>> lines;
    join_island(island_of[0]);
    while (!queue.empty()) {
      candidate c = queue.top();
      queue.pop();
      const int w = first_waiting(c.spot);
      if (w < 0)
        continue;
      // The pad it was queued for has joined; the spot's next waiting pad comes later in
      // scene order, so its key is not smaller.
      if (w != c.waiting) {
        c.waiting = w;
        queue.push(c);
        continue;
      }
      lines.emplace_back(w, c.tree_pad);
      join_island(island_of[size_t(w)]);
      // The spot's other waiting pads keep the pair with the same tree pad.
      queue.push(c);
    }
    return lines;
  }

private:
  struct candidate {
    qint64 distance;
    int waiting;   // the waiting pad, first of its spot in scene order
    int tree_rank; // when the tree pad joined
    int spot;      // the waiting pad's spot
    int tree_pad;
    bool operator>(const candidate& o) const
    {
      return std::tie(distance, waiting, tree_rank) > std::tie(o.distance, o.waiting, o.tree_rank);
    }
  };

  int first_waiting(int spot)
  {
    int& k = spot_next[size_t(spot)];
    const int end = spot_pads.start[size_t(spot) + 1] - spot_pads.start[size_t(spot)];
    while (k < end && in_tree[size_t(spot_pads.members[size_t(spot_pads.start[size_t(spot)] + k)])])
      ++k;
    return k < end ? spot_pads.members[size_t(spot_pads.start[size_t(spot)] + k)] : -1;
  }

  void offer(qint64 distance, int spot, int tree_pad)
  {
    const int w = first_waiting(spot);
    if (w >= 0)
      queue.push({distance, w, tree_rank_of_last, spot, tree_pad});
  }

  // Only the first tree pad of a spot offers pairs: a later one is as near to the same
  // waiting pads and joined after it.
  void reach(int pad)
  {
    const int spot = spot_of[size_t(pad)];
    if (spot_reached[size_t(spot)])
      return;
    spot_reached[size_t(spot)] = true;
    offer(0, spot, pad);
    for (int k = neighbours.start[size_t(spot)]; k < neighbours.start[size_t(spot) + 1]; ++k) {
      const int other = neighbours.members[size_t(k)];
      const int first = spot_pads.members[size_t(spot_pads.start[size_t(other)])];
      offer(squared_distance(points[size_t(pad)], points[size_t(first)]), other, pad);
    }
  }

  void join_island(int island)
  {
    for (int k = island_pads.start[size_t(island)]; k < island_pads.start[size_t(island) + 1];
         ++k) {
      const int pad = island_pads.members[size_t(k)];
      in_tree[size_t(pad)] = true;
      ++tree_rank_of_last;
      reach(pad);
    }
  }

  const std::vector<QPoint>& points;
  std::vector<int> island_of;
  groups island_pads;
  std::vector<int> spot_of;
  groups spot_pads;
  groups neighbours;          // spots by spot
  std::vector<int> spot_next; // how many of the spot's pads lie before its first waiting one
  std::vector<bool> spot_reached;
  std::vector<bool> in_tree;
  int tree_rank_of_last = 0;
  std::priority_queue<candidate, std::vector<candidate>, std::greater<candidate>> queue;
};

} // namespace

// Each waiting pad keeps its nearest tree pad, updated only on a strictly smaller distance
// as pads join, and the first waiting pad with the strictly smallest distance joins. Points
// may lie 2^32 apart, so the squares take 128 bits.
std::vector<std::pair<int, int>> all_pairs_tree(const std::vector<QPoint>& points,
                                                const std::vector<int>& islands)
{
  if (points.empty())
    return {};
  struct waiting {
    int pad;
    __int128 distance;
    int nearest;
  };
  std::vector<std::pair<int, int>> lines;
  std::vector<int> tree;
  std::vector<waiting> rest;
  for (size_t i = 0; i < points.size(); ++i) {
    if (islands[i] == islands[0])
      tree.push_back(int(i));
    else
      rest.push_back({int(i), -1, -1});
  }
  size_t measured = 0;
  while (!rest.empty()) {
    size_t pick = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
      waiting& w = rest[i];
      for (size_t k = measured; k < tree.size(); ++k) {
        const QPoint a = points[size_t(w.pad)], b = points[size_t(tree[k])];
        const __int128 dx = qint64(a.x()) - b.x(), dy = qint64(a.y()) - b.y();
        const __int128 d = dx * dx + dy * dy;
        if (w.nearest < 0 || d < w.distance) {
          w.distance = d;
          w.nearest = tree[k];
        }
      }
      if (w.distance < rest[pick].distance)
        pick = i;
    }
    measured = tree.size();
    const waiting chosen = rest[pick];
    lines.emplace_back(chosen.pad, chosen.nearest);
    size_t kept = 0;
    for (const waiting& w : rest) {
      if (islands[size_t(w.pad)] == islands[size_t(chosen.pad)])
        tree.push_back(w.pad);
      else
        rest[kept++] = w;
    }
    rest.resize(kept);
  }
  return lines;
}

std::vector<std::pair<int, int>> delaunay_tree(const std::vector<QPoint>& points,
                                               const std::vector<int>& islands)
{
  if (points.empty())
    return {};
  return delaunay_prim(points, islands).run();
}

std::vector<std::pair<int, int>> island_tree(const std::vector<QPoint>& points,
                                             const std::vector<int>& islands)
{
  if (points.size() <= few_pads || !delaunay_range_ok(points))
    return all_pairs_tree(points, islands);
  return delaunay_tree(points, islands);
}
