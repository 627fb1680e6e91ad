#pragma once

class myGraphicsView;
class win_main;

// The inputs the benchmarks share, built with the record builder. Lengths are internal units.

constexpr int benchmark_board_width = 629921;  // 160 mm
constexpr int benchmark_board_height = 393701; // 100 mm
constexpr int benchmark_footprints = 500;
constexpr int benchmark_sheets = 10;
// The copper clearance the benchmark board is laid out for: under it no copper of two nets
// comes too close. Set it after making the board's view: a new board document starts at
// 5000, which a board this dense cannot meet.
constexpr int benchmark_clearance = 400;

// The benchmark board: a board outline of 160 x 100 mm holding 500 footprints of 8 to 16
// pads, through and SMD, each linked to its component; nets of tracks on both copper layers
// through vias from footprint to footprint, and a ground plane on each copper layer. About
// 20,000 objects.
void build_benchmark_board(myGraphicsView& board);
// The benchmark project in the window: a new project whose board is the benchmark board and
// whose 10 sheets hold its 500 symbols, wired pin to pin.
void build_benchmark_project(win_main& window);
// A footprint document of 1,000 pads: a 32 x 32 grid at 1 mm less six pads at each corner.
void build_thousand_pad_footprint(myGraphicsView& footprint);
