// Times pasting 500 resistors into a sheet of a project that already holds 5,000: the
// renumbering, the move under the cursor and the placement press, as Paste does them.
// The goal is under 200 ms. Run from a release build.

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench_start.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/tools/placement_tool.h"

namespace {

constexpr int sheet_resistors = 5000;
constexpr int pasted_resistors = 500;
constexpr int runs = 5;

// A resistor: two pins on nodes of their own, 0.4 inch apart, in rows of 50 that keep
// 5,000 of them on the canvas.
void add_resistor(record_builder& b, int index)
{
  myComponent* c = b.component(QString("R%1").arg(index + 1));
  c->alias = "R";
  const int x = (index % 50) * 50000 - 1250000;
  const int y = (index / 50) * 30000 - 1500000;
  for (int pin = 0; pin < 2; ++pin) {
    auto* o = new myObject(type_pin);
    o->number = pin + 1;
    o->node1 = b.node(x + pin * 40000, y);
    o->node1->owner = o;
    b.place(o, c);
  }
}

void fill(myGraphicsView& view, int count)
{
  record_builder b(view);
  for (int i = 0; i < count; ++i)
    add_resistor(b, i);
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

  myGraphicsScene sheet_scene;
  myGraphicsView sheet(&sheet_scene, nullptr, true, "Sheet 1");
  myGraphicsScene source_scene;
  myGraphicsView source(&source_scene, nullptr, true, "Sheet 2");
  all_views << &sheet << &source;
  fill(sheet, sheet_resistors);
  fill(source, pasted_resistors);
  current_view = &sheet;
  current_scene = &sheet_scene;

  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    source.select_all();
    source.copy_selection_to_clipboard();
    source.clipboard_backup();
    source.deselect_all();
    QElapsedTimer t;
    t.start();
    sheet.clipboard_restore();
    sheet.renumber_clipboard();
    sheet.move_clipboard_to(0, 400000, true);
    placement_kind = 'P';
    operation_running = true;
    sheet.tool = tool_placement;
    placement_press(&sheet);
    best = std::min(best, t.nsecsElapsed() / 1e6);
    if (sheet.components.size() != sheet_resistors + pasted_resistors) {
      std::printf("paste placed %d components, not %d\n",
                  int(sheet.components.size()) - sheet_resistors, pasted_resistors);
      return 1;
    }
    sheet.undo_stack.undo();
  }
  std::printf("Paste of %d resistors into a sheet of %d: %.1f ms (target 200 ms)\n",
              pasted_resistors, sheet_resistors, best);
  all_views.clear();
  reset_clipboard();
  return best < 200 ? 0 : 1;
}
