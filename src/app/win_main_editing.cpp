/*
 * Deletes, turns, mirrors, flips to the other board side and removes wire nodes in the current
 * view, all by pushing undoable commands. Each edit opens an edit_scope around its pushes so that
 * they form one named step, and marks the view's selection dirty once the scope has closed. Delete
 * and the transforms first call detach_selection, which cuts the selection from what stays: on a
 * schematic through disconnect_pin commands, on a board through a delete_clean_up of pad chains.
 * Delete, the transforms and change side end any running operation first; node delete does not.
 * selected_nodes is collected again after each step that can change it, because the later loops
 * read it.
 */
#include <QAction>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/commands/creation_commands.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/edit_scope.h"
#include "view/commands/geometry_commands.h"
#include "view/commands/rewiring_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

// Delete, the transforms, change side and Delete Node, with the detaching of the selection
// from what stays behind.

namespace {

// A node's owner counts as selected through its top owner: the owner's own owner when it has one,
// otherwise the owner itself.
bool owner_selected(const myObject* owner)
{
  return owner->owner ? owner->owner->selected : owner->selected;
}

// If node is neither end of the wire, node1 is returned.
node_data* far_end(const myObject* wire, const node_data* node)
{
  return wire->node1 == node ? wire->node2 : wire->node1;
}

} // namespace

// The four transform actions reach transform_selection through the thin wrappers below, which
// differ only in the rotate and flag arguments.
void win_main::connect_edit_actions()
{
  connect(delete_action, &QAction::triggered, this, &win_main::edit_delete);
  connect(change_side_action, &QAction::triggered, this, &win_main::edit_change_side);
  connect(rotate_r_action, &QAction::triggered, this, &win_main::actions_rotate_r);
  connect(rotate_l_action, &QAction::triggered, this, &win_main::actions_rotate_l);
  connect(mirror_h_action, &QAction::triggered, this, &win_main::actions_mirror_h);
  connect(mirror_v_action, &QAction::triggered, this, &win_main::actions_mirror_v);
  connect(delete_node_action, &QAction::triggered, this, &win_main::edit_node_delete);
  connect(select_track_action, &QAction::triggered, this, &win_main::edit_select_t);
  connect(select_connected_action, &QAction::triggered, this, &win_main::edit_select_c);
  connect(select_net_action, &QAction::triggered, this, &win_main::edit_select_n);
  connect(tab_action, &QAction::triggered, this, &win_main::mainwindow_select_tab);
  connect(properties_action, &QAction::triggered, this, &win_main::edit_properties);
  connect(component_pad_action, &QAction::triggered, this, &win_main::edit_component_pad);
  connect(wire_width_action, &QAction::triggered, this, &win_main::actions_wire_width);
}

// Iterates a copy of selected_nodes. Nodes without an owner are free wire joints and are skipped;
// only pins are disconnected.
void win_main::disconnect_selected_pins()
{
  myGraphicsView* v = current_view;
  const QList<node_data*> nodes = v->selected_nodes;
  for (node_data* n : nodes) {
    myObject* owner = n->owner;
    if (!owner)
      continue;
    bool differs = false;
    // Example: a pin of a selected component with one selected and one unselected wire sets
    // differs, so that pin gets a disconnect_pin.
    for (const myObject* w : n->wires)
      differs = differs || w->selected != owner->selected;
    // The command takes exactly the wires whose selection differs, so one push is enough.
    if (differs)
      push_command(new disconnect_pin(owner));
  }
  // Collected again so that the caller's next commands see the nodes as they are after the
  // disconnects.
  v->collect_selected_nodes();
}

void win_main::push_delete_clean_up()
{
  // pad_chains gets false here; edit_change_side passes true, where every track on a flipped pad
  // has to go.
  push_command(new delete_clean_up(pad_chains(current_view, false)));
  current_view->collect_selected_nodes();
}

void win_main::detach_selection()
{
  // The nodes are collected on the next repaint; a key may come first.
  current_view->collect_selected_nodes();
  // Both callers run this inside their own edit_scope, so the detaching commands join the Delete
  // or transform step.
  if (current_view->is_schematic)
    disconnect_selected_pins();
  else
    push_delete_clean_up();
}

void win_main::edit_delete()
{
  myGraphicsView* v = current_view;
  if (!v || info_tab_current())
    return;
  // A selection that selection_editable rejects gets a warning, and nothing is changed.
  if (!selection_editable()) {
    prompt_message(this, QMessageBox::Warning, tr("Error"), tr("Can't delete Ident or Value"));
    return;
  }
  v->finish_operation();
  {
    edit_scope scope(v, tr("Delete"));
    detach_selection();
    push_command(new delete_selection);
    net_highlight_on = false;
  }
  // Set only after the scope has closed, so the view sees the finished step.
  v->selection_dirty = true;
}

// Turns or mirrors the selection about its anchor. Board pads and vias that only a selected
// track touches stay where their footprint or the board has them.
void win_main::transform_selection(const QString& macro, bool rotate, bool flag)
{
  myGraphicsView* v = current_view;
  if (!v || info_tab_current())
    return;
  v->finish_operation();
  // The pivot is read once, before any command runs, so every node, object and component turns or
  // mirrors about the same point.
  const QPoint c = v->selection_anchor();
  v->collect_selected_nodes();
  {
    edit_scope scope(v, macro);
    detach_selection();
    for (node_data* n : v->selected_nodes) {
      // Example: a selected track ending on a pad of an unselected footprint leaves that pad node
      // here, and the pad stays where it is.
      if (n->owner && !owner_selected(n->owner))
        continue;
      // flag picks the direction: true for the right turn or the horizontal mirror, as the
      // wrappers below pass it.
      if (rotate)
        push_command(new rotate_node(c.x(), c.y(), n, flag));
      else
        push_command(new mirror_node(c.x(), c.y(), n, flag));
    }
    for (myObject* o : v->selected_objects)
      if (rotate)
        push_command(new rotate_obj(c.x(), c.y(), o, flag));
      else
        push_command(new mirror_obj(c.x(), c.y(), o, flag));
    for (myComponent* comp : v->selected_components)
      if (rotate)
        push_command(new rotate_comp(c.x(), c.y(), comp, flag));
      else
        push_command(new mirror_comp(c.x(), c.y(), comp, flag));
    // Only schematics join the nodes again, still inside the scope so that the join is undone with
    // the transform.
    if (v->is_schematic)
      v->join_selected_nodes();
  }
  v->selection_dirty = true;
}

void win_main::actions_rotate_r()
{
  transform_selection(rotate_r_action->text(), true, true);
}

void win_main::actions_rotate_l()
{
  transform_selection(rotate_l_action->text(), true, false);
}

void win_main::actions_mirror_h()
{
  transform_selection(mirror_h_action->text(), false, true);
}

void win_main::actions_mirror_v()
{
  transform_selection(mirror_v_action->text(), false, false);
}

void win_main::edit_change_side()
{
  myGraphicsView* v = current_view;
  // Acts only on board views.
  if (!v || info_tab_current() || v->is_schematic)
    return;
  v->finish_operation();
  {
    edit_scope scope(v, change_side_action->text());
    // Every track on a flipped pad goes, selected or not: the pad changes layer under it.
    push_command(new delete_clean_up(pad_chains(v, true)));
    // Collected after the clean-up, so the components are read from the selection that the
    // clean-up left.
    v->collect_selected_nodes();
    // The flip commands run over a copy of the list.
    const QList<myComponent*> flipped = v->selected_components;
    for (myComponent* c : flipped)
      push_command(new change_footprint_side(c));
  }
  v->selection_dirty = true;
}

// Handles both the wire node and the shape vertex under edit; when both are set, both are removed
// in one scope.
void win_main::edit_node_delete()
{
  myGraphicsView* v = current_view;
  if (!v || info_tab_current())
    return;
  edit_scope scope(v, delete_node_action->text());
  v->deselect_all();
  if (v->edit_wire && v->edit_wire_node) {
    node_data* node = v->edit_wire_node;
    const QList<myObject*> wires = node->wires;
    // Two wires looping back to one node would make a wire from that node to itself.
    if (!node->owner && wires.size() == 2 && far_end(wires[0], node) != far_end(wires[1], node)) {
      // The bridging wire takes its layers and width from the first wire. Example: wires A–N and
      // N–B become one wire A–B.
      auto* joined = new myObject(type_wire);
      joined->layer = wires[0]->layer;
      joined->layerto = wires[0]->layerto;
      joined->penwidth = wires[0]->penwidth;
      joined->node1 = far_end(wires[0], node);
      joined->node2 = far_end(wires[1], node);
      joined->update_geometry();
      push_command(new add_object(joined));
      // Cleared again so that the selection built below holds only the old wires.
      v->deselect_all();
    }
    for (myObject* w : wires)
      w->set_selected(true);
    v->collect_selected_nodes();
    // The old wires go through the usual delete, after the nodes have been collected for it.
    push_command(new delete_selection);
    v->edit_wire = nullptr;
    v->edit_wire_node = nullptr;
  }
  if (v->edit_shape) {
    // pol_del_node removes the vertex at edit_index from the edited shape.
    push_command(new pol_del_node(v->edit_shape, v->edit_index));
    v->edit_shape = nullptr;
  }
  v->selection_dirty = true;
}

// Outside undo, as the settings dialog's change of the default applies to what is drawn.
void win_main::apply_wire_pen_width()
{
  // Each sheet is switched in with a document_switch while its wires are rewritten, and its
  // viewport is repainted once afterwards.
  for (myGraphicsView* sheet : sheet_views) {
    document_switch own(sheet, sheet->scene);
    for (myObject* o : sheet->scene->objects)
      if (o->type == type_wire) {
        o->penwidth = SCH_pen_width_wire;
        o->update_geometry();
      }
    sheet->viewport()->update();
  }
}
