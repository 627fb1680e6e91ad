#include <QSet>

#include <utility>
#include <vector>

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/component_links.h"
#include "view/list_removal.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/pick_lists.h"

void myGraphicsView::retire_object(myObject* object)
{
  retire_objects({object});
}

void myGraphicsView::restore_object(myObject* object)
{
  restore_objects({object});
}

void myGraphicsView::retire_component(myComponent* component)
{
  retire_components({component});
}

void myGraphicsView::restore_component(myComponent* component)
{
  restore_components({component});
}

void myGraphicsView::retire_node(node_data* node)
{
  retire_nodes({node});
}

void myGraphicsView::restore_node(node_data* node)
{
  restore_nodes({node});
}

// A record out of the document is in no selection and no pick list, so no later command
// takes it along; what comes back is selected only by the command that restores it.
void myGraphicsView::retire_objects(const QList<myObject*>& list)
{
  const QSet<myObject*> gone(list.begin(), list.end());
  for (myObject* o : list)
    o->selected = false;
  remove_all_of(selected_objects, gone);
  remove_all_of(picked_objects, gone);
  scene->remove_objects(gone);
  retired_objects.unite(gone);
  if (copper_tracker* t = board_copper())
    for (myObject* o : list)
      t->object_removed(o);
}

void myGraphicsView::restore_objects(const QList<myObject*>& list)
{
  for (myObject* o : list)
    retired_objects.remove(o);
  scene->add_objects(list);
  if (copper_tracker* t = board_copper())
    for (myObject* o : list)
      t->object_added(o);
}

void myGraphicsView::retire_components(const QList<myComponent*>& list)
{
  const QSet<myComponent*> gone(list.begin(), list.end());
  for (myComponent* c : list)
    c->selected = false;
  remove_all_of(selected_components, gone);
  remove_all_of(picked_components, gone);
  remove_all_of(components, gone);
  retired_components.unite(gone);
  QList<myObject*> objects;
  for (const myComponent* c : list)
    objects += c->objects;
  retire_objects(objects);
  relink_counterparts(host);
}

void myGraphicsView::restore_components(const QList<myComponent*>& list)
{
  QList<myObject*> objects;
  for (myComponent* c : list) {
    retired_components.remove(c);
    components.append(c);
    objects += c->objects;
  }
  restore_objects(objects);
  relink_counterparts(host);
}

void myGraphicsView::retire_nodes(const QList<node_data*>& list)
{
  const QSet<node_data*> gone(list.begin(), list.end());
  remove_all_of(nodes, gone);
  remove_all_of(selected_nodes, gone);
  retired_nodes.unite(gone);
  report_nodes(list);
}

void myGraphicsView::restore_nodes(const QList<node_data*>& list)
{
  // A retired node or another document's is not listed; only for any other node is the
  // list searched, in one pass for all of them, as a set of every node costs far more.
  std::vector<bool> unlisted;
  unlisted.reserve(size_t(list.size()));
  QSet<node_data*> asked;
  for (node_data* n : list) {
    unlisted.push_back(retired_nodes.remove(n) || !node_store.contains(n));
    // A node made by another document (the preview) belongs to this view from now on.
    node_store.insert(n);
    if (!unlisted.back())
      asked.insert(n);
  }
  QSet<node_data*> listed;
  if (!asked.isEmpty())
    for (node_data* n : std::as_const(nodes))
      if (asked.contains(n))
        listed.insert(n);
  for (int i = 0; i < list.size(); ++i) {
    node_data* n = list.at(i);
    if (!unlisted[size_t(i)] && listed.contains(n))
      continue;
    nodes.append(n);
    listed.insert(n);
  }
  report_nodes(list);
}

copper_tracker* myGraphicsView::board_copper()
{
  return board_view == this ? &copper_nets : nullptr;
}

void myGraphicsView::report_nodes(const QList<node_data*>& list)
{
  scene->records_index.nodes_changed(list);
  if (copper_tracker* t = board_copper())
    for (node_data* n : list)
      t->node_changed(n);
}

QList<node_data*> myGraphicsView::take_nodes()
{
  QList<node_data*> taken;
  taken.swap(nodes);
  for (node_data* n : taken)
    node_store.remove(n);
  return taken;
}

void myGraphicsView::clear_undo()
{
  undo_stack.clear();
  free_retired();
}

void myGraphicsView::clear_edit_fields()
{
  edit_wire = nullptr;
  edit_wire_node = nullptr;
  edit_ident = nullptr;
  edit_value = nullptr;
  edit_pad = nullptr;
  edit_shape = nullptr;
  edit_on_vertex = false;
  edit_index = 0;
}

namespace {

void forget_node(node_data*& node, const QSet<node_data*>& gone)
{
  if (gone.contains(node))
    node = nullptr;
}

} // namespace

void myGraphicsView::free_retired()
{
  // Nothing may see a retired record after this: no link of the project leads to one.
  Q_ASSERT_X(!component_linked_to(retired_components), "myGraphicsView::free_retired",
             "a component of the project is linked to a retired one");
  delete_retired();
}

void myGraphicsView::delete_retired()
{
  if (retired_objects.isEmpty() && retired_components.isEmpty() && retired_nodes.isEmpty())
    return;
  clear_edit_fields();
  pick_clear();
  for (node_data** n : {&start_node, &end_node, &prev_node, &release_node})
    forget_node(*n, retired_nodes);
  for (node_data* n : retired_nodes)
    node_store.remove(n);
  qDeleteAll(retired_nodes);
  qDeleteAll(retired_objects);
  qDeleteAll(retired_components);
  retired_nodes.clear();
  retired_objects.clear();
  retired_components.clear();
}
