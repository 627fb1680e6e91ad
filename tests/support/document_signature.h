#pragma once

#include <QStringList>

class myGraphicsView;

// What reading a file must restore: every node's place, net, owner and wires, every object's
// component and nodes, every component's fields, as indexes in the order the file uses. The
// file keeps no text of vias and no part of footprints.
QStringList file_signature(const myGraphicsView* v);

// What undoing must restore, whatever the order of the lists: every record's fields and
// geometry, each link named by the record it leads to, one line per record, sorted.
QStringList undo_signature(const myGraphicsView* v);
