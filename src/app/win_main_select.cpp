#include "app/win_main.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

// Select Track, Select Connected Tracks, Select Net and the Tab key's walk.

namespace {

bool goes_on(const node_data* node, bool whole)
{
  if (node->owner && node->owner->type != type_via)
    return false;
  return whole || node->wires.size() <= 2;
}

myObject* first_selected_wire(const myGraphicsView* v)
{
  if (v->selected_objects.isEmpty() || v->selected_objects.first()->type != type_wire)
    return nullptr;
  return v->selected_objects.first();
}

void select_from_first_wire(win_main* window, bool whole)
{
  myGraphicsView* v = current_view;
  myObject* wire = first_selected_wire(v);
  if (!wire)
    return;
  v->end_held_move();
  const bool updates = v->updatesEnabled();
  v->setUpdatesEnabled(false);
  window->select_connected(wire, whole);
  v->selection_dirty = true;
  v->setUpdatesEnabled(updates);
}

} // namespace

// Depth first, in the order a recursion over each node's wires would take, but on a stack of
// its own so a long chain cannot exhaust the call stack.
void win_main::select_connected(myObject* wire, bool whole)
{
  struct step {
    myObject* wire;
    int end;  // 0 node1, 1 node2, 2 done
    int next; // the next wire of that node to look at
  };
  QList<step> stack;
  wire->set_selected(true);
  stack.append({wire, 0, 0});
  while (!stack.isEmpty()) {
    step& top = stack.last();
    if (top.end == 2) {
      stack.removeLast();
      continue;
    }
    const node_data* node = top.end == 0 ? top.wire->node1 : top.wire->node2;
    if (!node || !goes_on(node, whole) || top.next >= node->wires.size()) {
      ++top.end;
      top.next = 0;
      continue;
    }
    myObject* w = node->wires[top.next++];
    if (w->selected)
      continue;
    w->set_selected(true);
    stack.append({w, 0, 0});
  }
}

void win_main::edit_select_t()
{
  if (current_view && !info_tab_current())
    select_from_first_wire(this, false);
}

void win_main::edit_select_c()
{
  if (current_view && !info_tab_current())
    select_from_first_wire(this, true);
}

void win_main::edit_select_n()
{
  myGraphicsView* v = current_view;
  if (!v || info_tab_current() || v->selected_objects.isEmpty())
    return;
  renumber_stale_nets();
  const myObject* first = v->selected_objects.first();
  if (!first->node1 || first->node1->net <= 0)
    return;
  v->end_held_move();
  const int net = first->net;
  const bool updates = v->updatesEnabled();
  v->setUpdatesEnabled(false);
  for (myObject* o : current_scene->objects)
    if (o->type == type_wire && o->net == net)
      o->set_selected(true);
  v->selection_dirty = true;
  v->setUpdatesEnabled(updates);
}

// The next visible component, then the next visible free object, after the last selected.
void win_main::mainwindow_select_tab()
{
  myGraphicsView* v = current_view;
  // On an info tab the key belongs to the editor.
  if (!v || info_tab_current())
    return;
  v->end_held_move();
  const void* previous = nullptr;
  if (!v->selected_objects.isEmpty())
    previous = v->selected_objects.last();
  else if (!v->selected_components.isEmpty())
    previous = v->selected_components.last();
  const bool updates = v->updatesEnabled();
  v->setUpdatesEnabled(false);
  v->deselect_all();
  const QRect visible = v->mapToScene(v->viewport()->rect()).boundingRect().toRect();
  QList<myComponent*> components;
  for (myComponent* c : v->components)
    if (c->bounds.intersects(visible))
      components.append(c);
  QList<myObject*> objects;
  for (myObject* o : current_scene->objects)
    if (!o->owner && v->layer_visible[o->layer] && o->bounding_rect().intersects(visible))
      objects.append(o);
  const int count = components.size() + objects.size();
  if (count > 0) {
    int at = 0;
    for (int i = 0; i < count; ++i) {
      const void* candidate = i < components.size() ? static_cast<const void*>(components[i])
                                                    : objects[i - components.size()];
      if (candidate == previous)
        at = (i + 1) % count;
    }
    if (at < components.size())
      components[at]->set_selected(true);
    else
      objects[at - components.size()]->set_selected(true);
  }
  v->selection_dirty = true;
  v->setUpdatesEnabled(updates);
}
