/*
 * Keeps a text height clamped to 8–100 and two style flags in step with a size combo and two
 * checkable tool buttons laid out in one row. The combo holds one entry per height, so an entry's
 * index is always the height minus 8. The setters move the widgets, and the slots copy the user's
 * changes back into the public fields, which the owner reads.
 */
#include "dialogs/rows/layout_font.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QtGlobal>

namespace {

constexpr int lowest_height = 8;
constexpr int highest_height = 100;

// Heights read from a file may lie outside the combo's entries.
char bounded_height(char h)
{
  // For example, a stored 3 becomes 8 and 120 becomes 100, so height minus 8 always falls inside
  // the combo's 93 entries.
  return char(qBound(lowest_height, int(h), highest_height));
}

} // namespace

layout_font::layout_font(char h, bool b, bool i) : height(bounded_height(h)), bold(b), italic(i)
{
  size_label = new QLabel(tr("Size"));
  height_combo = new QComboBox;
  bold_button = new QToolButton;
  italic_button = new QToolButton;
  for (int n = lowest_height; n <= highest_height; ++n)
    height_combo->addItem(QString::number(n));
  height_combo->setCurrentIndex(height - lowest_height);
  connect(height_combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &layout_font::height_changed);
  for (QToolButton* button : {bold_button, italic_button}) {
    button->setCheckable(true);
    button->setAutoRaise(true);
  }
  bold_button->setIcon(QIcon(":/Resources/textbold.png"));
  bold_button->setChecked(bold);
  connect(bold_button, &QToolButton::clicked, this, &layout_font::bold_changed);
  italic_button->setIcon(QIcon(":/Resources/textitalic.png"));
  italic_button->setChecked(italic);
  connect(italic_button, &QToolButton::clicked, this, &layout_font::italic_changed);
  addWidget(size_label);
  addWidget(height_combo);
  addWidget(bold_button);
  addWidget(italic_button);
  addStretch();
}

void layout_font::set_height(char h)
{
  height = bounded_height(h);
  // A changed index emits currentIndexChanged, so height_changed stores the same bounded height
  // again.
  height_combo->setCurrentIndex(height - lowest_height);
}

void layout_font::set_bold(bool on)
{
  bold = on;
  bold_button->setChecked(on);
}

void layout_font::set_italic(bool on)
{
  italic = on;
  italic_button->setChecked(on);
}

void layout_font::height_changed(int index)
{
  // The combo reports -1 when it has no current entry; height then keeps its last value.
  if (index >= 0)
    height = char(index + lowest_height);
}

void layout_font::bold_changed(bool)
{
  bold = bold_button->isChecked();
}

void layout_font::italic_changed(bool)
{
  italic = italic_button->isChecked();
}
