/*
 * Computes a Delaunay triangulation of integer points by divide and conquer on quad-edges, with
 * every geometric test exact. delaunay_edges sorts point indices by x, then y, triangulates a
 * sorted copy, and maps the edge ends back to the caller's indices. triangulation::build splits
 * the range in two, joins the halves along their lower common tangent, and zips upward, deleting
 * edges that fail the circle test. delaunay_range_ok checks the coordinate span those exact tests
 * rely on.
 */
#include "data/delaunay.h"

#include <algorithm>
#include <numeric>

namespace {

// Differences below 2^29 keep cross within about 2^59. In in_circle, each lift stays below 2^59,
// each product of three factors below about 2^118, and the determinant within 128 bits.
constexpr qint64 coordinate_span = qint64(1) << 29;

// Divide and conquer over points sorted by x, then y, on a quad-edge structure: each edge
// is four directed edges 4q..4q+3, the primal ones at 0 and 2 (one the other reversed) and
// the dual ones between them. Every test is exact: orientation in 64 bits, the circle test
// in 128 bits, which the coordinate span keeps from overflowing.
class triangulation {
public:
  explicit triangulation(const std::vector<QPoint>& sorted) : p(sorted)
  {
    // Reserves four slots for each of up to 3n edges. Deleted edges keep their slots, so the
    // vectors can still grow.
    const size_t room = 4 * 3 * sorted.size();
    next.reserve(room);
    origin.reserve(room);
    build(0, int(p.size()));
  }

  std::vector<std::pair<int, int>> edges() const
  {
    std::vector<std::pair<int, int>> out;
    // Deleted edges stay in the arrays with alive false. Slots 4q and 4q + 2 hold the edge's two
    // end points.
    for (size_t q = 0; q < alive.size(); ++q)
      if (alive[q])
        out.emplace_back(origin[4 * q], origin[4 * q + 2]);
    return out;
  }

private:
  // rot steps to the next of the four directed edges of the same edge: 6 gives 7, and 7 wraps to
  // 4. inv_rot steps back.
  static int rot(int e) { return (e & ~3) | ((e + 1) & 3); }
  static int inv_rot(int e) { return (e & ~3) | ((e + 3) & 3); }
  // Flipping bit 1 turns a primal edge around (0 and 2) or a dual one (1 and 3).
  static int sym(int e) { return e ^ 2; }
  int onext(int e) const { return next[size_t(e)]; }
  int oprev(int e) const { return rot(onext(rot(e))); }
  int lnext(int e) const { return rot(onext(inv_rot(e))); }
  int rprev(int e) const { return onext(sym(e)); }
  int org(int e) const { return origin[size_t(e)]; }
  int dest(int e) const { return org(sym(e)); }

  // Twice the signed area of a, b, c: positive when they turn counter-clockwise.
  qint64 cross(int a, int b, int c) const
  {
    const qint64 bx = qint64(p[size_t(b)].x()) - p[size_t(a)].x();
    const qint64 by = qint64(p[size_t(b)].y()) - p[size_t(a)].y();
    const qint64 cx = qint64(p[size_t(c)].x()) - p[size_t(a)].x();
    const qint64 cy = qint64(p[size_t(c)].y()) - p[size_t(a)].y();
    return bx * cy - by * cx;
  }
  // Collinear points are neither left nor right of an edge, which keeps degenerate cases out of
  // both tests.
  bool left_of(int point, int e) const { return cross(point, org(e), dest(e)) > 0; }
  bool right_of(int point, int e) const { return cross(point, org(e), dest(e)) < 0; }

  // Whether d lies strictly inside the circle through a, b and c, counter-clockwise.
  bool in_circle(int a, int b, int c, int d) const
  {
    const QPoint pd = p[size_t(d)];
    // Translates each point so that d is the origin. lift is its squared distance from d.
    auto row = [&](int i, __int128& x, __int128& y, __int128& lift) {
      x = qint64(p[size_t(i)].x()) - pd.x();
      y = qint64(p[size_t(i)].y()) - pd.y();
      lift = x * x + y * y;
    };
    __int128 ax, ay, al, bx, by, bl, cx, cy, cl;
    row(a, ax, ay, al);
    row(b, bx, by, bl);
    row(c, cx, cy, cl);
    const __int128 det =
        ax * (by * cl - cy * bl) - ay * (bx * cl - cx * bl) + al * (bx * cy - cx * by);
    return det > 0;
  }

  int make_edge(int from, int to)
  {
    // Edge indices are multiples of 4, since each edge adds four slots. The new edge is alone in
    // its rings: each primal end points to itself, and the two dual ends point to each other. The
    // dual ends carry origin -1, since faces hold no point.
    const int e = int(next.size());
    next.insert(next.end(), {e, e + 3, e + 2, e + 1});
    origin.insert(origin.end(), {from, -1, to, -1});
    alive.push_back(true);
    return e;
  }

  void splice(int a, int b)
  {
    // The dual rings are swapped along with the primal ones to keep each face's edges consistent.
    const int alpha = rot(onext(a));
    const int beta = rot(onext(b));
    std::swap(next[size_t(a)], next[size_t(b)]);
    std::swap(next[size_t(alpha)], next[size_t(beta)]);
  }

  int connect(int a, int b)
  {
    // The new edge runs from a's end to b's start, inside the face left of a.
    const int e = make_edge(dest(a), org(b));
    splice(e, lnext(a));
    splice(sym(e), b);
    return e;
  }

  void remove(int e)
  {
    // Detaches both ends from their rings. The slots are not reused.
    splice(e, oprev(e));
    splice(sym(e), oprev(sym(e)));
    alive[size_t(e / 4)] = false;
  }

  // Triangulates points first .. last - 1 (at least two); gives the counter-clockwise hull
  // edge out of the leftmost point and the clockwise one out of the rightmost.
  std::pair<int, int> build(int first, int last)
  {
    // Two points give one edge, which is both the left and the right hull edge, once in each
    // direction.
    if (last - first == 2) {
      const int a = make_edge(first, first + 1);
      return {a, sym(a)};
    }
    if (last - first == 3) {
      const int a = make_edge(first, first + 1);
      const int b = make_edge(first + 1, first + 2);
      splice(sym(a), b);
      const qint64 turn = cross(first, first + 1, first + 2);
      // Collinear points, sorted, keep the path of two edges and no triangle.
      if (turn == 0)
        return {a, sym(b)};
      const int c = connect(b, a);
      // If the turn is counter-clockwise, the closing edge c leaves a and b on the hull. If it is
      // clockwise, c and its reverse are the hull edges out of the ends.
      return turn > 0 ? std::pair<int, int>{a, sym(b)} : std::pair<int, int>{sym(c), c};
    }
    // For example, 7 points split into halves of 3 and 4. Any range of four or more points splits
    // into halves of at least two.
    const int middle = first + (last - first) / 2;
    auto [ldo, ldi] = build(first, middle);
    auto [rdi, rdo] = build(middle, last);
    // The lower common tangent.
    for (;;) {
      // Walks both hull edges down until neither half's point lies below the line through the
      // other, which gives the lower common tangent.
      if (left_of(org(rdi), ldi))
        ldi = lnext(ldi);
      else if (right_of(org(ldi), rdi))
        rdi = rprev(rdi);
      else
        break;
    }
    int base = connect(sym(rdi), ldi);
    // If the tangent leaves from the leftmost point, the hull edge returned for the left half must
    // become the tangent itself.
    if (org(ldi) == org(ldo))
      ldo = sym(base);
    if (org(rdi) == org(rdo))
      rdo = base;
    // A candidate is valid when its far end lies above the base, which runs from the right half to
    // the left.
    auto valid = [&](int e) { return right_of(dest(e), base); };
    // Zip the halves together upwards.
    for (;;) {
      int lcand = onext(sym(base));
      if (valid(lcand)) {
        // Drops left edges whose next neighbour lies inside the circle through base and candidate,
        // until the candidate is Delaunay.
        while (in_circle(dest(base), org(base), dest(lcand), dest(onext(lcand)))) {
          const int t = onext(lcand);
          remove(lcand);
          lcand = t;
        }
      }
      int rcand = oprev(base);
      if (valid(rcand)) {
        while (in_circle(dest(base), org(base), dest(rcand), dest(oprev(rcand)))) {
          const int t = oprev(rcand);
          remove(rcand);
          rcand = t;
        }
      }
      const bool left = valid(lcand);
      const bool right = valid(rcand);
      if (!left && !right)
        break;
      // The right candidate wins when the left one is invalid, or when the right's far point lies
      // inside the left candidate's circle.
      if (!left || (right && in_circle(dest(lcand), org(lcand), org(rcand), dest(rcand))))
        base = connect(rcand, sym(base));
      else
        base = connect(sym(base), sym(lcand));
    }
    return {ldo, rdo};
  }

  const std::vector<QPoint>& p;
  std::vector<int> next;
  std::vector<int> origin;
  std::vector<bool> alive;
};

} // namespace

bool delaunay_range_ok(const std::vector<QPoint>& points)
{
  if (points.empty())
    return true;
  auto [min_x, max_x] = std::minmax_element(points.begin(), points.end(),
                                            [](QPoint a, QPoint b) { return a.x() < b.x(); });
  auto [min_y, max_y] = std::minmax_element(points.begin(), points.end(),
                                            [](QPoint a, QPoint b) { return a.y() < b.y(); });
  return qint64(max_x->x()) - min_x->x() < coordinate_span &&
         qint64(max_y->y()) - min_y->y() < coordinate_span;
}

std::vector<std::pair<int, int>> delaunay_edges(const std::vector<QPoint>& points)
{
  // With fewer than two points there is no edge.
  if (points.size() < 2)
    return {};
  std::vector<int> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  // build needs the x order to split halves, with y breaking ties so that equal x still gives a
  // strict order.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const QPoint pa = points[size_t(a)], pb = points[size_t(b)];
    return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
  });
  std::vector<QPoint> sorted;
  sorted.reserve(points.size());
  for (int i : order)
    sorted.push_back(points[size_t(i)]);
  std::vector<std::pair<int, int>> out = triangulation(sorted).edges();
  // Edge ends index the sorted copy and are mapped back through order.
  for (auto& [a, b] : out) {
    a = order[size_t(a)];
    b = order[size_t(b)];
  }
  return out;
}
