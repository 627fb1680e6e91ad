// Times the selection, move, delete and clipboard work on the 20,000-object benchmark board:
// Select All and a move of everything with its undo and redo (goal 100 ms each), Delete of
// everything and its undo (200 ms each), Copy and Paste of the board's objects (200 ms), and
// the clipboard's move for a 1,000-pad footprint (2 ms per mouse move). Run from a release
// build.

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench_start.h"
#include "benchmark_records.h"
#include "best_of.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/properties_commands.h"
#include "view/commands/view_command.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int runs = 5;
constexpr int placement_moves = 1000;
constexpr int copy_paste_objects = 5000;
// Shared by every report; once one time reaches its goal it stays false, and main's exit code
// follows it.
bool all_met = true;

void report(const char* what, double ms, double goal)
{
  std::printf("%-40s %8.2f ms (goal %5.0f ms)\n", what, ms, goal);
  // Strictly less: a time equal to its goal is a miss.
  all_met = all_met && ms < goal;
}

// Each run starts deselected and takes one timed pass of each step; the minimum over the runs is
// kept for each step.
void time_move(myGraphicsView& board)
{
  double select = 1e9, move = 1e9, undo = 1e9, redo = 1e9;
  for (int run = 0; run < runs; ++run) {
    board.deselect_all();
    select = std::min(select, best_of(1, [&] { board.select_all(); }));
    move = std::min(move, best_of(1, [&] {
                      board.mark_moving('M');
                      drag_offset = QPoint(1000, 0);
                      board.commit_move('M');
                      board.mark_moving('R');
                    }));
    undo = std::min(undo, best_of(1, [&] { board.undo_stack.undo(); }));
    redo = std::min(redo, best_of(1, [&] { board.undo_stack.redo(); }));
    // Undoes the redone move so the board is back where it began; otherwise each run would start
    // 1000 units further right.
    board.undo_stack.undo();
  }
  report("Select All", select, 100);
  report("Move of everything", move, 100);
  report("its undo", undo, 100);
  report("its redo", redo, 100);
}

void time_delete(myGraphicsView& board)
{
  double del = 1e9, undo = 1e9;
  for (int run = 0; run < runs; ++run) {
    // The selection is made again each run, after the undo has brought the deleted objects back.
    board.deselect_all();
    board.select_all();
    del = std::min(del, best_of(1, [&] { push_command(new delete_selection); }));
    undo = std::min(undo, best_of(1, [&] { board.undo_stack.undo(); }));
  }
  report("Delete of everything", del, 200);
  report("its undo", undo, 200);
}

void time_copy_paste(myGraphicsView& board)
{
  board.deselect_all();
  board.select_all();
  // The first objects of the selection, as a user's band would take them.
  const QList<myObject*> keep = board.selected_objects.mid(0, copy_paste_objects);
  board.deselect_all();
  for (myObject* o : keep)
    push_command(new select_obj(o));
  // The count actually selected, which the printout reports rather than the 5000 asked for.
  const int copied = int(board.selected_objects.size());
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    best = std::min(best, best_of(1, [&] {
                      board.copy_selection_to_clipboard();
                      board.paste_clipboard();
                    }));
    // Undoing the paste keeps the board at its starting size for the next run.
    board.undo_stack.undo();
  }
  std::printf("(copy and paste of %d objects)\n", copied);
  report("Copy and Paste", best, 200);
  board.deselect_all();
  // Clears the board's copy before the footprint test fills the clipboard again.
  clipboard_empty_lists();
}

void time_placement_move()
{
  myGraphicsScene scene;
  myGraphicsView footprint(&scene, nullptr, false, "Footprint");
  current_view = &footprint;
  current_scene = &scene;
  build_thousand_pad_footprint(footprint);
  footprint.select_all();
  footprint.copy_selection_to_clipboard();
  std::printf("(clipboard of %d objects)\n", int(clipboard_objects.size()));
  // Each run makes 1,000 moves to targets stepping by (10, 5); a best run of 1,500 ms would give
  // 1.5 ms per move, under the 2 ms goal.
  const double total = best_of(runs, [&] {
    for (int i = 0; i < placement_moves; ++i)
      footprint.move_clipboard_to(i * 10, i * 5, false);
  });
  report("move_clipboard_to, 1,000 pads, per move", total / placement_moves, 2);
  clipboard_empty_lists();
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench_load_font_and_settings(argc, argv))
    return 2;
  file_type = file_project;
  {
    myGraphicsScene scene;
    myGraphicsView board(&scene, nullptr, false, "Board");
    all_views << &board;
    current_view = &board;
    current_scene = &scene;
    build_benchmark_board(board);
    std::printf("board: %d objects\n", int(scene.objects.size()));
    time_move(board);
    time_delete(board);
    time_copy_paste(board);
    all_views.clear();
  }
  time_placement_move();
  reset_clipboard();
  std::printf(all_met ? "goals met\n" : "a goal is missed\n");
  return all_met ? 0 : 1;
}
