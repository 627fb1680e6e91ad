/*
 * Implements the undo commands that add nodes, objects, components and footprints to the current
 * view. apply puts the records into the view and marks what must be rebuilt, and revert takes them
 * out again. add_footprint first takes components out of the preview document, can drop those that
 * lie off the canvas before it is pushed, and then links its footprints to their schematic parts.
 * Each command also reports to step_on_canvas whether its records lie on the canvas.
 */
#include "view/commands/creation_commands.h"

#include <algorithm>
#include <memory>

#include "data/design_limits.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "view/canvas_check.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/part_update.h"
#include "view/preview_document.h"

add_node::add_node(node_data* n) : nodes{n} {}

add_node::add_node(const QList<node_data*>& list) : nodes(list) {}

void add_node::apply()
{
  // Added nodes join the selected nodes. Both directions mark the selection and the planes as
  // needing a rebuild.
  view->restore_nodes(nodes);
  view->selected_nodes += nodes;
  view->selection_dirty = true;
  view->planes_stale = true;
}

void add_node::revert()
{
  view->retire_nodes(nodes);
  view->selection_dirty = true;
  view->planes_stale = true;
}

add_object::add_object(myObject* o) : object(o) {}

void add_object::apply()
{
  // A wire is registered with both its end nodes. A node that already lists it is skipped, so a
  // redo does not list the wire twice.
  if (object->type == type_wire) {
    for (node_data* n : {object->node1, object->node2})
      if (!n->wires.contains(object))
        n->wires.append(object);
  } else if (stands_on_node(object->type) && object->node1 && !object->node1->owner) {
    object->node1->owner = object;
    owns_node = true;
  }
  object->set_selected(true);
  object->update_geometry();
  view->restore_object(object);
  flag_changes();
}

void add_object::revert()
{
  if (object->type == type_wire) {
    object->node1->wires.removeAll(object);
    object->node2->wires.removeAll(object);
  } else if (owns_node) {
    object->node1->owner = nullptr;
    owns_node = false;
  }
  view->retire_object(object);
  flag_changes();
}

add_component::add_component(myComponent* c) : component(c) {}

void add_component::apply()
{
  view->restore_component(component);
  flag_changes();
}

void add_component::revert()
{
  view->retire_component(component);
  flag_changes();
}

add_footprint::add_footprint(myComponent* schematic)
{
  take(schematic);
}

void add_footprint::take(myComponent* schematic)
{
  myGraphicsView* preview = preview_view;
  myComponent* footprint = preview->components.first();
  footprint->name = schematic->name;
  footprint->value = schematic->value;
  footprint->footprintlink = schematic->footprintlink;
  footprint->idstamp = schematic->idstamp;
  // The preview's nodes are taken now and go with this footprint. The footprint's objects leave
  // the preview scene but stay in the footprint's object list.
  const QList<node_data*> nodes = preview->take_nodes();
  footprint_nodes += nodes;
  preview->components.removeFirst();
  preview->scene->remove_objects(
      QSet<myObject*>(footprint->objects.begin(), footprint->objects.end()));
  links.append(link{footprint, schematic, nodes});
  footprints.append(footprint);
}

QList<int> add_footprint::leave_out_off_canvas()
{
  QList<int> left_out;
  QList<link> kept;
  // A footprint that is left out is freed with its objects and nodes. Its place is its index in
  // the order taken: with three taken and the second off the canvas, the result is [1].
  for (int i = 0; i < links.size(); ++i) {
    const link& l = links[i];
    if (component_on_canvas(l.footprint) &&
        std::all_of(l.nodes.begin(), l.nodes.end(), node_on_canvas)) {
      kept.append(l);
      continue;
    }
    left_out.append(i);
    qDeleteAll(l.footprint->objects);
    qDeleteAll(l.nodes);
    delete l.footprint;
  }
  // When nothing was left out, the lists are left as they are.
  if (left_out.isEmpty())
    return left_out;
  // footprints and footprint_nodes are rebuilt from the kept links so they match them.
  links = kept;
  footprints.clear();
  footprint_nodes.clear();
  for (const link& l : links) {
    footprints.append(l.footprint);
    footprint_nodes += l.nodes;
  }
  return left_out;
}

void add_footprint::link_parts() const
{
  // The part_groups helper is built once, and only when some component has more than one part.
  std::unique_ptr<const part_groups> parts;
  for (const link& l : links) {
    l.schematic_component->counterpart = l.footprint;
    if (l.schematic_component->partcount <= 1)
      continue;
    if (!parts)
      parts.reset(new part_groups);
    parts->update_all(l.schematic_component);
  }
}

void add_footprint::apply()
{
  // Adding the footprints pairs them with their symbols, if those are still on a sheet.
  view->restore_components(footprints);
  // Nodes come in after the components; revert retires them before the components, in the reverse
  // order.
  view->restore_nodes(footprint_nodes);
  flag_changes();
}

void add_footprint::revert()
{
  view->retire_nodes(footprint_nodes);
  view->retire_components(footprints);
  flag_changes();
}

bool add_node::records_on_canvas() const
{
  return std::all_of(nodes.begin(), nodes.end(), node_on_canvas);
}

bool add_object::records_on_canvas() const
{
  return object_on_canvas(object);
}

bool add_component::records_on_canvas() const
{
  return component_on_canvas(component);
}

bool add_footprint::records_on_canvas() const
{
  // The check holds only if every footprint and every adopted node lies on the canvas.
  return std::all_of(footprints.begin(), footprints.end(), component_on_canvas) &&
         std::all_of(footprint_nodes.begin(), footprint_nodes.end(), node_on_canvas);
}
