#include "state/ratsnest.h"

#include "state/editing_state.h"

QList<ratsnest_entry> ratsnest;
QList<node_data*> dynamic_ratsnest_targets;

void reset_ratsnest()
{
  ratsnest.clear();
  dynamic_ratsnest_targets.clear();
  dynamic_ratsnest_on = false;
}
