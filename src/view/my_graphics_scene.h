#pragma once

#include <QGraphicsScene>
#include <QList>

struct myObject;

// A document's drawing objects, sorted by layer descending; the scene owns them.
class myGraphicsScene : public QGraphicsScene {
public:
  myGraphicsScene();
  ~myGraphicsScene() override;

  void add_object(myObject* object);
  void remove_object(myObject* object);
  void clear();
  void index_layers();

  QList<myObject*> objects;
  int layer_first[13];
  int layer_last[13];
};
