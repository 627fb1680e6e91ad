#include <QAction>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/prompt.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "document_signature.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

// The sheet of a new project, shown at 0.002 pixel per unit around the origin, with R1: one
// pin at the origin reaching right over `on_r1`, and a wire from it to the left.
struct sheet_fixture : window_fixture {
  myGraphicsView* v = nullptr;
  myComponent* r1 = nullptr;
  myObject* wire = nullptr;

  sheet_fixture()
  {
    window->file_new_prj();
    window->project_tabs->setCurrentIndex(0);
    v = current_view;
    window->setAttribute(Qt::WA_DontShowOnScreen);
    show_view(v);
    record_builder b(*v);
    r1 = b.component("R1");
    r1->alias = "R";
    b.pin(r1, QPoint(0, 0), 'R', pin_line, 1, "1");
    r1->update_bounds();
    wire = b.track(QPoint(0, 0), QPoint(-50000, 0), 4000, layer_wire);
  }

  static constexpr QPoint on_r1{10000, 0};

  view_mouse mouse() const { return {v}; }
  // A click with the view repainted after it, as the user sees it before the next key.
  void click(QPoint at) const
  {
    mouse().click(at);
    v->viewport()->grab();
  }
  int records() const { return v->components.size() + v->scene->objects.size(); }
};

// The undo history's step texts from `from` on; from the stack's index, the redo steps.
QStringList step_texts(const QUndoStack& stack, int from = 0)
{
  QStringList texts;
  for (int i = from; i < stack.count(); ++i)
    texts << stack.text(i);
  return texts;
}

// A component's ident and value texts with their bounds, and its own bounds.
QStringList shown_texts(const myComponent* c)
{
  auto box = [](const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  QStringList texts;
  for (const myObject* o : c->objects)
    if (o->type == type_ident || o->type == type_value)
      texts << o->text + " " + box(o->bounds);
  return texts << box(c->bounds);
}

// What the component shows, and what it would show laid out afresh from its ident and value.
QStringList fresh_texts(myComponent* c)
{
  for (myObject* o : c->objects)
    o->update_own_geometry();
  c->update_bounds();
  return shown_texts(c);
}

} // namespace

// Placements and moves on the canvas, driven through the window's actions and the mouse.
class test_canvas_operations : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // Paste and Duplicate place one copy and end; Esc ends a placement with none. Later clicks
  // on empty canvas belong to the select tool, whatever tool was chosen before.
  void a_placement_ends_after_one_copy_data()
  {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QStringList>("placed");
    QTest::newRow("paste") << "paste" << false << QStringList{"Paste"};
    QTest::newRow("paste, Esc") << "paste" << true << QStringList{};
    QTest::newRow("duplicate") << "duplicate" << false << QStringList{"Duplicate"};
  }
  void a_placement_ends_after_one_copy()
  {
    QFETCH(QString, start);
    QFETCH(bool, escape);
    QFETCH(QStringList, placed);
    sheet_fixture f;
    win_main* w = f.window;
    f.click(f.on_r1);
    QVERIFY(f.r1->selected);
    w->connection_action->trigger();
    if (start == "paste") {
      w->copy_action->trigger();
      w->paste_action->trigger();
    } else {
      w->duplicate_action->trigger();
    }
    QCOMPARE(f.v->tool, char(tool_placement));
    const int before = f.records();
    if (escape)
      w->escape_action->trigger();
    else
      f.click(QPoint(100000, 0));
    const int after = before + (escape ? 0 : 2);
    QCOMPARE(f.records(), after);
    QCOMPARE(step_texts(f.v->undo_stack), placed);
    for (const QPoint& empty : {QPoint(100000, 100000), QPoint(-100000, 100000)}) {
      f.click(empty);
      QCOMPARE(f.records(), after);
      QCOMPARE(step_texts(f.v->undo_stack), placed);
    }
    QCOMPARE(f.v->tool, char(tool_select));
    QVERIFY(w->select_action->isChecked());
    QVERIFY(!operation_running);
  }

  // A library part keeps placing copies, one step each, until Esc.
  void a_library_part_places_until_esc()
  {
    sheet_fixture f;
    win_main* w = f.window;
    f.insert_component("resistor");
    QCOMPARE(f.v->tool, char(tool_placement));
    QStringList placed;
    for (const QPoint& at : {QPoint(100000, 0), QPoint(100000, 100000)}) {
      const int before = f.records();
      f.click(at);
      QVERIFY(f.records() > before);
      placed << "Insert Component";
      QCOMPARE(step_texts(f.v->undo_stack), placed);
    }
    w->escape_action->trigger();
    const int after = f.records();
    f.click(QPoint(-100000, 100000));
    QCOMPARE(f.records(), after);
    QCOMPARE(step_texts(f.v->undo_stack), placed);
    QCOMPARE(f.v->tool, char(tool_select));
    QVERIFY(w->select_action->isChecked());
  }

  // A placement click shows the placed component's own ident and value, laid out for them,
  // whether the mouse moved before it or not, and the file reopens to the same.
  void a_placement_click_shows_its_own_texts_data()
  {
    QTest::addColumn<bool>("middle_held");
    QTest::newRow("no move before the clicks") << false;
    QTest::newRow("moves with the middle button held") << true;
  }
  void a_placement_click_shows_its_own_texts()
  {
    QFETCH(bool, middle_held);
    sheet_fixture f;
    win_main* w = f.window;
    f.insert_component("capacitor", "Radial");
    const view_mouse m = f.mouse();
    const QPoint at(100000, 50000);
    for (int i = 0; i < 2; ++i) {
      Qt::MouseButtons held = Qt::NoButton;
      if (middle_held) {
        held = Qt::MiddleButton;
        m.send(QEvent::MouseButtonPress, at, Qt::MiddleButton, held);
        m.send(QEvent::MouseMove, at + QPoint(20000, 10000), Qt::NoButton, held);
      }
      m.send(QEvent::MouseButtonPress, at, Qt::LeftButton, held | Qt::LeftButton);
      m.send(QEvent::MouseButtonRelease, at, Qt::LeftButton, held);
      if (middle_held)
        m.send(QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
    }
    w->escape_action->trigger();
    QList<QStringList> placed;
    for (const QString ident : {"C1", "C2"}) {
      myComponent* c = f.v->find_component(ident);
      QVERIFY(c);
      const QStringList shown = shown_texts(c);
      QVERIFY2(shown.first().startsWith(ident + " "), qPrintable(shown.join(" | ")));
      QCOMPARE(shown, fresh_texts(c));
      placed << shown;
    }

    QTemporaryDir dir;
    prompt_script_answer(dir.filePath("placed.vmp"));
    w->save_as_action->trigger();
    w->close_action->trigger();
    prompt_script_answer(dir.filePath("placed.vmp"));
    w->open_project_action->trigger();
    QList<QStringList> reopened;
    for (const QString ident : {"C1", "C2"}) {
      myComponent* c = sheet_views.first()->find_component(ident);
      QVERIFY(c);
      reopened << shown_texts(c);
    }
    QCOMPARE(reopened, placed);
  }

  // Insert Component ends the wire being drawn; its cancel gives the wire tool back.
  void insert_component_ends_the_running_operation()
  {
    sheet_fixture f;
    win_main* w = f.window;
    w->connection_action->trigger();
    f.click(QPoint(0, 100000));
    QVERIFY(operation_running);
    prompt_script_dialog([](QDialog* d) {
      d->reject();
      return d->result();
    });
    w->add_component_action->trigger();
    QVERIFY(!operation_running);
    QVERIFY(!f.v->new_wire);
    QCOMPARE(f.v->tool, char(tool_connection));
    QVERIFY(w->connection_action->isChecked());
    QCOMPARE(f.v->undo_stack.count(), 0);
  }

  // What a paste places follows the cursor on the grid in the selection colour, before it
  // is placed.
  void a_placement_is_drawn_under_the_cursor()
  {
    sheet_fixture f;
    f.v->deselect_all();
    f.click(QPoint(-20000, 0));
    QVERIFY(f.wire->selected);
    f.window->copy_action->trigger();
    f.window->paste_action->trigger();
    const QPoint at(60000, 40000);
    f.mouse().move_to(at + QPoint(1500, -2000));
    const QImage shot = f.v->viewport()->grab().toImage();
    shot.save(test_build_dir() + "/placement_preview.png");
    QCOMPARE(shot.pixelColor(f.v->mapFromScene(at)), selection_colour);
    QCOMPARE(f.records(), 3);
    QCOMPARE(f.v->undo_stack.count(), 0);
  }

  // A move or drag that comes back to its start, or that Esc cuts off, leaves the document
  // and the whole undo stack as they were, the redo steps included.
  void a_move_back_to_its_start_leaves_no_trace_data()
  {
    QTest::addColumn<bool>("drag");
    QTest::addColumn<bool>("escape");
    QTest::newRow("move back") << false << false;
    QTest::newRow("move, Esc") << false << true;
    QTest::newRow("drag back") << true << false;
    QTest::newRow("drag, Esc") << true << true;
  }
  void a_move_back_to_its_start_leaves_no_trace()
  {
    QFETCH(bool, drag);
    QFETCH(bool, escape);
    sheet_fixture f;
    win_main* w = f.window;
    record_builder(*f.v).track(QPoint(0, 100000), QPoint(50000, 100000), 4000, layer_wire);
    f.click(QPoint(25000, 100000));
    w->delete_action->trigger();
    w->undo_action->trigger();
    (drag ? w->drag_mode_action : w->move_mode_action)->trigger();
    f.click(f.on_r1);
    QVERIFY(f.r1->selected);
    const QStringList document = undo_signature(f.v);
    const int index = f.v->undo_stack.index();
    const int count = f.v->undo_stack.count();
    QCOMPARE(step_texts(f.v->undo_stack, f.v->undo_stack.index()), QStringList{"Delete"});
    const view_mouse m = f.mouse();
    m.send(QEvent::MouseButtonPress, f.on_r1, Qt::LeftButton, Qt::LeftButton);
    m.send(QEvent::MouseMove, QPoint(30000, 20000), Qt::NoButton, Qt::LeftButton);
    m.send(QEvent::MouseMove, QPoint(60000, 40000), Qt::NoButton, Qt::LeftButton);
    // Esc while away, and the button let go there; or back to the start and let go.
    const QPoint end = escape ? QPoint(60000, 40000) : f.on_r1;
    if (escape)
      w->escape_action->trigger();
    else
      m.send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    m.send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(f.v->undo_stack.index(), index);
    QCOMPARE(f.v->undo_stack.count(), count);
    QCOMPARE(step_texts(f.v->undo_stack, f.v->undo_stack.index()), QStringList{"Delete"});
    QCOMPARE(undo_signature(f.v), document);
    QVERIFY(!operation_running);
  }

  // A move whose release never comes ends by the next press, as by Esc, a tool or tab
  // change, Undo or a save; its paint index goes with it, so that an edit after it that
  // shortens the lists is painted from the lists as they are.
  void a_move_ends_without_its_release_data()
  {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("edit");
    QTest::newRow("Shift press, Cut") << "Shift press"
                                      << "cut";
    QTest::newRow("Shift press, Delete") << "Shift press"
                                         << "delete";
    QTest::newRow("Shift press, Undo") << "Shift press"
                                       << "undo";
    QTest::newRow("press, Cut") << "press"
                                << "cut";
    QTest::newRow("Esc, Cut") << "Esc"
                              << "cut";
    QTest::newRow("tool change, Cut") << "tool change"
                                      << "cut";
    QTest::newRow("tab switch, Cut") << "tab switch"
                                     << "cut";
    QTest::newRow("Undo, Cut") << "Undo"
                               << "cut";
    QTest::newRow("save, Cut") << "save"
                               << "cut";
  }
  void a_move_ends_without_its_release()
  {
    QFETCH(QString, ending);
    QFETCH(QString, edit);
    sheet_fixture f;
    win_main* w = f.window;
    const view_mouse m = f.mouse();
    const QStringList before_box = undo_signature(f.v);
    w->rectangle_action->trigger();
    m.drag(QPoint(100000, 50000), QPoint(200000, 120000));
    w->select_action->trigger();
    const myObject* box = f.v->scene->objects.last();
    QCOMPARE(box->type, quint8(type_rectangle));
    const QPoint edge = box->point1 + QPoint(0, box->height / 2);
    m.move_to(edge);
    m.send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(operation_running);
    QVERIFY(f.v->drag_index);
    QTemporaryDir dir;
    if (ending == "Shift press" || ending == "press") {
      const Qt::KeyboardModifiers keys = ending == "press" ? Qt::NoModifier : Qt::ShiftModifier;
      m.send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton, keys);
      m.send(QEvent::MouseButtonRelease, edge, Qt::LeftButton, Qt::NoButton, keys);
    } else if (ending == "Esc") {
      w->escape_action->trigger();
    } else if (ending == "tool change") {
      w->zoom_action->trigger();
      w->select_action->trigger();
    } else if (ending == "tab switch") {
      w->project_tabs->setCurrentIndex(1);
      w->project_tabs->setCurrentIndex(0);
    } else if (ending == "Undo") {
      w->undo_action->trigger();
    } else {
      prompt_script_answer(dir.filePath("moving.vmp"));
      w->save_as_action->trigger();
    }
    QVERIFY(!operation_running);
    QVERIFY(!f.v->drag_index);
    for (const myObject* o : f.v->scene->objects)
      QVERIFY(!o->moving);
    w->select_all_action->trigger();
    (edit == "cut"      ? w->cut_action
     : edit == "delete" ? w->delete_action
                        : w->undo_action)
        ->trigger();
    f.v->viewport()->grab();
    if (edit == "undo")
      QCOMPARE(undo_signature(f.v), before_box);
    else
      QCOMPARE(f.records(), 0);
  }

  // A finished move is one step that cuts the pin from the wire that stays.
  void a_finished_move_is_one_step()
  {
    sheet_fixture f;
    f.window->move_mode_action->trigger();
    f.click(f.on_r1);
    const QStringList before = undo_signature(f.v);
    f.mouse().drag(f.on_r1, f.on_r1 + QPoint(40000, 30000));
    QCOMPARE(step_texts(f.v->undo_stack), QStringList{"Move"});
    myObject* pin = f.r1->objects.first();
    QCOMPARE(pin->node1->point, QPoint(40000, 30000));
    QVERIFY(!pin->node1->wires.contains(f.wire));
    QCOMPARE(f.wire->point1, QPoint(0, 0));
    f.v->undo_stack.undo();
    QCOMPARE(undo_signature(f.v), before);
  }
};

QTEST_MAIN(test_canvas_operations)
#include "test_canvas_operations.moc"
