#include <QLabel>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>

#include "app/board/clean_up_search.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "document_signature.h"
#include "paint_counter.h"
#include "screen_pixels.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "test_support.h"
#include "tool_events.h"
#include "view/commands/geometry_commands.h"
#include "view/commands/properties_commands.h"
#include "view/drag_pictures.h"
#include "view/my_graphics_scene.h"
#include "view/paint_index.h"
#include "view/pick_lists.h"

namespace {

int count_of(const myGraphicsView& v, quint8 type)
{
  int n = 0;
  for (const myObject* o : v.scene->objects)
    n += o->type == type;
  return n;
}

myObject* first_of(const myGraphicsView& v, quint8 type)
{
  for (myObject* o : v.scene->objects)
    if (o->type == type)
      return o;
  return nullptr;
}

// A point of the object's bounds where it is hit.
QPoint hit_point(myObject* o)
{
  const QRect r = o->bounding_rect();
  const int step = std::max(1, std::min(r.width(), r.height()) / 8);
  for (int y = r.top(); y <= r.bottom(); y += step)
    for (int x = r.left(); x <= r.right(); x += step)
      if (o->hit_test(x, y))
        return QPoint(x, y);
  return r.center();
}

// A full repaint of the view in the same state, without the pictures of a running drag.
QImage plain_repaint(myGraphicsView& v)
{
  std::unique_ptr<drag_pictures> kept;
  if (v.drag_index && v.drag_index->pictures) {
    // Pictures of the same key without stages: the paint paints everything itself.
    kept = std::move(v.drag_index->pictures);
    v.drag_index->pictures = std::make_unique<drag_pictures>();
    v.drag_index->pictures->key = kept->key;
  }
  v.viewport()->update();
  const QImage full = screen_of(v.viewport());
  if (kept)
    v.drag_index->pictures = std::move(kept);
  return full;
}

// The pixels within `area`, or anywhere for none, where the screen, as the updates asked for
// left it, differs from a full repaint of the same state.
int stale_pixels(myGraphicsView& v, const QRegion& area = QRegion())
{
  const QImage shown = screen_of(v.viewport());
  return count_differing_pixels(shown, plain_repaint(v), area);
}

} // namespace

// The mouse tools driven by mouse events on a shown view.
class test_mouse_tools : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void click_selects_and_drag_moves();
  void pasted_copy_follows_the_mouse_and_a_press_places_it();
  void move_that_ends_where_it_began_leaves_no_trace_data();
  void move_that_ends_where_it_began_leaves_no_trace();
  void each_drag_step_repaints_what_it_changes_data();
  void each_drag_step_repaints_what_it_changes();
  void band_selects_what_lies_inside();
  void select_modifiers_and_stacked_candidates();
  void popups_need_something_to_act_on();
  void click_on_wire_ring_selects_one_wire();
  void zoom_clicks_data();
  void zoom_clicks();
  void lines_data();
  void lines();
  void boxes_data();
  void boxes();
  void pad_on_free_wire_end_takes_its_node();
  void object_dialog_cancel_adds_nothing();
  void pin_in_symbol_of_three_parts_is_partpin();
  void numbered_tools_stop_at_the_largest_number_data();
  void numbered_tools_stop_at_the_largest_number();
  void node_drag_joins_dropped_end();
  void component_edit_drags_ident_and_ignores_empty_canvas();
  void ruler_and_origin();
  void set_tool_clears_hover();
};

void test_mouse_tools::click_selects_and_drag_moves()
{
  tool_view f(false);
  const int g = f.step();
  myObject* via = f.via(0, 0, 2 * g);
  const QStringList before = undo_signature(&f.view);
  drag_mode = true;
  f.drag(QPoint(0, 0), QPoint(4 * g, 2 * g));
  QVERIFY(via->selected);
  QCOMPARE(via->node1->point, QPoint(4 * g, 2 * g));
  QCOMPARE(f.view.undo_stack.count(), 1);
  QCOMPARE(f.view.undo_stack.undoText(), QString("Drag"));
  QVERIFY(!operation_running);
  QVERIFY(!via->moving);
  f.view.undo_stack.undo();
  via->set_selected(false);
  QCOMPARE(undo_signature(&f.view), before);
}

void test_mouse_tools::pasted_copy_follows_the_mouse_and_a_press_places_it()
{
  tool_view f(false);
  const int g = f.step();
  myObject* via = f.via(0, 0, 2 * g);
  via->set_selected(true);
  f.view.copy_selection_to_clipboard();
  f.view.deselect_all();
  f.view.tool = tool_placement;
  placement_kind = 'P';
  operation_running = true;
  f.move(QPoint(3 * g, g), Qt::NoButton);
  f.press(QPoint(3 * g, g));
  f.release(QPoint(3 * g, g));
  QCOMPARE(count_of(f.view, type_via), 2);
  QCOMPARE(via->node1->point, QPoint(0, 0));
  QCOMPARE(f.view.scene->objects.last()->node1->point, QPoint(3 * g, g));
  QCOMPARE(f.view.undo_stack.undoText(), QString("Paste"));
  // A paste places once.
  QVERIFY(!operation_running);
  f.view.undo_stack.undo();
  QCOMPARE(count_of(f.view, type_via), 1);
}

void test_mouse_tools::move_that_ends_where_it_began_leaves_no_trace_data()
{
  QTest::addColumn<bool>("escape");
  QTest::newRow("released at the start") << false;
  QTest::newRow("escape while away") << true;
}

// A move cuts connections only when it is released away from its start, so one that ends
// where it began leaves the stack as it was and open for the next edit.
void test_mouse_tools::move_that_ends_where_it_began_leaves_no_trace()
{
  QFETCH(bool, escape);
  tool_view f(false);
  const int g = f.step();
  myObject* via = f.via(0, 0, 2 * g);
  myObject* other = f.via(20 * g, 0, 2 * g);
  f.host.on_detach = [other] { push_command(new move_obj(1000, 0, other)); };
  const QStringList before = undo_signature(&f.view);
  drag_mode = false;
  f.move(QPoint(0, 0), Qt::NoButton);
  f.press(QPoint(0, 0));
  f.move(QPoint(3 * g, 0));
  QVERIFY(!f.view.operation_macro_open);
  if (escape) {
    f.view.finish_operation();
  } else {
    f.move(QPoint(0, 0));
    f.release(QPoint(0, 0));
  }
  QCOMPARE(f.host.detaches, 0);
  QVERIFY(!f.view.operation_macro_open);
  QVERIFY(!f.view.undo_stack.canUndo());
  QVERIFY(!via->moving);
  QCOMPARE(drag_offset, QPoint());
  via->set_selected(false);
  QCOMPARE(undo_signature(&f.view), before);
  // A later edit is a command of its own.
  push_command(new move_obj(g, 0, other));
  QVERIFY(f.view.undo_stack.canUndo());
  QCOMPARE(f.view.undo_stack.index(), 1);
}

void test_mouse_tools::each_drag_step_repaints_what_it_changes_data()
{
  QTest::addColumn<QString>("content");
  QTest::addColumn<bool>("drag");
  QTest::addColumn<QString>("zoom");
  QTest::addColumn<bool>("filled");
  QTest::addColumn<QString>("during");
  auto rows = [](const char* content, std::initializer_list<bool> drags,
                 std::initializer_list<const char*> zooms, const char* during = "") {
    for (bool drag : drags)
      for (const char* zoom : zooms)
        for (bool filled : {false, true})
          QTest::addRow("%s, %s, %s, %s%s%s", content, drag ? "drag" : "move", zoom,
                        filled ? "Gerber" : "Draft", *during ? ", " : "", during)
              << QString(content) << drag << QString(zoom) << filled << QString(during);
  };
  const auto zooms = {"0.01 px", "0.04 px", "fit", "100 %", "400 %"};
  for (const char* content : {"via", "track", "ratsnest"})
    rows(content, {false, true}, zooms);
  // A move cuts a pad's tracks at the release.
  rows("pad", {true}, zooms);
  for (const char* during : {"net highlighted", "wheel turn", "arrow-key pan"})
    for (const char* content : {"via", "track"})
      rows(content, {false, true}, {"0.01 px", "400 %"}, during);
  // A move carries every selected node, so only a drag leaves the track's ends where they are.
  rows("selected track", {true}, {"0.01 px", "0.04 px"});
  for (const char* content : {"track end", "bend", "polygon vertex", "sheet wire"})
    rows(content, {true}, {"0.01 px", "0.04 px"});
  // Commands that change the selection, or what the pictures were painted for, while the
  // button is held.
  for (const char* during : {"Tab", "Select All"}) {
    rows("track", {false, true}, {"400 %"}, during);
    rows("sheet wire", {true}, {"0.04 px"}, during);
  }
  for (const char* during : {"Clean Up", "Sketch Mode On"})
    rows("plane", {false, true}, {"400 %"}, during);
  // Dotted outlines whose dots run on past the view, and track ends between pixels.
  rows("sketched plane", {false, true}, {"0.04 px", "100 %", "400 %"});
  rows("random tracks", {false, true}, {"0.01 px", "0.04 px", "100 %", "400 %"});
  // Short tracks far and wide: the pictures take the still records near the view from the
  // scene's index.
  rows("short tracks", {false, true}, {"0.04 px", "400 %"});
}

namespace {

// Builds what the row drags and readies it for the press at the origin: selected for the
// select tool, or hovered under Node Edit. Still ends lie well inside the view.
void set_up_drag(tool_view& f, const QString& content)
{
  const int g = f.step();
  const int half_view =
      int(f.view.mapToScene(f.view.viewport()->rect()).boundingRect().width() / 2);
  const QPoint far_end(-half_view / 2, half_view / 8);
  const int via_width = std::min(2 * g, half_view / 4);
  const int width = via_width / 8;
  if (content == "sheet wire") {
    myComponent* c = f.component();
    f.pin(c, QPoint(0, 0), 'R', pin_line, 1, "A");
    f.track(QPoint(0, 0), far_end, width, layer_wire);
    f.view.select_records({}, {c});
  } else if (content == "selected track") {
    f.via(0, 0, via_width);
    myObject* track = f.track(QPoint(0, 0), far_end, width);
    f.track(far_end, far_end + QPoint(-half_view / 4, half_view / 4), width);
    push_command(new select_obj(track));
  } else if (content == "track end" || content == "bend") {
    f.track(QPoint(0, 0), far_end, width);
    if (content == "bend")
      f.track(QPoint(0, 0), QPoint(half_view / 2, -half_view / 4), width);
    f.view.set_tool(tool_edit_node);
  } else if (content == "polygon vertex") {
    f.polygon(QPolygon({QPoint(0, 0), far_end, QPoint(far_end.x(), -half_view / 2)}), true, width);
    f.view.set_tool(tool_edit_node);
  } else if (content == "plane" || content == "sketched plane") {
    // Filled below the via, or drawn dotted with edges that cross the whole view.
    const int h = half_view;
    const QPolygon outline = content == "plane"
                                 ? QPolygon(QRect(-h / 2, -h / 4, h, h / 2))
                                 : QPolygon({QPoint(-3 * h, -h / 2), QPoint(3 * h, -h / 3),
                                             QPoint(2 * h, 3 * h), QPoint(-2 * h, h / 3)});
    myObject* plane = f.polygon(outline, false, 0, layer_copper_bottom, type_groundplane);
    plane->width = std::max(1, h / 40);
    for (int y = -h / 4; y <= h / 4; y += h / 20)
      plane->lines << QPoint(-h / 2, y) << QPoint(h / 2, y);
    f.view.planes_stale = content == "sketched plane";
    push_command(new select_obj(f.via(0, 0, via_width)));
  } else if (content == "random tracks" || content == "short tracks") {
    // Ends at any unit, most between pixels, and far past the view; a fifth of the tracks
    // and the via move.
    QRandomGenerator random(7);
    auto any = [&] { return int(random.bounded(-8 * half_view, 8 * half_view)); };
    QList<myObject*> tracks;
    for (int i = 0; i < 400; ++i) {
      const int layer = i % 2 ? layer_copper_top : layer_copper_bottom;
      if (content == "random tracks") {
        tracks << f.track(QPoint(any(), any()), QPoint(any(), any()),
                          1 + random.bounded(double(via_width) / 2), layer);
        continue;
      }
      const QPoint start(any(), any());
      const int r = half_view / 4;
      const QPoint end = start + QPoint(int(random.bounded(-r, r)), int(random.bounded(-r, r)));
      tracks << f.track(start, end, 1 + random.bounded(double(via_width) / 2), layer);
    }
    push_command(new select_obj(f.via(0, 0, via_width)));
    for (int i = 0; i < tracks.size(); i += 5)
      push_command(new select_obj(tracks[i]));
  } else if (content == "pad") {
    myObject* pad = f.drilled(type_pad, pad_round, QPoint(0, 0), QSize(via_width, via_width),
                              via_width / 2, layer_copper_top, layer_copper_bottom);
    f.track(QPoint(0, 0), far_end, width);
    push_command(new select_obj(pad));
  } else {
    myObject* via = f.via(0, 0, via_width);
    if (content == "track") {
      f.track(QPoint(0, 0), far_end, width);
    } else if (content == "ratsnest") {
      const myObject* still = f.via(far_end.x(), far_end.y(), via_width);
      ratsnest.append({1, via->node1, still->node1});
    }
    push_command(new select_obj(via));
  }
  f.view.selection_bounds(true);
  f.move(QPoint(0, 0), Qt::NoButton);
}

// The screen with nothing of the document on it.
QImage empty_screen(myGraphicsView& v)
{
  QList<myObject*> objects;
  QList<node_data*> nodes;
  QList<ratsnest_entry> lines;
  objects.swap(v.scene->objects);
  nodes.swap(v.nodes);
  lines.swap(ratsnest);
  v.viewport()->update();
  const QImage empty = screen_of(v.viewport());
  objects.swap(v.scene->objects);
  nodes.swap(v.nodes);
  lines.swap(ratsnest);
  return empty;
}

// The pixels where `shown` paints nothing but `result` paints something.
int missing_pixels(const QImage& shown, const QImage& result, const QImage& empty)
{
  int missing = 0;
  for (int y = 0; y < empty.height(); ++y)
    for (int x = 0; x < empty.width(); ++x)
      missing += result.pixel(x, y) != empty.pixel(x, y) && shown.pixel(x, y) == empty.pixel(x, y);
  return missing;
}

// Where each node and each object without nodes stands, as text; as shown, what the running
// move's frames show moving is shifted by its offset.
QStringList placed_records(const myGraphicsView& v, bool as_shown = false)
{
  const bool moves = as_shown && operation_running;
  auto at = [&](QPoint p, bool moving) { return moves && moving ? p + drag_offset : p; };
  QStringList placed;
  for (const node_data* n : v.nodes) {
    const QPoint p = at(n->point, n->moving);
    placed << QString("node %1 %2").arg(p.x()).arg(p.y());
  }
  for (const myObject* o : v.scene->objects)
    if (!o->node1) {
      const QPoint p = at(o->bounds.topLeft(), o->moving);
      placed << QString("object %1 %2 %3").arg(o->type).arg(p.x()).arg(p.y());
    }
  return placed;
}

void set_zoom(myGraphicsView& v, const QString& zoom)
{
  const double percent = 96 / 25400.0 / 100;
  const double scale = zoom == "0.01 px"   ? 0.01
                       : zoom == "0.04 px" ? 0.04
                       : zoom == "400 %"   ? 400 * percent
                                           : 100 * percent;
  v.setTransform(QTransform::fromScale(scale, scale));
  v.centerOn(0, 0);
}

// What a user may do while the drag runs; the window's commands act on the current view.
void interrupt(myGraphicsView& v, win_main* window, const QString& during)
{
  if (during == "Tab") {
    window->mainwindow_select_tab();
  } else if (during == "Select All") {
    window->edit_select_all();
  } else if (during == "Clean Up") {
    if (!clean_up_candidates().isEmpty())
      prompt_script_escape();
    window->documents_clean_up();
  } else if (during == "Sketch Mode On") {
    window->edit_ground_planes_sketch_mode_on();
  } else if (during == "net highlighted") {
    for (myObject* o : v.scene->objects)
      o->mark = true;
    net_highlight_on = true;
    v.viewport()->update();
  } else if (during == "wheel turn") {
    const QPoint at = v.viewport()->rect().center();
    QWheelEvent e(at, v.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::LeftButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.viewport(), &e);
  } else if (during == "arrow-key pan") {
    QScrollBar* bar = v.horizontalScrollBar();
    bar->setValue(bar->value() - bar->pageStep() / 10);
  }
  QApplication::processEvents();
}

} // namespace

// A via, a pad, a track, a node or a pin moves far out of the view, with what stretches from
// a still end in drag mode or a ratsnest line to a still via; after every step the screen is
// as a full repaint without the drag's pictures paints it, and the last step shows everything
// the release leaves in view. After a scroll or zoom, the next step is compared where it
// repaints: a scroll's own pixels differ from a fresh paint.
void test_mouse_tools::each_drag_step_repaints_what_it_changes()
{
  QFETCH(QString, content);
  QFETCH(bool, drag);
  QFETCH(QString, zoom);
  QFETCH(bool, filled);
  QFETCH(QString, during);
  // A window for its commands, made first: it sets the tables up as a start does.
  const bool command =
      QStringList{"Tab", "Select All", "Clean Up", "Sketch Mode On"}.contains(during);
  std::unique_ptr<win_main> window(command ? new win_main : nullptr);
  tool_view f(content == "sheet wire");
  file_type = file_project;
  PCB_pad_via_filled = filled;
  // No grid dots: one could have the colour of the selection painted over it.
  PCB_grid_visible = false;
  set_zoom(f.view, zoom);
  const int g = f.step();
  set_up_drag(f, content);
  if (zoom == "fit")
    f.view.zoom_to_all();
  drag_mode = drag;
  f.press(QPoint(0, 0));
  QVERIFY(operation_running);
  QCOMPARE(stale_pixels(f.view), 0);
  repaint_spy spy;
  f.view.viewport()->installEventFilter(&spy);
  const QPoint steps[] = {{4 * g, 0},   {4 * g, g},       {g, -2 * g},
                          {-2 * g, -g}, {-2 * g, -g + 1}, {30 * g, 2 * g}};
  bool scrolled = false;
  for (const QPoint& at : steps) {
    if (at == steps[3] && !during.isEmpty()) {
      interrupt(f.view, window.get(), during);
      scrolled = !command && during != "net highlighted";
    }
    spy.region = QRegion();
    f.move(at);
    QApplication::processEvents();
    const int stale = stale_pixels(f.view, scrolled ? spy.region : QRegion());
    scrolled = false;
    QVERIFY2(stale == 0, qPrintable(QString("%1 stale pixels after the step to %2, %3")
                                        .arg(stale)
                                        .arg(at.x())
                                        .arg(at.y())));
  }
  f.view.viewport()->removeEventFilter(&spy);
  // The steps of a select-tool move paint over pictures, unless a highlighted net could
  // show otherwise: where only selected records move, over the press's own frame.
  if (f.view.tool == tool_select && operation_running && during != "net highlighted") {
    const drag_pictures* pictures = f.view.drag_index->pictures.get();
    QVERIFY(pictures && (!pictures->frame.isNull() || !pictures->stages.empty()));
    if (during.isEmpty() &&
        QStringList{"via", "ratsnest", "random tracks", "short tracks"}.contains(content))
      QVERIFY(!pictures->frame.isNull());
  }
  const QImage last_step = screen_of(f.view.viewport());
  const QStringList shown = placed_records(f.view, true);
  f.release(steps[5]);
  // A node edit moves one vertex of the shape it marks moving.
  if (f.view.tool == tool_select)
    QCOMPARE(placed_records(f.view), shown);
  QVERIFY(!f.view.drag_index);
  // The marks go with the move.
  for (const myObject* o : f.view.scene->objects)
    QVERIFY(!o->moving);
  for (const node_data* n : f.view.nodes)
    QVERIFY(!n->moving);
  if (!during.isEmpty())
    return;
  f.view.clear_edit_fields();
  f.view.deselect_all();
  f.view.viewport()->update();
  const QImage released = screen_of(f.view.viewport());
  const int missing = missing_pixels(last_step, released, empty_screen(f.view));
  QVERIFY2(missing == 0,
           qPrintable(QString("%1 pixels of the result missing from the last step").arg(missing)));
}

void test_mouse_tools::band_selects_what_lies_inside()
{
  tool_view f(false);
  const int g = f.step();
  myObject* inside = f.via(0, 0, g);
  myObject* outside = f.via(30 * g, 0, g);
  f.drag(QPoint(-5 * g, -5 * g), QPoint(5 * g, 5 * g));
  QVERIFY(inside->selected);
  QVERIFY(!outside->selected);
  QCOMPARE(f.view.undo_stack.count(), 0);
}

void test_mouse_tools::select_modifiers_and_stacked_candidates()
{
  tool_view f(false);
  const int g = f.step();
  myObject* lone = f.via(20 * g, 0, g);
  f.click(QPoint(20 * g, 0));
  QVERIFY(lone->selected);
  // Shift inside the selection frame toggles instead of moving.
  f.view.selection_bounds(true);
  f.move(QPoint(20 * g, 0), Qt::NoButton);
  f.press(QPoint(20 * g, 0), Qt::ShiftModifier);
  QVERIFY(!operation_running);
  QVERIFY(!lone->selected);
  f.release(QPoint(20 * g, 0));

  myObject* lower = f.via(0, 0, 2 * g);
  myObject* upper = f.via(0, 0, 2 * g);
  // Two under the cursor: one is selected and no move starts.
  f.move(QPoint(0, 0), Qt::NoButton);
  f.press(QPoint(0, 0));
  QVERIFY(!operation_running);
  QCOMPARE(f.view.selected_objects.size(), 1);
  f.release(QPoint(0, 0));
  // Alt-clicks step through them.
  pick_counter = 0;
  f.click(QPoint(0, 0), Qt::AltModifier);
  QCOMPARE(f.view.selected_objects, QList<myObject*>{lower});
  f.click(QPoint(0, 0), Qt::AltModifier);
  QCOMPARE(f.view.selected_objects, QList<myObject*>{upper});
}

void test_mouse_tools::popups_need_something_to_act_on()
{
  tool_view f(false);
  const int g = f.step();
  f.via(0, 0, 2 * g);
  f.right_click(QPoint(30 * g, 30 * g));
  QCOMPARE(f.host.popups, 0);
  f.right_click(QPoint(0, 0));
  QCOMPARE(f.host.popups, 1);
  QCOMPARE(f.host.last_popup, tool_popup::board_edit);

  // A vertex popup offers deletion only where the shape keeps enough vertices.
  const QPolygon triangle({QPoint(0, 20 * g), QPoint(10 * g, 20 * g), QPoint(0, 30 * g)});
  const QPolygon square(
      {QPoint(40 * g, 0), QPoint(50 * g, 0), QPoint(50 * g, 10 * g), QPoint(40 * g, 10 * g)});
  f.polygon(triangle, false, g);
  f.polygon(square, false, g);
  f.view.set_tool(tool_edit_node);
  f.move(QPoint(10 * g, 20 * g), Qt::NoButton);
  QVERIFY(f.view.edit_on_vertex);
  f.right_click(QPoint(10 * g, 20 * g));
  QCOMPARE(f.host.popups, 1);
  f.move(QPoint(50 * g, 0), Qt::NoButton);
  QVERIFY(f.view.edit_on_vertex);
  QCOMPARE(f.view.edit_index, 1);
  f.right_click(QPoint(50 * g, 0));
  QCOMPARE(f.host.popups, 2);
  QCOMPARE(f.host.last_popup, tool_popup::node);

  f.view.set_tool(tool_edit_component);
  f.right_click(QPoint(30 * g, 30 * g));
  QCOMPARE(f.host.popups, 2);
}

void test_mouse_tools::click_on_wire_ring_selects_one_wire()
{
  tool_view f(false);
  const int g = f.step();
  const QPoint corners[4] = {{0, 0}, {10 * g, 0}, {10 * g, 10 * g}, {0, 10 * g}};
  QList<myObject*> ring;
  for (int i = 0; i < 4; ++i)
    ring << f.track(corners[i], corners[(i + 1) % 4], g);
  f.click(QPoint(5 * g, 0));
  QCOMPARE(f.view.selected_objects, QList<myObject*>{ring[0]});
  // Marks a net highlight left on the chain do not hide it from the next click.
  f.view.deselect_all();
  for (myObject* o : f.view.scene->objects)
    o->mark = true;
  f.click(QPoint(10 * g, 5 * g));
  QCOMPARE(f.view.selected_objects, QList<myObject*>{ring[1]});
}

void test_mouse_tools::zoom_clicks_data()
{
  QTest::addColumn<int>("button");
  QTest::addColumn<double>("factor");
  QTest::newRow("left click zooms in") << int(Qt::LeftButton) << 1.25;
  QTest::newRow("right click zooms out") << int(Qt::RightButton) << 0.8;
}

void test_mouse_tools::zoom_clicks()
{
  QFETCH(int, button);
  QFETCH(double, factor);
  tool_view f(false);
  f.view.set_tool(tool_zoom);
  // Off the grid: the first press takes the point as it is.
  const QPoint at(1234, 567);
  f.move(at, Qt::NoButton);
  f.press(at, Qt::NoModifier, Qt::MouseButton(button));
  f.release(at, Qt::MouseButton(button));
  QCOMPARE(f.view.transform().m11(), 0.01 * factor);
}

void test_mouse_tools::lines_data()
{
  QTest::addColumn<int>("tool");
  QTest::addColumn<QList<QPoint>>("clicks");
  QTest::addColumn<bool>("by_escape");
  QTest::addColumn<int>("vertices");
  QTest::addColumn<QString>("macro");
  const QPoint a(0, 0), b(10, 0), c(10, 10);
  QTest::newRow("polyline of one click")
      << int(tool_polyline) << QList<QPoint>{a} << false << 0 << QString();
  QTest::newRow("polyline of three clicks")
      << int(tool_polyline) << QList<QPoint>{a, b, c} << false << 3 << "Insert Polyline";
  QTest::newRow("second click on the same spot")
      << int(tool_polyline) << QList<QPoint>{a, a, b} << true << 2 << "Insert Polyline";
  QTest::newRow("polygon of two clicks")
      << int(tool_polygon) << QList<QPoint>{a, b} << true << 0 << QString();
  QTest::newRow("polygon of three clicks")
      << int(tool_polygon) << QList<QPoint>{a, b, c} << true << 3 << "Insert Polygon";
  QTest::newRow("ground plane") << int(tool_ground_plane) << QList<QPoint>{a, b, c} << false << 3
                                << "Insert Polygon";
}

// Clicks are in grid steps; the right button or Esc completes the shape.
void test_mouse_tools::lines()
{
  QFETCH(int, tool);
  QFETCH(QList<QPoint>, clicks);
  QFETCH(bool, by_escape);
  QFETCH(int, vertices);
  QFETCH(QString, macro);
  tool_view f(false);
  f.view.set_tool(char(tool));
  const int g = f.step();
  for (const QPoint& p : clicks)
    f.click(p * g);
  const QPoint cursor(20 * g, 20 * g);
  f.move(cursor, Qt::NoButton);
  if (by_escape)
    f.view.finish_operation();
  else
    f.right_click(cursor);
  QVERIFY(!operation_running);
  QVERIFY(!f.view.new_polyline && !f.view.new_polygon);
  QCOMPARE(f.view.scene->objects.size(), vertices ? 1 : 0);
  QCOMPARE(f.view.undo_stack.count(), vertices ? 1 : 0);
  if (!vertices)
    return;
  const myObject* shape = f.view.scene->objects.first();
  QCOMPARE(shape->points.size(), vertices);
  QVERIFY(!shape->points.contains(cursor));
  QCOMPARE(f.view.undo_stack.undoText(), macro);
  if (tool == tool_ground_plane)
    QCOMPARE(shape->text, QString("GND"));
  f.view.undo_stack.undo();
  QVERIFY(f.view.scene->objects.isEmpty());
}

void test_mouse_tools::boxes_data()
{
  QTest::addColumn<int>("tool");
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<int>("made");
  QTest::addColumn<int>("warnings");
  QTest::newRow("circle") << int(tool_circle) << "drag" << 1 << 0;
  QTest::newRow("rectangle") << int(tool_rectangle) << "drag" << 1 << 0;
  QTest::newRow("circle without height") << int(tool_circle) << "flat" << 0 << 1;
  QTest::newRow("circle double-click") << int(tool_circle) << "double-click" << 1 << 0;
  QTest::newRow("rectangle double-click") << int(tool_rectangle) << "double-click" << 1 << 0;
  QTest::newRow("escape before release") << int(tool_rectangle) << "escape" << 0 << 0;
}

void test_mouse_tools::boxes()
{
  QFETCH(int, tool);
  QFETCH(QString, gesture);
  QFETCH(int, made);
  QFETCH(int, warnings);
  tool_view f(false);
  f.view.set_tool(char(tool));
  const int g = f.step();
  const QPoint from(0, 0);
  const QPoint to = gesture == "flat" ? QPoint(6 * g, 0) : QPoint(6 * g, 4 * g);
  f.move(from, Qt::NoButton);
  f.press(from);
  // Ctrl lifts the square constraint.
  f.move(to, Qt::LeftButton, Qt::ControlModifier);
  if (gesture == "escape")
    f.view.finish_operation();
  f.release(to);
  if (gesture == "double-click") {
    // The second click of a double-click brings a release without a press.
    f.send(QEvent::MouseButtonDblClick, to, Qt::LeftButton, Qt::LeftButton);
    f.release(to + QPoint(g, 0));
  }
  QCOMPARE(f.host.warnings, warnings);
  QCOMPARE(f.view.scene->objects.size(), made);
  QCOMPARE(f.view.undo_stack.count(), made);
  QVERIFY(!f.view.new_shape);
  if (made) {
    const myObject* shape = f.view.scene->objects.first();
    QCOMPARE(shape->type, quint8(tool == tool_circle ? type_ellipse : type_rectangle));
    QCOMPARE(shape->point1, from);
    QCOMPARE(QSize(shape->width, shape->height), QSize(6 * g + 1, 4 * g + 1));
  }
}

void test_mouse_tools::pad_on_free_wire_end_takes_its_node()
{
  file_type = file_project;
  tool_view f(false);
  const int g = f.step();
  myObject* track = f.track(QPoint(0, 0), QPoint(10 * g, 0), g);
  node_data* end = track->node2;
  f.view.set_tool(tool_pad_via);
  f.click(QPoint(10 * g, 0));
  QCOMPARE(f.host.dialogs, 1);
  myObject* via = first_of(f.view, type_via);
  QVERIFY(via);
  QCOMPARE(via->node1, end);
  QCOMPARE(end->owner, via);
  QCOMPARE(f.view.undo_stack.undoText(), QString("Insert Pad/Via"));
  f.view.undo_stack.undo();
  QVERIFY(!f.view.scene->objects.contains(via));
  QVERIFY(!end->owner);
  // On an owned node the next one stands on a node of its own.
  f.view.undo_stack.redo();
  f.click(QPoint(10 * g, 0));
  QCOMPARE(count_of(f.view, type_via), 2);
  for (const myObject* o : f.view.scene->objects)
    if (o->type == type_via)
      QCOMPARE(o->node1->owner, o);
}

void test_mouse_tools::object_dialog_cancel_adds_nothing()
{
  tool_view f(true);
  f.host.accept_dialog = false;
  for (char tool : {tool_text, tool_port, tool_power}) {
    f.view.set_tool(tool);
    f.click(QPoint(0, 0));
  }
  QCOMPARE(f.host.dialogs, 3);
  QVERIFY(f.view.scene->objects.isEmpty());
  QCOMPARE(f.view.undo_stack.count(), 0);
  QVERIFY(f.view.nodes.isEmpty());
}

void test_mouse_tools::pin_in_symbol_of_three_parts_is_partpin()
{
  file_type = file_symbol;
  tool_view f(true);
  f.view.library_component->partcount = 3;
  f.view.library_component->part = 2;
  f.view.set_tool(tool_pin);
  f.click(QPoint(0, 0));
  const myObject* pin = first_of(f.view, type_partpin);
  QVERIFY(pin);
  QCOMPARE(pin->drill, 2);
  QVERIFY(!pin->node1);
  QVERIFY(f.view.nodes.isEmpty());
  QCOMPARE(pin->number, 1);
}

// The pin and pad tools offer numbers up to 9999; with none left nothing is placed, and the
// status bar says why.
void test_mouse_tools::numbered_tools_stop_at_the_largest_number_data()
{
  QTest::addColumn<int>("file");
  QTest::addColumn<int>("taken");
  QTest::addColumn<int>("number");
  QTest::newRow("pin tool, the last number") << int(file_symbol) << 9998 << 9999;
  QTest::newRow("pin tool, none left") << int(file_symbol) << 9999 << 0;
  QTest::newRow("pad tool, the last number") << int(file_footprint) << 9998 << 9999;
  QTest::newRow("pad tool, none left") << int(file_footprint) << 9999 << 0;
}

void test_mouse_tools::numbered_tools_stop_at_the_largest_number()
{
  QFETCH(int, file);
  QFETCH(int, taken);
  QFETCH(int, number);
  file_type = quint8(file);
  const bool symbol = file == file_symbol;
  const quint8 type = symbol ? type_pin : type_pad;
  tool_view f(symbol);
  for (int n = 1; n <= taken; ++n)
    f.add(type)->number = n;
  f.view.set_tool(symbol ? tool_pin : tool_pad_via);
  f.click(QPoint(0, 0));
  QCOMPARE(count_of(f.view, type), number ? taken + 1 : taken);
  QCOMPARE(f.host.dialogs, number ? 1 : 0);
  if (number) {
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(symbol ? f.view.find_pin(number) != nullptr : f.view.find_pad(number) != nullptr,
             true);
  } else {
    QCOMPARE(f.host.messages, QStringList{"Every number up to 9999 is taken."});
    QCOMPARE(f.view.undo_stack.count(), 0);
  }
}

// The dragged end snaps onto the pad's node and is joined with it.
void test_mouse_tools::node_drag_joins_dropped_end()
{
  tool_view f(false);
  const int g = f.step();
  myObject* track = f.track(QPoint(0, 0), QPoint(10 * g, 0), g);
  myObject* pad = f.drilled(type_pad, pad_round, QPoint(10 * g, 6 * g), QSize(2 * g, 2 * g), g,
                            layer_copper_top, layer_copper_bottom);
  f.view.set_tool(tool_edit_node);
  f.move(QPoint(10 * g, 0), Qt::NoButton);
  QCOMPARE(f.view.edit_wire, track);
  QCOMPARE(f.view.edit_wire_node, track->node2);
  f.press(QPoint(10 * g, 0));
  f.move(QPoint(10 * g, 3 * g));
  f.move(QPoint(10 * g, 6 * g));
  f.release(QPoint(10 * g, 6 * g));
  QCOMPARE(f.view.undo_stack.undoText(), QString("Drag Node"));
  QCOMPARE(track->node2, pad->node1);
  QVERIFY(f.view.nodes.contains(track->node2));
  QCOMPARE(drag_offset, QPoint());
}

void test_mouse_tools::component_edit_drags_ident_and_ignores_empty_canvas()
{
  test_load_font();
  tool_view f(false);
  const int g = f.step();
  myComponent* c = f.component("R1");
  myObject* ident = f.text(0, 0, "R1", 20, false, layer_silk_top, type_ident, c);
  f.view.set_tool(tool_edit_component);
  // Empty canvas: nothing to drag, nothing pushed.
  f.drag(QPoint(-40 * g, -40 * g), QPoint(-30 * g, -40 * g));
  QCOMPARE(f.view.undo_stack.count(), 0);
  const QPoint on_text = hit_point(ident);
  f.move(on_text, Qt::NoButton);
  QCOMPARE(f.view.edit_ident, ident);
  const QPoint before = ident->point1;
  f.press(on_text);
  f.move(on_text + QPoint(4 * g, 0));
  f.release(on_text + QPoint(4 * g, 0));
  QCOMPARE(f.view.undo_stack.undoText(), QString("Drag Ident"));
  const QPoint moved = ident->point1 - before;
  QVERIFY2(std::abs(moved.x() - 4 * g) <= g && std::abs(moved.y()) <= g,
           qPrintable(QString("%1 %2").arg(moved.x()).arg(moved.y())));
}

void test_mouse_tools::ruler_and_origin()
{
  tool_view f(false);
  const int g = f.step();
  measure_unit = 0;
  y_axis_is_up = true;
  f.view.set_tool(tool_ruler);
  f.click(QPoint(0, 0));
  f.move(QPoint(3 * g, -4 * g), Qt::NoButton);
  const QString text = f.view.ruler_label->text();
  QVERIFY2(text.startsWith("Length = "), qPrintable(text));
  QCOMPARE(text.count('\n'), 3);
  f.view.finish_operation();
  QVERIFY(f.view.ruler_label->isHidden());
  f.view.set_tool(tool_set_origin);
  f.click(QPoint(2 * g, 5 * g));
  QCOMPARE(f.view.origin, QPoint(2 * g, 5 * g));
}

void test_mouse_tools::set_tool_clears_hover()
{
  tool_view f(false);
  const int g = f.step();
  myObject* track = f.track(QPoint(0, 0), QPoint(10 * g, 0), g);
  f.view.set_tool(tool_edit_node);
  f.move(QPoint(5 * g, 0), Qt::NoButton);
  QCOMPARE(f.view.edit_wire, track);
  f.view.set_tool(tool_select);
  QVERIFY(!f.view.edit_wire);
  QCOMPARE(f.view.tool, char(tool_select));
}

QTEST_MAIN(test_mouse_tools)
#include "test_mouse_tools.moc"
