/*
 * Builds one of two dialogs around a single combo. In add mode it offers a choice between an
 * available part listed from main_window and a new component. Otherwise it offers a part count
 * from a single body up to 16 parts. accept and reject store the outcome in
 * main_window->symbol_part_count.
 */
#include "dialogs/win_part_select.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/win_main.h"
#include "dialogs/dialog_layout.h"
#include "state/globals.h"

win_part_select::win_part_select(QWidget* parent, Qt::WindowFlags flags, bool add)
    : QDialog(parent, flags), add_mode(add)
{
  setWindowTitle(add_mode ? tr("Add") : tr("New SSF"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);

  auto* group = new QGroupBox(add_mode ? tr("Add") : tr("Number of parts"), this);
  auto* group_grid = new QGridLayout(group);
  parts_combo = new QComboBox(group);
  parts_combo->setEditable(false);
  if (add_mode) {
    available_radio = new QRadioButton(tr("Available part of used component"), group);
    available_radio->setChecked(true);
    new_radio = new QRadioButton(tr("New component"), group);
    if (main_window)
      for (int i = 0; i < main_window->available_part_names.size(); ++i)
        parts_combo->addItem(main_window->available_part_names[i] +
                             QChar(64 + main_window->available_part_numbers.value(i)));
    group_grid->addWidget(available_radio, 0, 0);
    group_grid->addWidget(parts_combo, 0, 1);
    group_grid->addWidget(new_radio, 1, 0);
    // Both toggles call the slot, which enables the combo only while the available-part button is
    // checked.
    connect(available_radio, &QRadioButton::toggled, this, &win_part_select::change_add_type);
    connect(new_radio, &QRadioButton::toggled, this, &win_part_select::change_add_type);
  } else {
    parts_combo->addItem(tr("Single Body"));
    for (int n = 2; n <= 16; ++n)
      parts_combo->addItem(tr("%1 part (A-%2)").arg(n).arg(QChar(64 + n)));
    parts_combo->setCurrentIndex(0);
    auto* label = new QLabel(tr("Number of parts:"), group);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    group_grid->addWidget(label, 0, 0);
    group_grid->addWidget(parts_combo, 0, 1);
  }
  grid->addWidget(group, 0, 0);

  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setAutoDefault(true);
  buttons->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &win_part_select::accept);
  grid->addLayout(buttons, 1, 0);
}

void win_part_select::change_add_type(bool)
{
  parts_combo->setEnabled(available_radio->isChecked());
}

void win_part_select::accept()
{
  if (main_window)
    main_window->symbol_part_count = parts_combo->currentIndex() + 1;
  QDialog::accept();
}

void win_part_select::reject()
{
  if (main_window)
    main_window->symbol_part_count = 0;
  QDialog::reject();
}
