/*
 * Keeps the view's selection as flags on objects and components, plus the lists
 * `selected_objects`, `selected_components` and `selected_nodes`, and a cached bounding rectangle.
 * Each change marks `selection_dirty`. `selection_bounds(true)` recomputes the cache, regathers
 * the nodes, clears the mark and emits `selection_changed`. The anchor and zoom recompute only
 * while the mark is set.
 */
#include <QSet>

#include "data/design_limits.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/list_removal.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/pick_lists.h"

// The cache is static, so all views share one rectangle: the bounds from the last
// `selection_bounds(true)` of any view.
QRect myGraphicsView::selection_cache;

namespace {

// Writes the flags directly and touches no selection list; callers keep the lists themselves.
void set_component_flags(myComponent* c, bool flag)
{
  c->selected = flag;
  for (myObject* o : c->objects)
    o->selected = flag;
}

} // namespace

void myGraphicsView::select_all()
{
  document_switch own(this, scene);
  // Objects with an owner are skipped; their component is selected below.
  for (myObject* o : scene->objects)
    if (!o->owner)
      o->set_selected(true);
  for (myComponent* c : components)
    c->set_selected(true);
  // Every node of the view is listed, not only those of the selected records.
  selected_nodes = nodes;
  selection_dirty = true;
}

void myGraphicsView::deselect_all()
{
  // Selecting edits the current view's lists, so this view is made current meanwhile.
  document_switch own(this, scene);
  // Flags first, then the lists: each listed item is cleared once, none is skipped.
  for (myObject* o : selected_objects)
    o->selected = false;
  selected_objects.clear();
  for (myComponent* c : selected_components)
    set_component_flags(c, false);
  selected_components.clear();
  selected_nodes.clear();
  selection_dirty = true;
}

void myGraphicsView::select_records(const QList<myObject*>& objects,
                                    const QList<myComponent*>& components)
{
  // Adds to the selection without clearing it; the nodes are then regathered from the whole
  // selected lists.
  for (myObject* o : objects)
    o->set_selected(true);
  for (myComponent* c : components)
    c->set_selected(true);
  collect_selected_nodes();
  selection_dirty = true;
}

QRect myGraphicsView::toggle_picks()
{
  // Each picked record flips; recomputing the bounds also regathers the nodes and emits
  // `selection_changed`.
  for (myObject* o : picked_objects)
    o->set_selected(!o->selected);
  for (myComponent* c : picked_components)
    c->set_selected(!c->selected);
  return selection_bounds(true);
}

void myGraphicsView::toggle_in_band()
{
  selection_dirty = true;
  const QRect band =
      rect_from_corners(start_point.x(), start_point.y(), release_point.x(), release_point.y());
  // Each item toggles once, so the lists lose the deselected and gain the selected in order.
  QSet<myObject*> deselected_objects;
  for (myObject* o : scene->objects) {
    // Only unowned, visible objects lying wholly inside the band count; one merely crossing it is
    // left alone.
    if (o->owner || !o->is_visible() || !band.contains(o->bounding_rect()))
      continue;
    if (o->selected)
      deselected_objects.insert(o);
    else
      selected_objects.append(o);
    o->selected = !o->selected;
  }
  remove_all_of(selected_objects, deselected_objects);
  QSet<myComponent*> deselected_components;
  for (myComponent* c : components) {
    if (!c->is_visible() || !band.contains(c->bounds))
      continue;
    if (c->selected)
      deselected_components.insert(c);
    else
      selected_components.append(c);
    // The component's objects flip with it, so their flags follow the component's.
    set_component_flags(c, !c->selected);
  }
  remove_all_of(selected_components, deselected_components);
}

void myGraphicsView::collect_selected_nodes()
{
  selected_nodes.clear();
  // The set lists each node once, in first-seen order, even when several wires share it or one
  // wire has both ends on it.
  QSet<node_data*> listed;
  auto add = [&](node_data* n) {
    if (n && !listed.contains(n)) {
      listed.insert(n);
      selected_nodes.append(n);
    }
  };
  auto add_nodes_of = [&](const myObject* o) {
    // A wire adds both ends, a type standing on a node adds `node1`, any other type adds none;
    // `add` skips null ends.
    if (o->type == type_wire) {
      add(o->node1);
      add(o->node2);
    } else if (stands_on_node(o->type)) {
      add(o->node1);
    }
  };
  for (const myObject* o : selected_objects)
    add_nodes_of(o);
  for (const myComponent* c : selected_components)
    for (const myObject* o : c->objects)
      add_nodes_of(o);
}

QRect myGraphicsView::selection_bounds(bool recompute)
{
  // The shared cache is returned as is, with nothing regathered or emitted.
  if (!recompute)
    return selection_cache;
  // A default `QRect` is null, and uniting with a null rectangle yields the other one, so an empty
  // selection gives null bounds.
  QRect bounds;
  for (const myObject* o : selected_objects)
    bounds |= o->bounding_rect();
  for (const myComponent* c : selected_components)
    bounds |= c->bounds;
  selection_cache = bounds;
  collect_selected_nodes();
  selection_dirty = false;
  emit selection_changed();
  return selection_cache;
}

QPoint myGraphicsView::selection_anchor()
{
  // A stale cache would turn the selection about the centre of an earlier one.
  const QRect bounds = selection_bounds(selection_dirty);
  // A lone component turns about its own anchor point, not the centre of its bounds.
  if (selected_objects.isEmpty() && selected_components.size() == 1)
    return selected_components.first()->anchorpoint;
  // Integer midpoint: left 0 and right 9 give 4.
  const QPoint centre((bounds.left() + bounds.right()) / 2, (bounds.top() + bounds.bottom()) / 2);
  // Only a non-schematic view in snap mode 'N' keeps the exact centre; every other case snaps it.
  if (!is_schematic && snap_mode == 'N')
    return centre;
  return snap_to_grid(centre.x(), centre.y());
}

bool myGraphicsView::is_free_node(const node_data* node)
{
  return !node->owner && node->wires.isEmpty();
}

void myGraphicsView::zoom_to_selection()
{
  const QRect bounds = selection_bounds(selection_dirty);
  // An empty selection falls back to showing everything.
  if (bounds.isEmpty())
    zoom_to_all();
  else
    zoom_to_rect(bounds);
}
