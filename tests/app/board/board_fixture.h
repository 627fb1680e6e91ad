#pragma once

#include <QStringList>

#include "fixtures.h"
#include "state/globals.h"

// A board document made current and registered as the project's board.
struct test_board : view_fixture {
  // The schematic side that paired footprints point at.
  myComponent partner;

  test_board() : view_fixture(false) { board_view = &view; }
  ~test_board() { board_view = nullptr; }

  myComponent* footprint(bool paired)
  {
    myComponent* c = component();
    c->counterpart = paired ? &partner : nullptr;
    return c;
  }

  // A row of nodes 10000 apart joined by tracks, one word each: "P", "U" or "F" a pad of a
  // paired footprint, of an unpaired one or of none, "V" a via, "." a junction; a number
  // after the letter is the node's net as a file gives it.
  QList<node_data*> chain(const QString& words)
  {
    QList<node_data*> nodes;
    int x = 0;
    for (const QString& word : words.split(' ')) {
      const QChar kind = word[0];
      const int net = word.mid(1).toInt();
      node_data* n;
      if (kind == 'P' || kind == 'U' || kind == 'F')
        n = pad(x, 0, 2000, 2000, pad_round, layer_copper_top, layer_copper_top, net,
                kind == 'F' ? nullptr : footprint(kind == 'P'))
                ->node1;
      else if (kind == 'V')
        n = via(x, 0, 2000, net)->node1;
      else
        n = node(x, 0, net);
      if (!nodes.isEmpty())
        track(nodes.last(), n, 500);
      nodes.append(n);
      x += 10000;
    }
    return nodes;
  }
};

inline QString nets_of(const QList<node_data*>& nodes)
{
  QStringList nets;
  for (const node_data* n : nodes)
    nets << QString::number(n->net);
  return nets.join(' ');
}
