/*
 * Builds the layouts the dialogs share: a margined grid set on the dialog, a button row led by an
 * expanding spacer, and an OK/Cancel row built on that button row. The buttons are created with
 * the dialog as parent, so they live as long as it does.
 */
#include "dialogs/dialog_layout.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

QGridLayout* new_dialog_grid(QDialog* dialog)
{
  auto* grid = new QGridLayout(dialog);
  grid->setSpacing(6);
  grid->setContentsMargins(8, 8, 8, 8);
  return grid;
}

QHBoxLayout* new_button_row()
{
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->setContentsMargins(0, 0, 0, 0);
  row->addItem(new_expanding_spacer());
  return row;
}

QSpacerItem* new_expanding_spacer()
{
  // The 20 by 20 hint grows only horizontally, so the spacer takes spare width without adding
  // height.
  return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QHBoxLayout* new_ok_cancel_row(QDialog* dialog, const QString& ok_text)
{
  auto* row = new_button_row();
  auto* ok = new QPushButton(ok_text, dialog);
  ok->setAutoDefault(true);
  row->addWidget(ok);
  auto* cancel = new QPushButton(QDialog::tr("Cancel"), dialog);
  cancel->setAutoDefault(false);
  row->addWidget(cancel);
  // accept and reject close the dialog with its result, which the caller's exec then returns.
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return row;
}
