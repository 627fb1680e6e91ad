/*
 * Builds the benchmark documents through record_builder: a board of footprints laid on a grid of
 * cells, the schematic sheets of matching symbols, and one dense footprint. Each builder first
 * points the global current view and scene at its target through current_document, because records
 * compute their geometry from the current document, and restores them on return. Footprint and
 * symbol index i share the name U(i+1), idstamp i+1 and the footprint link chosen by pad_count(i),
 * so the board and the sheets describe the same components. Nets follow a footprint's block row
 * and side, and vias chain each slot from footprint to footprint within a block.
 */
#include "benchmark_records.h"

#include <algorithm>
#include <array>

#include "app/win_main.h"
#include "data/design_limits.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

constexpr int columns = benchmark_columns;
// Integer division: 629921 / 25 gives 25196 units per cell across, and the next line's 393701 / 20
// gives 19685 down.
constexpr int cell_width = benchmark_board_width / columns;
constexpr int cell_height = benchmark_board_height / benchmark_rows;
constexpr int pad_pitch = 2500;
constexpr int row_gap = 6000;
constexpr int max_slots = 8; // pads per row of a footprint
// 500 / 10 = 50 symbols per sheet; since 50 is a multiple of symbol_columns, every sheet starts a
// fresh row of symbols.
constexpr int symbols_per_sheet = benchmark_footprints / benchmark_sheets;
constexpr int symbol_columns = 10;

// Records read the current document while they compute their geometry.
struct current_document {
  // Default member initializers run before the constructor body, so the previous globals are saved
  // before they are replaced; the destructor puts them back even when a builder leaves early.
  myGraphicsView* saved_view = current_view;
  myGraphicsScene* saved_scene = current_scene;

  explicit current_document(myGraphicsView& view)
  {
    current_view = &view;
    current_scene = view.scene;
  }
  ~current_document()
  {
    current_view = saved_view;
    current_scene = saved_scene;
  }
};

int pad_count(int index)
{
  // Cycles through 8, 10, 12, 14 and 16 pads; index 7 gives 8 + 2 * 2 = 12. Half of it, at most 8,
  // makes one row, which max_slots must hold.
  return 8 + 2 * (index % 5);
}

QString name_of(int index)
{
  // Index 0 is named U1.
  return QString("U%1").arg(index + 1);
}

void link(myComponent* c, int index, QPoint anchor)
{
  c->alias = "U";
  c->value = QString("IC%1").arg(pad_count(index));
  c->idstamp = index + 1;
  // The value and footprint file follow the pad count: index 7 gets IC12 and ic/ic12.pff.
  c->footprintlink = QString("ic/ic%1.pff").arg(pad_count(index));
  c->anchorpoint = anchor;
}

// How far the track from pad `slot` of a row runs from the pad; the pads that carry a net on
// to the next footprint end on vias that stand apart.
int stub_length(int slot, bool via)
{
  // Vias step further out by pairs of slots so neighbouring vias stand apart: slot 5 with a via
  // runs 1500 + 2 * 1200 = 3900, a plain stub 1500.
  return 1500 + (via ? (slot / 2) * 1200 : 0);
}

// One row of a footprint: a pad, a track away from the body and, on every other pad, a via
// and a bottom track back to the same pad's via of the footprint before. Footprints are
// numbered along the rows of the blocks, so `index / columns` is the block row.
void footprint_row(record_builder& b, myComponent* c, int index, int side, QPoint at,
                   std::array<node_data*, max_slots>& chain)
{
  // Even indexes get round pads through both copper layers, odd ones rectangular pads on the top
  // layer only.
  const bool through = index % 2 == 0;
  const int half = pad_count(index) / 2;
  // With the board's numbering index / columns equals row * blocks + block, so every block of
  // every row has nets of its own.
  const int row = index / columns;
  const int away = side == 0 ? -1 : 1;
  for (int slot = 0; slot < half; ++slot) {
    // Each pair of block row and side owns max_slots net numbers from 1: block row 0, side 1, slot
    // 3 is net 1 + 8 + 3 = 12. The same slot in every footprint of that block row shares the net.
    const int net = 1 + (row * 2 + side) * max_slots + slot;
    const int x = at.x() + slot * pad_pitch;
    myObject* pad =
        through
            ? b.pad(x, at.y(), 1600, 1600, pad_round, layer_copper_top, layer_copper_bottom, net, c)
            : b.pad(x, at.y(), 1200, 2000, pad_rect, layer_copper_top, layer_copper_top, net, c);
    // Top-row pads are numbered 1 to half, bottom-row pads half + 1 to 2 * half.
    pad->number = side * half + slot + 1;
    // Side 0 puts vias on even slots and side 1 on odd slots, so the vias of the two rows
    // alternate.
    const bool via = slot % 2 == side;
    const int end_y = at.y() + away * stub_length(slot, via);
    node_data* end = via ? b.via(x, end_y, 1000, net)->node1 : b.node(x, end_y, net);
    b.track(pad->node1, end, 400, layer_copper_top);
    if (!via)
      continue;
    // The first via on a slot in a block only starts the chain; each later one is joined on the
    // bottom layer to the last via stored for that slot.
    if (chain[size_t(slot)])
      b.track(chain[size_t(slot)], end, 400, layer_copper_bottom);
    chain[size_t(slot)] = end;
  }
}

void ground_plane(record_builder& b, quint8 layer, const QRect& outline)
{
  myObject* plane = new myObject(type_groundplane);
  plane->layer = plane->layerto = layer;
  // The plane's outline is the board's shrunk by 2000 on every side.
  plane->points = QPolygon(outline.adjusted(2000, 2000, -2000, -2000));
  plane->text = "GND";
  plane->penwidth = 1000;
  plane->width = 2000;
  b.place(plane);
}

// Symbol `index` on its sheet: pins of the footprint's top row on the left, of its bottom
// row on the right; returns the right-hand pins' nodes.
std::array<node_data*, max_slots> symbol(record_builder& b, int index,
                                         const std::array<node_data*, max_slots>& left_of)
{
  const int on_sheet = index % symbols_per_sheet;
  // Symbols sit symbol_columns across, 110000 apart horizontally and 160000 vertically; the body
  // spans x to x + 40000 and the pins start 10000 outside it.
  const int x = 30000 + (on_sheet % symbol_columns) * 110000;
  const int y = 30000 + (on_sheet / symbol_columns) * 160000;
  const int half = pad_count(index) / 2;
  myComponent* c = b.component(name_of(index));
  link(c, index, QPoint(x, y));
  c->add_object(
      b.shape(type_rectangle, x, y, 40000, (half + 1) * 10000, false, 1000, layer_normal));
  std::array<node_data*, max_slots> right{};
  for (int slot = 0; slot < half; ++slot) {
    const int pin_y = y + (slot + 1) * 10000;
    node_data* in = b.pin(c, {x - 10000, pin_y}, 'R', pin_line, slot + 1, "A")->node1;
    // Pins are numbered like the pads: left 1 to half, right half + 1 to 2 * half.
    right[size_t(slot)] = b.pin(c, {x + 50000, pin_y}, 'L', pin_line, half + slot + 1, "Y")->node1;
    // Only slots where the symbol before had a right pin get a wire; pins beyond the smaller of
    // the two counts stay unconnected.
    if (left_of[size_t(slot)])
      b.track(left_of[size_t(slot)], in, 1000, layer_wire);
  }
  b.text(x, y - 5000, "", 10, false, layer_normal, type_ident, c);
  b.text(x, y + (half + 1) * 10000 + 8000, "", 10, false, layer_normal, type_value, c);
  return right;
}

void build_sheet(myGraphicsView& sheet, int first)
{
  current_document current(sheet);
  record_builder b(sheet);
  std::array<node_data*, max_slots> previous{};
  for (int index = first; index < first + symbols_per_sheet; ++index) {
    // Each new row of symbols starts without wires, so none run back across the sheet.
    if (index % symbol_columns == 0)
      previous = {};
    previous = symbol(b, index, previous);
  }
}

} // namespace

QRect benchmark_outline(int blocks, int rows)
{
  // Multiplying before dividing keeps the default height exact: 393701 * 20 / 20 = 393701, where
  // dividing first gives 393700. rows = 80 gives four board heights.
  return QRect(0, 0, blocks * benchmark_board_width,
               benchmark_board_height * rows / benchmark_rows);
}

void build_benchmark_board(myGraphicsView& board, int blocks, int rows)
{
  const QRect outline = benchmark_outline(blocks, rows);
  Q_ASSERT(point_on_canvas(outline.bottomRight()));
  current_document current(board);
  record_builder b(board);
  b.polygon(QPolygon(outline), false, 500, layer_board);
  for (int row = 0; row < rows; ++row)
    for (int block = 0; block < blocks; ++block) {
      // The via chains restart with every block, so nets never cross from one block to the next.
      std::array<node_data*, max_slots> top_chain{};
      std::array<node_data*, max_slots> bottom_chain{};
      for (int column = 0; column < columns; ++column) {
        // Footprints are numbered along block rows: row 1 of a 2-block board, block 0, column 3 is
        // (2 + 0) * 25 + 3 = 53.
        const int index = (row * blocks + block) * columns + column;
        const QPoint at((block * columns + column) * cell_width + 3000, row * cell_height + 7000);
        myComponent* c = b.component(name_of(index));
        link(c, index, at);
        footprint_row(b, c, index, 0, at, top_chain);
        footprint_row(b, c, index, 1, at + QPoint(0, row_gap), bottom_chain);
        // The body is 7 * 2500 + 3000 = 20500 wide from 1500 left of the first pad, drawn between
        // the two pad rows, which lie row_gap apart.
        const int body = (max_slots - 1) * pad_pitch + 3000;
        c->add_object(b.shape(type_rectangle, at.x() - 1500, at.y() + 1500, body, 3000, false, 300,
                              layer_silk_top));
        b.text(at.x(), at.y() + 2200, "", 8, false, layer_silk_top, type_ident, c);
        b.text(at.x(), at.y() + 3600, "", 8, false, layer_silk_top, type_value, c);
      }
    }
  ground_plane(b, layer_copper_top, outline);
  ground_plane(b, layer_copper_bottom, outline);
}

void build_benchmark_project(win_main& window, int blocks, int rows)
{
  // The default 1 * 20 * 25 / 50 gives 10 sheets; the largest board, 2 * 80, gives 80.
  const int sheets = blocks * rows * columns / symbols_per_sheet;
  window.file_new_prj();
  // Sheets are added from number 2 up, while the build below indexes sheet_views from 0, so the
  // new project's first sheet is expected to exist already.
  for (int sheet = 2; sheet <= sheets; ++sheet)
    window.add_document(document_sheet, QString("Schematic %1").arg(sheet));
  for (int sheet = 0; sheet < sheets; ++sheet)
    build_sheet(*sheet_views[sheet], sheet * symbols_per_sheet);
  build_benchmark_board(*board_view, blocks, rows);
}

void build_thousand_pad_footprint(myGraphicsView& footprint)
{
  current_document current(footprint);
  record_builder b(footprint);
  constexpr int side = 32;
  constexpr int pitch = 3937; // 1 mm
  int number = 0;
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) {
      // Distance from the nearest corner in rows plus columns; values 0, 1 and 2 cover 1 + 2 + 3 =
      // 6 cells per corner, so 1024 - 24 = 1000 pads remain.
      const int from_corner = std::min(row, side - 1 - row) + std::min(column, side - 1 - column);
      if (from_corner < 3)
        continue;
      // Centres the grid on the origin: column 0 gives -31 * 3937 / 2 = -61023 and column 31 gives
      // +61023.
      const int x = (2 * column - side + 1) * pitch / 2;
      const int y = (2 * row - side + 1) * pitch / 2;
      // Pads are numbered 1 to 1000 in row-major order.
      b.pad(x, y, 1969, 1969, pad_round)->number = ++number;
    }
  // The texts stand just outside the top and bottom edges of the grid at -62992 and +62992.
  b.text(-side * pitch / 2, -side * pitch / 2 - 4000, "", 10, false, layer_silk_top, type_ident);
  b.text(-side * pitch / 2, side * pitch / 2 + 2000, "", 10, false, layer_silk_top, type_value);
}
