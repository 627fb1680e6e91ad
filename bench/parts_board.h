#pragma once

// The benchmarks' own board of 2,500 small parts on a 50 x 50 grid, about 20,000 objects.

#include <QString>

#include "data/my_object.h"
#include "data/settings_tables.h"
#include "record_builder.h"
#include "view/my_graphics_view.h"

namespace parts_board {

constexpr int sites = 50;    // parts per row and per column
constexpr int pitch = 20000; // 0.2 inch between parts
constexpr int start = -(sites * pitch) / 2;

// Eight objects per part: two through pads, a top pad, a via, two top tracks, a bottom
// track on to the next part and the part's silk-screen ident.
inline void part(record_builder& b, int r, int c)
{
  const int x = start + c * pitch;
  const int y = start + r * pitch;
  const quint8 top = layer_copper_top;
  const quint8 bottom = layer_copper_bottom;
  node_data* a = b.pad(x, y, 6000, 6000, pad_round, top, bottom)->node1;
  b.pad(x + 10000, y, 6000, 6000, pad_rect, top, bottom);
  node_data* smd = b.pad(x + 5000, y + 8000, 4000, 2500, pad_rounded_rect, top, top)->node1;
  node_data* via = b.via(x + 15000, y + 12000, 4000)->node1;
  b.track(a, smd, 1500, top);
  b.track(smd, via, 1500, top);
  if (c + 1 < sites)
    b.track(via, b.node(x + pitch, y + 12000), 2500, bottom);
  else
    b.track(via, b.node(x + 15000, y + 18000), 2500, bottom);
  b.text(x - 2000, y - 5000, QString("R%1").arg(r * sites + c + 1), 8, false, layer_silk_top);
}

inline void make_parts_board(myGraphicsView& view)
{
  record_builder b(view);
  for (int r = 0; r < sites; ++r)
    for (int c = 0; c < sites; ++c)
      part(b, r, c);
}

} // namespace parts_board
