#pragma once

#include <QString>

#include "view/commands/view_command.h"

struct myComponent;
struct myObject;
struct node_data;

// The values an object properties dialog edits.
struct object_props {
  double penwidth = 0.0;
  bool fillpolygon = false;
  QString text;
  qint8 text_height = 0;
  bool bold = false;
  bool italic = false;
  char textposition = 0;
  quint8 shape = 0;
  qint32 width = 0;
  qint32 height = 0;
  qint32 drill = 0;
  quint8 layer = 0;
  quint8 layerto = 0;
  qint32 number = 0;
  bool textmirror = false;
};
object_props props_of(const myObject* object);

// The values a component properties dialog edits.
struct component_props {
  QString alias;
  QString ident;
  QString value;
  bool pinnumbervisible = true;
  bool pinnamevisible = true;
  QString ungatedpins;
  QString devices;
  QString footprintlink;
};
component_props props_of(const myComponent* component);

// The values of the page and labelling dialog.
struct page_props {
  int pagewidth = 0;
  int pageheight = 0;
  QString organization;
  QString title;
  QString docnum;
  QString rev;
};

// The property commands swap the record's values with their own, so undo is redo again.
class change_obj_prop : public view_command {
public:
  change_obj_prop(myObject* object, const object_props& values);

protected:
  void apply() override;
  void revert() override;

private:
  myObject* object;
  object_props values;
};

class change_wire_width : public view_command {
public:
  change_wire_width(myObject* object, double penwidth);

protected:
  void apply() override;
  void revert() override;

private:
  myObject* object;
  double penwidth;
};

class change_pad_net_id : public view_command {
public:
  change_pad_net_id(int net, node_data* node);

protected:
  void apply() override;
  void revert() override;

private:
  void set_net(int to, int parked);

  // Renumbering parks and brings back a pad's net between the steps, so the command keeps
  // both values it found rather than swapping.
  node_data* node;
  int net;
  int old_net;
  int old_parked_net;
};

class change_component_ident_and_value : public view_command {
public:
  change_component_ident_and_value(myComponent* component, const QString& ident,
                                   const QString& value);

protected:
  void apply() override;
  void revert() override;

private:
  myComponent* component;
  QString ident;
  QString value;
};

class change_component_prop : public view_command {
public:
  change_component_prop(myComponent* component, const component_props& values);

protected:
  void apply() override;
  void revert() override;

private:
  myComponent* component;
  component_props values;
};

class change_page_and_labelling : public view_command {
public:
  explicit change_page_and_labelling(const page_props& values);

protected:
  void apply() override;
  void revert() override;

private:
  myGraphicsView* page_view;
  page_props values;
};

class select_obj : public view_command {
public:
  explicit select_obj(myObject* object);

protected:
  void apply() override;
  void revert() override;

private:
  myObject* object;
};
