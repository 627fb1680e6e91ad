#pragma once

#include <QRect>

class myGraphicsView;
class win_main;

// The inputs the benchmarks share, built with the record builder. Lengths are internal units.

constexpr int benchmark_board_width = 629921;  // 160 mm
constexpr int benchmark_board_height = 393701; // 100 mm
constexpr int benchmark_footprints = 500;
constexpr int benchmark_sheets = 10;
// The benchmark board is one block of 25 footprints across and 20 rows down; a sized board
// puts blocks side by side and rows below. Each row of a block carries nets of its own.
constexpr int benchmark_columns = 25;
constexpr int benchmark_rows = 20;
// The largest sized board that stays on the canvas, about 160,000 objects.
constexpr int benchmark_max_blocks = 2;
constexpr int benchmark_max_rows = 80;
// The copper clearance the benchmark board is laid out for: under it no copper of two nets
// comes too close. Set it after making the board's view: a new board document starts at
// 5000, which a board this dense cannot meet.
constexpr int benchmark_clearance = 400;

// The benchmark board: a board outline of 160 x 100 mm holding 500 footprints of 8 to 16
// pads, through and SMD, each linked to its component; nets of tracks on both copper layers
// through vias from footprint to footprint, and a ground plane on each copper layer. About
// 20,000 objects.
void build_benchmark_board(myGraphicsView& board, int blocks = 1, int rows = benchmark_rows);
// The board outline of a sized benchmark board.
QRect benchmark_outline(int blocks, int rows);
// The benchmark project in the window: a new project whose board is the benchmark board and
// whose 10 sheets hold its 500 symbols, wired pin to pin. A sized project has a sheet for
// every 50 footprints.
void build_benchmark_project(win_main& window, int blocks = 1, int rows = benchmark_rows);
// A footprint document of 1,000 pads: a 32 x 32 grid at 1 mm less six pads at each corner.
void build_thousand_pad_footprint(myGraphicsView& footprint);
