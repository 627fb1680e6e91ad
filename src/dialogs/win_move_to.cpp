/*
 * Implements the "Edit Position" dialog, which moves or duplicates the current view's selection by
 * a typed delta or to a typed absolute position. The constructor calls find_reference first, so
 * the relative check box exists only when the selection has one anchor: a single component, or a
 * single pad or via with a node. change_is_relative switches the two length rows between a zero
 * delta and the reference in status-bar coordinates, and offset turns whatever the rows hold back
 * into a scene delta. drag_move and duplicate both read offset, work with view updates disabled,
 * and call find_reference afterwards so the next click measures from the selection as it now
 * stands.
 */
#include "dialogs/win_move_to.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/design_limits.h"
#include "data/my_object.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/layout_length.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/free_numbers.h"
#include "view/my_graphics_view.h"

namespace {

// Positions are shown as the status bar shows them: from the origin, y negated
// when y is up.
QPoint shown_position(QPoint scene)
{
  // Example with origin (100,50), scene point (130,20) and y up: p is (30,-30), shown as (30,30).
  const QPoint p = scene - current_view->origin;
  return {p.x(), y_axis_is_up ? -p.y() : p.y()};
}

QPoint scene_position(QPoint shown)
{
  // Inverse of shown_position: shown (30,30) with origin (100,50) and y up gives (100,50)+(30,-30)
  // = (130,20).
  return current_view->origin + QPoint(shown.x(), y_axis_is_up ? -shown.y() : shown.y());
}

QLabel* axis_label(QWidget* parent)
{
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

} // namespace

win_move_to::win_move_to(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(main_window->position_action->text());
  setModal(true);
  // Must run before the widgets are built, because have_reference decides whether relative_check
  // is created at all.
  find_reference();
  QGridLayout* grid = new_dialog_grid(this);
  auto* group = new QGroupBox(tr("Position"), this);
  auto* rows = new QGridLayout(group);
  int row = 0;
  if (have_reference) {
    relative_check = new QCheckBox(tr("Relative Position"), group);
    relative_check->setChecked(true);
    connect(relative_check, &QCheckBox::stateChanged, this, &win_move_to::change_is_relative);
    rows->addWidget(relative_check, row++, 0, 1, 2);
  }
  x_label = axis_label(group);
  y_label = axis_label(group);
  // Both rows accept values from -canvas_limit to canvas_limit and start at zero.
  x_row = new layout_length(QString(), 0, -canvas_limit, canvas_limit, false);
  y_row = new layout_length(QString(), 0, -canvas_limit, canvas_limit, false);
  rows->addWidget(x_label, row, 0);
  rows->addLayout(x_row, row++, 1);
  rows->addWidget(y_label, row, 0);
  rows->addLayout(y_row, row, 1);
  grid->addWidget(group, 0, 0);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  buttons->setContentsMargins(0, 0, 0, 0);
  auto* drag = new QPushButton(tr("Drag"), this);
  // Neither action button becomes the dialog's default, so Enter typed in a row does not fire Drag
  // or Duplicate.
  drag->setAutoDefault(false);
  auto* copy = new QPushButton(tr("Duplicate"), this);
  copy->setAutoDefault(false);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(drag, &QPushButton::clicked, this, &win_move_to::drag_move);
  connect(copy, &QPushButton::clicked, this, &win_move_to::duplicate);
  connect(cancel, &QPushButton::clicked, this, &win_move_to::reject);
  buttons->addWidget(drag);
  buttons->addWidget(copy);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 0, 1);
  // Fills the rows to match the checked box; without a reference the same call gives delta labels
  // and zero rows, which offset then reads as relative.
  change_is_relative(1);
}

void win_move_to::find_reference()
{
  const QList<myComponent*>& components = current_view->selected_components;
  const QList<myObject*>& objects = current_view->selected_objects;
  // Only exactly one component with no objects, or exactly one pad or via with a node1 and no
  // components, gives a reference. A wire, two components or an empty selection leave the fields
  // untouched.
  if (components.size() == 1 && objects.isEmpty()) {
    reference = components.first()->anchorpoint;
    have_reference = true;
  } else if (components.isEmpty() && objects.size() == 1 &&
             (objects.first()->type == type_pad || objects.first()->type == type_via) &&
             objects.first()->node1) {
    reference = objects.first()->node1->point;
    have_reference = true;
  }
}

void win_move_to::change_is_relative(int state)
{
  // stateChanged delivers 0 for unchecked and 2 for checked, and the constructor passes 1, so any
  // nonzero state means relative.
  if (state) {
    x_label->setText(QString("      ") + QChar(0x0394) + "X");
    y_label->setText(QString("      ") + QChar(0x0394) + "Y");
    x_row->set_value(0);
    y_row->set_value(0);
  } else {
    // Absolute mode starts the rows at the reference itself, so Drag with untouched rows computes
    // a zero offset.
    const QPoint shown = shown_position(reference);
    x_label->setText("      X");
    y_label->setText("      Y");
    x_row->set_value(shown.x());
    y_row->set_value(shown.y());
  }
}

QPoint win_move_to::offset() const
{
  // With no check box (no reference) the rows are always a delta.
  const bool relative = !relative_check || relative_check->isChecked();
  const QPoint typed(x_row->value, y_row->value);
  if (relative)
    return {typed.x(), y_axis_is_up ? -typed.y() : typed.y()};
  // Absolute: typed (30,30) with origin (100,50) and y up is scene (130,20); with reference
  // (120,20) the offset is (10,0).
  return scene_position(typed) - reference;
}

void win_move_to::warn_off_canvas()
{
  prompt_message(this, QMessageBox::Warning, tr("Warning"), myGraphicsView::off_canvas_message());
}

void win_move_to::drag_move()
{
  const QPoint d = offset();
  current_view->setUpdatesEnabled(false);
  drag_offset = d;
  bool kept = true;
  // A zero offset skips the move, but the 'R' marking and the re-enabling of updates still run.
  if (!d.isNull()) {
    const char mode = drag_mode ? 'D' : 'M';
    current_view->mark_moving(mode);
    // A false result means the move was not kept; the warning waits until updates are back on and
    // the reference is refreshed.
    kept = current_view->commit_move(mode);
  }
  current_view->mark_moving('R');
  current_view->setUpdatesEnabled(true);
  find_reference();
  if (!kept)
    warn_off_canvas();
}

void win_move_to::duplicate()
{
  // Read before the selection or clipboard changes, while the rows still relate to the current
  // reference.
  const QPoint d = offset();
  myGraphicsView* view = current_view;
  // The user's own clipboard survives the dialog's copies.
  clipboard_snapshot users_clipboard;
  view->setUpdatesEnabled(false);
  view->copy_selection_to_clipboard();
  // When renumbering fails, nothing has been pasted yet, so restoring the clipboard and updates
  // leaves the drawing and selection as they were.
  if (!view->renumber_clipboard()) {
    users_clipboard.put_back();
    view->setUpdatesEnabled(true);
    prompt_message(this, QMessageBox::Warning, tr("Warning"), no_free_number_message());
    return;
  }
  // Copied before deselect_all so a refused duplicate can reselect exactly these records.
  const QList<myObject*> objects = view->selected_objects;
  const QList<myComponent*> components = view->selected_components;
  view->deselect_all();
  view->mark_moving('R');
  // The clipboard contents are shifted by the delta before pasting, so the copies land offset from
  // the originals.
  view->move_clipboard_to(d.x(), d.y(), true);
  // Everything from the paste through the node joining is bracketed by begin_macro and end_macro,
  // whose result says whether it was kept.
  view->begin_macro(tr("Duplicate"));
  view->paste_clipboard();
  view->copy_selection_to_clipboard();
  // Numbers the copies for a later paste only, which renumbers again: running out here
  // does not refuse this duplicate.
  view->renumber_clipboard();
  if (view->is_schematic)
    view->join_selected_nodes();
  const bool kept = view->end_macro();
  // A refused duplicate leaves the selection it started from.
  if (!kept)
    view->select_records(objects, components);
  // Restored on both the kept and the refused paths, after the dialog's own clipboard use is
  // finished.
  users_clipboard.put_back();
  view->finish_operation();
  view->setUpdatesEnabled(true);
  find_reference();
  if (!kept)
    warn_off_canvas();
  else if (d.isNull())
    prompt_message(nullptr, QMessageBox::Warning, tr("Warning"),
                   tr("Duplication at same position."));
}
