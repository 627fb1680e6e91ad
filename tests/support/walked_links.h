#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <vector>

class myGraphicsView;
struct myObject;
struct node_data;

// What a walk of every record of a document gives, against which the views' faster answers
// are checked.

// The first node of the document, or of the scene's records, whose wires or owner in the
// scene's node links differ from a walk of the scene: its wires in the scene's order and the
// last record of the scene that stands on it. Empty when all agree.
QString node_links_fault(const myGraphicsView* v);

// The wires Delete's clean-up takes, found by marking the chains of every selected pad of
// the scene and collecting the marked wires in the scene's order.
QList<myObject*> walked_pad_chains(myGraphicsView* v, bool selected_wires_too);

// The first of a few areas, the whole scene and some records' bounds, where the nodes the
// scene's index finds by their owners differ from a walk. Empty when all agree.
QString owned_nodes_fault(const myGraphicsView* v);

// The positions of the view's nodes whose owner's bounds meet `area`.
std::vector<int> walked_owned_nodes(const QList<node_data*>& nodes, const QRect& area);
