#include "view/component_links.h"

#include <QHash>
#include <QSet>

#include "data/my_component.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// The components of one side that are in the project, and the last of them per idstamp.
struct side {
  QSet<myComponent*> present;
  QHash<int, myComponent*> by_idstamp;

  void add(const QList<myComponent*>& list)
  {
    for (myComponent* c : list) {
      present.insert(c);
      by_idstamp.insert(c->idstamp, c);
    }
  }
};

void relink(const QList<myComponent*>& list, const side& other, const QSet<int>& idstamps)
{
  for (myComponent* c : list) {
    if (c->counterpart && !other.present.contains(c->counterpart))
      c->counterpart = nullptr;
    if (!c->counterpart && idstamps.contains(c->idstamp))
      c->counterpart = other.by_idstamp.value(c->idstamp);
  }
}

} // namespace

void relink_counterparts(const QList<myComponent*>& changed)
{
  if (file_type != file_project || !board_view)
    return;
  QSet<int> idstamps;
  for (const myComponent* c : changed)
    if (c->idstamp > 0)
      idstamps.insert(c->idstamp);
  side sheets, board;
  for (const myGraphicsView* v : sheet_views)
    sheets.add(v->components);
  board.add(board_view->components);
  for (const myGraphicsView* v : sheet_views)
    relink(v->components, board, idstamps);
  relink(board_view->components, sheets, idstamps);
}
