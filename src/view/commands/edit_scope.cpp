/*
 * Brackets one operation: construction stops repainting and opens a macro for a non-empty name,
 * and destruction ends that macro and restores repainting.
 */
#include "view/commands/edit_scope.h"

#include "view/my_graphics_view.h"

edit_scope::edit_scope(myGraphicsView* v, const QString& macro)
    : view(v), macro_open(!macro.isEmpty()), updates_were_on(v->updatesEnabled())
{
  view->setUpdatesEnabled(false);
  if (macro_open)
    view->begin_macro(macro);
}

edit_scope::~edit_scope()
{
  end();
  view->setUpdatesEnabled(updates_were_on);
}

bool edit_scope::end()
{
  // Clearing the flag first means a later call, such as the destructor's, just returns the stored
  // result.
  if (macro_open) {
    macro_open = false;
    kept = view->end_macro();
  }
  return kept;
}
