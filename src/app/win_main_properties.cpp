/*
 * Opens the object-properties dialog for one selected object, for a component's pad, or for the
 * selected wires, and turns an accepted edit into undoable commands. dialog_values copies the
 * dialog's fields into an object_props value. Each edit runs inside an edit_scope, so all of its
 * commands are grouped under one named macro.
 */
#include <QAction>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "data/my_object.h"
#include "dialogs/win_object_prop.h"
#include "state/globals.h"
#include "view/commands/edit_scope.h"
#include "view/commands/properties_commands.h"
#include "view/my_graphics_view.h"

// Properties, the component popup's pad properties and Wire Width.

namespace {

object_props dialog_values(const win_object_prop& d)
{
  object_props p;
  p.penwidth = d.penwidth;
  p.fillpolygon = d.fillpolygon;
  p.text = d.text;
  // The dialog's text height is narrowed here to the qint8 that the properties hold.
  p.text_height = qint8(d.text_height);
  p.bold = d.bold;
  p.italic = d.italic;
  p.textposition = d.textposition;
  p.shape = d.shape;
  p.width = d.width;
  p.height = d.height;
  p.drill = d.drill;
  p.layer = d.layer;
  p.layerto = d.layerto;
  p.number = d.number;
  p.textmirror = d.textmirror;
  return p;
}

// The object dialog on one object; an accepted change becomes one command in its own macro.
void edit_object(win_main* window, myObject* object, const QString& macro)
{
  win_object_prop dialog(window, dialog_flags, object);
  if (prompt_exec(&dialog) != QDialog::Accepted || !dialog.is_changed())
    return;
  // Reached only when the dialog is accepted and changed, so cancelling, or leaving every value as
  // it was, pushes no command.
  edit_scope scope(current_view, macro);
  push_command(new change_obj_prop(object, dialog_values(dialog)));
}

} // namespace

void win_main::edit_properties()
{
  myGraphicsView* v = current_view;
  if (!v || info_tab_current())
    return;
  // Exactly one item must be selected: one object with no components, or one component with no
  // objects. Any other selection does nothing.
  if (v->selected_objects.size() == 1 && v->selected_components.isEmpty())
    edit_object(this, v->selected_objects.first(), tr("Change Object Properties"));
  else if (v->selected_components.size() == 1 && v->selected_objects.isEmpty())
    edit_component_properties(v->selected_components.first());
}

void win_main::edit_component_pad()
{
  myGraphicsView* v = current_view;
  if (!v || !v->edit_pad)
    return;
  edit_object(this, v->edit_pad, tr("Change Pad Properties"));
}

void win_main::actions_wire_width()
{
  myGraphicsView* v = current_view;
  // While routing nothing is selected: the width of the track being drawn is not the
  // selection's.
  if (!v || info_tab_current() || v->selected_objects.isEmpty())
    return;
  // The selection is copied before the dialog runs. The dialog shows the first wire's values, and
  // its pen width is then applied to every wire in the copy.
  const QList<myObject*> wires = v->selected_objects;
  win_object_prop dialog(this, dialog_flags, wires.first());
  if (prompt_exec(&dialog) != QDialog::Accepted)
    return;
  // With two or more wires even an unchanged dialog goes on, so confirming the first wire's width
  // makes every selected wire share it.
  if (!dialog.is_changed() && wires.size() < 2)
    return;
  edit_scope scope(v, wire_width_action->text());
  for (myObject* w : wires)
    push_command(new change_wire_width(w, dialog.penwidth));
}
