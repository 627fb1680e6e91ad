/*
 * Shows the interface language and the Y-axis direction, both preset from the globals, and on OK
 * writes both back to the globals.
 */
#include "dialogs/win_options.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>

#include "dialogs/dialog_layout.h"
#include "state/globals.h"

win_options::win_options(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Options"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);

  auto* language = new QGroupBox(tr("Language"), this);
  auto* language_grid = new QGridLayout(language);
  language_grid->addWidget(new QLabel(tr("Change language:"), language), 0, 0);
  language_combo = new QComboBox(language);
  // English is the only entry, so any other stored language matches none.
  language_combo->addItem("English");
  // A stored language no entry names opens unselected.
  language_combo->setCurrentIndex(language_combo->findText(environment_language));
  language_grid->addWidget(language_combo, 0, 1);
  language_grid->setColumnStretch(2, 1);
  grid->addWidget(language, 0, 0);

  auto* axis = new QGroupBox(tr("Y axis direction"), this);
  auto* axis_grid = new QGridLayout(axis);
  up_radio = new QRadioButton(tr("Up"), axis);
  down_radio = new QRadioButton(tr("Down"), axis);
  (y_axis_is_up ? up_radio : down_radio)->setChecked(true);
  axis_grid->addWidget(up_radio, 0, 0);
  axis_grid->addWidget(down_radio, 1, 0);
  grid->addWidget(axis, 1, 0);

  grid->addLayout(new_ok_cancel_row(this, tr("Ok")), 2, 0);
}

// The language is kept for this run only; the axis direction is stored at once.
void win_options::accept()
{
  environment_language = language_combo->currentText();
  y_axis_is_up = up_radio->isChecked();
  // Without a settings object only the global changes.
  if (app_settings)
    app_settings->setValue("y_axis_is_up", y_axis_is_up);
  QDialog::accept();
}
