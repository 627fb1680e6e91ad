/*
 * Lays out a pad or via editor in a grid. Pads get shape, width, height, layer type and drill;
 * vias get a diameter and a drill, with the type combo hidden. Each size is a layout_length row
 * limited to 1..100000 internal units. The type combo enables the drill only for a through span,
 * and read_values copies the widgets into the public fields, deriving the layer span from the
 * combo.
 */
#include "dialogs/rows/layout_pad_via.h"

#include <QComboBox>
#include <QLabel>

#include "data/my_object.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/row_label.h"

namespace {

// Entries of the type combo.
enum : int { span_through = 0, span_top = 1, span_bottom = 2 };

constexpr int largest_size = 100000; // one inch

int span_entry(int first, int last)
{
  if (first != last)
    return span_through;
  // A single-layer span counts as top only on layer_copper_top; any other single layer maps to the
  // bottom entry.
  return first == layer_copper_top ? span_top : span_bottom;
}

layout_length* size_editor(int value)
{
  // The empty caption gives the row no label of its own; the grid places its own labels beside it.
  return new layout_length(QString(), value, 1, largest_size, false);
}

} // namespace

layout_pad_via::layout_pad_via(bool is_pad, char s, int w, int h, char from, char to, int d)
    : pad(is_pad), shape(quint8(s)), width(w), height(h), first_layer(quint8(from)),
      last_layer(quint8(to)), drill(d)
{
  width_label = row_label(pad ? tr("width:") : tr("diameter:"));
  width_editor = size_editor(width);
  drill_label = row_label(tr("drill:"));
  drill_editor = size_editor(drill);
  // A via has no type choice, but the combo still decides whether its drill is editable.
  type_label = row_label(tr("type:"));
  type_combo = new QComboBox;
  type_combo->addItems({tr("Through"), tr("Top Copper"), tr("Bottom Copper")});
  if (pad) {
    shape_label = row_label(tr("shape:"));
    shape_combo = new QComboBox;
    shape_combo->addItems({tr("Round"), tr("Rectangle"), tr("Rounded Rectangle")});
    // Combo entries follow the shape codes, so the shape indexes the combo and read_values reads
    // the index back as the shape.
    shape_combo->setCurrentIndex(shape);
    height_label = row_label(tr("height:"));
    height_editor = size_editor(height);
    addWidget(shape_label, 0, 0);
    addWidget(shape_combo, 0, 1);
    addWidget(width_label, 0, 2);
    addLayout(width_editor, 0, 3);
    addWidget(height_label, 1, 2);
    addLayout(height_editor, 1, 3);
    addWidget(type_label, 2, 0);
    addWidget(type_combo, 2, 1);
    addWidget(drill_label, 2, 2);
    addLayout(drill_editor, 2, 3);
  } else {
    addWidget(width_label, 0, 0);
    addLayout(width_editor, 0, 1);
    addWidget(drill_label, 1, 0);
    addLayout(drill_editor, 1, 1);
    // Unseen, but owned by the panel's widget like the others.
    addWidget(type_label, 2, 0);
    addWidget(type_combo, 2, 1);
    type_label->hide();
    type_combo->hide();
  }
  // Connected before the index is set: a single-layer span fires change_type and disables the
  // drill, while a through span is already at index 0, fires nothing, and leaves the drill enabled
  // as built.
  connect(type_combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &layout_pad_via::change_type);
  type_combo->setCurrentIndex(span_entry(first_layer, last_layer));
}

void layout_pad_via::change_type(int index)
{
  drill_editor->set_enabled(index == span_through);
}

void layout_pad_via::read_values()
{
  if (!pad) {
    // A via is round, its height equals its diameter, and its layer span stays as given.
    shape = pad_round;
    width = height = width_editor->value;
    drill = drill_editor->value;
    return;
  }
  shape = quint8(shape_combo->currentIndex());
  width = width_editor->value;
  height = height_editor->value;
  switch (type_combo->currentIndex()) {
  case span_through:
    first_layer = layer_copper_top;
    last_layer = layer_copper_bottom;
    drill = drill_editor->value;
    break;
  case span_top:
    // Single-layer pads keep their previous drill field; only the through case reads the drill
    // editor.
    first_layer = last_layer = layer_copper_top;
    break;
  default:
    first_layer = last_layer = layer_copper_bottom;
    break;
  }
}

void layout_pad_via::set_shape(char s)
{
  // Only for pads: shape_combo, like height_editor, is null for a via.
  shape_combo->setCurrentIndex(quint8(s));
}

void layout_pad_via::set_width(int v)
{
  width_editor->set_value(v);
}

void layout_pad_via::set_height(int v)
{
  height_editor->set_value(v);
}

void layout_pad_via::set_drill(int v)
{
  drill_editor->set_value(v);
}

void layout_pad_via::set_layer_span(int first, int last)
{
  // This goes through the combo, so change_type updates the drill editor; the layer fields change
  // only in read_values.
  type_combo->setCurrentIndex(span_entry(first, last));
}
