/*
 * Holds the dialog's slot bodies. accept checks the alias or ident and copies the widgets into
 * values; the Add, Edit and Remove slots change the device and ungated-pin tables through small
 * editor dialogs and sort again after each store. Ungated pin changes are refused while any device
 * has a footprint, and browse checks a chosen footprint's pads against the symbol before taking
 * it. Nothing here writes to the component; is_changed compares values with a fresh copy of its
 * properties.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "data/design_limits.h"
#include "data/my_component.h"
#include "dialogs/win_add_component.h"
#include "dialogs/win_component_prop.h"
#include "dialogs/win_devices_edit.h"
#include "dialogs/win_ungated_pins_edit.h"
#include "dialogs/win_unicode_input.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"

namespace {

void warn(const QString& text)
{
  prompt_message(nullptr, QMessageBox::Warning, QObject::tr("Warning"), text);
}

bool ask_remove(QWidget* parent, const QString& text)
{
  // True only when the first button, Yes, is chosen.
  return prompt_choice(parent, QMessageBox::Warning, "Vimaro", text,
                       {QObject::tr("&Yes"), QObject::tr("&No")}, 0, 1) == 0;
}

// Assumes an item exists in the cell; put_pair_row always sets both cells of a row.
QString cell(const QTableWidget* table, int row, int column)
{
  return table->item(row, column)->text();
}

// A new row (row below 0) goes in at the top; the table is sorted again either way.
void store_pair_row(QTableWidget* table, int row, const QString& first, const QString& second)
{
  if (row < 0) {
    table->insertRow(0);
    row = 0;
  }
  put_pair_row(table, row, first, second);
  table->sortItems(0, Qt::AscendingOrder);
}

// The current pin numbers are handed to the ungated pin editor together with the row being edited.
QStringList first_column(const QTableWidget* table)
{
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row)
    texts << cell(table, row, 0);
  return texts;
}

} // namespace

// Order matters: the alias is cut to its prefix before the emptiness check, and every check runs
// before anything is copied, so a refused OK leaves values untouched and the dialog open.
void win_component_prop::accept()
{
  const bool schematic = current_view && current_view->is_schematic;
  // A schematic component with a negative idstamp always closes as rejected, so the opener sees no
  // accept.
  if (schematic && component->idstamp < 0) {
    QDialog::reject();
    return;
  }
  if (alias_mode) {
    // Trims and cuts at the first space, so a picked "R   (Resistor)" becomes "R" and a
    // spaces-only alias becomes empty and is refused.
    alias_index_changed(0);
    if (alias_combo->currentText().isEmpty()) {
      warn(tr("Alias can't be empty"));
      return;
    }
    values.alias = alias_combo->currentText();
  } else {
    const QString ident = ident_edit->text();
    if (ident.isEmpty()) {
      warn(tr("Name can't be empty"));
      return;
    }
    // An unchanged ident passes even where the design already holds a duplicate
    // of it.
    if (ident != component->name && ident_taken(ident)) {
      warn(tr("Duplicated Ident. Change it."));
      return;
    }
    values.ident = ident;
    // value_edit exists only in a project; otherwise the copied value stays.
    if (value_edit)
      values.value = value_edit->text();
  }
  // Outside a schematic only the alias or ident and the value are taken from the dialog.
  if (schematic) {
    values.pinnumbervisible = pin_numbers_check->isChecked();
    values.pinnamevisible = pin_names_check->isChecked();
    values.ungatedpins = pair_table_text(ungated_pins_table);
    if (footprint_edit)
      values.footprintlink = footprint_edit->text();
    if (devices_table)
      values.devices = pair_table_text(devices_table);
  }
  QDialog::accept();
}

// The gates of one component and a symbol with its footprint share an ident and
// a stamp.
bool win_component_prop::ident_taken(const QString& ident) const
{
  // Scans the components of every view, skipping this component and every one sharing its idstamp.
  for (const myGraphicsView* view : all_views)
    for (const myComponent* c : view->components)
      if (c != component && c->idstamp != component->idstamp && c->name == ident)
        return true;
  return false;
}

// The fields the dialog does not show still hold the component's values.
bool win_component_prop::is_changed() const
{
  // props_of is read again rather than kept, so the comparison is against the component as it is
  // now.
  const component_props old = props_of(component);
  return values.alias != old.alias || values.ident != old.ident || values.value != old.value ||
         values.pinnumbervisible != old.pinnumbervisible ||
         values.pinnamevisible != old.pinnamevisible || values.ungatedpins != old.ungatedpins ||
         values.devices != old.devices || values.footprintlink != old.footprintlink;
}

void win_component_prop::alias_index_changed(int)
{
  // section(' ', 0, 0) keeps the text before the first space: "Q   (Fet)" becomes "Q".
  const QString text = alias_combo->currentText().trimmed();
  alias_combo->setEditText(text.section(' ', 0, 0));
}

void win_component_prop::unicode_input_ident_pressed()
{
  pick_character(this, ident_edit);
}

void win_component_prop::unicode_input_value_pressed()
{
  pick_character(this, value_edit);
}

bool win_component_prop::devices_have_footprints() const
{
  // Without a device table (on a board, or in a project) this is false, so ungated pin edits are
  // never blocked.
  if (!devices_table)
    return false;
  for (int row = 0; row < devices_table->rowCount(); ++row)
    if (!cell(devices_table, row, 1).isEmpty())
      return true;
  return false;
}

// A new pin number would no longer match the pads of the devices' footprints.
bool win_component_prop::warn_devices_have_footprints() const
{
  if (!devices_have_footprints())
    return false;
  warn(tr("Please remove footprint devices.\nIf you add new ungated pins then "
          "the pad numbers "
          "will be incompatible."));
  return true;
}

void win_component_prop::ungated_pins_add()
{
  // Adding is blocked while any device row names a footprint.
  if (!warn_devices_have_footprints())
    edit_ungated_row(-1);
}

void win_component_prop::ungated_pins_edit()
{
  const int row = ungated_pins_table->currentRow();
  if (row >= 0)
    edit_ungated_row(row);
}

void win_component_prop::edit_ungated_row(int row)
{
  QTableWidget* table = ungated_pins_table;
  // A new row (row -1) starts with an empty pin and net.
  const QString pin = row < 0 ? QString() : cell(table, row, 0);
  const QString net = row < 0 ? QString() : cell(table, row, 1);
  win_ungated_pins_edit editor(this, dialog_flags, row, pin, net, first_column(table));
  if (prompt_exec(&editor) != QDialog::Accepted)
    return;
  const QString new_pin = editor.pin_edit->text();
  // An existing row is blocked only when its pin number changed; a changed net always passes. A
  // new row already passed the check in ungated_pins_add.
  if (row >= 0 && new_pin != pin && warn_devices_have_footprints())
    return;
  store_pair_row(table, row, new_pin, editor.net_edit->text());
}

void win_component_prop::ungated_pins_remove()
{
  QTableWidget* table = ungated_pins_table;
  const int row = table->currentRow();
  // Blocked under device footprints without asking.
  if (row < 0 || warn_devices_have_footprints())
    return;
  const QString question =
      tr("Do you want to remove pin=%1 net=%2 ?").arg(cell(table, row, 0), cell(table, row, 1));
  if (ask_remove(this, question))
    table->removeRow(row);
}

// Copies the component, replaces its objects with the current scene's (an empty list when there is
// no scene) and its ungated pins with the table's, so the device editor checks against unsaved pin
// changes.
myComponent win_component_prop::update_symbol() const
{
  myComponent symbol = *component;
  symbol.objects = current_scene ? current_scene->objects : QList<myObject*>();
  symbol.ungatedpins = pair_table_text(ungated_pins_table);
  return symbol;
}

void win_component_prop::devices_add()
{
  // Example: with max_device_count rows already present, Add only warns and opens no editor.
  if (devices_table->rowCount() >= max_device_count)
    warn(tr("A symbol offers at most %1 devices.").arg(max_device_count));
  else
    edit_device_row(-1);
}

void win_component_prop::devices_edit()
{
  const int row = devices_table->currentRow();
  if (row >= 0)
    edit_device_row(row);
}

void win_component_prop::edit_device_row(int row)
{
  QTableWidget* table = devices_table;
  // Rebuilt on each edit so the device editor sees the ungated pins as the table holds them now.
  const myComponent symbol = update_symbol();
  const QString device = row < 0 ? QString() : cell(table, row, 0);
  const QString footprint = row < 0 ? QString() : cell(table, row, 1);
  win_devices_edit editor(this, dialog_flags, row, device, footprint, &symbol);
  if (prompt_exec(&editor) != QDialog::Accepted)
    return;
  store_pair_row(table, row, editor.device_edit->text(), editor.footprint_edit->text());
}

void win_component_prop::devices_remove()
{
  QTableWidget* table = devices_table;
  const int row = table->currentRow();
  if (row < 0)
    return;
  const QString question = tr("Do you want to remove device=%1 footprint=%2 ?")
                               .arg(cell(table, row, 0), cell(table, row, 1));
  if (ask_remove(this, question))
    table->removeRow(row);
}

void win_component_prop::browse()
{
  // Opened in footprint mode with the current link preselected.
  win_add_component chooser(this, dialog_flags, true);
  chooser.select_footprint(footprint_edit->text());
  if (prompt_exec(&chooser) != QDialog::Accepted)
    return;
  const QString path = chooser.current_path();
  // The path is relative to footprint_directory; if the file cannot be loaded or holds no
  // component, the path is taken without a pad check.
  if (load_preview_file(footprint_directory + "/" + path, false) &&
      !preview_view->components.isEmpty()) {
    myComponent symbol = *component;
    // The pad check uses the table's ungated pins, not the ones stored on the component.
    symbol.ungatedpins = pair_table_text(ungated_pins_table);
    if (!symbol.fits_footprint(preview_view->components.first())) {
      warn(tr("Wrong footprint: pad numbers incompatible."));
      return;
    }
  }
  // Only the field changes here; values.footprintlink is set in accept.
  footprint_edit->setText(path);
}
