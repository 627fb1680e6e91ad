// Times the net numbering, the ratsnest and the realtime check of a routed segment on a board
// of about 20,000 objects and compares them with the plain loops kept with the tests; the
// copper passes they call are timed on their own too. Run from a release build.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "../tests/app/board/reference_board.h"
#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int board_width = 629921;  // 160 mm
constexpr int board_height = 393701; // 100 mm
constexpr int columns = 25;
constexpr int rows = 20; // 500 footprints
constexpr int cell_width = board_width / columns;
constexpr int cell_height = board_height / rows;
constexpr int pad_pitch = 2500;
constexpr int row_gap = 6000;
constexpr int max_slots = 8;
// Best of many runs: the machine may be busy with other work.
constexpr int runs = 15;

// 500 footprints of 8 to 16 pads, through and SMD, each paired with a schematic component.
// Pads of one slot along a row of footprints share a net; every other pad carries it through
// a via and a bottom track to the same pad's via of the footprint before, the rest are left
// to the ratsnest. Two ground planes cover the board.
class board_maker {
public:
  board_maker(myGraphicsView& board, myComponent& schematic) : view(board), partner(schematic) {}

  void make()
  {
    for (int i = 0; i < columns * rows; ++i)
      footprint(i);
    for (quint8 layer : {layer_copper_top, layer_copper_bottom})
      plane(layer);
  }

private:
  node_data* node(int x, int y, int net)
  {
    node_data* n = view.new_node();
    n->point = QPoint(x, y);
    n->net = net;
    view.nodes.append(n);
    return n;
  }

  myObject* place(myObject* o, myComponent* owner = nullptr)
  {
    if (owner)
      owner->add_object(o);
    view.scene->add_object(o);
    o->update_geometry();
    return o;
  }

  void track(node_data* a, node_data* b, quint8 layer)
  {
    auto* o = new myObject(type_wire);
    o->layer = o->layerto = layer;
    o->node1 = a;
    o->node2 = b;
    o->penwidth = 400;
    a->wires.append(o);
    b->wires.append(o);
    place(o);
  }

  myObject* standing(quint8 type, node_data* n, int w, int h, quint8 shape, quint8 last)
  {
    auto* o = new myObject(type);
    o->layer = layer_copper_top;
    o->layerto = last;
    o->width = w;
    o->height = h;
    o->shape = shape;
    o->drill = last == layer_copper_top ? 0 : std::min(w, h) / 2;
    o->node1 = n;
    n->owner = o;
    return o;
  }

  void footprint(int index)
  {
    auto* c = new myComponent;
    c->partcount = c->part = 1;
    c->idstamp = index + 1;
    c->counterpart = &partner;
    view.components.append(c);
    const int column = index % columns;
    const int row = index / columns;
    const QPoint at(column * cell_width + 3000, row * cell_height + 6000);
    const int half = 4 + index % 5;
    labels(c, at, half);
    for (int side = 0; side < 2; ++side)
      for (int slot = 0; slot < half; ++slot) {
        const int net = 1 + (row * 2 + side) * max_slots + slot;
        const int x = at.x() + slot * pad_pitch;
        const int y = at.y() + side * row_gap;
        const bool through = index % 2 == 0;
        myObject* pad = standing(type_pad, node(x, y, net), through ? 1600 : 1200,
                                 through ? 1600 : 2000, through ? pad_round : pad_rect,
                                 through ? layer_copper_bottom : layer_copper_top);
        pad->number = side * half + slot + 1;
        place(pad, c);
        const bool via = slot % 2 == side;
        const int away = side == 0 ? -1 : 1;
        const int end_y = y + away * (1500 + (via ? (slot / 2) * 1200 : 0));
        node_data* end = node(x, end_y, 0);
        if (via)
          place(standing(type_via, end, 1000, 1000, pad_round, layer_copper_bottom));
        track(pad->node1, end, layer_copper_top);
        if (!via)
          continue;
        node_data*& previous = chain[size_t(side)][size_t(slot)];
        if (previous && column > 0)
          track(previous, end, layer_copper_bottom);
        previous = end;
      }
  }

  // The silk outline, ident and value of a footprint.
  void labels(myComponent* c, QPoint at, int half)
  {
    auto* outline = new myObject(type_rectangle);
    outline->layer = outline->layerto = layer_silk_top;
    outline->point1 = at - QPoint(1500, 1500);
    outline->width = (half - 1) * pad_pitch + 3000;
    outline->height = row_gap + 3000;
    outline->penwidth = 500;
    place(outline, c);
    for (quint8 type : {type_ident, type_value}) {
      auto* text = new myObject(type);
      text->layer = text->layerto = layer_silk_top;
      text->point1 = at + QPoint(0, type == type_ident ? -5000 : row_gap + 5000);
      text->text = type == type_ident ? "U" : "IC";
      text->text_height = 8;
      text->textposition = 'R';
      place(text, c);
    }
  }

  void plane(quint8 layer)
  {
    auto* o = new myObject(type_groundplane);
    o->layer = o->layerto = layer;
    o->points = QPolygon(QRect(2000, 2000, board_width - 4000, board_height - 4000));
    o->text = "GND";
    o->penwidth = 1000;
    o->width = 2000;
    place(o);
  }

  myGraphicsView& view;
  myComponent& partner;
  std::array<std::array<node_data*, max_slots>, 2> chain{};
};

double milliseconds(const std::function<void()>& work)
{
  QElapsedTimer timer;
  timer.start();
  work();
  return double(timer.nsecsElapsed()) / 1e6;
}

double best_of(const std::function<void()>& work)
{
  double best = 1e300;
  for (int i = 0; i < runs; ++i)
    best = std::min(best, milliseconds(work));
  return best;
}

std::vector<int> node_nets()
{
  std::vector<int> nets;
  for (const node_data* n : board_view->nodes)
    nets.push_back(n->net);
  return nets;
}

std::vector<const node_data*> lines()
{
  std::vector<const node_data*> out;
  for (const ratsnest_entry& e : ratsnest) {
    out.push_back(e.from);
    out.push_back(e.to);
  }
  return out;
}

// A pad whose track ends without a via: the other pads of its net lie in other islands.
node_data* track_start()
{
  for (const myObject* o : current_scene->objects)
    if (o->type == type_pad && !o->node1->wires[0]->node2->owner)
      return o->node1;
  return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  font_directory = QDir::currentPath() + "/Internal_Vector_Font";
  program_version = "1.4.0";
  win_main window;
  main_window = &window;
  window.file_new_prj();
  window.change_document(1);
  myComponent schematic;
  board_maker(*board_view, schematic).make();
  // Each footprint's symbol on the sheet, so that a fresh pairing keeps their pads' nets.
  for (const myComponent* c : board_view->components) {
    auto* symbol = new myComponent;
    symbol->idstamp = c->idstamp;
    sheet_views.first()->components.append(symbol);
  }
  window.link_board_components();
  const int objects = board_view->scene->objects.size();

  const double renumber_ms = best_of([&] { window.renumber_nets(); });
  const double copper_pass_ms = best_of([] { compute_copper_nets_and_islands(); });
  const double islands_ms = best_of([] { number_copper_islands(); });
  const std::vector<int> nets = node_nets();
  const double ratsnest_ms = best_of([&] { window.rebuild_ratsnest(); });
  const std::vector<const node_data*> joined = lines();
  const int line_count = ratsnest.size();

  node_data* start = track_start();
  board_view->highlight_net = start->net;
  // A track start renumbers only nets a step left stale.
  const double track_start_ms = best_of([&] {
    window.renumber_stale_nets();
    window.collect_dynamic_ratsnest_targets(start);
    window.nearest_dynamic_ratsnest_target(start);
  });
  const int targets = dynamic_ratsnest_targets.size();
  constexpr int moves = 1000;
  node_data cursor;
  const double nearest_ms = milliseconds([&] {
                              for (int i = 0; i < moves; ++i) {
                                cursor.point = QPoint(i * 600, i * 390);
                                window.nearest_dynamic_ratsnest_target(&cursor);
                              }
                            }) /
                            moves;

  // A segment clear of everything, so that both scans of the check run to the end.
  myObject segment(type_wire);
  segment.layer = segment.layerto = layer_copper_top;
  segment.point1 = QPoint(-50000, 0);
  segment.point2 = QPoint(-40000, 0);
  segment.penwidth = board_view->current_pen_width();
  segment.bounds = QRect(-50000 - 750, -750, 10000 + 1500, 1500);
  segment.net = start->net;
  constexpr int checks = 1000;
  bool clear = true;
  const double segment_check_ms =
      milliseconds([&] {
        for (int i = 0; i < checks; ++i)
          clear = object_is_isolated(&segment) && object_is_clear(&segment) && clear;
      }) /
      checks;

  for (node_data* n : board_view->nodes)
    if (!n->owner || n->owner->type != type_pad)
      n->net = -1;
  const double reference_renumber_ms =
      milliseconds([] { reference::renumber_node_nets(board_view); });
  bool agree = node_nets() == nets;
  compute_copper_nets();
  const double reference_ratsnest_ms = milliseconds([] { reference::rebuild_ratsnest(); });
  agree = agree && lines() == joined;

  // A Delete of one footprint with the tracks on its pads, and its Undo, as the Edit menu
  // runs them.
  myComponent* deleted = board_view->components[board_view->components.size() / 2];
  double delete_ms = 1e300;
  double undo_ms = 1e300;
  for (int i = 0; i < runs; ++i) {
    deleted->set_selected(true);
    delete_ms = std::min(delete_ms, milliseconds([&] { window.edit_delete(); }));
    undo_ms = std::min(undo_ms, milliseconds([&] { window.edit_undo(); }));
  }

  std::printf("board: %d objects, %d ratsnest lines, %d dynamic targets\n", objects, line_count,
              targets);
  std::printf("%-40s %10s %12s %8s\n", "", "window", "reference", "target");
  // The reference walks the nodes only; the window numbers the copper nets and islands too.
  std::printf("%-40s %8.2f ms %10.1f ms %5s ms\n", "renumber_nets", renumber_ms,
              reference_renumber_ms, "30");
  std::printf("%-40s %8.2f ms\n", "  of which the copper nets and islands", copper_pass_ms);
  std::printf("%-40s %8.2f ms %10.1f ms %5s ms\n", "rebuild_ratsnest", ratsnest_ms,
              reference_ratsnest_ms, "30");
  std::printf("%-40s %8.2f ms\n", "  of which number_copper_islands", islands_ms);
  std::printf("%-40s %8.2f ms %13s %5s ms\n", "track start: renumber and targets", track_start_ms,
              "", "50");
  std::printf("%-40s %8.4f ms %13s %5s ms\n", "nearest dynamic target", nearest_ms, "", "1");
  std::printf("%-40s %8.4f ms %13s %5s ms\n", "routed segment's design-rule check",
              segment_check_ms, "", "1");
  std::printf("%-40s %8.2f ms\n", "Delete of a footprint and its tracks", delete_ms);
  std::printf("%-40s %8.2f ms\n", "  its Undo", undo_ms);
  std::printf("results %s the reference\n", agree ? "agree with" : "DIFFER FROM");
  if (!clear)
    std::printf("the timed segment is NOT CLEAR, so its check stopped early\n");
  const bool fast = renumber_ms < 30 && ratsnest_ms < 30 && track_start_ms < 50 && nearest_ms < 1 &&
                    segment_check_ms < 1;
  std::printf("targets %s\n", fast ? "met" : "MISSED");
  window.close_documents();
  main_window = nullptr;
  return agree && fast && clear ? 0 : 1;
}
