#pragma once

#include <QPoint>
#include <QString>

struct myObject;
struct node_data;

// The menus a tool opens at the cursor.
enum class tool_popup { sheet_edit, board_edit, node, component, wire, track };

// What the tools ask of the window that holds the view: its boxes, dialogs, popups and
// services. The view cannot reach the window directly; a view without a window (a preview
// or a test document) gets these defaults, which do nothing or decline.
class tool_host {
public:
  virtual ~tool_host() = default;

  // The object-properties dialog on a new object titled after the tool; true on OK, with
  // the dialog's values copied into the object.
  virtual bool edit_new_object(myObject* /*object*/, const QString& /*title*/) { return false; }
  // In a footprint file: true for a pad, false for a via.
  virtual bool ask_pad_not_via() { return false; }
  virtual void warn_cant_finish() {}
  // Cuts the connections of what a move carries away, inside the open Move macro.
  virtual void detach_moving_selection() {}
  virtual void show_popup(tool_popup /*menu*/, QPoint /*global*/) {}
  virtual void check_tool_action(char /*tool*/) {}
  virtual char remembered_tool(bool /*schematic*/) { return 0; }
  virtual void clear_message() {}
  virtual void show_message(const QString& /*text*/) {}
  // Pairs the sheets' components with the board's after components left or came back.
  virtual void link_board_components() {}
  // Routing: the nets are brought up to date before a track starts, and the pads of its net
  // still to reach are listed from its start.
  virtual void renumber_stale_nets() {}
  virtual void collect_dynamic_ratsnest_targets(node_data* /*start*/) {}
  virtual void nearest_dynamic_ratsnest_target(node_data* /*node*/) {}
  // Adds the segment that a later press of the connection tool ends.
  virtual bool connection_add_segment() { return false; }
};

// The host of views that have no window.
tool_host* no_tool_host();
