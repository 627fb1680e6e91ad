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

// Empty the lists, freeing each record no other clipboard list still holds.
void clipboard_empty_lists();
void clipboard_empty_backups();
// The lists gave their records to a document: forget them without freeing.
void clipboard_hand_over();
void reset_clipboard();
