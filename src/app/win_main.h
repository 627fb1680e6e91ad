#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QSet>
#include <QString>

#include "view/tools/tool_host.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QComboBox;
class QLabel;
class QMenu;
class QProcess;
class QSettings;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class Zoom;
class myGraphicsView;
struct font_char;
struct myComponent;
struct myObject;
struct node_data;

// Document kinds of a project.
enum : char { document_sheet = 0, document_board = 1, document_info = 2 };

// The one main window: actions, menus, toolbars, the project's documents and the file
// commands. Split over win_main.cpp (start and exit), win_main_actions.cpp (actions, menus,
// toolbars), win_main_rules.cpp (enabling rules, menus refilled on show),
// win_main_selection.cpp (the edit actions' enabling from the selection),
// win_main_editing.cpp, win_main_select.cpp and win_main_properties.cpp (the editing
// commands), win_main_status.cpp (the status bar), win_main_documents.cpp (documents and
// tabs), win_main_files.cpp (file commands and recent files), win_main_tools.cpp (Tools menu
// dialogs), win_main_document_dialogs.cpp (the dialogs that edit the current document) and
// win_main_dialogs.cpp (the other dialog slots, undo and help); the board logic lives in
// board/.
class win_main : public QMainWindow, public tool_host {
  Q_OBJECT

public:
  explicit win_main(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~win_main() override;

  void load_vector_font();

  // Documents and tabs.
  void add_document(char kind, QString name);
  // The reader's way to add a document to a project: it becomes the current view, scene or
  // info editor while its tab stays behind the first.
  void add_read_document(char kind, QString name);
  // Called by the reader when it has read a document of a project.
  void end_read_document();
  QString default_document_name(char kind) const;
  bool check_document_name(QString name, int tab_index);
  char document_kind(QWidget* page) const;
  QString unique_component_ident(QString prefix, bool also_clipboard) const;
  int first_free_pin_number(bool also_clipboard) const;
  int first_free_pad_number(bool also_clipboard) const;
  void update_title_blocks();
  void remove_isolated_nodes_all();
  void menu_part_update();
  void update_layer_tools();
  // Selection-driven enabling, in win_main_selection.cpp.
  bool selection_editable() const;
  // Edit > Properties on one selected component.
  void edit_component_properties(myComponent* component);
  // The clipboard commands, in win_main_clipboard.cpp.
  char current_document_kind() const;
  bool paste_available() const;
  // Marks the open project modified for changes made outside the undo stacks.
  void mark_project_modified();
  // Deletes the document of that tab, which is the current one; in
  // win_main_documents_manager.cpp.
  void remove_document(int tab_index);
  // Puts sheet_views and all_views in tab order.
  void order_documents_as_tabs();

  // Editing commands, in win_main_editing.cpp, win_main_select.cpp and
  // win_main_properties.cpp.
  void disconnect_selected_pins();
  void push_delete_clean_up();
  void select_connected(myObject* wire, bool whole);
  void apply_wire_pen_width();

  // The status bar, in win_main_status.cpp.
  void create_status_bar();
  void sb_refresh();
  void sb_grid_tooltip();
  void sb_style_tooltip();

  // File commands.
  bool ask_save_changes();
  bool open_file(QString path);
  bool save_file(QString path);
  // What a save writes: the project's tab pages in order, or the one symbol or footprint view.
  QList<QWidget*> written_documents() const;
  void close_documents();
  bool check_anchor_inside();
  void link_board_components() override;
  void add_recent_file(QString path);
  void update_recent_files();

  // What the view's tools ask of the window, in win_main_tool_host.cpp.
  bool edit_new_object(myObject* object, const QString& title) override;
  bool ask_pad_not_via() override;
  void warn_cant_finish() override;
  void detach_moving_selection() override;
  void show_popup(tool_popup menu, QPoint global) override;
  void check_tool_action(char tool) override;
  char remembered_tool(bool schematic) override;
  void clear_message() override;
  void show_message(const QString& text) override;
  int pick_count() const;

  // Net numbering, in board/win_main_nets.cpp. Nets are written directly, outside undo.
  void propagate_net(node_data* node, int net);
  // Every net of the board from scratch: on opening, in Update Netlist and as the reference.
  void renumber_nets();
  // After each step of a project's document, its Undo and its Redo: the board's nets where
  // an edit changed its connections or its pairing, and the ratsnest of the nets it changed.
  void renumber_stale_nets() override;
  void collect_connected(QList<node_data*>& list, node_data* node);
  // The netlist of every sheet into netlist_table, in board/win_main_netlist.cpp; the sheet
  // nodes take the nets of their groups.
  void build_netlist();
  // The search and the question loop of Clean Up, on the current document, in
  // board/win_main_clean_up.cpp.
  void board_clean_up();
  // The board's pad nodes take the nets of netlist_table, through undo commands; in
  // board/win_main_update_netlist.cpp with Update Netlist.
  void update_pad_net_ids();

  // The ratsnest, in board/win_main_ratsnest.cpp; they work on the current document.
  void ratsnest_net(int net);
  void collect_dynamic_ratsnest_targets(node_data* start) override;
  void nearest_dynamic_ratsnest_target(node_data* node) override;

  // Routing, in board/win_main_routing.cpp: each press after a connection's first adds the
  // segment from the previous press; on boards the realtime design-rule check may refuse it.
  bool connection_add_segment() override;
  bool connection_check_junction(node_data* node);

  QTabWidget* project_tabs = nullptr;
  // The stroke font lives in the global vector_font (data/font_char.h); the window only
  // fills it at start.
  int symbol_part_count = 1;

  QMenu* sheet_edit_popup = nullptr;
  QMenu* board_edit_popup = nullptr;
  QMenu* wire_popup = nullptr;
  QMenu* track_popup = nullptr;
  QMenu* node_popup = nullptr;
  QMenu* component_popup = nullptr;
  QMenu* transform_menu = nullptr;
  QMenu* node_edit_mode_menu = nullptr;
  QMenu* drag_mode_menu = nullptr;
  QMenu* file_menu = nullptr;
  QMenu* edit_menu = nullptr;
  QMenu* info_edit_menu = nullptr;
  QMenu* project_menu = nullptr;
  QMenu* more_documents_menu = nullptr; // the documents past the first ones in project_menu
  QMenu* part_menu = nullptr;
  QMenu* document_menu = nullptr;
  QMenu* output_menu = nullptr;
  QMenu* tools_menu = nullptr;
  QMenu* help_menu = nullptr;

  // File actions.
  QAction* new_project_action = nullptr; // toolbar twin of New > Project
  QAction* new_prj_action = nullptr;
  QAction* new_ssf_action = nullptr;
  QAction* new_pff_action = nullptr;
  QAction* open_project_action = nullptr; // toolbar twin of Open > Project
  QAction* open_prj_action = nullptr;
  QAction* open_ssf_action = nullptr;
  QAction* open_pff_action = nullptr;
  QAction* close_action = nullptr;
  QAction* save_action = nullptr;
  QAction* save_as_action = nullptr;
  QAction* print_action = nullptr;
  QAction* print_pdf_action = nullptr;
  QAction* exit_action = nullptr;
  QAction* recent_file_actions[4] = {};
  // Edit actions.
  QAction* undo_action = nullptr;
  QAction* redo_action = nullptr;
  QAction* undo_history_action = nullptr;
  QAction* cut_action = nullptr;
  QAction* copy_action = nullptr;
  QAction* paste_action = nullptr;
  QAction* select_track_action = nullptr;
  QAction* select_connected_action = nullptr;
  QAction* select_net_action = nullptr;
  QAction* select_all_action = nullptr;
  QAction* properties_action = nullptr;
  QAction* delete_action = nullptr;
  QAction* duplicate_action = nullptr;
  QAction* position_action = nullptr;
  QAction* find_component_action = nullptr;
  QAction* change_side_action = nullptr;
  QAction* planes_sketch_action = nullptr;
  QAction* editor_find_action = nullptr;
  QAction* editor_style_action = nullptr;
  QAction* wire_width_action = nullptr;
  QAction* rotate_r_action = nullptr;
  QAction* rotate_l_action = nullptr;
  QAction* mirror_h_action = nullptr;
  QAction* mirror_v_action = nullptr;
  // Project and document actions.
  QAction* documents_manager_action = nullptr;
  QAction* layers_action = nullptr;
  QAction* artistic_grid_action = nullptr;
  QAction* grid_action = nullptr;
  QAction* style_action = nullptr;
  QAction* colours_action = nullptr;
  QAction* workspace_action = nullptr;
  QAction* page_action = nullptr;
  QAction* realtime_drc_action = nullptr;
  QAction* insulation_check_action = nullptr;
  QAction* clean_up_action = nullptr;
  QAction* update_netlist_action = nullptr;
  QAction* library_properties_action = nullptr;
  QAction* report_nc_action = nullptr;
  // Mode and tool actions.
  QAction* drag_mode_action = nullptr;
  QAction* move_mode_action = nullptr;
  QAction* all_layers_action = nullptr;
  QAction* active_layer_action = nullptr;
  QAction* polyline_action = nullptr;
  QAction* ground_plane_action = nullptr;
  QAction* polygon_action = nullptr;
  QAction* circle_action = nullptr;
  QAction* hand_action = nullptr;
  QAction* select_action = nullptr;
  QAction* edit_node_action = nullptr;
  QAction* add_component_action = nullptr;
  QAction* connection_action = nullptr;
  QAction* rectangle_action = nullptr;
  QAction* text_action = nullptr;
  QAction* pin_action = nullptr;
  QAction* padvia_action = nullptr;
  QAction* port_action = nullptr;
  QAction* set_origin_action = nullptr;
  QAction* ruler_action = nullptr;
  QAction* power_action = nullptr;
  QAction* edit_component_action = nullptr;
  QAction* zoom_action = nullptr;
  QAction* zoom_to_all_action = nullptr;
  // Output, Tools and Help actions.
  QAction* bom_action = nullptr;
  QAction* gerber_action = nullptr;
  QAction* drill_action = nullptr;
  QAction* board_and_drills_action = nullptr;
  QAction* options_action = nullptr;
  QAction* library_info_action = nullptr;
  QAction* default_settings_action = nullptr;
  QAction* xml_editor_action = nullptr;
  QAction* char_editor_action = nullptr;
  QAction* unit_converter_action = nullptr;
  QAction* user_manual_action = nullptr;
  QAction* web_action = nullptr;
  QAction* email_action = nullptr;
  QAction* about_action = nullptr;
  // Context-menu actions.
  QAction* add_via_action = nullptr;
  QAction* finish_here_action = nullptr;
  QAction* finish_on_via_action = nullptr;
  QAction* connection_exit_action = nullptr;
  QAction* delete_node_action = nullptr;
  QAction* insert_node_action = nullptr;
  QAction* component_rotate_r_action = nullptr;
  QAction* component_rotate_l_action = nullptr;
  QAction* component_pad_action = nullptr;
  // Window-level key actions.
  QAction* escape_action = nullptr;
  QAction* tab_action = nullptr;
  QAction* space_action = nullptr;
  QAction* pan_up_action = nullptr;
  QAction* pan_down_action = nullptr;
  QAction* pan_left_action = nullptr;
  QAction* pan_right_action = nullptr;
  QAction* zoom_in_action = nullptr;
  QAction* zoom_out_action = nullptr;
  QAction* recent_separator = nullptr;
  QActionGroup* tools_group = nullptr;
  QActionGroup* drag_mode_group = nullptr;
  QActionGroup* node_edit_group = nullptr;

  QToolBar* standard_toolbar = nullptr;
  QToolBar* drawing_toolbar = nullptr;
  QToolBar* zoom_toolbar = nullptr;

  // Built with the status bar; null until then.
  QStatusBar* status_bar = nullptr;
  QComboBox* layer_combo = nullptr;
  QToolButton* grid_button = nullptr;
  QToolButton* style_button = nullptr;
  QLabel* x_label = nullptr;
  QLabel* y_label = nullptr;
  QLabel* dx_label = nullptr;
  QLabel* dy_label = nullptr;
  QComboBox* unit_combo = nullptr;
  Zoom* zoom_box = nullptr;

  bool project_menu_dirty = true;
  char last_tool_sheet = 0;
  char last_tool_board = 0;
  bool untitled = false;
  QProcess* help_process = nullptr;
  bool make_part_pins_on_load = false;
  QList<QString> available_part_names;
  QList<int> available_part_idstamps;
  QList<int> available_part_numbers;

public slots:
  void rebuild_ratsnest();
  // The ratsnest of the given nets again, the others kept; all of it at the next paint when
  // the kept lines are not valid.
  void update_ratsnest(const QSet<int>& nets);
  // The board's paint: the lines brought up to date.
  void refresh_ratsnest();
  void connection_finish_here();
  void connection_finish_on_via();
  void change_selection();
  void change_file_type(char type);
  void change_document(int tab_index);
  void menu_file_open();
  void menu_document_open();
  void menu_edit_node_open();
  void menu_edit_component_open();
  void menu_project_open();
  void menu_project_esegui_voce();
  void menu_part_esegui_voce();
  void TE_popup_menu(QPoint pos);
  void edit_can_undo_changed(bool can);
  void edit_can_redo_changed(bool can);
  void help_web();
  void help_email();
  void tools_length_unit_converter();
  void tools_xml_editor();
  void tools_char_editor();
  void tools_library_info();

  // Dialog, undo and help slots, in win_main_dialogs.cpp.
  void edit_find();
  void editor_find();
  void editor_style();
  void edit_undo();
  void edit_redo();
  void help_about();
  void help_user_manual();
  void documents_layers();
  void output_bom();
  void file_print();
  void file_print_to_pdf();

  // Dialogs of the current document, in win_main_document_dialogs.cpp.
  void documents_page();
  void edit_position();

  // Inserting components and their properties, in win_main_parts.cpp.
  void actions_add();
  void documents_component_properties();

  // Board and sheet checks, in board/.
  void documents_report();
  void documents_clean_up();
  void documents_update_netlist();

  // Settings, design rules and options, in win_main_settings.cpp.
  void documents_colours();
  void documents_workspace();
  void documents_style();
  void documents_artistic_grid();
  void documents_grid();
  void tools_general_default_settings();
  void documents_realtime_drc();
  void documents_insulation_check();
  void tools_options();
  // In win_main_history.cpp.
  void edit_undo_redo_history();
  // The documents manager, in win_main_documents_manager.cpp.
  void project_documents_manager();
  // The clipboard commands, in win_main_clipboard.cpp.
  void edit_cut();
  void edit_copy();
  void edit_duplicate();
  void edit_paste();

  void file_new_prj();
  void file_new_ssf();
  void file_new_pff();
  void file_open_prj();
  void file_open_ssf();
  void file_open_pff();
  void file_recent_1();
  void file_recent_2();
  void file_recent_3();
  void file_recent_4();
  void file_save();
  void file_save_as();
  void file_close();

  void output_drill();
  void output_gerber();
  void output_board_and_drills();

  // Editing commands.
  void edit_delete();
  void edit_change_side();
  void actions_rotate_r();
  void actions_rotate_l();
  void actions_mirror_h();
  void actions_mirror_v();
  void edit_node_delete();
  void edit_select_t();
  void edit_select_c();
  void edit_select_n();
  void mainwindow_select_tab();
  void edit_properties();
  void edit_component_pad();
  void actions_wire_width();

  // The status bar.
  void sb_layer_changed(int index);
  void sb_grid_pressed();
  void sb_style_pressed();
  void sb_um_change(int index);
  // The cursor's place, and its offset from the start point while a drawing runs.
  void sb_show_position(QPoint at);

  // Tool, mode and view slots, in win_main_tool_slots.cpp.
  void actions_select();
  void actions_edit_node();
  void actions_zoom();
  void actions_hand();
  void actions_connection();
  void actions_polyline();
  void actions_polygon();
  void actions_circle();
  void actions_rectangle();
  void actions_text();
  void actions_pin();
  void actions_padvia();
  void actions_port();
  void actions_set_origin();
  void actions_ruler();
  void actions_add_power();
  void actions_edit_component();
  void actions_ground_plane();
  void actions_zoom_to_all();
  void edit_select_all();
  void edit_ground_planes_sketch_mode_on();
  void connection_exit();
  void actions_escape();
  void actions_mode_drag();
  void actions_mode_move();
  void actions_edit_node_all_layers();
  void actions_edit_node_active_layer();
  void mainwindow_select_spacebar();
  void mainwindow_panUp();
  void mainwindow_panDown();
  void mainwindow_panLeft();
  void mainwindow_panRight();
  void mainwindow_zoom_in();
  void mainwindow_zoom_out();
  void line_exit();
  void edit_node_insert();
  void edit_component_rotate_r();
  void edit_component_rotate_l();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void create_actions();
  void create_menus();
  void create_toolbars();
  void create_tool_actions();
  void create_output_actions();
  void run_gerber_dialog(bool board_and_drills);
  void run_print_dialog(bool to_pdf);
  void create_key_actions();
  void create_action_groups();
  void connect_settings_actions();
  void connect_tool_slots();
  void choose_tool(char tool);
  void scroll_view(bool vertical, int direction);
  void rotate_component_text(bool clockwise);
  void set_file_actions_enabled(bool enabled);
  void set_status_widgets_enabled(bool enabled);
  void apply_document_rules(bool schematic);
  void show_info_document();
  void show_graphic_document(int tab_index);
  bool info_tab_current() const;
  QWidget* undo_signal_document() const;
  bool some_tab_marked() const;
  void disconnect_document(QWidget* page);
  void close_text_dialogs();
  void step_undo_history(bool back);
  myGraphicsView* add_view(char kind, const QString& name);
  void create_project_tabs();
  QWidget* new_project_page(char kind, const QString& name);
  void add_project_tab(QWidget* page);
  // A tab's icon by its document's kind, each picture read once: reading it for each tab
  // took longer than the tab.
  QIcon document_icons[3];
  void lay_out_like_first_page(QWidget* page);
  void delete_document(QWidget* page);
  void delete_project_tabs();
  void set_file_title(const QString& path, const QString& name);
  bool save_titled();
  void reset_undo_marks();
  QString ask_new_file_name();
  void remember_project_directory(const QString& path);
  void open_chosen(const QString& path);
  void open_recent(int index);
  void start_new_file(const QString& name, quint8 type);
  void add_label(quint8 type, quint8 layer, QPoint at);
  void connect_edit_actions();
  void detach_selection();
  void transform_selection(const QString& macro, bool rotate, bool flag);
  void focus_current_view();
  // Ends the connection with a last segment to the cursor's end, unless that is refused.
  void connection_finish_at_end();
  void part_available();
  void place_available_part(int index);
  void run_component_properties(myComponent* component, bool alias_mode);
  bool check_editable(const QString& refusal);
  void copy_to_clipboard();

  // The settings store this window opened; app_settings points at it.
  QSettings* own_settings = nullptr;
  // Project changes made outside the undo stacks since the last save.
  bool changed_outside_undo = false;
  // While close_documents deletes tabs, currentChanged must not reach change_document.
  bool closing_documents = false;
  // The document of a project being read, which gets its tab once it is read.
  QWidget* page_being_read = nullptr;
};
