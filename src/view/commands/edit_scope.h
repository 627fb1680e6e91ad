#pragma once

#include <QString>

class myGraphicsView;

// One user operation handled within one event: opens the macro named after the action
// (none for an empty name) and holds the view's repainting off; both end with the scope,
// whichever way it is left.
class edit_scope {
public:
  edit_scope(myGraphicsView* view, const QString& macro);
  ~edit_scope();
  // Ends the macro now rather than with the scope: false when the step it ends was refused.
  bool end();
  edit_scope(const edit_scope&) = delete;
  edit_scope& operator=(const edit_scope&) = delete;

private:
  myGraphicsView* view;
  bool macro_open;
  bool updates_were_on;
  bool kept = true;
};
