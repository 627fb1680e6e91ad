#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "../files/file_fixtures.h"
#include "app/prompt.h"
#include "board_session.h"
#include "data/design_rules.h"
#include "data/settings_tables.h"
#include "dialogs/win_report.h"
#include "document_signature.h"
#include "record_builder.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

constexpr quint32 default_seed = 1216;
constexpr int operation_count = 2000;
constexpr int check_every = 100;

quint32 session_seed()
{
  bool ok = false;
  const uint seed = qEnvironmentVariable("VIMARO_SEED").toUInt(&ok);
  return ok ? seed : default_seed;
}

int count(quint8 type)
{
  int n = 0;
  for (const myObject* o : board_view->scene->objects)
    n += o->type == type;
  return n;
}

// A schematic of starter-library parts, taken to the board by Update Netlist and routed
// there with the mouse: tracks on both sides, a via and a filled ground plane.
struct finished_design : window_fixture {
  myGraphicsView* sheet = nullptr;
  view_mouse mouse;
  int next_idstamp = 1;
  int next_x = 0;

  myComponent* symbol(const QString& ident, const QString& footprint, int pins)
  {
    const document_switch drawing(sheet, sheet->scene);
    record_builder b(*sheet);
    myComponent* c = b.component(ident);
    c->idstamp = next_idstamp++;
    c->value = "V" + ident;
    c->footprintlink = footprint;
    for (int i = 1; i <= pins; ++i)
      b.pin(c, QPoint(next_x, i * 10000), 'L', pin_line, i, "");
    next_x += 100000;
    return c;
  }

  void wire(node_data* a, node_data* b)
  {
    const document_switch drawing(sheet, sheet->scene);
    record_builder(*sheet).track(a, b, 0, layer_wire);
  }

  // The pin joined to a power symbol of that name beside it.
  void power(myComponent* c, int pin, const QString& name)
  {
    node_data* n = c->find_pin(pin)->node1;
    node_data* symbol = nullptr;
    {
      const document_switch drawing(sheet, sheet->scene);
      symbol = record_builder(*sheet)
                   .labelled(type_power, n->point - QPoint(20000, 0), 'T', power_bar, name)
                   ->node1;
    }
    wire(n, symbol);
  }

  void draw_schematic()
  {
    myComponent* j1 = symbol("J1", "connector/header_1x2.pff", 2);
    myComponent* r1 = symbol("R1", "passive/r_axial.pff", 2);
    myComponent* d1 = symbol("D1", "led/led_5mm.pff", 2);
    myComponent* c1 = symbol("C1", "passive/c_radial.pff", 2);
    myComponent* u1 = symbol("U1", "ic/dip8.pff", 8);
    myComponent* r2 = symbol("R2", "passive/r_axial.pff", 2);
    for (const auto& [c, pin] : {std::pair{j1, 1}, {r1, 1}, {c1, 1}, {u1, 8}})
      power(c, pin, "VCC");
    for (const auto& [c, pin] : {std::pair{j1, 2}, {d1, 2}, {c1, 2}, {u1, 4}, {r2, 2}})
      power(c, pin, "GND");
    wire(r1->find_pin(2)->node1, d1->find_pin(1)->node1);
    wire(u1->find_pin(3)->node1, r2->find_pin(1)->node1);
  }

  // Update Netlist with its report answered OK; the report's lines.
  QStringList update_netlist()
  {
    QStringList lines;
    prompt_script_dialog([&](QDialog* d) {
      auto* report = static_cast<win_report*>(d);
      for (int i = 0; i < report->message_list->count(); ++i)
        lines << report->message_list->item(i)->text();
      return int(QDialog::Accepted);
    });
    window->update_netlist_action->trigger();
    return lines;
  }

  QPoint pad(const QString& ident, int number) const
  {
    for (const myComponent* c : board_view->components)
      if (c->name == ident)
        return c->find_pad(number)->node1->point;
    return QPoint();
  }

  void use_layer(quint8 layer) { window->layer_combo->setCurrentIndex(layer - layer_board); }

  // A track through the points, from pad to pad.
  void route(const QList<QPoint>& points)
  {
    window->connection_action->trigger();
    for (const QPoint& p : points)
      mouse.click(p);
    window->escape_action->trigger();
  }

  // The whole design in units, with room around it.
  QRect area() const
  {
    QRect r;
    for (const myComponent* c : board_view->components)
      r |= c->bounds;
    return r.adjusted(-8000, -8000, 8000, 8000);
  }

  myComponent* footprint(const QString& ident) const
  {
    for (myComponent* c : board_view->components)
      if (c->name == ident)
        return c;
    return nullptr;
  }

  // Footprints dragged by their first pad so that the tracks run clear of other nets.
  void arrange()
  {
    window->select_action->trigger();
    window->move_mode_action->trigger();
    const QList<std::pair<QString, QPoint>> places = {
        {"U1", {0, 0}},          {"J1", {-70000, -50000}}, {"R1", {-30000, -50000}},
        {"D1", {25000, -50000}}, {"C1", {45000, -15000}},  {"R2", {5000, 50000}}};
    for (const auto& [ident, anchor] : places) {
      myComponent* c = footprint(ident);
      const QPoint grip = c->find_pad(1)->node1->point;
      mouse.drag(grip, grip + anchor - c->anchorpoint);
      QCOMPARE(c->anchorpoint, anchor);
    }
    window->escape_action->trigger();
  }

  void build()
  {
    window->new_prj_action->trigger();
    window->resize(1000, 1000);
    window->show();
    sheet = sheet_views.first();
    draw_schematic();
    window->project_tabs->setCurrentWidget(board_view);
    QApplication::processEvents();
    mouse.view = board_view;
    QCOMPARE(update_netlist().size(), 6 + 2);
    QCOMPARE(board_view->components.size(), 6);
    // 250 units a pixel and a 1000 unit grid: presses land exactly on grid points.
    board_view->setTransform(QTransform::fromScale(0.004, 0.004));
    board_view->centerOn(0, 0);
    PCB_grid_size = 10.0;
    PCB_grid_thou = true;
    snap_mode = 'I';
    arrange();
    // The design is routed as drawn; the session later routes under the realtime check.
    realtime_drc = false;
    use_layer(layer_copper_top);
    route({pad("J1", 1), pad("R1", 1)});
    route({pad("R1", 2), pad("D1", 1)});
    route({pad("U1", 3), {-25000, 5000}, {-25000, 50000}, pad("R2", 1)});
    window->connection_action->trigger();
    const QPoint via(40000, -30000);
    mouse.click(pad("C1", 1));
    mouse.right_click(via);
    window->track_popup->hide();
    window->finish_on_via_action->trigger();
    use_layer(layer_copper_bottom);
    route({via, {15000, -30000}, pad("U1", 8)});
    window->ground_plane_action->trigger();
    const QRect outline = area().adjusted(4000, 4000, -4000, -4000);
    for (const QPoint& p :
         {outline.topLeft(), outline.topRight(), outline.bottomRight(), outline.bottomLeft()})
      mouse.click(p);
    mouse.right_click(outline.center());
    // The second run fills the plane.
    QCOMPARE(update_netlist().value(0), QString("Netlist updated succesfully"));
    QApplication::processEvents();
    window->grab().save(test_build_dir() + "/long_session_start.png");
    window->select_action->trigger();
    realtime_drc = true;
    check_low_insulation = true;
  }
};

// Net numbering writes node nets outside undo, so every comparison numbers afresh. A via
// takes the net that reaches it first; where copper joins two nets that depends on the
// order of the lists, which undo does not keep, so via nets are left out.
QStringList board_signature()
{
  static const QRegularExpression via_net("^(node \\S+ net )\\d+( owner t10 )");
  main_window->renumber_nets();
  QStringList s = undo_signature(board_view);
  s.replaceInStrings(via_net, "\\1-\\2");
  s.sort();
  return s;
}

// The file keeps neither the via text, which only Finish on Via sets, nor the point1 that
// moves give polylines, polygons and planes; nothing reads either. A sorted signature sorts
// again.
QStringList reopened_form(QStringList signature, bool sorted = true)
{
  static const QRegularExpression via_text("(\\bt10 [^']*)'0'");
  static const QRegularExpression outline_point("\\bt(1|4|13) l(\\d+-\\d+) p-?\\d+,-?\\d+");
  static const QRegularExpression via_file_text("(type 10 .* text )0 mirror");
  signature.replaceInStrings(via_text, "\\1''");
  signature.replaceInStrings(via_file_text, "\\1 mirror");
  signature.replaceInStrings(outline_point, "t\\1 l\\2 p0,0");
  if (sorted)
    signature.sort();
  return signature;
}

QStringList file_signatures()
{
  QStringList s;
  for (const myGraphicsView* v : all_views)
    s << v->name << file_signature(v);
  return s;
}

QString first_difference(const QStringList& actual, const QStringList& expected)
{
  for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
    if (actual[i] != expected[i])
      return QString("line %1\n   got: %2\n  want: %3").arg(i).arg(actual[i], expected[i]);
  if (actual.size() != expected.size())
    return QString("%1 lines, want %2").arg(actual.size()).arg(expected.size());
  return QString();
}

} // namespace

class test_long_session : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // Every hundred operations the board undoes back to where the block started and redoes
  // to where it was, then saves and reopens; the next block goes on from the reopened
  // document, so each block also edits a document fresh from its file.
  void two_thousand_operations_keep_the_board_sound()
  {
    const quint32 seed = session_seed();
    qInfo("VIMARO_SEED=%u", seed);
    QElapsedTimer clock;
    clock.start();
    finished_design design;
    // Prompts the operations raise without a queued answer take Escape, as a user might.
    prompt_script_report_faults([](const QString&) {});
    design.build();
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(count(type_wire), 8);
    QCOMPARE(count(type_via), 1);
    QCOMPARE(count(type_groundplane), 1);
    const QRect area = design.area();
    board_session session(design.window, seed);
    const QString path = dir.filePath("session.vmp");
    QVERIFY(design.window->save_file(path));
    QVERIFY(design.window->open_file(path));
    session.show_board(area);
    QStringList start = board_signature();

    for (int done = 0; done < operation_count; done += check_every) {
      session.run(check_every);
      const QString where =
          QString("seed %1, after operation %2: ").arg(seed).arg(done + check_every);
      qInfo("after %d: %d footprints, %d objects, %d undo steps", done + check_every,
            int(board_view->components.size()), int(board_view->scene->objects.size()),
            board_view->undo_stack.count());
      const QStringList reached = board_signature();
      // Steps undone last stay redoable; the redo goes back to here, not beyond.
      const int reached_index = board_view->undo_stack.index();
      while (board_view->undo_stack.canUndo())
        design.window->undo_action->trigger();
      QString difference = first_difference(board_signature(), start);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "undone to the start, " + difference));
      while (board_view->undo_stack.index() < reached_index)
        design.window->redo_action->trigger();
      difference = first_difference(board_signature(), reached);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "redone, " + difference));
      // Saving drops the nodes left without owner or wires; the file holds what is left.
      QVERIFY2(design.window->save_file(path), qPrintable(where));
      const QStringList saved_board = reopened_form(board_signature());
      const QStringList saved_files = reopened_form(file_signatures(), false);
      QVERIFY2(design.window->open_file(path), qPrintable(where));
      QVERIFY2(prompt_script_log().isEmpty(), qPrintable(where));
      difference = first_difference(reopened_form(board_signature()), saved_board);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "reopened, " + difference));
      difference = first_difference(file_signatures(), saved_files);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "reopened, " + difference));
      session.show_board(area);
      start = board_signature();
    }
    QApplication::processEvents();
    design.window->grab().save(test_build_dir() + "/long_session_end.png");
    for (auto i = session.operations.cbegin(); i != session.operations.cend(); ++i)
      qInfo("%s: %d", qPrintable(i.key()), i.value());
    for (auto i = session.prompts.cbegin(); i != session.prompts.cend(); ++i)
      qInfo("prompt %s: %d", qPrintable(i.key()), i.value());
    qInfo("%d operations in %lld ms", operation_count, clock.elapsed());
  }
};

QTEST_MAIN(test_long_session)
#include "test_long_session.moc"
