#include "data/copper_order.h"

#include <algorithm>

#include "data/connectivity.h"
#include "data/my_component.h"
#include "data/my_object.h"

namespace {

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

// An int's order as an unsigned word's.
quint64 biased(qint32 v)
{
  return quint32(v) ^ 0x80000000u;
}

int compare_keys(const copper_key& a, const copper_key& b)
{
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return a[i] < b[i] ? -1 : 1;
  return 0;
}

// copper_order between records of equal keys.
bool tail_less(const myObject* a, const myObject* b)
{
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

} // namespace

copper_key copper_key_of(const myObject* o)
{
  const quint64 rank = o->type == type_pad ? 0 : o->type == type_via ? 1 : 2;
  // A record on nodes lies where its nodes are, any other where its bounds are; their own
  // points may be scratch.
  auto end = [o](int i) {
    const node_data* n = i == 0 || !o->node2 ? o->node1 : o->node2;
    return n ? n->point : i == 0 ? o->bounds.topLeft() : o->bounds.bottomRight();
  };
  const QPoint first = end(0);
  const QPoint last = end(1);
  return {quint64(o->owner == nullptr) << 58 | rank << 56 | quint64(o->type) << 48 |
              quint64(o->layer) << 40 | quint64(o->layerto) << 32 | biased(start_net(o)),
          biased(o->width) << 32 | biased(o->height),
          quint64(o->shape) << 32 | biased(o->drill),
          biased(o->number) << 32 | biased(first.x()),
          biased(first.y()) << 32 | biased(last.x()),
          biased(last.y())};
}

// Components' copper first, then pads and vias before the rest: the nets the netlist gives
// spread before free copper that joins two of them takes one.
bool copper_order(const myObject* a, const myObject* b)
{
  const int c = compare_keys(copper_key_of(a), copper_key_of(b));
  return c != 0 ? c < 0 : tail_less(a, b);
}

// The keys are sorted with their positions rather than looked up, for fewer cache misses.
std::vector<int> copper_permutation(const std::vector<myObject*>& records,
                                    std::vector<keyed_record> items)
{
  std::sort(items.begin(), items.end(), [&](const keyed_record& a, const keyed_record& b) {
    const int c = compare_keys(a.key, b.key);
    return c != 0 ? c < 0 : tail_less(records[size_t(a.at)], records[size_t(b.at)]);
  });
  std::vector<int> at;
  at.reserve(items.size());
  for (const keyed_record& k : items)
    at.push_back(k.at);
  return at;
}

void sort_in_copper_order(std::vector<myObject*>& records)
{
  const std::vector<myObject*> given = records;
  std::vector<keyed_record> items;
  items.reserve(given.size());
  for (const myObject* o : given)
    items.push_back({copper_key_of(o), int(items.size())});
  const std::vector<int> at = copper_permutation(given, std::move(items));
  for (size_t i = 0; i < at.size(); ++i)
    records[i] = given[size_t(at[i])];
}
