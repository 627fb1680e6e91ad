#include "view/component_links.h"

#include "data/my_component.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_host.h"

void relink_counterparts(tool_host* host)
{
  if (file_type != file_project)
    return;
  host->link_board_components();
  // A footprint that gained or lost its symbol takes or gives up its pads' nets.
  if (board_view) {
    board_view->nets_stale = true;
    board_view->copper_nets.relinked();
  }
}

const myComponent* component_linked_to(const QSet<myComponent*>& records)
{
  if (file_type != file_project || records.isEmpty())
    return nullptr;
  QList<const myGraphicsView*> views(sheet_views.begin(), sheet_views.end());
  if (board_view)
    views.append(board_view);
  for (const myGraphicsView* v : views)
    for (const myComponent* c : v->components)
      if (records.contains(c->counterpart))
        return c;
  return nullptr;
}
