#pragma once

#include <QList>

struct myObject;

// Board connectivity over the objects of current_scene, in the scene's list order. Copper
// objects touch when they are not clear with all three clearances at 0.

// Net of every object: start nets from the nodes, then positive nets flood touching copper.
void compute_copper_nets();
void flood_net(myObject* object);
// Island of every object: -1 off copper, 1.. for each touching group in order of discovery.
void number_copper_islands();
void flood_island(myObject* object);
// flood_island through the objects of a list only, with the clearances at 0.
void flood_island_in_list(const QList<myObject*>& list, myObject* object);

bool object_is_clear(const myObject* object);
bool object_is_isolated(const myObject* object);
bool touches_same_net_copper(const myObject* object);

// Marks both objects of every pair of copper objects of different nets that breaks the
// clearances, after clearing the selection and the marks of current_view.
void drc_mark_clearance_errors();
