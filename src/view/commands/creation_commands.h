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
// footprint of a schematic component.
class add_footprint : public view_command {
public:
  explicit add_footprint(myComponent* schematic_component);

  bool records_on_canvas() const override;

protected:
  void apply() override;
  void revert() override;

private:
  myComponent* footprint;
  myComponent* schematic_component;
  QList<node_data*> footprint_nodes;
  myComponent* footprint_link_before = nullptr;
  myComponent* schematic_link_before = nullptr;
};
