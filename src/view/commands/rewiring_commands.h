#pragma once

#include <QList>

#include "view/commands/view_command.h"

struct myObject;
struct node_data;

// Leaves the pin's wires whose selection differs from the pin's on a free node of their own.
class disconnect_pin : public view_command {
public:
  explicit disconnect_pin(myObject* pin);

protected:
  void apply() override;
  void revert() override;

private:
  myObject* pin;
  node_data* new_node;
};

// Leaves behind, on a new node at the old place, what does not move with a dragged node.
class split_node : public view_command {
public:
  explicit split_node(node_data* node);

protected:
  void apply() override;
  void revert() override;

private:
  node_data* new_node;
  node_data* old_node;
  QList<myObject*> still_wires;
  bool owner_stays;
};

class join_node : public view_command {
public:
  join_node(node_data* a, node_data* b);

protected:
  void apply() override;
  void revert() override;

private:
  // The ends of a wire that the join moved, and whether it was added to the kept node's list.
  struct wire_move {
    myObject* wire;
    bool end1;
    bool end2;
    bool listed;
  };

  node_data* kept_node;
  node_data* absorbed_node;
  myObject* bridge_wire = nullptr;
  QList<wire_move> moved;
};

// Splits a wire in two at a node.
class connection_insert_node : public view_command {
public:
  connection_insert_node(myObject* wire, node_data* node);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  myObject* old_wire;
  myObject* first_new_wire;
  myObject* second_new_wire;
  node_data* node;
  // Callers may have added the node already; only a node this command listed leaves again.
  bool listed_node = false;
};
