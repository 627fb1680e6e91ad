/*
 * Moves values between settings_table and the dialog's widgets, one page at a time. load_widgets
 * fills each shown page from the table. accept checks the widgets with values_invalid, writes them
 * back with read_values, and then either saves the stored defaults (mode 0) or applies them to the
 * current document. Every step is gated by shows(n), so only pages that were built are touched.
 * The two reset slots replace the whole table after a confirmation and then refill the widgets.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/design_limits.h"
#include "data/settings_tables.h"
#include "dialogs/rows/layout_font.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_pad_via.h"
#include "dialogs/settings_choices.h"
#include "dialogs/win_settings.h"
#include "state/globals.h"

namespace {

// The snap mode is stored in row_PCB_grid_snap as one of these character codes, in the same order
// as snap_radios.
const char snap_letters[3] = {'N', 'G', 'I'};

const QVariant& row_value(int row)
{
  return settings_table[row].value;
}

void set_row(int row, const QVariant& v)
{
  settings_table[row].value = v;
}

// A font takes three consecutive rows starting at first_row: height (narrowed to char), bold and
// italic. read_font writes them back in the same order.
void load_font(layout_font* font, int first_row)
{
  font->set_height(char(row_value(first_row).toInt()));
  font->set_bold(row_value(first_row + 1).toBool());
  font->set_italic(row_value(first_row + 2).toBool());
}

void read_font(const layout_font* font, int first_row)
{
  set_row(first_row, int(font->height));
  set_row(first_row + 1, font->bold);
  set_row(first_row + 2, font->italic);
}

} // namespace

void win_settings::load_widgets()
{
  // The SCH colours (page 3) and PCB colours (page 7) share one loader; colour_tables skips any
  // table that was not built.
  if (shows(3) || shows(7))
    load_colours();
  if (shows(1)) {
    sch_pen->set_pen_width(row_value(row_SCH_pen_width_normal).toInt());
    sch_fill->setChecked(row_value(row_SCH_fill_polygon).toBool());
    load_font(sch_font, row_SCH_font_height);
  }
  if (shows(4)) {
    frame_pen->set_pen_width(row_value(row_SCH_pen_width_frame).toInt());
    wire_pen->set_pen_width(row_value(row_SCH_pen_width_wire).toInt());
  }
  if (shows(5))
    load_pcb_style();
  if (shows(2)) {
    // Picks the entry whose value equals the stored double exactly. If none of the five entries
    // matches, the combo keeps its current index.
    const double grid = row_value(row_SCH_artistic_grid).toDouble();
    for (int i = 0; i < 5; ++i)
      if (artistic_grid_entries[i].value == grid)
        artistic_combo->setCurrentIndex(i);
  }
  if (shows(6))
    load_grid();
  if (shows(8))
    (row_value(row_PCB_pad_via_filled).toBool() ? gerber_radio : draft_radio)->setChecked(true);
}

void win_settings::load_pcb_style()
{
  // The six pens sit in consecutive rows in pcb_pens order, so i = 4 reads
  // row_PCB_pen_width_copper + 4, the board pen.
  for (int i = 0; i < 6; ++i)
    pcb_pens[i]->set_value(row_value(row_PCB_pen_width_copper + i).toInt());
  pcb_fill->setChecked(row_value(row_PCB_fill_polygon).toBool());
  load_font(pcb_font, row_PCB_font_height);
  pad_panel->set_shape(char(row_value(row_PCB_pad_shape).toInt()));
  pad_panel->set_width(row_value(row_PCB_pad_width).toInt());
  pad_panel->set_height(row_value(row_PCB_pad_height).toInt());
  pad_panel->set_layer_span(row_value(row_PCB_pad_layer_from).toInt(),
                            row_value(row_PCB_pad_layer_to).toInt());
  pad_panel->set_drill(row_value(row_PCB_pad_drill).toInt());
  // What read_values leaves alone (a single-layer pad's drill, the via span) comes from
  // the table too.
  pad_panel->drill = row_value(row_PCB_pad_drill).toInt();
  pad_panel->read_values();
  via_panel->set_width(row_value(row_PCB_via_width).toInt());
  via_panel->set_layer_span(row_value(row_PCB_via_layer_from).toInt(),
                            row_value(row_PCB_via_layer_to).toInt());
  via_panel->set_drill(row_value(row_PCB_via_drill).toInt());
  // The via span is written into the panel's fields before read_values, in the same way as the pad
  // drill above.
  via_panel->first_layer = quint8(row_value(row_PCB_via_layer_from).toInt());
  via_panel->last_layer = quint8(row_value(row_PCB_via_layer_to).toInt());
  via_panel->read_values();
}

void win_settings::load_grid()
{
  grid_visible->setChecked(row_value(row_PCB_grid_visible).toBool());
  // Index 0 is thou and index 1 is mm; grid_UM_changed and read_grid use the same test.
  grid_unit_combo->setCurrentIndex(row_value(row_PCB_grid_thou).toBool() ? 0 : 1);
  // The edit text is set rather than an index, so a size that is not among the presets still
  // shows.
  grid_size_combo->setEditText(grid_size_text(row_value(row_PCB_grid_size).toDouble()));
  const int letter = row_value(row_PCB_grid_snap).toInt();
  // Compares the stored character code with each letter. If none matches, no radio is changed.
  for (int i = 0; i < 3; ++i)
    if (snap_letters[i] == letter)
      snap_radios[i]->setChecked(true);
}

// The position in the list is kept: 50 thou becomes 2.5 mm.
void win_settings::grid_UM_changed(int)
{
  const int index = grid_size_combo->currentIndex();
  grid_size_combo->clear();
  for (double size : grid_presets(grid_unit_combo->currentIndex() == 0))
    grid_size_combo->addItem(grid_size_text(size));
  // An index of -1, when the text was typed rather than picked, falls back to the first preset.
  grid_size_combo->setCurrentIndex(index < 0 ? 0 : index);
}

void win_settings::accept()
{
  // On invalid input the dialog stays open; the check has already shown its warning.
  if (values_invalid())
    return;
  read_values();
  // Mode 0 writes the stored defaults. Any page mode instead copies the table into the globals and
  // refreshes the main window's status-bar tooltips.
  if (mode == 0) {
    settings_save();
  } else {
    settings_to_globals();
    if (main_window) {
      main_window->sb_grid_tooltip();
      main_window->sb_style_tooltip();
      if (mode == 4)
        main_window->apply_wire_pen_width();
      // The settings travel in the project file, outside any undo stack.
      main_window->mark_project_modified();
    }
  }
  QDialog::accept();
}

// Checks the fields in page order and stops at the first invalid one, so only one warning appears.
// The grid size is checked last.
bool win_settings::values_invalid()
{
  if (shows(1) && sch_pen->warn_if_invalid(tr("Normal Pen width")))
    return true;
  if (shows(4) && (wire_pen->warn_if_invalid(tr("Wire Pen width")) ||
                   frame_pen->warn_if_invalid(tr("Frame Pen width"))))
    return true;
  if (shows(5)) {
    const QString names[6] = {tr("Copper Pen width"), tr("Silk Pen width"),  tr("Paste Pen width"),
                              tr("Mask Pen width"),   tr("Board Pen width"), tr("Help Pen width")};
    for (int i = 0; i < 6; ++i)
      if (pcb_pens[i]->warn_if_invalid(names[i]))
        return true;
    // A single-layer pad keeps no drill, so its disabled drill field is not read.
    const bool pad_drilled = pad_panel->drill_editor->edit->isEnabled();
    if (pad_panel->width_editor->warn_if_invalid(tr("Pad width")) ||
        pad_panel->height_editor->warn_if_invalid(tr("Pad height")) ||
        (pad_drilled && pad_panel->drill_editor->warn_if_invalid(tr("Drill diameter"))) ||
        via_panel->width_editor->warn_if_invalid(tr("Via Diameter")) ||
        via_panel->drill_editor->warn_if_invalid(tr("Drill")))
      return true;
  }
  return shows(6) && grid_size_invalid();
}

// A zero or negative step would divide by zero in snapping, a huge one overflow it.
bool win_settings::grid_size_invalid()
{
  double size = 0;
  // The text must parse, and the size must be allowed for the chosen unit. Either failure gives
  // the same warning.
  if (read_grid_size(grid_size_combo->currentText(), &size) &&
      board_grid_allowed(size, grid_unit_combo->currentIndex() == 0))
    return false;
  prompt_message(this, QMessageBox::Warning, tr("Warning"),
                 tr("%1 parameter is not valid.").arg(tr("Grid size")));
  return true;
}

// Mirrors load_widgets. Only the shown pages are written back, so rows belonging to other pages
// keep their table values.
void win_settings::read_values()
{
  if (shows(3) || shows(7))
    read_colours();
  if (shows(1)) {
    set_row(row_SCH_pen_width_normal, sch_pen->value);
    set_row(row_SCH_fill_polygon, sch_fill->isChecked());
    read_font(sch_font, row_SCH_font_height);
  }
  if (shows(4)) {
    set_row(row_SCH_pen_width_frame, frame_pen->value);
    set_row(row_SCH_pen_width_wire, wire_pen->value);
  }
  if (shows(5))
    read_pcb_style();
  // An index of -1 leaves the stored artistic grid unchanged.
  if (shows(2) && artistic_combo->currentIndex() >= 0)
    set_row(row_SCH_artistic_grid, artistic_grid_entries[artistic_combo->currentIndex()].value);
  if (shows(6))
    read_grid();
  if (shows(8))
    set_row(row_PCB_pad_via_filled, gerber_radio->isChecked());
}

void win_settings::read_pcb_style()
{
  for (int i = 0; i < 6; ++i)
    set_row(row_PCB_pen_width_copper + i, pcb_pens[i]->value);
  set_row(row_PCB_fill_polygon, pcb_fill->isChecked());
  read_font(pcb_font, row_PCB_font_height);
  // read_values runs on each panel before its fields are copied into the rows.
  pad_panel->read_values();
  set_row(row_PCB_pad_shape, int(pad_panel->shape));
  set_row(row_PCB_pad_width, pad_panel->width);
  set_row(row_PCB_pad_height, pad_panel->height);
  set_row(row_PCB_pad_layer_from, int(pad_panel->first_layer));
  set_row(row_PCB_pad_layer_to, int(pad_panel->last_layer));
  set_row(row_PCB_pad_drill, pad_panel->drill);
  via_panel->read_values();
  set_row(row_PCB_via_width, via_panel->width);
  set_row(row_PCB_via_layer_from, int(via_panel->first_layer));
  set_row(row_PCB_via_layer_to, int(via_panel->last_layer));
  set_row(row_PCB_via_drill, via_panel->drill);
}

void win_settings::read_grid()
{
  set_row(row_PCB_grid_visible, grid_visible->isChecked());
  double size = 0;
  // The parse result is ignored here because accept has already rejected a size that does not
  // parse.
  read_grid_size(grid_size_combo->currentText(), &size);
  set_row(row_PCB_grid_size, size);
  set_row(row_PCB_grid_thou, grid_unit_combo->currentIndex() == 0);
  // If no radio is checked, the snap row keeps its old value.
  for (int i = 0; i < 3; ++i)
    if (snap_radios[i]->isChecked())
      set_row(row_PCB_grid_snap, int(snap_letters[i]));
}

bool win_settings::ask_to_replace_all_tabs()
{
  // Returns true only for answer 0, the Ok button.
  return prompt_choice(this, QMessageBox::Warning, "Vimaro",
                       tr("Attention: this operation will affect all tabs. Proceed?"),
                       {tr("&Ok"), tr("&Cancel.")}, 0, 1) == 0;
}

// Only the table changes; OK saves it.
void win_settings::load_factory_settings()
{
  if (!ask_to_replace_all_tabs())
    return;
  // Resets the table to the factory values and then refreshes every shown page.
  settings_restore_defaults();
  load_widgets();
}

void win_settings::load_general_default_settings()
{
  if (!ask_to_replace_all_tabs())
    return;
  // Reloads the stored defaults into the table, replacing any unsaved edits.
  settings_load();
  load_widgets();
}
