/*
 * Lists a netlist update's errors and warnings with icons and counts them. update_statistics then
 * adds pad, via, net and ratsnest totals and a summary line. add_message calls must come before
 * update_statistics, because the summary prints the counters as they stand and the success line is
 * inserted only when the list is still empty.
 */
#include "dialogs/win_report.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

win_report::win_report(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Report"));
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(8, 8, 8, 8);

  message_list = new QListWidget(this);
  message_list->setSelectionMode(QAbstractItemView::SingleSelection);
  message_list->setIconSize(QSize(24, 22));
  message_list->setFocusPolicy(Qt::NoFocus);
  message_list->setFixedHeight(300);
  grid->addWidget(message_list, 0, 0);
  board_label = new QLabel(this);
  grid->addWidget(board_label, 2, 0);
  ratsnest_label = new QLabel(this);
  grid->addWidget(ratsnest_label, 3, 0);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(ok);
  grid->addLayout(buttons, 4, 0);
}

void win_report::add_message(const QString& text, char kind)
{
  const bool error = kind == 'E';
  message_list->addItem(new QListWidgetItem(
      QIcon(error ? ":/Resources/error.png" : ":/Resources/warning.png"), text));
  ++(error ? errors : warnings);
}

void win_report::update_statistics()
{
  int pads = 0, vias = 0;
  for (const myObject* o : current_scene->objects) {
    pads += o->type == type_pad;
    // Each comparison adds as 0 or 1.
    vias += o->type == type_via;
  }
  // One pass over the nets present: a net of m pads needs m - 1 lines.
  QHash<qint32, int> pads_of_net;
  // Only nodes owned by pads with a positive net number are grouped; other nodes never enter
  // pads_of_net.
  for (const node_data* n : current_view->nodes)
    if (n->owner && n->owner->type == type_pad && n->net > 0)
      ++pads_of_net[n->net];
  int nets = 0, total = 0;
  // For nets of 3, 2 and 1 pads, nets becomes 2 and total 3; the single-pad net needs no line.
  for (int m : pads_of_net)
    if (m > 1) {
      ++nets;
      total += m - 1;
    }
  active = ratsnest.size();
  // With 1 open ratsnest line out of those 3, wired is 2.
  wired = total - active;

  board_label->setText(tr("%n Pad(s)", nullptr, pads) + ", " + tr("%n Via(s)", nullptr, vias) +
                       ", " + tr("%n Net(s)", nullptr, nets));
  ratsnest_label->setText(tr("%n Wired Ratsnests(s)", nullptr, wired) + ", " +
                          tr("%n Active Ratsnests(s)", nullptr, active));
  if (message_list->count() == 0)
    message_list->insertItem(0, new QListWidgetItem(QIcon(":/Resources/information.png"),
                                                    tr("Netlist updated succesfully")));
  message_list->addItem(QString(25, '-'));
  message_list->addItem(tr("%n Error(s)", nullptr, errors) + ", " +
                        tr("%n Warning(s)", nullptr, warnings));
  message_list->scrollToBottom();
  // Pops the application's top override cursor.
  QApplication::restoreOverrideCursor();
}
