/*
 * Keeps the program's clipboard lists and their backups, and frees, hands over or snapshots their
 * records. A record may be in both a list and its backup, so emptying one side frees only what the
 * other no longer holds. clipboard_snapshot copies both sides through one record_copier, so a
 * record held twice is copied once and the copies keep their links to each other. put_back frees
 * the current records and installs the copies in their place.
 */
#include "view/clipboard.h"

#include <QHash>
#include <QSet>

#include "data/my_component.h"
#include "data/my_object.h"
#include "view/list_removal.h"

QList<myObject*> clipboard_objects;
QList<myComponent*> clipboard_components;
QList<node_data*> clipboard_nodes;
QList<myObject*> backup_objects;
QList<myComponent*> backup_components;
QList<node_data*> backup_nodes;
QPoint clipboard_position;
bool clipboard_restored = false;
char clipboard_source_kind = 0;
quint8 clipboard_source_type = 0;

namespace {

// A record of gone that held also lists survives. gone is emptied in either case.
template <typename T> void free_unheld(QList<T*>& gone, const QList<T*>& held)
{
  const QSet<T*> keep(held.begin(), held.end());
  for (T* r : gone)
    if (!keep.contains(r))
      delete r;
  gone.clear();
}

void free_components(QList<myComponent*>& gone, const QList<myComponent*>& held)
{
  const QSet<myComponent*> keep(held.begin(), held.end());
  for (myComponent* c : gone)
    if (!keep.contains(c)) {
      // A component refers to its objects; in the clipboard nothing else frees them.
      qDeleteAll(c->objects);
      delete c;
    }
  gone.clear();
}

// Copies records, each once however often the lists hold it, and then turns the copies'
// links to the copies of what they lead to.
class record_copier {
public:
  // The objects of a copied component are copied too but not returned, so relink can point the
  // component's object list at the copies. Because the hashes persist across calls, a record
  // passed in a later copy() gets the copy made earlier.
  clipboard_snapshot::lists copy(const QList<myObject*>& objects,
                                 const QList<myComponent*>& components,
                                 const QList<node_data*>& nodes)
  {
    clipboard_snapshot::lists copied;
    for (myObject* o : objects)
      copied.objects.append(copy_of(object_copies, o));
    for (myComponent* c : components) {
      copied.components.append(copy_of(component_copies, c));
      for (myObject* o : c->objects)
        copy_of(object_copies, o);
    }
    for (node_data* n : nodes)
      copied.nodes.append(copy_of(node_copies, n));
    return copied;
  }

  // The copies, each once; called after the last copy().
  clipboard_snapshot::lists relink()
  {
    clipboard_snapshot::lists all;
    // Each node copy gets its owner and wires pointed at the copies. A wire or owner outside the
    // copied lists keeps its original pointer.
    for (auto it = node_copies.begin(); it != node_copies.end(); ++it) {
      node_data* n = it.value();
      n->owner = linked(object_copies, n->owner);
      for (myObject*& w : n->wires)
        w = linked(object_copies, w);
      n->copy = nullptr;
      all.nodes.append(n);
    }
    for (auto it = object_copies.begin(); it != object_copies.end(); ++it) {
      myObject* o = it.value();
      // A component's objects go with it.
      if (!component_copies.contains(o->owner))
        all.objects.append(o);
      o->owner = linked(component_copies, o->owner);
      o->node1 = linked(node_copies, o->node1);
      o->node2 = linked(node_copies, o->node2);
    }
    for (auto it = component_copies.begin(); it != component_copies.end(); ++it) {
      myComponent* c = it.value();
      for (myObject*& o : c->objects)
        o = linked(object_copies, o);
      all.components.append(c);
    }
    return all;
  }

private:
  template <typename T> static T* copy_of(QHash<const T*, T*>& copies, T* record)
  {
    // On first sight the hash inserts a null entry; the new copy is stored through the reference,
    // so every later call returns that same copy.
    T*& copy = copies[record];
    if (!copy)
      copy = new T(*record);
    return copy;
  }

  // A link to a record outside the lists stays as it is.
  template <typename T> static T* linked(const QHash<const T*, T*>& copies, T* record)
  {
    return copies.value(record, record);
  }

  QHash<const myObject*, myObject*> object_copies;
  QHash<const myComponent*, myComponent*> component_copies;
  QHash<const node_data*, node_data*> node_copies;
};

} // namespace

clipboard_snapshot::clipboard_snapshot()
    : position(clipboard_position), restored(clipboard_restored)
{
  // One copier serves both copy() calls, so a record in the clipboard and in the backups ends up
  // as one shared copy. relink comes last because a link can only be resolved once every record
  // has been copied.
  record_copier copier;
  clipboard = copier.copy(clipboard_objects, clipboard_components, clipboard_nodes);
  backups = copier.copy(backup_objects, backup_components, backup_nodes);
  copies = copier.relink();
}

clipboard_snapshot::~clipboard_snapshot()
{
  qDeleteAll(copies.objects);
  // copies holds components without their objects, so each component's objects are freed through
  // it here.
  for (myComponent* c : copies.components)
    qDeleteAll(c->objects);
  qDeleteAll(copies.components);
  qDeleteAll(copies.nodes);
}

void clipboard_snapshot::put_back()
{
  // The current records are freed before the lists are overwritten; emptying afterwards would free
  // the copies instead.
  clipboard_empty_lists();
  clipboard_empty_backups();
  clipboard_objects = clipboard.objects;
  clipboard_components = clipboard.components;
  clipboard_nodes = clipboard.nodes;
  backup_objects = backups.objects;
  backup_components = backups.components;
  backup_nodes = backups.nodes;
  clipboard_position = position;
  clipboard_restored = restored;
  // copies is emptied so the destructor does not free the records the lists now hold.
  copies = {};
}

void clipboard_empty_lists()
{
  // Each kind is checked only against the backup list of the same kind.
  free_unheld(clipboard_objects, backup_objects);
  free_components(clipboard_components, backup_components);
  free_unheld(clipboard_nodes, backup_nodes);
}

void clipboard_empty_backups()
{
  free_unheld(backup_objects, clipboard_objects);
  free_components(backup_components, clipboard_components);
  free_unheld(backup_nodes, clipboard_nodes);
}

void clipboard_hand_over()
{
  // A backup that holds a record the document now has is dropped from the backups, so a later
  // emptying of the backups cannot free it.
  remove_all_of(backup_objects,
                QSet<myObject*>(clipboard_objects.begin(), clipboard_objects.end()));
  remove_all_of(backup_components,
                QSet<myComponent*>(clipboard_components.begin(), clipboard_components.end()));
  remove_all_of(backup_nodes, QSet<node_data*>(clipboard_nodes.begin(), clipboard_nodes.end()));
  clipboard_objects.clear();
  clipboard_components.clear();
  clipboard_nodes.clear();
}

void reset_clipboard()
{
  // After the first call the lists are empty, so the second frees every backup record.
  clipboard_empty_lists();
  clipboard_empty_backups();
  clipboard_position = QPoint();
  clipboard_restored = false;
  clipboard_source_kind = 0;
  clipboard_source_type = 0;
}
