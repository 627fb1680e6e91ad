#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/commands/creation_commands.h"
#include "view/my_graphics_view.h"

void myGraphicsView::paste_clipboard()
{
  if (!clipboard_nodes.isEmpty())
    push_command(new add_node(clipboard_nodes));
  const bool library_file = file_type == file_symbol || file_type == file_footprint;
  for (myObject* o : clipboard_objects) {
    // In a library file a pin's or pad's text is its name, and pasted ones are renumbered.
    if (library_file && (o->type == type_pin || o->type == type_pad))
      o->text = QString::number(o->number);
    o->update_geometry();
    push_command(new add_object(o));
  }
  for (myComponent* c : clipboard_components) {
    // A renumbering since the last move gave it an ident its texts do not show yet.
    for (myObject* o : c->objects)
      o->update_own_geometry();
    c->update_bounds();
    if (!is_schematic) {
      c->idstamp = -++component_serial;
    } else if (!multi_part_placement) {
      c->idstamp = ++component_serial;
    } else if (!chosen_part_only) {
      c->idstamp = next_part_idstamp;
    }
    push_command(new add_component(c));
  }
  deselect_all();
  select_records(clipboard_objects, clipboard_components);
  clipboard_hand_over();
}
