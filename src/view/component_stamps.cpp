#include "view/component_stamps.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "data/my_component.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// The multi-part component of an ident whose parts are still being gathered.
struct gathering {
  qint32 idstamp = 0;
  QSet<int> parts;
};

void stamp_sheet_components()
{
  QHash<QString, gathering> by_ident;
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components) {
      if (c->idstamp != 0)
        continue;
      if (c->partcount <= 1) {
        c->idstamp = ++component_serial;
        continue;
      }
      gathering& g = by_ident[c->name];
      if (g.idstamp == 0 || g.parts.contains(c->part))
        g = {++component_serial, {}};
      g.parts.insert(c->part);
      c->idstamp = g.idstamp;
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
  if (std::none_of(footprints.begin(), footprints.end(),
                   [](const myComponent* c) { return c->idstamp == 0; }))
    return;
  const QHash<QString, qint32> stamps = stamps_by_ident();
  QSet<qint32> taken;
  for (const myComponent* c : footprints)
    taken.insert(c->idstamp);
  for (myComponent* c : footprints) {
    const qint32 stamp = stamps.value(c->name);
    if (c->idstamp != 0 || stamp <= 0 || taken.contains(stamp))
      continue;
    c->idstamp = stamp;
    taken.insert(stamp);
  }
}

} // namespace

void stamp_unstamped_components()
{
  stamp_sheet_components();
  if (board_view)
    stamp_footprints();
}
