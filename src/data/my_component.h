#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

struct myObject;

// A placed symbol or footprint; it refers to its objects, the scene owns them.
struct myComponent {
  QList<myObject*> objects;
  QString ungatedpins;
  QString devices;
  bool selected = false;
  QRect bounds;
  QString alias;
  QString name;
  QString value;
  QString footprintlink;
  bool pinnumbervisible = true;
  bool pinnamevisible = true;
  qint32 idstamp = 0;
  myComponent* counterpart = nullptr;
  QPoint anchorpoint;
  qint32 partcount = 0;
  qint32 part = 0;

  void add_object(myObject* object);
  void update_bounds();
  void move_by(int dx, int dy);
  bool is_visible() const;
  int pin_count() const;
  int max_pin_number() const;
  int pad_count() const;
  int max_pad_number() const;
  myObject* find_pin(int number) const;
  myObject* find_pad(int number) const;
  bool fits_footprint(const myComponent* footprint) const;
  void set_selected(bool flag);
};

// A connection point: where wires end and a pin, pad, via, port or power symbol stands.
struct node_data {
  qint32 net = 0;
  QPoint point;
  myObject* owner = nullptr;
  QList<myObject*> wires;
  bool mark = false;
  bool moving = false;
  node_data* copy = nullptr;
};

quint8 node_first_layer(const node_data* node);
quint8 node_last_layer(const node_data* node);
bool node_on_layers(const node_data* node, int first, int last);
