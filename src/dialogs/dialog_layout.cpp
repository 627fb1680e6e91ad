#include "dialogs/dialog_layout.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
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
  return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
