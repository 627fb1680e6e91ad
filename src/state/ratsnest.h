#pragma once

#include <QList>
#include <QMap>

struct node_data;

// One line still to be routed: `from` is a pad node of the island the line joins to the
// tree of its net, `to` the nearest pad node already in the tree.
struct ratsnest_entry {
  int net = 0;
  node_data* from = nullptr;
  node_data* to = nullptr;
};

// The board's lines, nets ascending and within a net in the order of joining. Entries and
// targets only refer to the board's nodes.
extern QList<ratsnest_entry> ratsnest;
// The same lines by net, kept so that a step rebuilds only the nets it changed; valid only
// while ratsnest_by_net_valid is set.
extern QMap<int, QList<ratsnest_entry>> ratsnest_by_net;
extern bool ratsnest_by_net_valid;
// Pad nodes of the highlighted net in other copper islands than the pad a track starts on.
extern QList<node_data*> dynamic_ratsnest_targets;

// Empties the lines and the targets and switches the dynamic line off, so that nothing
// points at the nodes of a document that goes away.
void reset_ratsnest();
