/*
 * Defines the ratsnest lines, their per-net cache and the dynamic targets. Reset also invalidates
 * the cache and switches the dynamic line off.
 */
#include "state/ratsnest.h"

#include "state/editing_state.h"

QList<ratsnest_entry> ratsnest;
QList<node_data*> dynamic_ratsnest_targets;
QMap<int, QList<ratsnest_entry>> ratsnest_by_net;
bool ratsnest_by_net_valid = false;

void reset_ratsnest()
{
  ratsnest.clear();
  ratsnest_by_net.clear();
  ratsnest_by_net_valid = false;
  dynamic_ratsnest_targets.clear();
  dynamic_ratsnest_on = false;
}
