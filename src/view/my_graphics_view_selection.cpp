#include "data/my_component.h"
#include "data/my_object.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

void myGraphicsView::deselect_all()
{
  // Deselecting edits the current view's lists, so this view is made current meanwhile.
  document_switch own(this, scene);
  for (myObject* o : QList<myObject*>(selected_objects))
    o->set_selected(false);
  selected_objects.clear();
  for (myComponent* c : QList<myComponent*>(selected_components))
    c->set_selected(false);
  selected_components.clear();
  selected_nodes.clear();
  selection_dirty = true;
}

void myGraphicsView::clear_marks()
{
  if (current_scene)
    for (myObject* o : current_scene->objects)
      o->mark = false;
  if (current_view)
    for (node_data* n : current_view->nodes)
      n->mark = false;
}
