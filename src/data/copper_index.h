#pragma once

#include <vector>

class myGraphicsScene;
struct myObject;

// A copper grid over one scene that follows its edits, for the tests of one object against
// the board that run while routing. It is built when current_scene is first asked about and
// kept: the scene reports every object it gains and loses, and every object reports its
// geometry updates. An object that moved or arrived since the build is tested by every
// query, one that left or moved is no longer taken from the grid; when those are many,
// the next query builds the grid again.

// The scene gained or lost an object; the objects of a cleared or destroyed scene are
// forgotten at once.
void copper_index_gained(const myGraphicsScene* scene, myObject* object);
void copper_index_lost(const myGraphicsScene* scene, myObject* object);
void copper_index_forget(const myGraphicsScene* scene);
// The object's geometry or layers may have changed.
void copper_index_moved(myObject* object);

// Appends the objects of current_scene that objects_clear at `clearance` could find in
// conflict with `object`: a superset, in no particular order.
void copper_index_near(const myObject* object, int clearance, std::vector<const myObject*>& out);

void reset_copper_index();
