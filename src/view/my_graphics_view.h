#pragma once

#include <QCursor>
#include <QGraphicsView>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <vector>

#include "data/copper_tracker.h"
#include "data/layers.h"
#include "data/my_component.h"

class QIcon;
class QLabel;
class QMatrix;
class myGraphicsScene;
class paint_index;
class tool_host;
struct myObject;
struct tool_click;

// Tool codes of the view.
enum : char {
  tool_select = 0,
  tool_edit_node = 1,
  tool_zoom = 2,
  tool_hand = 3,
  tool_connection = 4,
  tool_polyline = 5,
  tool_polygon = 6,
  tool_circle = 7,
  tool_rectangle = 8,
  tool_text = 9,
  tool_pin = 10,
  tool_pad_via = 11,
  tool_port = 12,
  tool_placement = 13,
  tool_set_origin = 14,
  tool_ruler = 15,
  tool_power = 16,
  tool_edit_component = 17,
  tool_ground_plane = 18
};

// One graphic document and its canvas. The scene owns the drawing objects in it; the view
// owns its components, its nodes (every node made by new_node or brought into the document),
// the title-block texts, the probe wire, and the records its undo commands took out of the
// document. Commands never delete: the view frees those retired records when its undo stack
// is cleared and when it dies.
class myGraphicsView : public QGraphicsView {
  Q_OBJECT

public:
  myGraphicsView(myGraphicsScene* scene, QWidget* parent, bool is_schematic, QString name);
  ~myGraphicsView() override;

  node_data* new_node();
  void clear_lists();

  // Moving records between the document and the retired lists, in my_graphics_view_store.cpp.
  void retire_object(myObject* object);
  void restore_object(myObject* object);
  void retire_component(myComponent* component);
  void restore_component(myComponent* component);
  void retire_node(node_data* node);
  void restore_node(node_data* node);
  void retire_objects(const QList<myObject*>& list);
  void restore_objects(const QList<myObject*>& list);
  void retire_components(const QList<myComponent*>& list);
  void restore_components(const QList<myComponent*>& list);
  void retire_nodes(const QList<node_data*>& list);
  // Appends each node not yet listed.
  void restore_nodes(const QList<node_data*>& list);
  // Empties `nodes` and hands the nodes over to the caller, who puts them in another view.
  QList<node_data*> take_nodes();
  // Clears the undo stack and frees the retired records.
  void clear_undo();
  void clear_edit_fields();

  // Operations and their macros, in my_graphics_view_operation.cpp. An operation that spans
  // mouse events keeps its macro open here until its release or finish_operation.
  void begin_operation_macro(const QString& text, bool move);
  // False when the step it ends was refused.
  bool end_operation_macro();
  void finish_operation();
  // A command that changes the selection, or what a held move's frames were painted for,
  // ends the move first, as Delete does: the release moves nothing that was not shown moving.
  void end_held_move();
  // Undo steps, in my_graphics_view_steps.cpp. Every macro opens and closes here, so that
  // the outermost end is known. Each step, an outermost macro or a push outside a macro,
  // ends in settle_step, which takes back and drops a step that leaves a record off the
  // canvas, and then returns false.
  void begin_macro(const QString& text);
  bool end_macro();
  bool settle_step();
  // Undoes a press whose point lies off the canvas, as if it never came.
  void refuse_click();
  // Tells that an edit or a click was refused for lying off the canvas.
  void report_refusal();
  static QString off_canvas_message();
  int paper_size_index() const;
  // The first pin or part-pin, or the first pad, of the scene with this number, else null.
  myObject* find_pin(int number) const;
  myObject* find_pad(int number) const;
  void build_zoom_cursor();

  // Selection and picking, in my_graphics_view_selection.cpp and my_graphics_view_picking.cpp.
  void pick_at(int x, int y);
  std::vector<myObject*> pick_candidates(QPoint at, int t) const;
  QRect toggle_picks();
  void toggle_in_band();
  void select_all();
  void deselect_all();
  // Selects these records of the current view as well, with their nodes.
  void select_records(const QList<myObject*>& objects, const QList<myComponent*>& components);
  void collect_selected_nodes();
  QRect selection_bounds(bool recompute);
  QPoint selection_anchor();
  int net_at(QPoint at) const;
  void clear_marks();
  void mark_net();
  static bool is_free_node(const node_data* node);
  void zoom_to_selection();
  // The bounds of the selection at its last recompute, shared by all views.
  static QRect selection_cache;

  // Zoom, pan and cursors, in my_graphics_view_zoom.cpp.
  bool zoom_by(double factor);
  void zoom_to_rect_exact(QRect rect);
  void zoom_to_rect(QRect rect);
  void zoom_page();
  void zoom_page_width();
  void zoom_page_height();
  void zoom_default();
  void zoom_to_all();
  void zoom_in(QGraphicsView::ViewportAnchor anchor);
  void zoom_out(QGraphicsView::ViewportAnchor anchor);
  QRect selection_rect_in_view(QRect rect) const;
  void apply_tool();
  void send_synthetic_move(QPoint viewport_point);
  void wheelEvent(QWheelEvent* event) override;

  // Mouse input, in my_graphics_view_mouse.cpp; the tools are in tools/.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The move handler's work without the pan: end point, tool and status bar.
  void follow_cursor(const tool_click& click);
  void set_start_point(int x, int y);
  void set_tool(char new_tool);
  void restore_tool();
  void split_node_if_needed(node_data* node);
  // The toolkit's own handling: rubber band and hand drag.
  void base_press(QMouseEvent* event);
  void base_move(QMouseEvent* event);
  void base_release(QMouseEvent* event);

  // Node links, in my_graphics_view_nodes.cpp.
  void remove_isolated_nodes();
  void relink_node(node_data* node);
  void relink_nodes(const QList<node_data*>& list);
  // Tells the board's tracker that these nodes changed their wires, owner or net.
  void report_nodes(const QList<node_data*>& list);
  void join_coincident_nodes(node_data* node);
  void join_selected_nodes();

  // The clipboard, in my_graphics_view_clipboard.cpp and my_graphics_view_paste.cpp.
  void copy_selection_to_clipboard();
  myObject* clone_object(const myObject* object, myComponent* owner);
  myComponent* clone_component(const myComponent* component);
  void clipboard_backup();
  void clipboard_restore();
  void move_clipboard_to(int x, int y, bool reset);
  QPoint clipboard_centre() const;
  // False when the numbers ran out, and some pins or pads kept number 0.
  bool renumber_clipboard();
  void paste_clipboard();
  myComponent* find_component(const QString& ident) const;
  static myComponent* find_clipboard_component(const QString& ident);
  static myObject* find_clipboard_pin(int number);
  static myObject* find_clipboard_pad(int number);

  // Moving the selection, in my_graphics_view_moving.cpp.
  void mark_moving(char mode);
  // Marks one record as moving; mark_moving clears it again.
  void set_moving(myObject* o);
  void set_moving(node_data* n);
  // False when the move was refused.
  bool commit_move(char mode);

  // The parts of multi-part symbols, in my_graphics_view_parts.cpp.
  void make_part_pins(myComponent* component, bool in_clipboard);
  void next_part();

  // Document painting, in my_graphics_view_paint.cpp. The two hooks paint this view with its
  // own scene, made current for the paint.
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void draw_title_block(QPainter* painter, QMatrix* matrix);
  void paint_layer_pads(QPainter* painter, QMatrix* matrix, bool on_screen, int layer);
  void paint_pads_and_vias(QPainter* painter, QMatrix* matrix, bool on_screen);
  void paint_drills(QPainter* painter, QMatrix* matrix);
  // The drills of the moving owners, which the drills pass leaves out while the press keeps
  // its frame.
  void paint_moving_drills(QPainter* painter, QMatrix* matrix);
  void paint_junctions(QPainter* painter, QMatrix* matrix);
  // The eight handles around a frame in the form selection_rect_in_view returns.
  void paint_selection_handles(QPainter* painter, QRect frame);
  static QIcon layer_colour_icon(int layer, int size);

  // Grid, snapping and angle constraints, in my_graphics_view_grid.cpp.
  double grid_step() const;
  QPoint round_to_grid(QPoint p) const;
  QPoint snap_to_grid(int x, int y) const;
  QPoint constrain_eight_directions(int start_x, int start_y, int x, int y) const;
  QPoint constrain_square(QPoint start, QPoint cursor) const;
  QPoint constrain_two_legs(QPoint start, QPoint cursor) const;
  void snap_point(int x, int y, QPoint& point, node_data*& node) const;
  void update_end_point(int x, int y);
  int current_pen_width() const;
  bool all_layers_active() const;

  QString name;
  bool is_schematic = false;
  bool is_preview = false;
  QPoint origin;
  int pagewidth = 0;
  int pageheight = 0;
  bool layer_visible[layer_count] = {};
  bool layer_printable[layer_count] = {};
  bool layer_gerber[layer_count] = {};
  quint8 active_layer = 0;
  QLabel* ruler_label = nullptr;
  QCursor zoom_cursor;
  char tool = 0;
  bool preview_ready = false;
  bool ratsnest_dirty = true;
  // A board's node nets wait for renumbering at the end of the step.
  bool nets_stale = false;
  // The project board's nets and islands, kept from step to step.
  copper_tracker copper_nets;
  // The tracker the records' changes go to: only the project's board keeps one.
  copper_tracker* board_copper();
  const QSet<node_data*>& retired_node_set() const { return retired_nodes; }
  bool selection_dirty = false;
  bool planes_stale = true;
  bool rebuild_selected_nodes = false;
  bool shift_pressed = false;
  bool ctrl_pressed = false;
  bool alt_pressed = false;
  bool panning = false;
  QPoint pan_start;
  QPoint pan_scroll; // x horizontal, y vertical scroll-bar value
  QUndoStack undo_stack;
  myComponent* library_component = nullptr;
  QList<myComponent*> components;
  QList<node_data*> nodes;
  QList<myObject*> selected_objects;
  QList<myComponent*> selected_components;
  QList<node_data*> selected_nodes;
  // While the selection moves: the index of the still records, so that its paints look only
  // near the exposed area.
  std::unique_ptr<paint_index> drag_index;
  // The records marked as moving, so that clearing the marks walks only them.
  std::vector<myObject*> marked_moving;
  std::vector<node_data*> marked_moving_nodes;
  // The drag index while the lists are those it was built from; otherwise none.
  const paint_index* live_drag_index() const;
  // While a paint runs with the drag index: the positions of the nodes it looks at,
  // ascending; null for every node.
  const std::vector<int>* paint_nodes = nullptr;
  bool still_drills_only = false;
  myGraphicsScene* scene = nullptr;
  tool_host* host = nullptr;
  myObject* edit_wire = nullptr;
  node_data* edit_wire_node = nullptr;
  myObject* edit_ident = nullptr;
  myObject* edit_value = nullptr;
  myObject* edit_pad = nullptr;
  myObject* edit_shape = nullptr;
  bool edit_on_vertex = false;
  int edit_index = 0;
  QPoint popup_screen_pos;
  int highlight_net = 0;
  myObject* new_wire = nullptr;
  myObject* new_polyline = nullptr;
  myObject* new_polygon = nullptr;
  myObject* new_shape = nullptr;
  myObject* probe_wire = nullptr;
  node_data probe_node1;
  node_data probe_node2;
  myObject* organization_text = nullptr;
  myObject* title_text = nullptr;
  myObject* docnum_text = nullptr;
  myObject* rev_text = nullptr;
  myObject* date_text = nullptr;
  myObject* page_text = nullptr;
  bool multi_part_placement = false;
  bool chosen_part_only = false;
  int next_part_idstamp = 0;
  // The macro of the running operation is open; it is the Move macro of the move handler.
  bool operation_macro_open = false;
  bool move_macro_open = false;
  // Macros open on the undo stack.
  int macro_depth = 0;

signals:
  // The window remembers the tool last applied in each kind of document.
  void tool_applied(char tool);
  // The window refreshes the date and page texts of every sheet before one is drawn.
  void title_block_due();
  // A board paint found the connectivity changed: the window rebuilds the ratsnest, with
  // this board current.
  void ratsnest_due();
  // The window enables the edit actions after the selection's bounds were recomputed.
  void selection_changed();
  // The window clears its status message when an operation ends.
  void operation_finished();
  // The window's zoom box shows the new scale.
  void zoom_changed();
  // The mouse moved to this scene point: the window shows it in the status bar.
  void position_changed(QPoint at);
  // An edit or a click was refused because its result would lie off the canvas; the
  // window says so in the status bar.
  void edit_refused();

private:
  void free_retired();
  void delete_retired();

  // finish_operation is running.
  bool finishing = false;
  // A refusal came during the running operation, to be told again when it ends.
  bool refusal_waiting = false;

  QSet<node_data*> node_store;
  QSet<myObject*> retired_objects;
  QSet<myComponent*> retired_components;
  QSet<node_data*> retired_nodes;
};
