/*
 * Builds a Size group with a paper combo and two length rows, and an Orientation group with
 * portrait and landscape buttons and a picture. Choosing a format fills width and height from the
 * paper table in that format's unit and locks them unless the format is custom. Toggling
 * orientation swaps the two values when they disagree with the choice. The owner reads
 * paper_index, landscape and the rows' values, while the fields ending in _given keep the
 * constructor's arguments.
 */
#include "dialogs/rows/layout_size.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include "data/design_limits.h"
#include "data/settings_tables.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/row_label.h"

namespace {

// Formats from entry 22 on leave width and height editable.
constexpr int first_custom_format = 22;

bool is_paper_row(int index)
{
  return index >= 0 && index < paper_format_count;
}

} // namespace

layout_size::layout_size(int index, int width, int height, bool with_orientation)
    : paper_index_given(index), width_given(width), height_given(height), paper_index(index)
{
  paper_combo = new QComboBox;
  for (const paper_format& f : paper_table)
    paper_combo->addItem(f.name);
  // -1 shows no entry for an index outside the table.
  paper_combo->setCurrentIndex(is_paper_row(index) ? index : -1);
  // The starting 10000 is replaced below; the rows accept only 1000 up to max_page_size.
  width_row = new layout_length(QString(), 10000, 1000, max_page_size, false);
  height_row = new layout_length(QString(), 10000, 1000, max_page_size, false);

  auto* size_box = new QGroupBox(tr("Size"));
  auto* size_grid = new QGridLayout(size_box);
  size_grid->addWidget(paper_combo, 0, 0, 1, 2);
  size_grid->addWidget(row_label(tr("Width:")), 1, 0);
  size_grid->addLayout(width_row, 1, 1);
  size_grid->addWidget(row_label(tr("Height:")), 2, 0);
  size_grid->addLayout(height_row, 2, 1);

  portrait_button = new QRadioButton(tr("Portrait"));
  landscape_button = new QRadioButton(tr("Landscape"));
  picture = new QLabel;
  auto* orientation_box = new QGroupBox(tr("Orientation"));
  auto* orientation_grid = new QGridLayout(orientation_box);
  orientation_grid->addWidget(picture, 0, 0, 2, 1);
  orientation_grid->addWidget(portrait_button, 0, 1);
  orientation_grid->addWidget(landscape_button, 1, 1);

  connect(paper_combo, qOverload<int>(&QComboBox::activated), this, &layout_size::change_page_size);
  connect(portrait_button, &QRadioButton::toggled, this, &layout_size::change_page_orientation);
  connect(landscape_button, &QRadioButton::toggled, this, &layout_size::change_page_orientation);

  // This runs before any orientation button is checked, so a format starts with portrait sides;
  // the given width and height then overwrite them.
  change_page_size(index);
  width_row->set_value(width);
  height_row->set_value(height);
  // A size that matches no format is shown in millimetres.
  const int unit = is_paper_row(index) ? int(paper_table[index].imperial) : 0;
  width_row->set_unit(unit);
  height_row->set_unit(unit);
  // Orientation follows the given size. Checking a button runs change_page_orientation, which sets
  // landscape and finds the sides already in order, so nothing is swapped.
  const bool wide = height_row->value < width_row->value;
  picture->setPixmap(QPixmap(wide ? ":/Resources/landscape.png" : ":/Resources/portrait.png"));
  (wide ? landscape_button : portrait_button)->setChecked(true);

  addWidget(size_box, 0, 0);
  // Without the choice the buttons still exist and keep the sizes in order, unseen.
  addWidget(orientation_box, 1, 0);
  if (!with_orientation)
    orientation_box->hide();
}

void layout_size::change_page_size(int index)
{
  paper_index = index;
  if (!is_paper_row(index)) {
    // No format row to read: the owner's size stays editable as it is.
    paper_combo->setCurrentIndex(-1);
    width_row->set_enabled(true);
    height_row->set_enabled(true);
    return;
  }
  const paper_format& f = paper_table[index];
  paper_combo->setCurrentIndex(index);
  width_row->set_unit(f.imperial);
  height_row->set_unit(f.imperial);
  // Landscape puts the long side across: for a format with sides 2100 and 2970, width becomes 2970
  // and height 2100.
  const bool wide = landscape_button->isChecked();
  width_row->set_value(wide ? f.long_side : f.short_side);
  height_row->set_value(wide ? f.short_side : f.long_side);
  // Standard formats lock both rows, and entries from first_custom_format on unlock them.
  const bool custom = index >= first_custom_format;
  width_row->set_enabled(custom);
  height_row->set_enabled(custom);
}

void layout_size::change_page_orientation(bool)
{
  // Both buttons' toggles call this, so one click may run it twice. It reads the buttons rather
  // than its argument, and the second call finds the sides already in order.
  const int w = width_row->value;
  const int h = height_row->value;
  landscape = landscape_button->isChecked();
  picture->setPixmap(QPixmap(landscape ? ":/Resources/landscape.png" : ":/Resources/portrait.png"));
  // A swap happens only when the sides disagree with the choice: a narrower width in landscape or
  // a wider one in portrait. A square never swaps.
  if (landscape ? w < h : w > h) {
    width_row->set_value(h);
    height_row->set_value(w);
  }
}
