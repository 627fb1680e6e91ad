#pragma once

#include <QList>

struct myObject;

// The free tracks and vias of the current scene that serve no connection, in scene order:
// off copper, in an island of fewer than two pads, or not needed to keep their island's
// pads joined with the candidates before them taken away. Islands that a ground plane's
// fill touches (its outline while the fills are stale) are never offered. Numbers the
// copper islands first; the ids stay as numbered.
QList<myObject*> clean_up_candidates();
