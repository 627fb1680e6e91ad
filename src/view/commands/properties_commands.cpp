/*
 * Undoable property commands: each holds the other set of values and swaps it with the record's
 * fields, so a second apply returns to the start and most reverts just call apply. props_of copies
 * an object's or component's current values into the structs these commands are built from. After
 * a swap the commands rebuild the geometry the values affect and mark the view's dependent state.
 * The pad net command is the exception, storing the values it found and setting them back.
 */
#include "view/commands/properties_commands.h"

#include <utility>

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/part_update.h"

using std::swap;

object_props props_of(const myObject* o)
{
  // Copies every field that change_obj_prop swaps, so a copy taken before editing restores the
  // object fully when swapped back.
  object_props p;
  p.penwidth = o->penwidth;
  p.fillpolygon = o->fillpolygon;
  p.text = o->text;
  p.text_height = o->text_height;
  p.bold = o->bold;
  p.italic = o->italic;
  p.textposition = o->textposition;
  p.shape = o->shape;
  p.width = o->width;
  p.height = o->height;
  p.drill = o->drill;
  p.layer = o->layer;
  p.layerto = o->layerto;
  p.number = o->number;
  p.textmirror = o->textmirror;
  return p;
}

component_props props_of(const myComponent* c)
{
  // Brace order follows component_props: alias, then name as ident, then value, the two flags and
  // the three strings.
  return {c->alias,          c->name,        c->value,   c->pinnumbervisible,
          c->pinnamevisible, c->ungatedpins, c->devices, c->footprintlink};
}

change_obj_prop::change_obj_prop(myObject* o, const object_props& v) : object(o), values(v) {}

void change_obj_prop::apply()
{
  myObject* o = object;
  // The layer is read before the swaps so that a change of layer can be seen afterwards.
  const quint8 layer_before = o->layer;
  // After the swaps values holds what the object had, so the next apply, which is the revert, puts
  // it back.
  swap(o->penwidth, values.penwidth);
  swap(o->fillpolygon, values.fillpolygon);
  swap(o->text, values.text);
  swap(o->textposition, values.textposition);
  swap(o->text_height, values.text_height);
  swap(o->bold, values.bold);
  swap(o->italic, values.italic);
  swap(o->number, values.number);
  swap(o->shape, values.shape);
  swap(o->width, values.width);
  swap(o->height, values.height);
  swap(o->drill, values.drill);
  swap(o->layer, values.layer);
  swap(o->layerto, values.layerto);
  swap(o->textmirror, values.textmirror);
  // The scene stays sorted by layer, which its insertion relies on.
  if (o->layer != layer_before) {
    scene()->remove_object(o);
    scene()->add_object(o);
  }
  o->set_selected(true);
  o->update_geometry();
  flag_changes();
}

void change_obj_prop::revert()
{
  apply();
}

change_wire_width::change_wire_width(myObject* o, double pen) : object(o), penwidth(pen) {}

void change_wire_width::apply()
{
  swap(object->penwidth, penwidth);
  object->set_selected(true);
  object->update_geometry();
  flag_changes();
}

void change_wire_width::revert()
{
  apply();
}

change_pad_net_id::change_pad_net_id(int n, node_data* pad_node)
    : node(pad_node), net(n), old_net(pad_node->net),
      old_parked_net(pad_node->owner ? pad_node->owner->parked_net : 0)
{}

void change_pad_net_id::apply()
{
  // Applying sets the new net and clears the owner's parked net to 0.
  set_net(net, 0);
}

void change_pad_net_id::revert()
{
  set_net(old_net, old_parked_net);
}

// Marks the ratsnest and nets for rebuilding and tells the board copper tracker about the node, if
// the view has one.
void change_pad_net_id::set_net(int to, int parked)
{
  node->net = to;
  if (node->owner)
    node->owner->parked_net = parked;
  view->ratsnest_dirty = true;
  view->nets_stale = true;
  if (copper_tracker* t = view->board_copper())
    t->node_changed(node);
}

change_component_ident_and_value::change_component_ident_and_value(myComponent* c,
                                                                   const QString& new_ident,
                                                                   const QString& new_value)
    : component(c), ident(new_ident), value(new_value)
{}

void change_component_ident_and_value::apply()
{
  swap(component->name, ident);
  swap(component->value, value);
  // Only objects of the ident and value types are rebuilt after the swap of name and value.
  for (myObject* o : component->objects)
    if (o->type == type_ident || o->type == type_value)
      o->update_geometry();
}

void change_component_ident_and_value::revert()
{
  apply();
}

change_component_prop::change_component_prop(myComponent* c, const component_props& v)
    : view_command(QObject::tr("Change Component Properties")), component(c), values(v)
{}

void change_component_prop::apply()
{
  myComponent* c = component;
  const bool project = file_type == file_project;
  swap(c->alias, values.alias);
  swap(c->value, values.value);
  // In a project the ident swaps like the other values; otherwise the name is recomputed from the
  // alias with "***" appended on every apply, e.g. alias R gives R***, and values.ident is left as
  // it was.
  if (project)
    swap(c->name, values.ident);
  else
    c->name = c->alias + "***";
  swap(c->pinnumbervisible, values.pinnumbervisible);
  swap(c->pinnamevisible, values.pinnamevisible);
  // A project rebuilds only this component's objects; otherwise every object in the scene is
  // rebuilt.
  for (myObject* o : project ? c->objects : scene()->objects)
    o->update_own_geometry();
  swap(c->ungatedpins, values.ungatedpins);
  swap(c->devices, values.devices);
  swap(c->footprintlink, values.footprintlink);
  // A component of more than one part also has all its parts updated.
  if (c->partcount > 1)
    part_update_all(c);
  // A library file's component is not one of the document's components.
  if (project)
    c->set_selected(true);
  c->update_bounds();
  view->selection_dirty = true;
  view->planes_stale = true;
}

void change_component_prop::revert()
{
  apply();
}

change_page_and_labelling::change_page_and_labelling(const page_props& v)
    : view_command(QObject::tr("Change Page and Labelling Properties")), page_view(view), values(v)
{}

void change_page_and_labelling::apply()
{
  swap(page_view->pagewidth, values.pagewidth);
  swap(page_view->pageheight, values.pageheight);
  // Each title-block text is paired with its value string so one loop swaps every text the view
  // has and skips any null one.
  const std::pair<myObject*, QString*> texts[] = {
      {page_view->organization_text, &values.organization},
      {page_view->title_text, &values.title},
      {page_view->docnum_text, &values.docnum},
      {page_view->rev_text, &values.rev}};
  for (const auto& t : texts)
    if (t.first) {
      swap(t.first->text, *t.second);
      t.first->update_geometry();
    }
}

void change_page_and_labelling::revert()
{
  apply();
}

select_obj::select_obj(myObject* o) : object(o) {}

void select_obj::apply()
{
  object->set_selected(true);
  // The flag asks the view to rebuild its selected nodes from the new selection.
  view->rebuild_selected_nodes = true;
}

void select_obj::revert()
{
  apply();
}
