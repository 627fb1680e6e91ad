/*
 * Closes the object property dialog only after the page shown for the edited object's type passes
 * its checks. accept picks one accept_* helper by object->type. Each helper either warns and
 * returns false, which keeps the dialog open, or copies the page's widgets into the dialog's own
 * fields and returns true so QDialog::accept runs. is_changed then compares those same fields with
 * the edited object, type by type, so it sees the new values only after a successful accept.
 */
#include "dialogs/win_object_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/prompt.h"
#include "data/design_limits.h"
#include "data/my_object.h"
#include "dialogs/rows/layout_font.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_pad_via.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// The ground-plane grid steps of the grid entries.
constexpr int plane_grid_steps[3] = {1000, 2500, 5000};

// Pins, ports and power symbols carry their name in the default font.
constexpr char symbol_text_height = 8;

// Whether the reader would take the text at this height. Only a text can reach the cap: the
// line edits hold at most 32767 letters, and names have the default height.
bool text_fits(const QString& text, int height)
{
  // A throwaway text object carries the height, so text_fits_layout judges the text as it would a
  // real text object of that size.
  myObject sized(type_text);
  sized.text_height = qint8(height);
  return text_fits_layout(&sized, text);
}

} // namespace

void win_object_prop::accept()
{
  bool accepted = false;
  switch (object->type) {
  case type_wire:
  case type_polyline:
  case type_ellipse:
  case type_rectangle:
  case type_polygon:
    accepted = accept_pen_page();
    break;
  case type_text:
    accepted = accept_text();
    break;
  case type_pin:
  case type_partpin:
    accepted = accept_pin();
    break;
  case type_pad:
    accepted = accept_pad();
    break;
  case type_via:
    accepted = accept_via();
    break;
  case type_port:
    accepted = accept_port();
    break;
  case type_power:
    accepted = accept_power();
    break;
  case type_groundplane:
    accepted = accept_ground_plane();
    break;
  // Types without a page of checks leave the dialog open.
  default:
    return;
  }
  if (accepted)
    QDialog::accept();
}

void win_object_prop::warn(const QString& message)
{
  prompt_message(nullptr, QMessageBox::Warning, tr("Warning"), message);
}

bool win_object_prop::accept_pen_page()
{
  // A true result means the width was refused and already reported, so the dialog stays open.
  if (pen_row->warn_if_invalid(tr("Pen width")))
    return false;
  penwidth = pen_row->value;
  // The text and its position are cleared for every pen-drawn type.
  text.clear();
  textposition = 0;
  // Only pages with a fill box change fillpolygon; otherwise it keeps the value it had.
  if (fill_check)
    fillpolygon = fill_check->isChecked();
  return true;
}

bool win_object_prop::accept_text()
{
  if (text_edit->text().isEmpty()) {
    warn(tr("Text can't be empty"));
    return false;
  }
  // Checked at the height chosen in the font row, so a text that fits at a small height can be
  // refused at a larger one.
  if (!text_fits(text_edit->text(), font_row->height)) {
    warn(tr("Text is too long."));
    return false;
  }
  text_height = font_row->height;
  bold = font_row->bold;
  italic = font_row->italic;
  text = text_edit->text();
  // Without a mirror box textmirror is left as it was, and is_changed then ignores it.
  if (mirror_check)
    textmirror = mirror_check->isChecked();
  return true;
}

// Warns when the number edit is empty or zero, past the largest number, or its number
// belongs to another object.
bool win_object_prop::number_refused(int number, myObject* holder)
{
  // QString::toInt gives 0 for an empty or non-numeric edit, so both land here.
  if (number == 0) {
    warn(tr("Number can't be empty"));
    return true;
  }
  if (!number_allowed(number)) {
    warn(tr("Number can't be above %1").arg(max_pin_number));
    return true;
  }
  // holder is the object already using this number; finding the edited object itself means its
  // number is unchanged, which is allowed.
  if (holder && holder != object) {
    warn(tr("Duplicated Number. Change it."));
    return true;
  }
  return false;
}

char win_object_prop::checked_orientation() const
{
  if (top_radio->isChecked())
    return 'T';
  if (bottom_radio->isChecked())
    return 'B';
  if (left_radio->isChecked())
    return 'L';
  // Zero when no orientation button is checked.
  return right_radio->isChecked() ? 'R' : 0;
}

bool win_object_prop::accept_pin()
{
  const int n = number_edit->text().toInt();
  // Without a current view no holder is looked up, so only the empty and range checks apply.
  if (number_refused(n, current_view ? current_view->find_pin(n) : nullptr))
    return false;
  number = n;
  // Unlike the port and power names, a pin name is kept untrimmed.
  text = name_edit->text();
  textposition = checked_orientation();
  shape = quint8(shape_combo->currentIndex());
  // Pin names always use the fixed symbol height with plain, unmirrored style.
  text_height = symbol_text_height;
  bold = italic = textmirror = false;
  return true;
}

bool win_object_prop::accept_pad()
{
  const int n = number_edit->text().toInt();
  // Only footprint files keep pad numbers apart; a component's pad shows its footprint's
  // number, which the user cannot change here.
  myObject* holder =
      file_type == file_footprint && current_view ? current_view->find_pad(n) : nullptr;
  // A disabled number edit skips the checks, but its value still becomes number.
  if (number_edit->isEnabled() && number_refused(n, holder))
    return false;
  number = n;
  // Loaded before the checks and before shape, sizes, layers and drill are copied from the panel's
  // fields.
  pad_panel->read_values();
  if (pad_panel->width_editor->warn_if_invalid(tr("Pad width")) ||
      pad_panel->height_editor->warn_if_invalid(tr("Pad height")) ||
      pad_panel->drill_editor->warn_if_invalid(tr("Drill diameter")))
    return false;
  shape = pad_panel->shape;
  width = pad_panel->width;
  height = pad_panel->height;
  layer = pad_panel->first_layer;
  layerto = pad_panel->last_layer;
  drill = pad_panel->drill;
  return true;
}

bool win_object_prop::accept_via()
{
  via_panel->read_values();
  if (via_panel->width_editor->warn_if_invalid(tr("Via Diameter")) ||
      via_panel->drill_editor->warn_if_invalid(tr("Drill")))
    return false;
  shape = 0;
  // A via keeps shape 0 and uses its one diameter for both width and height.
  width = height = via_panel->width;
  layer = via_panel->first_layer;
  layerto = via_panel->last_layer;
  drill = via_panel->drill;
  return true;
}

bool win_object_prop::accept_port()
{
  const QString name = name_edit->text().trimmed();
  if (name.isEmpty()) {
    warn(tr("Text can't be empty"));
    return false;
  }
  text = name;
  textposition = checked_orientation();
  shape = quint8(shape_combo->currentIndex());
  text_height = symbol_text_height;
  bold = italic = fillpolygon = textmirror = false;
  return true;
}

// The orientation stays the symbol's own: the page offers no choice of it.
bool win_object_prop::accept_power()
{
  const QString name = name_edit->text().trimmed();
  if (name.isEmpty()) {
    warn(tr("Text can't be empty"));
    return false;
  }
  text = name;
  shape = quint8(shape_combo->currentIndex());
  text_height = symbol_text_height;
  bold = italic = textmirror = false;
  // fillpolygon carries the show-name box for power symbols, and is_changed compares it.
  fillpolygon = show_name_check->isChecked();
  return true;
}

// Net names are compared trimmed when planes are filled.
bool win_object_prop::accept_ground_plane()
{
  if (pen_row->warn_if_invalid(tr("Pen width")))
    return false;
  penwidth = pen_row->value;
  // width holds the grid step and shape the style index, as is_changed reads them back.
  width = plane_grid_steps[grid_combo->currentIndex()];
  text = name_edit->text().trimmed();
  shape = quint8(style_combo->currentIndex());
  return true;
}

// Compares, per type, the dialog's fields with the edited object's; unlisted types report no
// change.
bool win_object_prop::is_changed() const
{
  const myObject& o = *object;
  switch (o.type) {
  case type_wire:
  case type_polyline:
    return penwidth != o.penwidth;
  case type_ellipse:
  case type_rectangle:
  case type_polygon:
    return penwidth != o.penwidth || width != o.width || height != o.height ||
           fillpolygon != o.fillpolygon;
  case type_text:
    return text_height != o.text_height || bold != o.bold || italic != o.italic || text != o.text ||
           textposition != o.textposition || (mirror_check && textmirror != o.textmirror);
  case type_pin:
  case type_partpin:
    return number != o.number || text != o.text || textposition != o.textposition ||
           shape != o.shape;
  case type_port:
    return text != o.text || textposition != o.textposition || shape != o.shape;
  case type_pad:
    return number != o.number || shape != o.shape || width != o.width || height != o.height ||
           layer != o.layer || layerto != o.layerto || drill != o.drill;
  case type_via:
    return width != o.width || layer != o.layer || layerto != o.layerto || drill != o.drill;
  case type_power:
    return text != o.text || textposition != o.textposition || shape != o.shape ||
           fillpolygon != o.fillpolygon;
  case type_groundplane:
    return text != o.text || penwidth != o.penwidth || width != o.width || shape != o.shape;
  default:
    return false;
  }
}
