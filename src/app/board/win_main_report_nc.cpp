#include <QHash>
#include <QPair>
#include <QStringList>

#include <set>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "state/netlist.h"
#include "view/my_graphics_view.h"

namespace {

using pin_key = QPair<const myComponent*, int>;

// The pin numbers the component has, ascending: its pins, part-pins and ungated pins. Only
// the numbers present are walked, so a huge number read from a file costs nothing.
std::set<int> candidate_pins(const myComponent* c)
{
  std::set<int> numbers;
  for (const myObject* o : c->objects)
    if ((o->type == type_pin || o->type == type_partpin) && o->number >= 0)
      numbers.insert(o->number);
  const QStringList parts = c->ungatedpins.split(';', Qt::SkipEmptyParts);
  for (int i = 0; i < parts.size(); i += 2)
    if (parts[i].toInt() >= 0)
      numbers.insert(parts[i].toInt());
  return numbers;
}

// The rows of a placed part's twin (same id stamp) are the same pin of the same chip.
bool same_pin(const netlist_entry& row, const myComponent* c, int pin)
{
  const bool same_component =
      row.component == c || (c->idstamp > 0 && row.component->idstamp == c->idstamp);
  return same_component && row.pin == pin;
}

class pin_connections {
public:
  pin_connections()
  {
    for (const netlist_entry& row : netlist_table)
      if (row.component) {
        last_net.insert({row.component, row.pin}, row.net);
        component_rows[row.net].append(&row);
      }
  }

  // A pin with no row of its component (a part-pin of a gate this part does not show) is
  // reported on the sheet that shows that gate.
  bool has_row(const myComponent* c, int pin) const { return last_net.contains({c, pin}); }

  bool connected(const myComponent* c, int pin) const
  {
    for (const netlist_entry* row : component_rows.value(last_net.value({c, pin})))
      if (!same_pin(*row, c, pin))
        return true;
    return false;
  }

private:
  QHash<pin_key, int> last_net;
  QHash<int, QList<const netlist_entry*>> component_rows;
};

QString not_connected_pins(const myGraphicsView* view)
{
  const pin_connections table;
  QStringList lines;
  for (const myComponent* c : view->components) {
    QStringList numbers;
    for (int pin : candidate_pins(c))
      if (table.has_row(c, pin) && !table.connected(c, pin))
        numbers << QString::number(pin);
    if (!numbers.isEmpty())
      lines << c->name + " (" + numbers.join(',') + ")\n";
  }
  if (lines.isEmpty())
    return win_main::tr("All pins connected.");
  lines.sort(Qt::CaseSensitive);
  return win_main::tr("Not connected pins:") + "\n" + lines.join(QString());
}

} // namespace

void win_main::documents_report()
{
  if (!current_view)
    return;
  build_netlist();
  prompt_message(this, QMessageBox::Warning, tr("Report NC"),
                 current_view->name + "\n\n" + not_connected_pins(current_view));
}
