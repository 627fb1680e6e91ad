/*
 * Declares the undoable geometry commands: quarter turns, mirrors and moves of a node, an object
 * or a component, the footprint side change, and single-vertex edits of a polyline, polygon or
 * ground plane. Each keeps a pointer to the record it changes together with its pivot, offset or
 * vertex, and implements apply and revert from view_command. The move commands report a zero
 * offset as a no-op, and most commands also say through records_on_canvas whether their record is
 * on the canvas.
 */
#pragma once

#include "view/commands/view_command.h"

struct myComponent;
struct myObject;
struct node_data;

// Quarter turns about (cx, cy); undo turns back the other way.
class rotate_node : public view_command {
public:
  // direction is passed to the turn as clockwise when applying; revert turns with its opposite.
  rotate_node(int cx, int cy, node_data* node, bool direction);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  // The one step shared by apply and revert, taking the sense of the turn.
  void turn(bool clockwise);

  node_data* node;
  int cx;
  int cy;
  bool direction;
};

class rotate_obj : public view_command {
public:
  // Same contract as rotate_node, applied to one object.
  rotate_obj(int cx, int cy, myObject* object, bool direction);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  void turn(bool clockwise);

  myObject* object;
  int cx;
  int cy;
  bool direction;
};

class rotate_comp : public view_command {
public:
  // Turns the anchor point and every object of the component.
  rotate_comp(int cx, int cy, myComponent* component, bool direction);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  void turn(bool clockwise);

  myComponent* component;
  int cx;
  int cy;
  bool direction;
};

// Mirrors about x = cx (horizontal) or y = cy; each is its own inverse.
class mirror_node : public view_command {
public:
  mirror_node(int cx, int cy, node_data* node, bool horizontal);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  node_data* node;
  int cx;
  int cy;
  bool horizontal;
};

class mirror_obj : public view_command {
public:
  // Mirrors one object; a partpin's own point is mirrored too.
  mirror_obj(int cx, int cy, myObject* object, bool horizontal);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  myObject* object;
  int cx;
  int cy;
  bool horizontal;
};

class mirror_comp : public view_command {
public:
  mirror_comp(int cx, int cy, myComponent* component, bool horizontal);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  myComponent* component;
  int cx;
  int cy;
  bool horizontal;
};

class move_obj : public view_command {
public:
  move_obj(int dx, int dy, myObject* object);
  // True only when both offsets are zero; e.g. (0, 4) still counts as a move.
  bool is_no_op() const override { return dx == 0 && dy == 0; }

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  // Called with (dx, dy) to apply and with (-dx, -dy) to revert.
  void shift(int x, int y);

  myObject* object;
  int dx;
  int dy;
};

class move_comp : public view_command {
public:
  move_comp(int dx, int dy, myComponent* component);
  bool is_no_op() const override { return dx == 0 && dy == 0; }

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  void shift(int x, int y);

  myComponent* component;
  int dx;
  int dy;
};

class connection_move_node : public view_command {
public:
  // Moves only the node's point by (dx, dy); attached wires and owner follow it.
  connection_move_node(int dx, int dy, node_data* node);
  bool is_no_op() const override { return dx == 0 && dy == 0; }

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  void shift(int x, int y);

  node_data* node;
  int dx;
  int dy;
};

class change_footprint_side : public view_command {
public:
  // Keeps no state beyond the footprint, because the side change is its own inverse.
  explicit change_footprint_side(myComponent* footprint);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  void flip();

  myComponent* footprint;
};

// Edits of one vertex of a polyline, polygon or ground plane.
class pol_move_node : public view_command {
public:
  // index is the position of the vertex in the object's points list.
  pol_move_node(int dx, int dy, myObject* object, int index);
  bool is_no_op() const override { return dx == 0 && dy == 0; }

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  void shift(int x, int y);

  myObject* object;
  int index;
  int dx;
  int dy;
};

class pol_del_node : public view_command {
public:
  // The vertex at index is read here, so index must be valid when the command is made.
  pol_del_node(myObject* object, int index);

protected:
  void apply() override;
  void revert() override;

private:
  myObject* object;
  int index;
  // Coordinates of the deleted vertex, kept so revert can put it back.
  int x;
  int y;
};

class pol_insert_node : public view_command {
public:
  // (x, y) is the new vertex, inserted at index.
  pol_insert_node(myObject* object, int index, int x, int y);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  myObject* object;
  int index;
  int x;
  int y;
};
