#pragma once

#include <QPoint>
#include <utility>
#include <vector>

// Whether the points lie close enough together for delaunay_edges' exact integer tests:
// each coordinate spans less than 2^29 units, far more than the canvas.
bool delaunay_range_ok(const std::vector<QPoint>& points);

// The edges of a Delaunay triangulation of distinct points, as pairs of indices into
// `points`, each edge once. Every pair of points whose closed diameter disc holds no other
// point is among them, whichever way cocircular points are triangulated; collinear points
// give the path between neighbours. The points must pass delaunay_range_ok.
std::vector<std::pair<int, int>> delaunay_edges(const std::vector<QPoint>& points);
