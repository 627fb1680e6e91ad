#include <QStringList>

#include "app/win_main.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "state/netlist.h"
#include "view/my_graphics_view.h"

namespace {

// Without a board the counterparts may point at freed footprints, so they count as absent.
const myComponent* footprint_of(const myComponent* component)
{
  return component && board_view ? component->counterpart : nullptr;
}

// The last pad of the component's footprint with this number.
myObject* pad_of(const myComponent* component, int number)
{
  const myComponent* footprint = footprint_of(component);
  myObject* pad = nullptr;
  if (footprint)
    for (myObject* o : footprint->objects)
      if (o->type == type_pad && o->number == number)
        pad = o;
  return pad;
}

void add_row(const QString& name, myComponent* component, int pin, int net, myObject* pad)
{
  netlist_entry row;
  row.name = name;
  row.component = component;
  row.pin = pin;
  row.net = net;
  row.pad = pad;
  row.original_name = name;
  netlist_table.append(row);
}

void add_group_rows(const QList<node_data*>& group, int net)
{
  for (node_data* n : group) {
    n->net = net;
    const myObject* o = n->owner;
    if (!o)
      continue;
    if (o->type == type_pin)
      add_row(QString(), o->owner, o->number, net, pad_of(o->owner, o->number));
    else if (o->type == type_port || o->type == type_power)
      add_row(o->text, nullptr, 0, net, nullptr);
  }
}

// Pairs of number text and name; a trailing number without a name is dropped. Numbers are
// compared as integers, as the footprint fit does, so "03" names pad 3.
void add_ungated_rows(myComponent* component, int& net)
{
  const QStringList parts = component->ungatedpins.split(';', Qt::SkipEmptyParts);
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    bool is_number = false;
    const int pin = parts[i].toInt(&is_number);
    add_row(parts[i + 1], component, pin, net, is_number ? pad_of(component, pin) : nullptr);
    ++net;
  }
}

void relabel_net(int from, int to)
{
  for (netlist_entry& row : netlist_table)
    if (row.net == from)
      row.net = to;
}

void rename_rows(const QString& from, const QString& to)
{
  for (netlist_entry& row : netlist_table)
    if (row.name == from)
      row.name = to;
}

// Rows of one name share a net, and the other names on a net take the name being merged;
// each row is read as it is when its turn comes.
void merge_by_name()
{
  for (int i = 0; i < netlist_table.size(); ++i) {
    const QString text = netlist_table[i].name;
    const int net = netlist_table[i].net;
    if (text.isEmpty())
      continue;
    for (int j = 0; j < netlist_table.size(); ++j) {
      const QString other = netlist_table[j].name;
      const int other_net = netlist_table[j].net;
      if (other == text && other_net != net)
        relabel_net(other_net, net);
      else if (other != text && !other.isEmpty() && other_net == net)
        rename_rows(other, text);
    }
  }
}

} // namespace

void win_main::build_netlist()
{
  for (myGraphicsView* sheet : sheet_views)
    for (node_data* n : sheet->nodes)
      n->net = 0;
  netlist_table.clear();
  int net = 1;
  QList<node_data*> group;
  for (myGraphicsView* sheet : sheet_views)
    for (node_data* n : sheet->nodes) {
      if (n->net != 0)
        continue;
      group.clear();
      collect_connected(group, n);
      add_group_rows(group, net);
      ++net;
    }
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components)
      add_ungated_rows(c, net);
  merge_by_name();
}
