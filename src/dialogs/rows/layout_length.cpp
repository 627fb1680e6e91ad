/*
 * Edits one length, either as a right-aligned text field with its unit name or, in pen mode, as a
 * three-entry weight combo, and keeps value, valid and the edit's colour in step. Typed text
 * passes the validator, is converted in the current unit, and is clamped by check_range to
 * min..max, which turns the text red when out of range. Setters write the edit through show_text,
 * which keeps the text slot from reading the rounded display text back. Pen mode maps widths to
 * entries through pen_weight_widths.
 */
#include "dialogs/rows/layout_length.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSpacerItem>

#include "app/prompt.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "state/globals.h"

namespace {

int pen_entry(int width)
{
  // A width picks the lowest weight whose width it does not exceed: 1300 gives entry 1 (SemiBold),
  // and anything above 1600 gives Bold.
  if (width <= pen_weight_widths[0])
    return 0;
  return width <= pen_weight_widths[1] ? 1 : 2;
}

} // namespace

layout_length::layout_length(QString caption, int v, int low, int high, bool pen)
    : pen_mode(pen), value(v), min(low), max(high), unit(measure_unit)
{
  if (!caption.isEmpty()) {
    label = new QLabel(caption);
    addWidget(label);
  }
  if (pen_mode) {
    pen_combo = new QComboBox;
    pen_combo->addItems({tr("Normal"), tr("SemiBold"), tr("Bold")});
    pen_combo->setCurrentIndex(pen_entry(value));
    connect(pen_combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &layout_length::C_changed);
    addWidget(pen_combo);
  } else {
    edit = new QLineEdit;
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(new QRegExpValidator(min < 0 ? rx_signed_length : rx_length, edit));
    edit->setText(length_text(value, unit));
    connect(edit, &QLineEdit::textChanged, this, &layout_length::T_changed);
    addWidget(edit);
    unit_label = new QLabel(length_unit_table[unit].name);
    addWidget(unit_label);
    // In pen mode normal_palette stays default-constructed, and error_palette is built from it as
    // well.
    normal_palette = edit->palette();
  }
  error_palette = normal_palette;
  // Red text in all three colour groups keeps the error visible whether the window is active or
  // inactive, or the edit is disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    error_palette.setColor(group, QPalette::Text, QColor(255, 0, 0));
  addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void layout_length::T_changed(const QString& text)
{
  if (showing)
    return;
  QString typed = text;
  int pos = 0;
  if (edit->validator()->validate(typed, pos) == QValidator::Invalid) {
    // Only text the validator rejects outright stops here; Intermediate text still goes on to
    // conversion.
    value = min;
    valid = false;
    return;
  }
  // The toolkit's conversion reads only a point as the decimal separator.
  typed.replace(',', '.');
  // check_range then clamps: with max 100000, text converting to 120000 stores 100000, sets valid
  // false and turns the text red.
  value = length_from_text(typed, unit);
  check_range();
}

void layout_length::C_changed(int index)
{
  if (index < 0)
    return;
  valid = true;
  // A chosen weight sets valid without check_range, which writes the palette of edit, and edit is
  // null in pen mode.
  value = pen_weight_widths[index];
}

void layout_length::set_value(int v)
{
  value = v;
  show_text(length_text(value, unit));
}

void layout_length::set_unit(int unit_index)
{
  unit = quint8(unit_index);
  unit_label->setText(length_unit_table[unit].name);
  // The stored value is converted, not the shown text, so switching units does not compound
  // rounding.
  show_text(length_text(value, unit));
}

void layout_length::set_pen_width(int v)
{
  // The shown weight follows the width; the width itself stays as given.
  const QSignalBlocker block(pen_combo);
  // Without the blocker, C_changed would replace v with the entry's width, for example 1300 with
  // 1600.
  pen_combo->setCurrentIndex(pen_entry(v));
  value = v;
}

void layout_length::set_disabled(bool disabled)
{
  if (label)
    label->setDisabled(disabled);
  if (pen_mode) {
    pen_combo->setDisabled(disabled);
    return;
  }
  edit->setDisabled(disabled);
  unit_label->setDisabled(disabled);
}

void layout_length::set_enabled(bool enabled)
{
  set_disabled(!enabled);
}

bool layout_length::warn_if_invalid(QString name)
{
  if (valid)
    return false;
  // Returns whether the row was invalid, after one warning box naming the parameter.
  prompt_message(nullptr, QMessageBox::Warning, tr("Warning"),
                 tr("%1 parameter is not valid.").arg(name));
  return true;
}

// A setter's text is rounded for display; reading it back would drift the value.
void layout_length::show_text(const QString& text)
{
  showing = true;
  edit->setText(text);
  showing = false;
  // The range check still runs, so a setter given a value outside min..max clamps it and marks the
  // row invalid.
  check_range();
}

void layout_length::check_range()
{
  if (value > max) {
    value = max;
    valid = false;
    edit->setPalette(error_palette);
  } else if (value < min) {
    value = min;
    valid = false;
    edit->setPalette(error_palette);
  } else {
    valid = true;
    edit->setPalette(normal_palette);
  }
}
