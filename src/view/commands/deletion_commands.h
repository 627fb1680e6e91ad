#pragma once

#include <QList>

#include "view/commands/view_command.h"

class myGraphicsView;
struct myComponent;
struct myObject;
struct node_data;

// Deletes what was selected when it was made.
class delete_selection : public view_command {
public:
  delete_selection();

protected:
  void apply() override;
  void revert() override;

private:
  // A deleted via leaves the tracks of each copper layer on a node of their own, so the
  // two sides are no longer joined without it.
  struct via_split {
    node_data* via_node;
    node_data* bottom_node;
    QList<myObject*> bottom_wires;
  };

  QList<myObject*> objects;
  QList<myComponent*> components;
  QList<node_data*> nodes;
  QList<via_split> splits;
};

// The wires of the chains on the view's selected pads, in the scene's order, that Delete and
// the transforms take away with the selection: each chain runs on through the free nodes of
// two wires. Only the chains of unselected wires, unless asked.
QList<myObject*> pad_chains(myGraphicsView* v, bool selected_wires_too);

// Deletes the wires, given in the scene's order.
class delete_clean_up : public view_command {
public:
  explicit delete_clean_up(const QList<myObject*>& wires);

protected:
  void apply() override;
  void revert() override;

private:
  QList<myObject*> wires;
  QList<node_data*> wire_nodes;
};

// Pushed last by Cut: undoing the cut also takes back its copy, so Paste has nothing to place.
class clipboard_clear : public view_command {
protected:
  void apply() override {}
  void revert() override;
};
