/*
 * Outside project files, both functions do nothing. relink_counterparts snapshots each footprint's
 * counterpart, lets the host relink, then passes copper_nets only the footprints whose counterpart
 * changed. component_linked_to searches the sheets, then the board, for a component whose
 * counterpart is among the records.
 */
#include "view/component_links.h"

#include <vector>

#include "data/my_component.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_host.h"

void relink_counterparts(tool_host* host)
{
  if (file_type != file_project)
    return;
  // partners runs parallel to board_view->components, so the comparison below relies on the list
  // keeping its length and order across the relink.
  std::vector<const myComponent*> partners;
  if (board_view)
    for (const myComponent* c : board_view->components)
      partners.push_back(c->counterpart);
  host->link_board_components();
  // A footprint that gained or lost its symbol takes or gives up its pads' nets.
  if (board_view) {
    board_view->nets_stale = true;
    QList<myComponent*> relinked;
    for (int i = 0; i < board_view->components.size(); ++i)
      if (board_view->components[i]->counterpart != partners[size_t(i)])
        relinked.append(board_view->components[i]);
    board_view->copper_nets.relinked(relinked);
  }
}

const myComponent* component_linked_to(const QSet<myComponent*>& records)
{
  if (file_type != file_project || records.isEmpty())
    return nullptr;
  // Sheets come before the board, so a sheet match wins.
  QList<const myGraphicsView*> views(sheet_views.begin(), sheet_views.end());
  if (board_view)
    views.append(board_view);
  for (const myGraphicsView* v : views)
    for (const myComponent* c : v->components)
      if (records.contains(c->counterpart))
        return c;
  return nullptr;
}
