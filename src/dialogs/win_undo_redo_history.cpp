/*
 * Shows the undo stack of current_view in myUndoView. Clicking an entry moves the stack's index,
 * which fires change_index and clears the view's selection. myUndoView forces current_view to
 * repaint after every jump. current_view must not be null when the dialog is built.
 */
#include "dialogs/win_undo_redo_history.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "dialogs/dialog_layout.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

myUndoView::myUndoView(QUndoStack* stack, QWidget* parent) : QUndoView(stack, parent) {}

void myUndoView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
  QUndoView::currentChanged(current, previous);
  if (!current_view)
    return;
  // Turning updates off and then on again makes the widget schedule a full repaint.
  current_view->setUpdatesEnabled(false);
  current_view->setUpdatesEnabled(true);
}

win_undo_redo_history::win_undo_redo_history(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
  setWindowTitle(tr("Undo/Redo History"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  history = new myUndoView(&current_view->undo_stack, this);
  history->scrollToTop();
  grid->addWidget(history, 0, 0);
  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setAutoDefault(true);
  buttons->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &win_undo_redo_history::accept);
  grid->addLayout(buttons, 1, 0);
  // Any index change deselects, whether it comes from this list or from elsewhere.
  connect(&current_view->undo_stack, &QUndoStack::indexChanged, this,
          &win_undo_redo_history::change_index);
}

// A jump may have taken selected records out of the document or changed them.
void win_undo_redo_history::change_index(int)
{
  current_view->deselect_all();
}

void win_undo_redo_history::accept()
{
  // The selection is cleared once more on closing.
  current_view->deselect_all();
  QDialog::accept();
}
