#pragma once

#include <QList>
#include <vector>

#include "data/copper_order.h"

struct myObject;

// Board connectivity over the objects of current_scene, in the scene's list order. Copper
// objects touch when they are not clear with all three clearances at 0.

// Net of every object: start nets from the nodes, then positive nets flood touching copper.
void compute_copper_nets();
// compute_copper_nets and number_copper_islands in one pass, the candidates of each record
// found once for both floods; gives the copper records in the scene's order.
std::vector<myObject*> compute_copper_nets_and_islands();
void flood_net(myObject* object);
// The net a record has from its nodes alone, before any flood.
qint32 start_net(const myObject* object);
// The floods of compute_copper_nets over the copper of a list whose nets are start nets. A
// flood never leaves the touching group it starts in, so a list of whole groups gets the
// nets the whole board gives them.
void flood_nets_of(const QList<myObject*>& objects);
// Whether the object lies on a copper layer of the board.
bool is_copper(const myObject* o);

// Island of every object: -1 off copper, 1.. for each touching group in order of discovery.
void number_copper_islands();
// Numbers the touching groups of the copper of a list from `first` on; returns the next free
// number.
int number_islands_of(const QList<myObject*>& objects, int first);
// Counts every pass that writes island ids, so that a keeper of islands sees when another
// pass has numbered them afresh.
extern int island_numberings;
void flood_island(myObject* object);
// flood_island through the objects of a list only, with the clearances at 0.
void flood_island_in_list(const QList<myObject*>& list, myObject* object);

bool object_is_clear(const myObject* object);
bool object_is_isolated(const myObject* object);
bool touches_same_net_copper(const myObject* object);

// Marks both objects of every pair of copper objects of different nets that breaks the
// clearances, after clearing the selection and the marks of current_view.
void drc_mark_clearance_errors();
