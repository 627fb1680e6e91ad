/*
 * Keeps the main window's actions, status widgets and menus in step with the open file type, the
 * current view and its active layer. change_file_type sets the file-wide state; with no file it
 * strips the menu bar and clears the current view pointers. apply_document_rules and
 * update_layer_tools then refine the rules for each document and layer. The document, node and
 * component menus are cleared and rebuilt each time they open, so their entries follow the current
 * view's state.
 */
#include "app/win_main.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "app/zoom.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

// The enabling rules per file type and document, and the menus refilled on show.

namespace {

void set_enabled(std::initializer_list<QAction*> actions, bool enabled)
{
  // Every pointer passed in must be non-null.
  for (QAction* a : actions)
    a->setEnabled(enabled);
}

} // namespace

void win_main::set_file_actions_enabled(bool enabled)
{
  set_enabled({close_action, save_as_action, print_action, print_pdf_action, zoom_action,
               zoom_to_all_action, select_action, hand_action, edit_node_action, polyline_action,
               circle_action, rectangle_action, polygon_action, text_action},
              enabled);
}

// The status-bar widgets exist once the status bar is built.
void win_main::set_status_widgets_enabled(bool enabled)
{
  for (QWidget* w : {static_cast<QWidget*>(grid_button), static_cast<QWidget*>(style_button),
                     static_cast<QWidget*>(unit_combo), static_cast<QWidget*>(zoom_box)})
    if (w)
      w->setEnabled(enabled);
}

void win_main::change_file_type(char type)
{
  file_type = quint8(type);
  if (type == file_none) {
    setWindowTitle("Vimaro");
    setWindowModified(false);
    set_file_actions_enabled(false);
    set_enabled({save_action, update_netlist_action, realtime_drc_action, insulation_check_action,
                 connection_action, ground_plane_action, pin_action, padvia_action,
                 add_component_action, port_action, edit_component_action, power_action,
                 set_origin_action, ruler_action},
                false);
    set_status_widgets_enabled(false);
    // With no file open, the menu bar is rebuilt to hold only the file, tools and help menus.
    menuBar()->clear();
    menuBar()->addMenu(file_menu);
    menuBar()->addMenu(tools_menu);
    menuBar()->addMenu(help_menu);
    // Clearing these pointers makes the handlers that test current_view return early.
    project_tabs = nullptr;
    current_view = nullptr;
    current_scene = nullptr;
    current_info_editor = nullptr;
    return;
  }
  set_file_actions_enabled(true);
  set_status_widgets_enabled(true);
  // Adding and finding components apply only to projects; symbol and footprint files leave them
  // disabled.
  add_component_action->setEnabled(type == file_project);
  find_component_action->setEnabled(type == file_project);
  // The one document menu is retitled for the file type. Any file that is neither a project nor a
  // symbol is treated as a footprint.
  if (type == file_project)
    document_menu->setTitle(tr("&Document"));
  else if (type == file_symbol)
    document_menu->setTitle(tr("&Symbol"));
  else
    document_menu->setTitle(tr("&Footprint"));
}

// The enabling rules of one graphic document; which kind follows from the view and the
// file type.
void win_main::apply_document_rules(bool schematic)
{
  // For example, a project board gives project true, sheet false and board true: ports and power
  // are disabled, while set origin, pad/via and the board checks are enabled.
  const bool project = file_type == file_project;
  const bool sheet = project && schematic;
  const bool board = project && !schematic;
  pin_action->setEnabled(file_type == file_symbol);
  port_action->setEnabled(sheet);
  power_action->setEnabled(sheet);
  edit_component_action->setEnabled(project);
  // Set origin and pad/via depend only on the view kind, not on the file type.
  set_origin_action->setEnabled(!schematic);
  padvia_action->setEnabled(!schematic);
  set_enabled(
      {clean_up_action, update_netlist_action, realtime_drc_action, insulation_check_action},
      board);
  bom_action->setEnabled(schematic);
  set_enabled({gerber_action, drill_action, board_and_drills_action}, !schematic);
  // Only board views give the node tool a mode menu. With the delayed popup, a click selects the
  // tool and a held press opens the menu.
  edit_node_action->setMenu(schematic ? nullptr : node_edit_mode_menu);
  if (!schematic)
    if (auto* button =
            qobject_cast<QToolButton*>(drawing_toolbar->widgetForAction(edit_node_action)))
      button->setPopupMode(QToolButton::DelayedPopup);
  // The alternative icon is shown only on boards, and only while edit_node_all_layers is off.
  const bool second_icon = !schematic && !edit_node_all_layers;
  edit_node_action->setIcon(
      QIcon(second_icon ? ":/Resources/chart_line2.png" : ":/Resources/chart_line.png"));
}

void win_main::update_layer_tools()
{
  if (!current_view)
    return;
  const bool project = file_type == file_project;
  // Schematics have no copper layers. Connections follow the file type, ground planes are never
  // offered, and polylines are always allowed.
  if (current_view->is_schematic) {
    connection_action->setEnabled(project);
    ground_plane_action->setEnabled(false);
    polyline_action->setEnabled(true);
    return;
  }
  // On boards, the active layer's copper flag decides whether connections and planes are offered
  // or plain polylines.
  const bool copper = project && layer_table[current_view->active_layer].copper;
  connection_action->setEnabled(copper);
  ground_plane_action->setEnabled(copper);
  polyline_action->setEnabled(!copper);
  myGraphicsView* v = current_view;
  // If the current tool is no longer offered on the new layer, the running operation is ended and
  // the tool is swapped for its counterpart. The checked toolbar action is updated to match.
  if (copper && v->tool == tool_polyline) {
    v->finish_operation();
    v->tool = tool_connection;
    connection_action->setChecked(true);
  } else if (!copper && v->tool == tool_connection) {
    v->finish_operation();
    v->tool = tool_polyline;
    polyline_action->setChecked(true);
  } else if (!copper && v->tool == tool_ground_plane) {
    // A plane needs copper: the drawing ends and the select tool takes over.
    v->finish_operation();
    // Unlike the two swaps above, which assign tool directly, this goes through set_tool.
    v->set_tool(tool_select);
  }
}

void win_main::update_recent_files()
{
  // Exactly four recent-file slots are assumed, and each shows only the file name, not its path.
  for (int i = 0; i < 4; ++i)
    recent_file_actions[i]->setText(QFileInfo(recent_files[i]).fileName());
}

void win_main::menu_file_open()
{
  // Empty slots are hidden each time the File menu opens.
  for (int i = 0; i < 4; ++i)
    recent_file_actions[i]->setVisible(!recent_files[i].isEmpty());
}

void win_main::menu_document_open()
{
  // Cleared first so no stale entries remain; with no view the menu stays empty.
  document_menu->clear();
  if (!current_view)
    return;
  const bool schematic = current_view->is_schematic;
  if (schematic) {
    document_menu->addActions({artistic_grid_action, style_action});
  } else {
    document_menu->addAction(layers_action);
    document_menu->addSeparator();
    document_menu->addActions({grid_action, style_action});
  }
  document_menu->addSeparator();
  document_menu->addActions({colours_action, workspace_action});
  // Project schematics get the page and report entries, and project boards the checks and netlist
  // entries. Symbol and footprint files get the library properties entry.
  if (file_type == file_project && schematic) {
    document_menu->addAction(page_action);
    document_menu->addSeparator();
    document_menu->addAction(report_nc_action);
  } else if (file_type == file_project) {
    document_menu->addSeparator();
    document_menu->addActions({realtime_drc_action, insulation_check_action});
    document_menu->addSeparator();
    document_menu->addActions({clean_up_action, update_netlist_action});
  } else {
    document_menu->addSeparator();
    document_menu->addAction(library_properties_action);
  }
}

void win_main::menu_edit_node_open()
{
  node_popup->clear();
  if (!current_view)
    return;
  const myGraphicsView* v = current_view;
  if (v->edit_wire) {
    // The node under edit counts as an end only when it is one of the wire's two nodes. At an end
    // the node can be deleted; elsewhere a node can be inserted.
    const bool on_end = v->edit_wire_node && (v->edit_wire_node == v->edit_wire->node1 ||
                                              v->edit_wire_node == v->edit_wire->node2);
    node_popup->addAction(on_end ? delete_node_action : insert_node_action);
    return;
  }
  if (!v->edit_shape)
    return;
  if (!v->edit_on_vertex) {
    node_popup->addAction(insert_node_action);
    return;
  }
  // A polyline keeps at least 2 points and other shapes at least 3, so deletion is offered only
  // above that. A triangle offers no delete; a four-point polygon does.
  const int minimum = v->edit_shape->type == type_polyline ? 2 : 3;
  if (v->edit_shape->points.size() > minimum)
    node_popup->addAction(delete_node_action);
}

void win_main::menu_edit_component_open()
{
  component_popup->clear();
  if (!current_view)
    return;
  // Rotation is offered while the ident or value text is under edit, and the pad entry while a pad
  // is.
  if (current_view->edit_ident || current_view->edit_value)
    component_popup->addActions({component_rotate_r_action, component_rotate_l_action});
  if (current_view->edit_pad)
    component_popup->addAction(component_pad_action);
}

void win_main::help_web()
{
  // Any running operation is ended before the external program is opened.
  if (current_view)
    current_view->finish_operation();
  QDesktopServices::openUrl(QUrl("https://www.vimaro.example"));
}

void win_main::help_email()
{
  if (current_view)
    current_view->finish_operation();
  QDesktopServices::openUrl(QUrl("mailto:info@vimaro.example"));
}
