/*
 * Holds the last built netlist rows and finds a net by the name a row was made with.
 */
#include "state/netlist.h"

QList<netlist_entry> netlist_table;

int netlist_net_of(const QString& name, bool* found)
{
  int net = 0;
  bool matched = false;
  // The scan does not stop at a match. With rows made as A→3 then A→5, the result is 5, the later
  // row's net.
  if (!name.isEmpty())
    for (const netlist_entry& row : netlist_table)
      if (row.original_name == name) {
        net = row.net;
        matched = true;
      }
  if (found)
    *found = matched;
  return net;
}

void reset_netlist()
{
  netlist_table.clear();
}
