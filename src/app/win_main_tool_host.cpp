/*
 * Provides the main-window services that the drawing tools call: the dialog for a new object, the
 * pad-or-via question, warnings, the tool popups, toolbar check marks and status messages.
 * edit_new_object runs the object dialog and, when it is accepted, copies back only the fields
 * that copy_new_object_values lists for the object's type. check_tool_action maps a tool number to
 * its toolbar action by its position in a fixed table.
 */
#include "app/win_main.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "app/prompt.h"
#include "data/my_object.h"
#include "dialogs/win_object_prop.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

void copy_font(const win_object_prop& d, myObject* o)
{
  o->text_height = d.text_height;
  o->bold = d.bold;
  o->italic = d.italic;
}

// The fields the dialog edits for each kind of new object.
void copy_new_object_values(const win_object_prop& d, myObject* o)
{
  // Any type not listed keeps all its values unchanged.
  switch (o->type) {
  case type_text:
    copy_font(d, o);
    o->textmirror = d.textmirror;
    o->text = d.text;
    break;
  case type_pin:
    copy_font(d, o);
    o->number = d.number;
    o->textposition = d.textposition;
    o->text = d.text;
    o->shape = d.shape;
    break;
  case type_pad:
  case type_via:
    o->width = d.width;
    // A via uses its width for its height too.
    o->height = o->type == type_via ? d.width : d.height;
    o->layer = d.layer;
    o->layerto = d.layerto;
    o->drill = d.drill;
    if (o->type == type_pad) {
      o->number = d.number;
      o->shape = d.shape;
    }
    break;
  case type_power:
    // "Show Name?" lives in the fill flag.
    o->fillpolygon = d.fillpolygon;
    // Power then falls through to take the same fields as a port.
    [[fallthrough]];
  case type_port:
    copy_font(d, o);
    o->text = d.text;
    o->textposition = d.textposition;
    o->shape = d.shape;
    break;
  default:
    break;
  }
}

} // namespace

bool win_main::edit_new_object(myObject* object, const QString& title)
{
  // Unlike edit_object, this passes no window flags and writes the values straight into the object
  // rather than pushing a command.
  win_object_prop dialog(this, Qt::WindowFlags(), object);
  dialog.setWindowTitle(title);
  if (prompt_exec(&dialog) != QDialog::Accepted)
    return false;
  copy_new_object_values(dialog, object);
  return true;
}

bool win_main::ask_pad_not_via()
{
  const QString text = tr("What do you want to add?\n - a Pad (associated with a schematic symbol "
                          "Pin)\n - a Via (no association)");
  // Returns true only when the first button, Pad, is chosen; any other result counts as Via.
  return prompt_choice(this, QMessageBox::Warning, tr("Vimaro"), text, {tr("&Pad"), tr("&Via")}, 0,
                       1) == 0;
}

void win_main::warn_cant_finish()
{
  prompt_message(this, QMessageBox::Warning, tr("Error"), tr("Can't finish here"));
}

void win_main::detach_moving_selection()
{
  if (current_view->is_schematic)
    disconnect_selected_pins();
  else
    push_delete_clean_up();
}

void win_main::show_popup(tool_popup menu, QPoint global)
{
  QMenu* shown = nullptr;
  switch (menu) {
  case tool_popup::sheet_edit:
    shown = sheet_edit_popup;
    break;
  case tool_popup::board_edit:
    shown = board_edit_popup;
    break;
  case tool_popup::node:
    shown = node_popup;
    break;
  case tool_popup::component:
    shown = component_popup;
    break;
  case tool_popup::wire:
    shown = wire_popup;
    break;
  case tool_popup::track:
    shown = track_popup;
    break;
  }
  // An unmatched popup value leaves shown null, and nothing pops up.
  if (shown)
    shown->popup(global);
}

void win_main::check_tool_action(char tool)
{
  // The array index is the tool number, so this order must match the tool values; the nullptr slot
  // is a tool with no action.
  QAction* const actions[] = {select_action,      edit_node_action,  zoom_action,
                              hand_action,        connection_action, polyline_action,
                              polygon_action,     circle_action,     rectangle_action,
                              text_action,        pin_action,        padvia_action,
                              port_action,        nullptr,           set_origin_action,
                              ruler_action,       power_action,      edit_component_action,
                              ground_plane_action};
  // Out-of-range tools and the empty slot are ignored. For example, tool 4 checks
  // connection_action.
  if (tool >= 0 && tool < int(std::size(actions)) && actions[int(tool)])
    actions[int(tool)]->setChecked(true);
}

char win_main::remembered_tool(bool schematic)
{
  return schematic ? last_tool_sheet : last_tool_board;
}

void win_main::clear_message()
{
  if (status_bar)
    status_bar->clearMessage();
}

void win_main::show_message(const QString& text)
{
  if (status_bar)
    status_bar->showMessage(text);
}
