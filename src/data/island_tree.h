#pragma once

#include <QPoint>
#include <utility>
#include <vector>

// The lines that join the copper islands of one net's pads, given in scene order with their
// positions and island ids: a tree grown from the first pad's island, each time joining the
// island of the waiting pad nearest to a pad already in the tree, squared distances
// compared. Of equally near pairs the one with the waiting pad first in scene order wins,
// then the one with the tree pad that joined first. Gives (waiting pad, tree pad) index
// pairs in the order of joining.
std::vector<std::pair<int, int>> island_tree(const std::vector<QPoint>& points,
                                             const std::vector<int>& islands);

// The two ways island_tree takes. All pairs, O(p^2), the quicker for a few pads and the only
// one for points too far apart for the exact triangulation; and Prim's tree over a Delaunay
// triangulation, O(p log p), for points that pass delaunay_range_ok.
std::vector<std::pair<int, int>> all_pairs_tree(const std::vector<QPoint>& points,
                                                const std::vector<int>& islands);
std::vector<std::pair<int, int>> delaunay_tree(const std::vector<QPoint>& points,
                                               const std::vector<int>& islands);
