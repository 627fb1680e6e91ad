/*
 * Makes a QLabel aligned right and centred vertically; with no parent, it belongs to the widget
 * its layout is later installed on.
 */
#include "dialogs/rows/row_label.h"

#include <QLabel>

QLabel* row_label(const QString& text, QWidget* parent)
{
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}
