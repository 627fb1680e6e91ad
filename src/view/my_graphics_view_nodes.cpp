#include "view/my_graphics_view.h"

// Isolated nodes are only taken out of the list: the view keeps them alive for any undo
// command that still refers to them.
void myGraphicsView::remove_isolated_nodes()
{
  selected_nodes.clear();
  for (node_data* n : nodes)
    if (n->owner || !n->wires.isEmpty())
      selected_nodes.append(n);
  nodes.swap(selected_nodes);
  selected_nodes.clear();
}
