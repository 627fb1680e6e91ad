#include "data/ground_plane_fill.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "data/copper_clearance.h"
#include "data/copper_grid.h"
#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

int fill_line_width(const myObject* plane)
{
  switch (plane->shape) {
  case 0:
    return plane->width;
  case 1:
    return plane->width / 2;
  default:
    return plane->width / 4;
  }
}

namespace {

constexpr qint64 largest_grid = 4000000;

// Whether p lies at least width / 2 from the segment s1..s2. In long double the products of
// canvas coordinates stay exact, so copper that just touches an axis-parallel edge is clear.
bool point_clear_of_edge(QPoint p, QPoint s1, QPoint s2, int width)
{
  using real = long double;
  const real dx = real(s2.x()) - s1.x(), dy = real(s2.y()) - s1.y();
  const real px = real(p.x()) - s1.x(), py = real(p.y()) - s1.y();
  const real reach = real(width) * width; // compared with the doubled distance, squared
  const real along = px * dx + py * dy;
  const real length = dx * dx + dy * dy;
  if (along <= 0 || length == 0)
    return 4 * (px * px + py * py) >= reach;
  if (along >= length)
    return 4 * ((px - dx) * (px - dx) + (py - dy) * (py - dy)) >= reach;
  const real cross = px * dy - py * dx;
  return 4 * cross * cross >= reach * length;
}

// Edge ends in pairs: the outline's edges that copper of this width along a..b may reach.
QPolygon edges_in_reach(const QPolygon& outline, QPoint a, QPoint b, int width)
{
  const qint64 r = width / 2 + 1;
  const qint64 left = qint64(std::min(a.x(), b.x())) - r,
               right = qint64(std::max(a.x(), b.x())) + r;
  const qint64 top = qint64(std::min(a.y(), b.y())) - r,
               bottom = qint64(std::max(a.y(), b.y())) + r;
  QPolygon edges;
  for (int i = 0; i < outline.size(); ++i) {
    const QPoint e1 = outline[i], e2 = outline[(i + 1) % outline.size()];
    if (std::max(e1.x(), e2.x()) >= left && std::min(e1.x(), e2.x()) <= right &&
        std::max(e1.y(), e2.y()) >= top && std::min(e1.y(), e2.y()) <= bottom)
      edges << e1 << e2;
  }
  return edges;
}

// Copper of this width along a..b keeps at least its half width from every edge: it crosses
// none, so it lies wholly on the side of a.
bool clear_of_edges(const QPolygon& edges, QPoint a, QPoint b, int width)
{
  for (int i = 0; i + 1 < edges.size(); i += 2) {
    const QPoint e1 = edges[i], e2 = edges[i + 1];
    if (segments_intersect(a, b, e1, e2) || !point_clear_of_edge(a, e1, e2, width) ||
        !point_clear_of_edge(b, e1, e2, width) || !point_clear_of_edge(e1, a, b, width) ||
        !point_clear_of_edge(e2, a, b, width))
      return false;
  }
  return true;
}

bool fits_int(qint64 v)
{
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Truncating towards zero, as the scan's range is defined.
qint64 grid_floor(qint64 v, qint64 g)
{
  return g * (v / g);
}

// A run of a row or a column while it is scanned.
struct fill_line {
  int fixed; // y of a row, x of a column
  int from;
  int to;
  int index;
};

// Lines that cross: a row's run holds the column's x and the column's run holds the row's y.
// For axis-parallel integer segments this is exactly the bounded intersection, and lines of
// one direction never cross.
class line_spread {
public:
  line_spread(const QPolygon& lines, int row_count)
  {
    for (int i = 0; i * 2 + 1 < lines.size(); ++i) {
      const QPoint a = lines[i * 2], b = lines[i * 2 + 1];
      if (i < row_count)
        rows.push_back({a.y(), a.x(), b.x(), i});
      else
        columns.push_back({a.x(), a.y(), b.y(), i});
    }
  }

  // Every line reachable from a retained one through crossings becomes retained.
  void spread(std::vector<char>& retained) const
  {
    std::vector<int> queue;
    for (int i = 0; i < int(retained.size()); ++i)
      if (retained[size_t(i)])
        queue.push_back(i);
    while (!queue.empty()) {
      const int i = queue.back();
      queue.pop_back();
      const bool is_row = i < int(rows.size());
      const fill_line& l = is_row ? rows[size_t(i)] : columns[size_t(i) - rows.size()];
      visit_crossing(is_row ? columns : rows, l, [&](int j) {
        if (!retained[size_t(j)]) {
          retained[size_t(j)] = 1;
          queue.push_back(j);
        }
      });
    }
  }

private:
  // The other direction's lines are sorted by their fixed coordinate, then by their run.
  template <typename Visit>
  static void visit_crossing(const std::vector<fill_line>& others, const fill_line& l, Visit visit)
  {
    auto it = std::lower_bound(others.begin(), others.end(), l.from,
                               [](const fill_line& o, int v) { return o.fixed < v; });
    while (it != others.end() && it->fixed <= l.to) {
      const int fixed = it->fixed;
      auto group_end = std::upper_bound(it, others.end(), fixed,
                                        [](int v, const fill_line& o) { return v < o.fixed; });
      auto hit = std::lower_bound(it, group_end, l.fixed,
                                  [](const fill_line& o, int v) { return o.to < v; });
      if (hit != group_end && hit->from <= l.fixed)
        visit(hit->index);
      it = group_end;
    }
  }

  std::vector<fill_line> rows;
  std::vector<fill_line> columns;
};

} // namespace

bool copper_inside_outline(const QPolygon& outline, QPoint a, QPoint b, int width)
{
  return outline.containsPoint(a, Qt::OddEvenFill) &&
         clear_of_edges(edges_in_reach(outline, a, b, width), a, b, width);
}

// Where an object's bounds begin and end along a row or column, and its list position.
struct span_along {
  int low;
  int high;
  int index;
};

// The fill's view of the board: the probe, and an index over the scene's copper and the
// lines of planes filled before, which stand in as tracks of their nets.
class plane_scan {
public:
  plane_scan(myObject* probe_wire, node_data* first, node_data* second, const myObject* plane,
             qint32 plane_net, const QList<filled_plane>& filled)
      : probe(probe_wire), end1(first), end2(second), line_width(fill_line_width(plane)),
        objects(with_filled_lines(plane, plane_net, filled)),
        scene_count(current_scene->objects.size()), grid(objects, 0)
  {}

  void lay(QPoint a, QPoint b) const
  {
    end1->point = a;
    end2->point = b;
    probe->update_geometry();
  }

  // Copper of other nets that a probe laid anywhere on a..b may touch, as the spans its
  // bounds take along the line, in the order they begin.
  std::vector<span_along> other_nets_along(QPoint a, QPoint b, bool row) const
  {
    lay(a, b);
    std::vector<int> near;
    // A few units of slack: the probes along a..b round their bounds differently.
    grid.append_near(probe->bounds.adjusted(-4, -4, 4, 4), near);
    std::vector<span_along> spans;
    for (int i : near) {
      if (objects[i]->net == probe->net)
        continue;
      const QRect r = clearance_bounds(objects[i]);
      const int low = row ? std::min(r.left(), r.right()) : std::min(r.top(), r.bottom());
      const int high = row ? std::max(r.left(), r.right()) : std::max(r.top(), r.bottom());
      spans.push_back({low, high, i});
    }
    std::sort(spans.begin(), spans.end(),
              [](const span_along& x, const span_along& y) { return x.low < y.low; });
    return spans;
  }

  // The probe as laid from `from` to `to` along its line keeps clear of the other nets'
  // copper. Only copper whose span meets the probe's can touch it: `spans` hands it on to
  // `active` as the probe's end moves on, and `active` drops what lies behind its start.
  // Both ends only move forwards along a line.
  bool probe_isolated(const std::vector<span_along>& spans, size_t& next,
                      std::vector<span_along>& active, int from, int to) const
  {
    // In double: the spacing may be far wider than the canvas.
    const double reach = std::ceil(probe->penwidth / 2) + 4;
    for (; next < spans.size() && spans[next].low <= to + reach; ++next)
      active.push_back(spans[next]);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](const span_along& s) { return s.high < from - reach; }),
                 active.end());
    return std::all_of(active.begin(), active.end(),
                       [&](const span_along& s) { return objects_clear(probe, objects[s.index]); });
  }

  bool probe_touches_own_net() const
  {
    std::vector<int> near;
    grid.append_near(probe->bounds, near);
    return std::any_of(near.begin(), near.end(), [&](int i) {
      return i < scene_count && objects[i]->net == probe->net && !objects_clear(probe, objects[i]);
    });
  }

  // Runs along one row or column, `at` placing the scan coordinate. A run opens where a line's
  // copper fits inside the outline, and ends at the first point whose copper from the point
  // before leaves the outline or whose probe from the run's start touches another net.
  template <typename At>
  void scan_line(const QPolygon& outline, QPolygon& out, int from, int to, int pitch, bool row,
                 At at) const
  {
    if (pitch < 1)
      return;
    const std::vector<span_along> spans = other_nets_along(at(from), at(to), row);
    size_t next = 0;
    std::vector<span_along> active;
    const QPolygon edges = edges_in_reach(outline, at(from), at(to), line_width);
    bool open = false, has_end = false;
    int start = 0, end = 0;
    for (qint64 v = from; v <= to; v += pitch) {
      const QPoint p = at(int(v));
      // The point before lies inside when a run is open: the stretch from it stays inside
      // when it keeps clear of the edges.
      bool usable = open ? clear_of_edges(edges, at(int(v - pitch)), p, line_width)
                         : outline.containsPoint(p, Qt::OddEvenFill) &&
                               clear_of_edges(edges, p, p, line_width);
      if (usable) {
        const int probe_from = open ? start : int(v);
        lay(at(probe_from), p);
        usable = probe_isolated(spans, next, active, probe_from, int(v));
      }
      if (!open) {
        open = usable;
        start = int(v);
      } else if (usable) {
        has_end = true;
        end = int(v);
      } else {
        if (has_end)
          out << at(start) << at(end);
        open = has_end = false;
      }
    }
    if (has_end)
      out << at(start) << at(end);
  }

private:
  QList<myObject*> with_filled_lines(const myObject* plane, qint32 plane_net,
                                     const QList<filled_plane>& filled)
  {
    QList<myObject*> list = current_scene->objects;
    for (const filled_plane& f : filled) {
      if (f.plane == plane || f.net == plane_net)
        continue;
      for (int i = 0; i + 1 < f.plane->lines.size(); i += 2) {
        nodes.emplace_back();
        nodes.back().point = f.plane->lines[i];
        nodes.emplace_back();
        nodes.back().point = f.plane->lines[i + 1];
        auto line = std::make_unique<myObject>(type_wire);
        line->layer = f.plane->layer;
        line->layerto = f.plane->layerto;
        line->net = f.net;
        line->penwidth = fill_line_width(f.plane);
        line->node1 = &nodes[nodes.size() - 2];
        line->node2 = &nodes.back();
        line->update_geometry();
        list.append(line.get());
        lines.push_back(std::move(line));
      }
    }
    return list;
  }

  myObject* probe;
  node_data* end1;
  node_data* end2;
  int line_width;
  std::deque<node_data> nodes;
  std::vector<std::unique_ptr<myObject>> lines;
  QList<myObject*> objects; // the scene's objects, then the filled planes' lines
  int scene_count;
  copper_grid grid;
};

void myObject::fill_ground_plane(qint32 plane_net, const QList<filled_plane>& filled)
{
  lines.clear();
  const qint64 g = width;
  // A plane with a grid or spacing the scan cannot step through stays empty.
  if (g < smallest_fill_grid || g > largest_grid || !(penwidth >= 0) || !std::isfinite(penwidth))
    return;
  const qint64 x0 = grid_floor(bounds.left(), g);
  const qint64 x1 = grid_floor(bounds.right(), g) + g;
  const qint64 y0 = grid_floor(bounds.top(), g) - g;
  const qint64 y1 = grid_floor(bounds.bottom(), g);
  if (!fits_int(x0) || !fits_int(x1) || !fits_int(y0) || !fits_int(y1))
    return;

  myObject* probe = current_view->probe_wire;
  probe->layer = layer;
  probe->layerto = layerto;
  probe->node1 = &current_view->probe_node1;
  probe->node2 = &current_view->probe_node2;
  probe->penwidth = fill_line_width(this) + 2 * penwidth;
  probe->net = plane_net;

  const zero_clearances touching;
  const plane_scan scan(probe, probe->node1, probe->node2, this, plane_net, filled);
  for (qint64 y = y0; y <= y1; y += g)
    fill_rows(scan, int(y), int(x0), int(x1), int(g));
  const int row_count = lines.size() / 2;
  for (qint64 x = x0; x <= x1; x += g)
    fill_columns(scan, int(x), int(y0), int(y1), int(g));

  // Only the drawn copper joins a line to its net.
  probe->penwidth = fill_line_width(this);
  std::vector<char> retained(size_t(lines.size() / 2));
  for (int i = 0; i < int(retained.size()); ++i) {
    scan.lay(lines[i * 2], lines[i * 2 + 1]);
    retained[size_t(i)] = scan.probe_touches_own_net();
  }
  line_spread(lines, row_count).spread(retained);

  QPolygon kept;
  for (int i = 0; i < int(retained.size()); ++i)
    if (retained[size_t(i)])
      kept << lines[i * 2] << lines[i * 2 + 1];
  lines = kept;
}

void myObject::fill_rows(const plane_scan& scan, int y, int from, int to, int pitch)
{
  scan.scan_line(points, lines, from, to, pitch, true, [y](int x) { return QPoint(x, y); });
}

void myObject::fill_columns(const plane_scan& scan, int x, int from, int to, int pitch)
{
  scan.scan_line(points, lines, from, to, pitch, false, [x](int y) { return QPoint(x, y); });
}
