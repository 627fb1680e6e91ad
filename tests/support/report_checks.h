#pragma once

#include <QListWidget>
#include <QStringList>

#include "app/prompt.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "dialogs/win_report.h"

// Answers the next report dialog with OK, its lines copied into `lines` first.
inline void script_report_lines(QStringList& lines)
{
  prompt_script_dialog([&lines](QDialog* d) {
    auto* report = static_cast<win_report*>(d);
    for (int i = 0; i < report->message_list->count(); ++i)
      lines << report->message_list->item(i)->text();
    return int(QDialog::Accepted);
  });
}

// A footprint's pads as "number:net", in its order.
inline QString pad_nets(const myComponent* footprint)
{
  QStringList nets;
  for (const myObject* o : footprint->objects)
    if (o->type == type_pad)
      nets << QString("%1:%2").arg(o->number).arg(o->node1->net);
  return nets.join(' ');
}
