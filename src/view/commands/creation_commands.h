#pragma once

#include <QList>

#include "view/commands/view_command.h"

struct myComponent;
struct myObject;
struct node_data;

class add_node : public view_command {
public:
  explicit add_node(node_data* node);
  // Many nodes at once, as a paste brings them: one pass over the view's node list.
  explicit add_node(const QList<node_data*>& nodes);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  QList<node_data*> nodes;
};

class add_object : public view_command {
public:
  explicit add_object(myObject* object);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  myObject* object;
  // The object became the owner of its free node.
  bool owns_node = false;
};

class add_component : public view_command {
public:
  explicit add_component(myComponent* component);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  myComponent* component;
};

// Adopts the first component of the preview document, with its objects and nodes, as the
// footprint of a schematic component; take() adopts more, read one after the other. They
// come onto the board together, in the order they were taken.
class add_footprint : public view_command {
public:
  explicit add_footprint(myComponent* schematic_component);

  void take(myComponent* schematic_component);
  // Before the command is pushed, frees the footprints that lie off the canvas, which were
  // never on the board, and returns their places in the order taken.
  QList<int> leave_out_off_canvas();
  bool empty() const { return links.isEmpty(); }
  // Once pushed, hands each footprint's link on to the other parts of its component, in the
  // order taken. Parts of unstamped components all share stamp 0, so each component first
  // takes its own link back from the ones before it.
  void link_parts() const;
  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  // The links follow each footprint in and out of the board.
  struct link {
    myComponent* footprint;
    myComponent* schematic_component;
    QList<node_data*> nodes;
  };
  QList<link> links;
  QList<myComponent*> footprints;
  QList<node_data*> footprint_nodes;
};
