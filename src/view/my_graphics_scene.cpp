#include "view/my_graphics_scene.h"

#include <algorithm>

#include "data/my_object.h"

myGraphicsScene::myGraphicsScene() : QGraphicsScene(nullptr)
{
  setItemIndexMethod(QGraphicsScene::NoIndex);
}

myGraphicsScene::~myGraphicsScene()
{
  clear();
}

void myGraphicsScene::add_object(myObject* object)
{
  // The list is sorted by layer descending, so the first lower layer is a partition point.
  const quint8 layer = object->layer;
  auto at = std::partition_point(objects.begin(), objects.end(),
                                 [layer](const myObject* o) { return o->layer >= layer; });
  objects.insert(at, object);
}

void myGraphicsScene::remove_object(myObject* object)
{
  objects.removeAll(object);
}

void myGraphicsScene::clear()
{
  qDeleteAll(objects);
  objects.clear();
}

void myGraphicsScene::index_layers()
{
  for (int i = 0; i < 13; ++i) {
    layer_first[i] = -1;
    layer_last[i] = -2;
  }
  for (int i = 0; i < objects.size(); ++i) {
    const myObject* o = objects[i];
    if (o->type == type_pad || o->type == type_via || o->layer >= 13)
      continue;
    if (layer_first[o->layer] < 0)
      layer_first[o->layer] = i;
    layer_last[o->layer] = i;
  }
}
