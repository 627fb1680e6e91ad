#include "view/component_stamps.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "data/my_component.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// The stamped symbols of one ident: their stamps, and the part numbers they hold.
struct stamped_symbols {
  QSet<qint32> stamps;
  QSet<int> parts;
};

// A component the open makes of unstamped symbols, before it has its stamp.
struct new_component {
  QString ident;
  QList<myComponent*> parts;
  QSet<int> numbers;
};

// The footprints of one ident: how many, and the stamp of the first.
struct ident_footprints {
  int count = 0;
  qint32 stamp = 0;
};

// The largest stamp held at the open, its sign dropped, so that no stamp given after it
// meets one of them.
qint64 largest_stamp_size()
{
  qint64 largest = 0;
  for (const myGraphicsView* v : all_views)
    for (const myComponent* c : v->components)
      largest = std::max(largest, std::abs(qint64(c->idstamp)));
  return largest;
}

// Past this size the stamps left could run out in a session; the open then gives the
// project's stamps anew, small.
constexpr qint64 largest_roomy_stamp = std::numeric_limits<qint32>::max() / 2;

// Gives each stamp of the project, in document then list order, the next small number with
// its sign, so that every record keeps which others share its stamp; the last number given.
int restamp_small()
{
  QHash<qint32, qint32> renamed;
  for (myGraphicsView* v : all_views)
    for (myComponent* c : v->components) {
      if (c->idstamp == 0)
        continue;
      auto found = renamed.constFind(c->idstamp);
      if (found == renamed.constEnd()) {
        const qint32 next = renamed.size() + 1;
        found = renamed.insert(c->idstamp, c->idstamp > 0 ? next : -next);
      }
      c->idstamp = *found;
    }
  return renamed.size();
}

QHash<QString, stamped_symbols> stamped_symbols_by_ident()
{
  QHash<QString, stamped_symbols> stamped;
  for (const myGraphicsView* sheet : sheet_views)
    for (const myComponent* c : sheet->components)
      if (c->idstamp != 0) {
        stamped_symbols& s = stamped[c->name];
        s.stamps.insert(c->idstamp);
        s.parts.insert(c->part);
      }
  return stamped;
}

// Gathers the unstamped symbols into components, in sheet then list order. A part joins the
// one stamped component of its ident while that lacks its part number, else the component
// of its ident being gathered, until a part number comes again.
QList<new_component> gather_unstamped_symbols(QHash<QString, stamped_symbols>& stamped)
{
  QList<new_component> gathered;
  QHash<QString, int> gathering;
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components) {
      if (c->idstamp != 0)
        continue;
      if (c->partcount > 1) {
        const auto s = stamped.find(c->name);
        if (s != stamped.end() && s->stamps.size() == 1 && !s->parts.contains(c->part)) {
          c->idstamp = *s->stamps.begin();
          s->parts.insert(c->part);
          continue;
        }
        const int at = gathering.value(c->name, -1);
        if (at >= 0 && !gathered[at].numbers.contains(c->part)) {
          gathered[at].parts.append(c);
          gathered[at].numbers.insert(c->part);
          continue;
        }
        gathering.insert(c->name, gathered.size());
      }
      gathered.append({c->name, {c}, {c->part}});
    }
  return gathered;
}

QHash<QString, ident_footprints> footprints_by_ident()
{
  QHash<QString, ident_footprints> footprints;
  if (!board_view)
    return footprints;
  for (const myComponent* c : board_view->components) {
    ident_footprints& f = footprints[c->name];
    if (f.count++ == 0)
      f.stamp = c->idstamp;
  }
  return footprints;
}

bool any_unstamped(const QList<myComponent*>& components)
{
  return std::any_of(components.begin(), components.end(),
                     [](const myComponent* c) { return c->idstamp == 0; });
}

void stamp_sheet_components()
{
  // Stamped sheets, the common case, cost no table of their idents.
  if (std::none_of(sheet_views.begin(), sheet_views.end(),
                   [](const myGraphicsView* v) { return any_unstamped(v->components); }))
    return;
  QHash<QString, stamped_symbols> stamped = stamped_symbols_by_ident();
  const QList<new_component> gathered = gather_unstamped_symbols(stamped);
  if (gathered.isEmpty())
    return;
  QSet<qint32> held;
  for (const myGraphicsView* sheet : sheet_views)
    for (const myComponent* c : sheet->components)
      held.insert(c->idstamp);
  QHash<QString, int> components_of_ident;
  for (const new_component& n : gathered)
    ++components_of_ident[n.ident];
  const QHash<QString, ident_footprints> footprints = footprints_by_ident();
  for (const new_component& n : gathered) {
    // The one component of an ident takes the stamp of the one footprint of that ident.
    const ident_footprints f = footprints.value(n.ident);
    const bool alone = components_of_ident.value(n.ident) == 1 && !stamped.contains(n.ident);
    const bool pairs = alone && f.count == 1 && f.stamp > 0 && !held.contains(f.stamp);
    const qint32 stamp = pairs ? f.stamp : ++component_serial;
    held.insert(stamp);
    for (myComponent* c : n.parts)
      c->idstamp = stamp;
  }
}

// The stamp of the one sheet component of each ident; 0 where an ident names several.
QHash<QString, qint32> stamps_by_ident()
{
  QHash<QString, qint32> stamps;
  for (const myGraphicsView* sheet : sheet_views)
    for (const myComponent* c : sheet->components) {
      const auto found = stamps.constFind(c->name);
      if (found == stamps.constEnd())
        stamps.insert(c->name, c->idstamp);
      else if (*found != c->idstamp)
        stamps[c->name] = 0;
    }
  return stamps;
}

void stamp_footprints()
{
  // A stamped board, the common case, costs no table of the sheets' idents.
  const QList<myComponent*>& footprints = board_view->components;
  if (!any_unstamped(footprints))
    return;
  const QHash<QString, qint32> stamps = stamps_by_ident();
  QSet<qint32> taken;
  for (const myComponent* c : footprints)
    taken.insert(c->idstamp);
  for (myComponent* c : footprints) {
    if (c->idstamp != 0)
      continue;
    const qint32 stamp = stamps.value(c->name);
    // What pairs with nothing is a footprint placed by hand, with a stamp of its own as a
    // pasted one has, so that the next open does not pair it anew.
    c->idstamp = stamp <= 0 || taken.contains(stamp) ? -++component_serial : stamp;
    taken.insert(c->idstamp);
  }
}

} // namespace

void stamp_unstamped_components()
{
  const qint64 largest = largest_stamp_size();
  component_serial = largest > largest_roomy_stamp ? restamp_small() : int(largest);
  stamp_sheet_components();
  if (board_view)
    stamp_footprints();
}
