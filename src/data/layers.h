#pragma once

#include <QtGlobal>

// Layer numbers: 0-2 schematic, 3-12 board. The copper layers are Wire, CopperTop and
// CopperBottom.
enum : quint8 {
  layer_normal = 0,
  layer_frame = 1,
  layer_wire = 2,
  layer_board = 3,
  layer_paste_top = 4,
  layer_silk_top = 5,
  layer_mask_top = 6,
  layer_copper_top = 7,
  layer_copper_bottom = 8,
  layer_mask_bottom = 9,
  layer_silk_bottom = 10,
  layer_paste_bottom = 11,
  layer_help = 12
};
constexpr int layer_count = 13;
