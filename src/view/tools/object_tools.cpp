/*
 * Builds one new text, pin, pad or via, port or power object for the view's tool from the default
 * tables, lets the host's properties dialog edit it, and on acceptance pushes it inside one edit
 * scope titled by the tool. Objects other than texts and the pins of multi-part symbols stand on a
 * node, either a new one pushed before them or a free node under the press. Pins and pads need a
 * free number, and zero means none is left.
 */
#include "view/tools/object_tools.h"

#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/commands/creation_commands.h"
#include "view/commands/edit_scope.h"
#include "view/free_numbers.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_host.h"

namespace {

myObject* new_object(quint8 type, quint8 layer)
{
  // Every object starts on a single layer at the press.
  myObject* o = new myObject(type);
  o->layer = layer;
  o->layerto = layer;
  o->point1 = start_point;
  return o;
}

myObject* new_text(myGraphicsView* v)
{
  // Changes the view's active layer itself, not only the object's.
  if (v->is_schematic)
    v->active_layer = layer_normal;
  myObject* o = new_object(type_text, v->active_layer);
  o->text_height = v->is_schematic ? SCH_font_height : PCB_font_height;
  o->bold = v->is_schematic ? SCH_font_bold : PCB_font_bold;
  o->italic = v->is_schematic ? SCH_font_italic : PCB_font_italic;
  o->textposition = 'R';
  // Board texts on a layer at or beyond layer_copper_bottom are mirrored.
  o->textmirror = !v->is_schematic && v->active_layer >= layer_copper_bottom;
  return o;
}

myObject* new_pin(myGraphicsView* v)
{
  v->active_layer = layer_normal;
  myObject* o = new_object(type_pin, layer_normal);
  // The number starts as the text; zero means no free number, which object_press refuses.
  o->number = free_pin_number(false);
  o->text = QString::number(o->number);
  o->textposition = 'R';
  o->shape = pin_line;
  return o;
}

myObject* new_pad()
{
  myObject* o = new_object(type_pad, PCB_pad_layer_from);
  o->layerto = PCB_pad_layer_to;
  o->number = free_pad_number(false);
  o->text = QString::number(o->number);
  o->shape = quint8(PCB_pad_shape);
  o->width = PCB_pad_width;
  o->height = PCB_pad_height;
  o->drill = PCB_pad_drill;
  return o;
}

myObject* new_via()
{
  myObject* o = new_object(type_via, PCB_via_layer_from);
  o->layerto = PCB_via_layer_to;
  o->width = PCB_via_width;
  // Height copies the width, so a new via has the same width and height.
  o->height = PCB_via_width;
  o->drill = PCB_via_drill;
  return o;
}

myObject* new_pad_or_via(myGraphicsView* v)
{
  // A symbol file always gets a pad, and a footprint asks the host; any other file type gets a via
  // without asking.
  const bool pad =
      file_type == file_symbol || (file_type == file_footprint && v->host->ask_pad_not_via());
  return pad ? new_pad() : new_via();
}

myObject* new_symbol_object(quint8 type, char textposition)
{
  myObject* o = new_object(type, layer_normal);
  o->textposition = textposition;
  o->shape = 0;
  return o;
}

myObject* new_tool_object(myGraphicsView* v)
{
  switch (v->tool) {
  case tool_text:
    return new_text(v);
  case tool_pin:
    return new_pin(v);
  case tool_pad_via:
    return new_pad_or_via(v);
  case tool_port:
    return new_symbol_object(type_port, 'R');
  default:
    // The default covers tool_power and any other tool value.
    return new_symbol_object(type_power, 'L');
  }
}

QString tool_title(char tool)
{
  switch (tool) {
  case tool_text:
    return myGraphicsView::tr("Insert Text");
  case tool_pin:
    return myGraphicsView::tr("Insert Pin");
  case tool_pad_via:
    return myGraphicsView::tr("Insert Pad/Via");
  case tool_port:
    return myGraphicsView::tr("Insert Module Port");
  default:
    return myGraphicsView::tr("Insert Power");
  }
}

// A new node at the press, which the object will own once added.
void stand_on_new_node(myGraphicsView* v, myObject* o)
{
  node_data* node = v->new_node();
  node->point = start_point;
  o->node1 = node;
  // The add_node command is pushed before the object's add_object, inside the same scope.
  push_command(new add_node(node));
}

void push_new_object(myGraphicsView* v, myObject* o)
{
  if (o->type == type_pin) {
    const myComponent* symbol = v->library_component;
    if (symbol && symbol->partcount >= 2) {
      // In a symbol of several parts the pin belongs to the current part only.
      o->type = type_partpin;
      // A part pin keeps its part number in drill and gets no node.
      o->drill = symbol->part;
    } else {
      stand_on_new_node(v, o);
    }
  } else if (o->type != type_text) {
    // A free node under the cursor, such as a wire end, is taken over.
    if (!start_node || start_node->owner)
      stand_on_new_node(v, o);
    else
      o->node1 = start_node;
  }
  // Geometry is computed before the add command takes the object.
  o->update_geometry();
  push_command(new add_object(o));
}

} // namespace

void object_press(myGraphicsView* v)
{
  myObject* o = new_tool_object(v);
  // The object was built first, so the number is checked only now; it is deleted when no number is
  // free.
  if ((o->type == type_pin || o->type == type_pad) && o->number == 0) {
    delete o;
    v->host->show_message(no_free_number_message());
    return;
  }
  const QString title = tool_title(v->tool);
  // A refused dialog deletes the object before any scope opens, so nothing is pushed.
  if (!v->host->edit_new_object(o, title)) {
    delete o;
    return;
  }
  edit_scope scope(v, title);
  v->deselect_all();
  push_new_object(v, o);
}
