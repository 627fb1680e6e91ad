/*
 * Plain version of the ground-plane fill, one plane_fill per call. The constructor sets the view's
 * shared probe wire to the plane's layers and net. It also builds owned wire copies of the lines
 * of planes already filled for other nets. run scans the plane's bounds along rows and then
 * columns, laying the probe along each candidate and keeping stretches that stay inside the
 * outline and clear of foreign copper. It then keeps only the lines that touch same-net copper or
 * reach it through a chain of crossings, stored in plane->lines as point pairs.
 */
#pragma once

// The ground-plane fill written plainly: every point's copper is tested against the whole
// outline, every probe against the whole board and the lines of the planes filled before, and
// the spread repeats whole passes of segment intersections. The indexed fill must agree with it
// exactly.

#include <QLineF>
#include <QList>
#include <memory>
#include <vector>

#include "data/connectivity.h"
#include "data/copper_clearance.h"
#include "data/ground_plane_fill.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "reference_connectivity.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace reference {

struct plane_fill {
  myObject* plane;
  // The view's single probe wire is moved and reshaped for every test, so its layers, nodes, pen
  // width and net are overwritten here and in run.
  myObject* probe = current_view->probe_wire;
  std::vector<std::unique_ptr<node_data>> nodes;
  // These own the node data and wires rebuilt from earlier planes. They last as long as the fill
  // and are never in the scene.
  std::vector<std::unique_ptr<myObject>> others; // other nets' filled lines

  static int line_width(const myObject* p)
  {
    // Line width taken from the grid in width: shape 0 keeps it, shape 1 halves it, and any other
    // shape quarters it. For example, width 1000 with shape 1 gives 500.
    return p->shape == 0 ? p->width : p->shape == 1 ? p->width / 2 : p->width / 4;
  }

  plane_fill(myObject* p, qint32 net, const QList<filled_plane>& filled) : plane(p)
  {
    probe->layer = p->layer;
    probe->layerto = p->layerto;
    probe->node1 = &current_view->probe_node1;
    probe->node2 = &current_view->probe_node2;
    // While scanning, the probe is wider than a fill line by the plane's pen width on each side.
    // For example, a 500 line with pen 200 gives 900.
    probe->penwidth = line_width(p) + 2 * p->penwidth;
    probe->net = net;
    for (const filled_plane& f : filled)
      for (int i = 0; i + 1 < f.plane->lines.size(); i += 2) {
        auto line = std::make_unique<myObject>(type_wire);
        line->layer = f.plane->layer;
        line->layerto = f.plane->layerto;
        line->net = f.net;
        line->penwidth = line_width(f.plane);
        for (node_data** end : {&line->node1, &line->node2}) {
          nodes.push_back(std::make_unique<node_data>());
          nodes.back()->point = f.plane->lines[i + (end == &line->node1 ? 0 : 1)];
          *end = nodes.back().get();
        }
        line->update_geometry();
        others.push_back(std::move(line));
      }
  }

  void lay(QPoint a, QPoint b)
  {
    probe->node1->point = a;
    probe->node2->point = b;
    probe->update_geometry();
  }

  bool isolated()
  {
    // The scene test skips the probe's own net. Earlier planes' lines are tested here because they
    // are not in the scene.
    if (!reference::object_is_isolated(probe))
      return false;
    zero_clearances touching;
    for (const auto& o : others)
      if (o->net != probe->net && !objects_clear(probe, o.get()))
        return false;
    return true;
  }

  // Walks one grid line, with at mapping the fixed and the running coordinate to a point. A run
  // opens at a point whose probe dot is inside and isolated. It extends while the step from the
  // previous point stays inside and the probe from start to here stays isolated, and when it
  // breaks it is emitted from start to the last good end. A run with no end is dropped, and the
  // breaking point is not tried as a new start.
  void scan(QPoint (*at)(int, int), int fixed, qint64 from, qint64 to, qint64 pitch)
  {
    bool open = false, has_end = false;
    int start = 0, end = 0;
    const int width = line_width(plane);
    for (qint64 v = from; v <= to; v += pitch) {
      const QPoint p = at(fixed, int(v));
      const QPoint before = open ? at(fixed, int(v - pitch)) : p;
      const bool inside = copper_inside_outline(plane->points, before, p, width);
      if (!open) {
        if (inside) {
          lay(p, p);
          if (isolated()) {
            open = true;
            start = int(v);
          }
        }
        continue;
      }
      bool ok = false;
      if (inside) {
        lay(at(fixed, start), p);
        ok = isolated();
      }
      if (ok) {
        has_end = true;
        end = int(v);
      } else {
        if (has_end)
          plane->lines << at(fixed, start) << at(fixed, end);
        open = has_end = false;
      }
    }
    if (has_end)
      plane->lines << at(fixed, start) << at(fixed, end);
  }

  void run()
  {
    plane->lines.clear();
    const qint64 g = plane->width;
    // A grid below smallest_fill_grid or above 4000000, or a pen width that fails the comparison,
    // leaves no lines.
    if (g < smallest_fill_grid || g > 4000000 || !(plane->penwidth >= 0))
      return;
    const QRect& b = plane->bounds;
    // Division truncates, so for positive bounds x1 lies one grid past the right edge and y0 one
    // grid before the top. With g 1000, left 2500 and right 7300 give x0 2000 and x1 8000.
    const qint64 x0 = g * (b.left() / g), x1 = g * (b.right() / g + 1);
    const qint64 y0 = g * (b.top() / g - 1), y1 = g * (b.bottom() / g);
    for (qint64 y = y0; y <= y1; y += g)
      scan([](int y, int x) { return QPoint(x, y); }, int(y), x0, x1, g);
    for (qint64 x = x0; x <= x1; x += g)
      scan([](int x, int y) { return QPoint(x, y); }, int(x), y0, y1, g);

    const int count = plane->lines.size() / 2;
    // Contact with same-net copper is tested at the bare line width, without the scanning margin.
    probe->penwidth = line_width(plane);
    std::vector<bool> retained(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      lay(plane->lines[i * 2], plane->lines[i * 2 + 1]);
      retained[size_t(i)] = reference::touches_same_net_copper(probe);
    }
    auto segment = [&](int i) { return QLineF(plane->lines[i * 2], plane->lines[i * 2 + 1]); };
    // A line crossing a kept line is kept too, and the passes repeat until one adds nothing.
    for (bool grew = true; grew;) {
      grew = false;
      for (int i = 0; i < count; ++i) {
        if (retained[size_t(i)])
          continue;
        for (int j = 0; j < count; ++j)
          if (retained[size_t(j)] &&
              segment(i).intersects(segment(j), nullptr) == QLineF::BoundedIntersection) {
            retained[size_t(i)] = grew = true;
            break;
          }
      }
    }
    // Removing from the back keeps the pair indices still to be visited valid.
    for (int i = count - 1; i >= 0; --i)
      if (!retained[size_t(i)])
        plane->lines.remove(i * 2, 2);
  }
};

inline void fill_ground_plane(myObject* plane, qint32 net, const QList<filled_plane>& filled = {})
{
  plane_fill(plane, net, filled).run();
}

} // namespace reference
