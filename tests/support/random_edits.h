#pragma once

#include <QList>
#include <QPoint>

#include "view/commands/view_command.h"
#include "view/my_graphics_view.h"

class QRandomGenerator;

// Pieces that the seeded random editing sessions share, each pushing the commands the
// window's own editing pushes.

// Selects a random component or free object of the view, with the nodes that move with it;
// false when there is nothing to select.
bool select_random_records(myGraphicsView* v, QRandomGenerator& random);

// Moves the selected records by d.
void push_selection_move(myGraphicsView* v, QPoint d);

// Rotates or mirrors the selected records about c, as node_cmd, obj_cmd and comp_cmd do.
template <typename node_cmd, typename obj_cmd, typename comp_cmd>
void push_selection_turn(myGraphicsView* v, QPoint c, bool flag)
{
  for (node_data* n : v->selected_nodes)
    push_command(new node_cmd(c.x(), c.y(), n, flag));
  for (myObject* o : QList<myObject*>(v->selected_objects))
    push_command(new obj_cmd(c.x(), c.y(), o, flag));
  for (myComponent* comp : QList<myComponent*>(v->selected_components))
    push_command(new comp_cmd(c.x(), c.y(), comp, flag));
}

// Places the numbered clipboard once at `at`, as the placement press does: pastes it, takes
// what it pasted as the next copy, joins it on a sheet and deselects.
void place_clipboard_at(myGraphicsView* v, QPoint at);
