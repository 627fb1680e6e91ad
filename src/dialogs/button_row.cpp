/*
 * Builds the button row for a dialog, with a stretching spacer that pushes the buttons right, and
 * hands the layout back for the caller to add.
 */
#include "dialogs/button_row.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

QHBoxLayout* button_row(QDialog* dialog, bool with_cancel)
{
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto* ok = new QPushButton(QDialog::tr("Ok"), dialog);
  ok->setAutoDefault(true);
  buttons->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  if (with_cancel) {
    auto* cancel = new QPushButton(QDialog::tr("Cancel"), dialog);
    // Cancel is not an auto default, so Enter still goes to Ok.
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  }
  return buttons;
}
