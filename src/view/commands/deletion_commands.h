#pragma once

#include <QList>

#include "view/commands/view_command.h"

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

// Deletes the marked wires.
class delete_clean_up : public view_command {
public:
  delete_clean_up();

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
