/*
 * Builds the main window's actions, menus and toolbars. create_actions makes the window's
 * QActions, each parented to the window, and wires many of them to win_main slots. It then calls
 * the tool, output, key, settings and group helpers in turn. create_menus and create_toolbars only
 * place actions that already exist, so create_actions must run before them. create_toolbars also
 * needs create_menus first, because it hangs drag_mode_menu and node_edit_mode_menu on two toolbar
 * buttons. One action object often sits in several menus and toolbars, so its enabled and checked
 * state is the same in every place it appears.
 */
#include "app/win_main.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QProxyStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// A menu taller than the screen scrolls, instead of breaking into columns past its edge.
class scrolling_menu_style : public QProxyStyle {
public:
  // Returns 1 only for SH_Menu_Scrollable and passes every other hint to QProxyStyle, so the menu
  // otherwise looks like the application style.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override
  {
    return hint == SH_Menu_Scrollable ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The parent owns the new action. Icon names are resolved against the ":/Resources/" Qt resource
// prefix, so "disk.png" loads ":/Resources/disk.png". An empty icon name or empty key sequence
// leaves the action with no icon or no shortcut, which makes the defaults give a plain text item.
QAction* new_action(QObject* parent, const QString& text, const QString& icon = QString(),
                    const QKeySequence& key = QKeySequence())
{
  auto* a = new QAction(text, parent);
  if (!icon.isEmpty())
    a->setIcon(QIcon(":/Resources/" + icon));
  if (!key.isEmpty())
    a->setShortcut(key);
  return a;
}

// Checkable actions toggle on each trigger. Placed in an exclusive QActionGroup, checking one of
// them unchecks the others.
QAction* new_check_action(QObject* parent, const QString& text, const QString& icon = QString(),
                          const QKeySequence& key = QKeySequence())
{
  QAction* a = new_action(parent, text, icon, key);
  a->setCheckable(true);
  return a;
}

// A key that works wherever the focus is inside the window.
QAction* new_key_action(QWidget* window, const QKeySequence& key)
{
  // The action has no text, so it shows nothing if placed in a menu. Adding it to the window is
  // what makes its shortcut fire. The returned pointer is what a caller connects to.
  auto* a = new QAction(window);
  a->setShortcut(key);
  window->addAction(a);
  return a;
}

} // namespace

// The final helper calls depend on order: create_action_groups reads the pointers that
// create_tool_actions sets, so it has to stay after it.
void win_main::create_actions()
{
  // Both new_project_action and new_prj_action reach file_new_prj. The first goes on the Standard
  // toolbar. The second carries Ctrl+N in the File > New submenu. The two open actions follow the
  // same pattern.
  new_project_action = new_action(this, tr("New Project"), "page_white.png");
  new_prj_action = new_action(this, tr("Project"), "page_white.png", QKeySequence("Ctrl+N"));
  new_ssf_action = new_action(this, tr("Schematic Symbol"));
  new_pff_action = new_action(this, tr("PCB Footprint"));
  open_project_action = new_action(this, tr("Open Project"), "folder_page_white.png");
  open_prj_action =
      new_action(this, tr("Project"), "folder_page_white.png", QKeySequence("Ctrl+O"));
  open_ssf_action = new_action(this, tr("Schematic Symbol"));
  open_pff_action = new_action(this, tr("PCB Footprint"));
  close_action = new_action(this, tr("&Close"));
  save_action = new_action(this, tr("&Save"), "disk.png", QKeySequence("Ctrl+S"));
  save_as_action = new_action(this, tr("Save &As..."), QString(), QKeySequence("Ctrl+A"));
  print_action = new_action(this, tr("&Print..."), "printer.png", QKeySequence("Ctrl+P"));
  print_pdf_action = new_action(this, tr("Print to PDF"));
  connect(print_action, &QAction::triggered, this, &win_main::file_print);
  connect(print_pdf_action, &QAction::triggered, this, &win_main::file_print_to_pdf);
  exit_action = new_action(this, tr("E&xit"), QString(), QKeySequence("Ctrl+Q"));
  // The loop takes each element by reference, so the assignment stores the new action in the array
  // itself. The entries start with empty text.
  for (QAction*& a : recent_file_actions)
    a = new_action(this, QString());
  connect(new_project_action, &QAction::triggered, this, &win_main::file_new_prj);
  connect(new_prj_action, &QAction::triggered, this, &win_main::file_new_prj);
  connect(new_ssf_action, &QAction::triggered, this, &win_main::file_new_ssf);
  connect(new_pff_action, &QAction::triggered, this, &win_main::file_new_pff);
  connect(open_project_action, &QAction::triggered, this, &win_main::file_open_prj);
  connect(open_prj_action, &QAction::triggered, this, &win_main::file_open_prj);
  connect(open_ssf_action, &QAction::triggered, this, &win_main::file_open_ssf);
  connect(open_pff_action, &QAction::triggered, this, &win_main::file_open_pff);
  connect(close_action, &QAction::triggered, this, &win_main::file_close);
  connect(save_action, &QAction::triggered, this, &win_main::file_save);
  connect(save_as_action, &QAction::triggered, this, &win_main::file_save_as);
  // Exit goes through QWidget::close, so quitting uses the window's normal close path rather than
  // ending the application directly.
  connect(exit_action, &QAction::triggered, this, &QWidget::close);
  // The slots take no argument, so each recent-file entry is tied by index to its own slot: index
  // 0 to file_recent_1 through index 3 to file_recent_4.
  connect(recent_file_actions[0], &QAction::triggered, this, &win_main::file_recent_1);
  connect(recent_file_actions[1], &QAction::triggered, this, &win_main::file_recent_2);
  connect(recent_file_actions[2], &QAction::triggered, this, &win_main::file_recent_3);
  connect(recent_file_actions[3], &QAction::triggered, this, &win_main::file_recent_4);

  undo_action = new_action(this, tr("&Undo"), "arrow_undo.png", QKeySequence("Ctrl+Z"));
  redo_action = new_action(this, tr("&Redo"), "arrow_redo.png", QKeySequence("Ctrl+Y"));
  undo_history_action = new_action(this, tr("&Undo/Redo history"));
  cut_action = new_action(this, tr("Cu&t"), "cut.png", QKeySequence("Ctrl+X"));
  copy_action = new_action(this, tr("&Copy"), "page_copy.png", QKeySequence("Ctrl+C"));
  paste_action = new_action(this, tr("&Paste"), "page_paste.png", QKeySequence("Ctrl+V"));
  select_track_action = new_action(this, tr("Select Track"));
  select_connected_action = new_action(this, tr("Select Connected Tracks"));
  select_net_action = new_action(this, tr("Select Net"));
  select_all_action = new_action(this, tr("Select All"));
  properties_action = new_action(this, tr("Properties"));
  // Built from Qt::Key_Delete rather than a string, so the shortcut is the bare Delete key with no
  // modifier.
  delete_action = new_action(this, tr("&Delete"), QString(), QKeySequence(Qt::Key_Delete));
  duplicate_action = new_action(this, tr("Duplicate"), QString(), QKeySequence("Ctrl+D"));
  position_action = new_action(this, tr("Edit Position"));
  connect(position_action, &QAction::triggered, this, &win_main::edit_position);
  find_component_action =
      new_action(this, tr("&Find Component"), "find.png", QKeySequence("Ctrl+F"));
  change_side_action = new_action(this, tr("Change Footprint Side"));
  planes_sketch_action = new_action(this, tr("Ground Planes Skecth Mode On"));
  editor_find_action = new_action(this, tr("&Find"), "find.png");
  editor_style_action = new_action(this, tr("Style"), "style.png");
  connect(undo_action, &QAction::triggered, this, &win_main::edit_undo);
  connect(cut_action, &QAction::triggered, this, &win_main::edit_cut);
  connect(copy_action, &QAction::triggered, this, &win_main::edit_copy);
  connect(paste_action, &QAction::triggered, this, &win_main::edit_paste);
  connect(duplicate_action, &QAction::triggered, this, &win_main::edit_duplicate);
  connect(redo_action, &QAction::triggered, this, &win_main::edit_redo);
  connect(find_component_action, &QAction::triggered, this, &win_main::edit_find);
  connect(editor_find_action, &QAction::triggered, this, &win_main::editor_find);
  connect(editor_style_action, &QAction::triggered, this, &win_main::editor_style);
  // wire_width_action is shared by board_edit_popup and track_popup, so one action serves both
  // menus.
  wire_width_action = new_action(this, tr("Wire Width"));
  rotate_r_action =
      new_action(this, tr("Rotate Right"), "shape_rotate_clockwise.png", QKeySequence("Ctrl+R"));
  rotate_l_action =
      new_action(this, tr("Rotate Left"), "shape_rotate_anticlockwise.png", QKeySequence("Ctrl+L"));
  mirror_h_action = new_action(this, tr("Mirror Horizontal"), "shape_flip_horizontal.png");
  mirror_v_action = new_action(this, tr("Mirror Vertical"), "shape_flip_vertical.png");

  documents_manager_action = new_action(this, tr("Documents Manager"));
  layers_action = new_action(this, tr("Layers"));
  connect(layers_action, &QAction::triggered, this, &win_main::documents_layers);
  artistic_grid_action = new_action(this, tr("Artistic Grid"), "grid.png");
  grid_action = new_action(this, tr("Grid"), "grid.png");
  style_action = new_action(this, tr("Style"), "style_edit.png");
  colours_action = new_action(this, tr("Colours"), "color_swatch.png");
  workspace_action = new_action(this, tr("Workspace"));
  page_action = new_action(this, tr("Page Format and Labelling"));
  connect(page_action, &QAction::triggered, this, &win_main::documents_page);
  realtime_drc_action = new_action(this, tr("Realtime DRC"));
  insulation_check_action = new_action(this, tr("Insulation Check"), "drc.png");
  clean_up_action = new_action(this, tr("Clean Up"));
  connect(clean_up_action, &QAction::triggered, this, &win_main::documents_clean_up);
  update_netlist_action = new_action(this, tr("Update Netlist"), "lightning.png");
  connect(update_netlist_action, &QAction::triggered, this, &win_main::documents_update_netlist);
  library_properties_action = new_action(this, tr("Properties"));
  connect(library_properties_action, &QAction::triggered, this,
          &win_main::documents_component_properties);
  report_nc_action = new_action(this, tr("Report NC"));
  connect(report_nc_action, &QAction::triggered, this, &win_main::documents_report);

  // Each helper fills further action members. create_action_groups comes last because it groups
  // actions made by create_tool_actions.
  create_tool_actions();
  create_output_actions();
  create_key_actions();
  connect_settings_actions();
  create_action_groups();
}

void win_main::create_tool_actions()
{
  // drag_mode_action and move_mode_action form an exclusive pair in drag_mode_group. They appear
  // both in drag_mode_menu and in the Edit menu. all_layers_action and active_layer_action form
  // the pair for node editing.
  drag_mode_action = new_check_action(this, "Drag Mode");
  move_mode_action = new_check_action(this, "Move Mode");
  all_layers_action = new_check_action(this, "All layers");
  active_layer_action = new_check_action(this, "Active layer");
  polyline_action = new_check_action(this, tr("Insert Polyline"), "draw_polyline.png");
  ground_plane_action = new_check_action(this, tr("Ground Plane"), "ground_plane.png");
  polygon_action = new_check_action(this, tr("Insert Polygon"), "draw_polygon.png");
  circle_action = new_check_action(this, tr("Insert Circle"), "draw_circle.png");
  hand_action = new_check_action(this, tr("Hand"), "hand.png");
  select_action = new_check_action(this, tr("Select"), "cursor_blue.png");
  edit_node_action = new_check_action(this, tr("Node Edit"), "chart_line.png");
  add_component_action = new_check_action(this, tr("Insert Component"), "chip.png");
  // Besides being a checkable tool in tools_group, Insert Component also calls actions_add
  // whenever it is triggered.
  connect(add_component_action, &QAction::triggered, this, &win_main::actions_add);
  connection_action = new_check_action(this, "Insert Wire", "wire.png");
  rectangle_action = new_check_action(this, tr("Insert Rectangle"), "draw_rect.png");
  text_action = new_check_action(this, tr("Insert Text"), "font.png");
  pin_action = new_check_action(this, tr("Insert Pin"), "flag_blue.png");
  padvia_action = new_check_action(this, tr("Insert Pad/Via"), "pad.png");
  port_action = new_check_action(this, tr("Insert Module Port"), "tag_blue.png");
  set_origin_action = new_check_action(this, tr("Set Origin"), "set_origin.png");
  ruler_action = new_check_action(this, tr("Ruler"), "ruler.png");
  power_action = new_check_action(this, tr("Insert Power"), "power.png");
  edit_component_action = new_check_action(this, tr("Component Edit"), "wand.png");
  // Zoom is a checkable tool in tools_group. Zoom to All is a plain action outside the group, so
  // using it does not change the current tool.
  zoom_action = new_check_action(this, tr("Zoom"), "magnifier.png", QKeySequence("Ctrl+H"));
  zoom_to_all_action = new_action(this, tr("Zoom to All"), "magnifier_all.png");
}

void win_main::create_output_actions()
{
  bom_action = new_action(this, tr("Bill of Materials"));
  gerber_action = new_action(this, tr("Gerber"));
  connect(gerber_action, &QAction::triggered, this, &win_main::output_gerber);
  drill_action = new_action(this, tr("Drill"));
  connect(drill_action, &QAction::triggered, this, &win_main::output_drill);
  board_and_drills_action = new_action(this, tr("Board and Drills"));
  connect(board_and_drills_action, &QAction::triggered, this, &win_main::output_board_and_drills);
  options_action = new_action(this, tr("Options"), "wrench.png");
  library_info_action = new_action(this, tr("Library Info"));
  default_settings_action = new_action(this, tr("Default settings"));
  xml_editor_action = new_action(this, tr("XML editor"));
  char_editor_action = new_action(this, tr("Char editor"));
  unit_converter_action = new_action(this, tr("Length unit converter"));
  user_manual_action = new_action(this, tr("User Manual"), "manual.png", QKeySequence("F1"));
  // While disabled, both the menu item and the F1 shortcut do nothing. The connection made below
  // stays in place for when the action is enabled.
  user_manual_action->setEnabled(false);
  web_action = new_action(this, tr("Vimaro on the web"), "house.png");
  email_action = new_action(this, tr("E-Mail to us"), "email.png");
  about_action = new_action(this, tr("&About"), "information.png");
  connect(bom_action, &QAction::triggered, this, &win_main::output_bom);
  connect(web_action, &QAction::triggered, this, &win_main::help_web);
  connect(email_action, &QAction::triggered, this, &win_main::help_email);
  connect(unit_converter_action, &QAction::triggered, this, &win_main::tools_length_unit_converter);
  connect(xml_editor_action, &QAction::triggered, this, &win_main::tools_xml_editor);
  connect(char_editor_action, &QAction::triggered, this, &win_main::tools_char_editor);
  connect(library_info_action, &QAction::triggered, this, &win_main::tools_library_info);
  connect(user_manual_action, &QAction::triggered, this, &win_main::help_user_manual);
  connect(about_action, &QAction::triggered, this, &win_main::help_about);

  // These actions serve the popups shown while a wire or track is being drawn. finish_here_action
  // and connection_exit_action appear in both wire_popup and track_popup.
  add_via_action = new_action(this, tr("Add Via"));
  finish_here_action = new_action(this, tr("Finish here"));
  finish_on_via_action = new_action(this, tr("Finish on via"));
  connection_exit_action = new_action(this, tr("Exit"));
  connect(finish_here_action, &QAction::triggered, this, &win_main::connection_finish_here);
  connect(finish_on_via_action, &QAction::triggered, this, &win_main::connection_finish_on_via);
  delete_node_action = new_action(this, tr("Delete Node"));
  insert_node_action = new_action(this, tr("Insert Node"));
  component_rotate_r_action = new_action(this, tr("Rotate Right"));
  component_rotate_l_action = new_action(this, tr("Rotate Left"));
  component_pad_action = new_action(this, tr("Properties"));
}

// Escape and Space here; the other window keys are added with the menus.
void win_main::create_key_actions()
{
  // Both keys are window-wide, with no text, and never appear in a menu.
  escape_action = new_key_action(this, QKeySequence(Qt::Key_Escape));
  space_action = new_key_action(this, QKeySequence(Qt::Key_Space));
}

void win_main::create_action_groups()
{
  // A QActionGroup is exclusive by default, so checking any of these 19 tools unchecks the one
  // checked before. The drag and node-edit mode actions are kept out of this group.
  tools_group = new QActionGroup(this);
  for (QAction* a :
       {select_action, edit_node_action, hand_action, zoom_action, connection_action,
        polyline_action, ground_plane_action, circle_action, rectangle_action, polygon_action,
        text_action, pin_action, padvia_action, add_component_action, port_action,
        set_origin_action, ruler_action, power_action, edit_component_action})
    tools_group->addAction(a);
  // Each mode pair has its own exclusive group, separate from tools_group. Choosing a mode
  // therefore leaves the current tool checked, and changing tools keeps the chosen mode.
  drag_mode_group = new QActionGroup(this);
  drag_mode_group->addAction(drag_mode_action);
  drag_mode_group->addAction(move_mode_action);
  node_edit_group = new QActionGroup(this);
  node_edit_group->addAction(all_layers_action);
  node_edit_group->addAction(active_layer_action);
}

void win_main::create_menus()
{
  // These two untitled menus are never added to the menu bar here. create_toolbars attaches them
  // to the Select and Node Edit buttons.
  drag_mode_menu = new QMenu(this);
  drag_mode_menu->addAction(drag_mode_action);
  drag_mode_menu->addAction(move_mode_action);
  node_edit_mode_menu = new QMenu(this);
  node_edit_mode_menu->addAction(all_layers_action);
  node_edit_mode_menu->addAction(active_layer_action);

  file_menu = new QMenu(tr("&File"), this);
  QMenu* new_menu = file_menu->addMenu(tr("New"));
  new_menu->addActions({new_prj_action, new_ssf_action, new_pff_action});
  QMenu* open_menu = file_menu->addMenu(tr("Open"));
  open_menu->addActions({open_prj_action, open_ssf_action, open_pff_action});
  file_menu->addSeparator();
  file_menu->addAction(close_action);
  file_menu->addSeparator();
  file_menu->addActions({save_action, save_as_action});
  file_menu->addSeparator();
  file_menu->addActions({print_action, print_pdf_action});
  // This is the only separator whose pointer is stored. It marks where the recent-file entries
  // begin in the File menu.
  recent_separator = file_menu->addSeparator();
  for (QAction* a : recent_file_actions)
    file_menu->addAction(a);
  file_menu->addSeparator();
  file_menu->addAction(exit_action);
  // menu_file_open runs each time just before the File menu appears, so it sees the menu at its
  // current state.
  connect(file_menu, &QMenu::aboutToShow, this, &win_main::menu_file_open);

  transform_menu = new QMenu(tr("Transform"), this);
  transform_menu->addActions({rotate_r_action, rotate_l_action});
  transform_menu->addSeparator();
  transform_menu->addActions({mirror_h_action, mirror_v_action});

  edit_menu = new QMenu(tr("&Edit"), this);
  edit_menu->addActions({undo_action, redo_action, undo_history_action});
  edit_menu->addSeparator();
  edit_menu->addActions({cut_action, copy_action, paste_action});
  edit_menu->addSeparator();
  edit_menu->addActions({drag_mode_action, move_mode_action});
  edit_menu->addSeparator();
  edit_menu->addActions(
      {select_track_action, select_connected_action, select_net_action, select_all_action});
  edit_menu->addSeparator();
  edit_menu->addActions({delete_action, duplicate_action, position_action});
  edit_menu->addSeparator();
  edit_menu->addAction(find_component_action);
  edit_menu->addSeparator();
  // The same transform_menu object also becomes a submenu of both edit popups below.
  edit_menu->addMenu(transform_menu);
  edit_menu->addSeparator();
  edit_menu->addAction(change_side_action);
  edit_menu->addSeparator();
  edit_menu->addAction(planes_sketch_action);
  edit_menu->addSeparator();
  edit_menu->addAction(properties_action);

  project_menu = new QMenu(tr("&Project"), this);
  connect(project_menu, &QMenu::aboutToShow, this, &win_main::menu_project_open);
  // Parented to project_menu but not added to it here. It gets a scrolling style, so a long
  // document list stays on screen.
  more_documents_menu = new QMenu(tr("More Documents"), project_menu);
  // Made after the menu, the style outlives it.
  auto* scrolling = new scrolling_menu_style;
  // QWidget::setStyle does not take ownership of the style, so parenting it to the window is what
  // deletes it.
  scrolling->setParent(this);
  more_documents_menu->setStyle(scrolling);
  // document_menu starts with no title. menu_document_open runs before each showing.
  document_menu = new QMenu(QString(), this);
  connect(document_menu, &QMenu::aboutToShow, this, &win_main::menu_document_open);
  part_menu = new QMenu(tr("Part"), this);

  // These window-wide keys are made here rather than in create_key_actions, so they exist only
  // once create_menus has run.
  tab_action = new_key_action(this, QKeySequence("Tab"));
  pan_up_action = new_key_action(this, QKeySequence(Qt::Key_Up));
  pan_down_action = new_key_action(this, QKeySequence(Qt::Key_Down));
  pan_left_action = new_key_action(this, QKeySequence(Qt::Key_Left));
  pan_right_action = new_key_action(this, QKeySequence(Qt::Key_Right));
  zoom_in_action = new_key_action(this, QKeySequence(Qt::Key_PageUp));
  zoom_out_action = new_key_action(this, QKeySequence(Qt::Key_PageDown));

  output_menu = new QMenu(tr("&Output"), this);
  output_menu->addAction(bom_action);
  output_menu->addSeparator();
  output_menu->addActions({gerber_action, drill_action, board_and_drills_action});

  tools_menu = new QMenu(tr("&Tools"), this);
  tools_menu->addActions({options_action, default_settings_action});
  tools_menu->addSeparator();
  tools_menu->addActions({xml_editor_action, char_editor_action, library_info_action});
  tools_menu->addSeparator();
  tools_menu->addAction(unit_converter_action);

  help_menu = new QMenu(tr("&Help"), this);
  help_menu->addAction(user_manual_action);
  help_menu->addSeparator();
  help_menu->addActions({web_action, email_action});
  help_menu->addSeparator();
  help_menu->addAction(about_action);

  // The loop gives both popups the same opening block: selection actions,
  // delete/duplicate/position, and the shared transform submenu. Each popup then gets its own
  // tail, and Properties comes last in both.
  const QList<QAction*> selection_part = {select_track_action, select_connected_action,
                                          select_net_action, select_all_action};
  sheet_edit_popup = new QMenu(tr("&Edit"), this);
  board_edit_popup = new QMenu(tr("&Edit"), this);
  for (QMenu* m : {sheet_edit_popup, board_edit_popup}) {
    m->addActions(selection_part);
    m->addSeparator();
    m->addActions({delete_action, duplicate_action, position_action});
    m->addSeparator();
    m->addMenu(transform_menu);
    m->addSeparator();
  }
  sheet_edit_popup->addAction(properties_action);
  board_edit_popup->addAction(wire_width_action);
  board_edit_popup->addSeparator();
  board_edit_popup->addAction(change_side_action);
  board_edit_popup->addSeparator();
  board_edit_popup->addAction(planes_sketch_action);
  board_edit_popup->addSeparator();
  board_edit_popup->addAction(properties_action);

  info_edit_menu = new QMenu(tr("&Edit"), this);
  info_edit_menu->addActions({undo_action, redo_action});
  info_edit_menu->addSeparator();
  info_edit_menu->addActions({cut_action, copy_action, paste_action});
  info_edit_menu->addSeparator();
  info_edit_menu->addAction(editor_find_action);
  info_edit_menu->addSeparator();
  info_edit_menu->addAction(editor_style_action);

  // wire_popup and track_popup share finish_here_action and connection_exit_action. The track
  // popup adds via and width choices around them.
  wire_popup = new QMenu(this);
  wire_popup->addAction(finish_here_action);
  wire_popup->addSeparator();
  wire_popup->addAction(connection_exit_action);
  track_popup = new QMenu(this);
  track_popup->addAction(add_via_action);
  track_popup->addSeparator();
  track_popup->addActions({finish_here_action, finish_on_via_action});
  track_popup->addSeparator();
  track_popup->addAction(wire_width_action);
  track_popup->addSeparator();
  track_popup->addAction(connection_exit_action);

  // Both popups are created untitled and with no items. Their aboutToShow slots run before each
  // showing.
  node_popup = new QMenu(QString(), this);
  connect(node_popup, &QMenu::aboutToShow, this, &win_main::menu_edit_node_open);
  component_popup = new QMenu(QString(), this);
  connect(component_popup, &QMenu::aboutToShow, this, &win_main::menu_edit_component_open);
}

void win_main::create_toolbars()
{
  // QMainWindow::saveState and restoreState match toolbars by objectName. These short names must
  // stay stable for a saved layout to restore.
  standard_toolbar = addToolBar(tr("Standard"));
  standard_toolbar->setObjectName("S");
  standard_toolbar->addActions(
      {new_project_action, open_project_action, save_action, print_action});

  zoom_toolbar = addToolBar(tr("Zoom"));
  zoom_toolbar->setObjectName("Z");
  zoom_toolbar->addActions(
      {zoom_action, zoom_to_all_action, hand_action, set_origin_action, ruler_action});

  drawing_toolbar = addToolBar(tr("Drawing"));
  drawing_toolbar->setObjectName("D");
  drawing_toolbar->addActions({select_action, edit_node_action, connection_action, text_action,
                               polyline_action, circle_action, rectangle_action, polygon_action,
                               ground_plane_action, pin_action, padvia_action, add_component_action,
                               port_action, power_action, edit_component_action,
                               update_netlist_action});
  // setMenu gives the tool button an attached menu. With DelayedPopup, a click triggers the tool
  // and press-and-hold opens the mode menu. The qobject_cast check skips the button if
  // widgetForAction does not return a QToolButton.
  select_action->setMenu(drag_mode_menu);
  edit_node_action->setMenu(node_edit_mode_menu);
  for (QAction* a : {select_action, edit_node_action})
    if (auto* button = qobject_cast<QToolButton*>(drawing_toolbar->widgetForAction(a)))
      button->setPopupMode(QToolButton::DelayedPopup);
}
