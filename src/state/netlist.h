#pragma once

#include <QList>
#include <QString>

struct myComponent;
struct myObject;

// One row of the netlist: a schematic pin, ungated pin, port or power symbol on a net.
struct netlist_entry {
  QString name; // empty for a pin row; the merge by name may rename it
  myComponent* component = nullptr;
  int pin = 0;
  int net = 0;
  myObject* pad = nullptr;
  // The name the row was made with. Rows that share it always end on one net, whichever
  // name the merge leaves them, so looking a plane's net up by it does not depend on order.
  QString original_name;
};

// The netlist of the project's sheets as last built, rows in the order they were made. The
// rows only refer to records of the documents.
extern QList<netlist_entry> netlist_table;

// The net of the last row made with this name, or 0 when no row was; an empty name
// matches nothing.
int netlist_net_of(const QString& name, bool* found = nullptr);

void reset_netlist();
