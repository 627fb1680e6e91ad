/*
 * Edits component properties and places components, including parts of multi-part symbols that no
 * sheet holds yet. part_available lists, for each idstamp on the sheets, the part numbers with no
 * placed component. place_available_part copies a component with that idstamp through the
 * clipboard, puts it under the cursor and steps it to the chosen part. On schematics, actions_add
 * offers those parts first and otherwise opens the add component dialog.
 */
#include <QComboBox>
#include <QCursor>
#include <QRadioButton>
#include <QSet>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_add_component.h"
#include "dialogs/win_component_prop.h"
#include "dialogs/win_part_select.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/commands/properties_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

void win_main::documents_component_properties()
{
  if (!current_view || !current_view->library_component)
    return;
  current_view->finish_operation();
  run_component_properties(current_view->library_component, true);
}

void win_main::edit_component_properties(myComponent* component)
{
  run_component_properties(component, false);
}

void win_main::run_component_properties(myComponent* component, bool alias_mode)
{
  win_component_prop dialog(this, dialog_flags, component, alias_mode);
  // A cancelled dialog or one with no changes pushes no command.
  if (prompt_exec(&dialog) != QDialog::Accepted || !dialog.is_changed())
    return;
  // Repainting is off while the command applies the new values.
  current_view->setUpdatesEnabled(false);
  push_command(new change_component_prop(component, dialog.values));
  current_view->setUpdatesEnabled(true);
}

void win_main::actions_add()
{
  if (!current_view)
    return;
  // The placement is an operation of its own: whatever runs ends first.
  current_view->finish_operation();
  current_view->tool = tool_placement;
  // Sheet parts are not offered on the board.
  if (current_view->is_schematic) {
    part_available();
    if (!available_part_names.isEmpty()) {
      win_part_select select(this, dialog_flags, true);
      if (prompt_exec(&select) == QDialog::Accepted && select.available_radio->isChecked()) {
        place_available_part(select.parts_combo->currentIndex());
        return;
      }
    }
  }
  // The flag is set only while the add dialog runs.
  make_part_pins_on_load = true;
  win_add_component dialog(this, dialog_flags, false);
  prompt_exec(&dialog);
  make_part_pins_on_load = false;
}

// One set of the placed (stamp, part) pairs instead of a scan of every sheet
// per part.
void win_main::part_available()
{
  available_part_names.clear();
  available_part_idstamps.clear();
  available_part_numbers.clear();
  QList<const myComponent*> collected;
  QSet<qint32> stamps;
  QSet<QPair<qint32, qint32>> placed;
  for (const myGraphicsView* sheet : sheet_views)
    for (const myComponent* c : sheet->components) {
      placed.insert({c->idstamp, c->part});
      // Only components with a part count are offered, and the first one met for each idstamp
      // supplies the name and the count.
      if (c->partcount > 0 && !stamps.contains(c->idstamp)) {
        stamps.insert(c->idstamp);
        collected << c;
      }
    }
  // Example: idstamp 3 with partcount 4 and parts 1 and 3 placed offers parts 2 and 4.
  for (const myComponent* c : collected)
    for (int p = 1; p <= c->partcount; ++p)
      if (!placed.contains({c->idstamp, p})) {
        available_part_names << c->name;
        available_part_idstamps << c->idstamp;
        available_part_numbers << p;
      }
}

void win_main::place_available_part(int index)
{
  // index must come from the lists that part_available filled last.
  const qint32 stamp = available_part_idstamps[index];
  const int part = available_part_numbers[index];
  myGraphicsView* view = current_view;
  operation_running = true;
  view->setUpdatesEnabled(false);
  view->deselect_all();
  view->mark_moving('R');
  myGraphicsView* source_sheet = nullptr;
  myComponent* source = nullptr;
  // The last component with the stamp, on the last sheet that holds one, becomes the source.
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components)
      if (c->idstamp == stamp) {
        source_sheet = sheet;
        source = c;
      }
  {
    // The copy is made on the source sheet, with only the source selected, and that sheet is
    // deselected again afterwards.
    const document_switch on_source(source_sheet, source_sheet->scene);
    source_sheet->deselect_all();
    source->set_selected(true);
    source_sheet->collect_selected_nodes();
    source_sheet->copy_selection_to_clipboard();
    source_sheet->deselect_all();
  }
  myComponent* copy = clipboard_components.first();
  // The copy is shifted so that its anchor sits at the origin, then moved to the grid point under
  // the cursor.
  copy->move_by(-copy->anchorpoint.x(), -copy->anchorpoint.y());
  end_point = view->mapToScene(view->mapFromGlobal(QCursor::pos())).toPoint();
  const QPoint at = view->round_to_grid(end_point);
  view->move_clipboard_to(at.x(), at.y(), true);
  view->multi_part_placement = true;
  view->chosen_part_only = true;
  // Set to the part before the wanted one, part 1 wrapping to partcount, ahead of next_part.
  // Example: part 3 gives 2; part 1 with partcount 4 gives 4.
  copy->part = part == 1 ? copy->partcount : part - 1;
  view->next_part();
  placement_kind = 'A';
  view->setUpdatesEnabled(true);
}
