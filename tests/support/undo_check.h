#pragma once

#include <functional>

class myGraphicsView;

// Runs the commands that `run` pushes on the current view, undoes them all and checks that
// the document is as before, then redoes them all and checks that it is as after. Fails the
// running test otherwise.
void check_undo_redo(myGraphicsView* view, const std::function<void()>& run);
