#include "view/clipboard.h"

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

} // namespace

void clipboard_empty_lists()
{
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
  clipboard_empty_lists();
  clipboard_empty_backups();
  clipboard_position = QPoint();
  clipboard_restored = false;
  clipboard_source_kind = 0;
  clipboard_source_type = 0;
}
