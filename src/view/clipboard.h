#pragma once

#include <QList>
#include <QPoint>

struct myComponent;
struct myObject;
struct node_data;

// The program's own clipboard of drawing records, shared by all views. Its records are
// copies that belong to it until a paste hands them to a document; the backups never
// hold records of a document.
extern QList<myObject*> clipboard_objects;
extern QList<myComponent*> clipboard_components;
extern QList<node_data*> clipboard_nodes;
extern QList<myObject*> backup_objects;
extern QList<myComponent*> backup_components;
extern QList<node_data*> backup_nodes;
// The point the clipboard was last moved to.
extern QPoint clipboard_position;
// The clipboard lists were filled from the backups: placing them empties the backups, or
// the same records would be pasted twice.
extern bool clipboard_restored;
// The document kind and file type the backups were copied from; Paste needs the same.
extern char clipboard_source_kind;
extern quint8 clipboard_source_type;

// The clipboard lists, their backups and the clipboard's position as they stand, copied
// record for record with their links, so that they can be put back after a step that
// changed them was refused. The copies are freed with the snapshot unless put back.
class clipboard_snapshot {
public:
  clipboard_snapshot();
  ~clipboard_snapshot();
  clipboard_snapshot(const clipboard_snapshot&) = delete;
  clipboard_snapshot& operator=(const clipboard_snapshot&) = delete;
  // The lists and backups become the copies; the records they held are freed.
  void put_back();

  struct lists {
    QList<myObject*> objects;
    QList<myComponent*> components;
    QList<node_data*> nodes;
  };

private:
  lists clipboard;
  lists backups;
  QPoint position;
  bool restored;
  // Every copy once, components without their objects, while the snapshot owns them.
  lists copies;
};

// Empty the lists, freeing each record no other clipboard list still holds.
void clipboard_empty_lists();
void clipboard_empty_backups();
// The lists gave their records to a document: forget them without freeing.
void clipboard_hand_over();
void reset_clipboard();
