#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <limits>

#include "app/prompt.h"
#include "dialogs/win_component_prop.h"
#include "outputs/win_bill_of_materials.h"
#include "random_edits.h"
#include "record_builder.h"
#include "report_checks.h"
#include "state/document_switch.h"
#include "view/commands/edit_scope.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

QList<myComponent*> project_components()
{
  QList<myComponent*> all;
  for (myGraphicsView* v : sheet_views)
    all += v->components;
  if (board_view)
    all += board_view->components;
  return all;
}

QString place_of(const myComponent* c)
{
  if (!c)
    return "none";
  const QList<myComponent*> all = project_components();
  return QString::number(all.indexOf(const_cast<myComponent*>(c)));
}

// Which records each record is linked to and which share its stamp: what pairing, the
// ident check, the bill of materials and the report tell components apart by.
QStringList pairing()
{
  QStringList out;
  const QList<myComponent*> all = project_components();
  for (const myComponent* c : all) {
    QStringList same;
    for (int i = 0; i < all.size(); ++i)
      if (all[i] != c && all[i]->idstamp == c->idstamp)
        same << QString::number(i);
    out << QString("%1 %2 linked to %3, one with %4")
               .arg(place_of(c), c->name, place_of(c->counterpart), same.join(','));
  }
  return out;
}

QStringList table_rows(const QTableWidget* table)
{
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
      cells << table->item(row, column)->text();
    rows << cells.join('|');
  }
  return rows;
}

// The bill of materials, grouped by value and not.
QStringList bom_rows(win_main* w)
{
  QStringList rows;
  prompt_script_dialog([&rows](QDialog* d) {
    auto* bom = static_cast<win_bill_of_materials*>(d);
    rows << table_rows(bom->table);
    bom->group_check->setChecked(false);
    rows << table_rows(bom->table);
    return int(QDialog::Rejected);
  });
  w->bom_action->trigger();
  return rows;
}

// Report NC on every sheet.
QStringList report_nc(win_main* w)
{
  QStringList reports;
  for (myGraphicsView* sheet : sheet_views) {
    w->project_tabs->setCurrentWidget(sheet);
    prompt_script_answer(int(QMessageBox::Ok));
    w->report_nc_action->trigger();
    reports << prompt_script_log().last().text;
  }
  return reports;
}

// What the user sees of the project: the footprints with their places and pads' nets, the
// board's tracks, the pairing, the reports and the bill of materials.
QStringList outcome(win_main* w)
{
  QStringList out;
  for (const myComponent* f : board_view->components)
    out << QString("footprint %1 %2 %3 at %4,%5: %6")
               .arg(f->name, f->value, f->footprintlink)
               .arg(f->anchorpoint.x())
               .arg(f->anchorpoint.y())
               .arg(pad_nets(f));
  for (const myObject* o : board_view->scene->objects)
    if (!o->owner && o->node1)
      out << QString("object %1 at %2,%3 net %4")
                 .arg(o->type)
                 .arg(o->node1->point.x())
                 .arg(o->node1->point.y())
                 .arg(o->node1->net);
  return out << pairing() << report_nc(w) << bom_rows(w);
}

// The first line where what came differs from what was expected, or an empty text.
QString first_difference(const QStringList& came, const QStringList& expected)
{
  for (int i = 0; i < std::max(came.size(), expected.size()); ++i)
    if (came.value(i, "(nothing)") != expected.value(i, "(nothing)"))
      return QString("line %1: \"%2\", expected \"%3\"")
          .arg(i)
          .arg(came.value(i, "(nothing)"), expected.value(i, "(nothing)"));
  return QString();
}

// A new project in the window, built from records on its sheets and run through the window.
struct stamp_project : window_fixture {
  QTemporaryDir dir;
  int next_x = 0;

  stamp_project() { window->file_new_prj(); }

  QString path(const QString& name) const { return dir.filePath(name); }

  myGraphicsView* sheet(int index)
  {
    while (sheet_views.size() <= index)
      window->add_document(document_sheet, window->default_document_name(document_sheet));
    return sheet_views[index];
  }

  // A pin on a power symbol of the net, or unconnected for an empty net.
  void pin(myGraphicsView* v, myComponent* c, int number, QPoint at, const QString& net)
  {
    record_builder b(*v);
    node_data* n = b.pin(c, at, 'L', pin_line, number, "")->node1;
    if (net.isEmpty())
      return;
    node_data* power = b.labelled(type_power, at + QPoint(30000, 0), 'T', power_bar, net)->node1;
    b.track(n, power, 0, layer_wire);
  }

  // A one-part symbol with a pin on each of the nets, stamped as placing stamps it.
  myComponent* symbol(const QString& ident, const QString& footprint, const QStringList& nets,
                      int on = 0)
  {
    myGraphicsView* v = sheet(on);
    const document_switch drawing(v, v->scene);
    myComponent* c = record_builder(*v).component(ident);
    c->idstamp = ++component_serial;
    c->value = "V" + ident;
    c->footprintlink = footprint;
    c->partcount = 1;
    c->part = 1;
    for (int i = 0; i < nets.size(); ++i)
      pin(v, c, i + 1, QPoint(next_x, (i + 1) * 10000), nets[i]);
    next_x += 100000;
    return c;
  }

  // A chip of as many parts as nets, part p with pin p on net p, on a header footprint: each
  // part on the sheet of its index in `sheets`, none where that is -1.
  QList<myComponent*> chip(const QString& ident, const QStringList& nets, const QList<int>& sheets)
  {
    const int stamp = ++component_serial;
    QList<myComponent*> parts;
    for (int p = 1; p <= nets.size(); ++p) {
      if (sheets[p - 1] < 0)
        continue;
      myGraphicsView* v = sheet(sheets[p - 1]);
      const document_switch drawing(v, v->scene);
      myComponent* c = record_builder(*v).component(ident);
      c->idstamp = stamp;
      c->value = "V" + ident;
      c->footprintlink = QString("connector/header_1x%1.pff").arg(nets.size());
      c->partcount = nets.size();
      c->part = p;
      pin(v, c, p, QPoint(next_x, 10000), nets[p - 1]);
      for (int number = 1; number <= nets.size(); ++number) {
        auto* partpin = new myObject(type_partpin);
        partpin->number = number;
        partpin->drill = number;
        partpin->textposition = 'L';
        partpin->point1 = QPoint(next_x, number * 10000);
        record_builder(*v).place(partpin, c);
      }
      parts << c;
      next_x += 100000;
    }
    return parts;
  }

  // The component of the ident the window places at each point, on the current sheet.
  void place(const QString& item, const QString& device, const QList<QPoint>& at)
  {
    insert_component(item, device);
    for (const QPoint& point : at)
      view_mouse{current_view}.click(point);
    window->escape_action->trigger();
  }

  // Edit > Delete of the component on its document.
  void remove(myGraphicsView* v, myComponent* c)
  {
    window->project_tabs->setCurrentWidget(v);
    v->deselect_all();
    c->set_selected(true);
    v->collect_selected_nodes();
    window->delete_action->trigger();
  }

  // Copy of the footprint and Paste of it at the point, on the board.
  void paste_footprint(myComponent* f, QPoint at)
  {
    window->project_tabs->setCurrentWidget(board_view);
    board_view->deselect_all();
    f->set_selected(true);
    board_view->collect_selected_nodes();
    window->copy_action->trigger();
    window->paste_action->trigger();
    view_mouse{board_view}.click(at);
    window->escape_action->trigger();
  }

  void save(const QString& file) { QVERIFY(window->save_file(file)); }

  // File > Open, changes given up.
  void open(const QString& file)
  {
    if (window->isWindowModified())
      prompt_script_answer(1);
    prompt_script_answer(file);
    window->file_open_prj();
    QCOMPARE(current_file_path, file);
  }

  // The board's Update Netlist; its report's lines.
  QStringList update()
  {
    window->project_tabs->setCurrentWidget(board_view);
    QStringList lines;
    script_report_lines(lines);
    window->update_netlist_action->trigger();
    return lines;
  }

  // What the file gives at every stage: opened, after Update Netlist, after a second one,
  // after Save and Open and one more.
  QStringList stages(const QString& file)
  {
    QStringList seen;
    open(file);
    seen << "opened" << outcome(window);
    seen << "updated" << update() << outcome(window);
    seen << "updated again" << update() << outcome(window);
    const QString again = file + ".again.vmp";
    save(again);
    open(again);
    seen << "saved and opened" << outcome(window) << update();
    return seen;
  }

  // The project saved as it is and with the stamps of the chosen records zeroed give the
  // same at every stage.
  void compare_with_zeroed(const QList<myComponent*>& zeroed)
  {
    const QString control = path("control.vmp");
    const QString unstamped = path("unstamped.vmp");
    save(control);
    for (myComponent* c : zeroed)
      c->idstamp = 0;
    save(unstamped);
    const QStringList expected = stages(control);
    const QString difference = first_difference(stages(unstamped), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

// The records of the ident whose stamps a file can lose and still be read as it was: they
// are all the records of one stamp, with at most one footprint among them, and a footprint
// alone is one placed by hand.
bool restorable(const QList<myComponent*>& records)
{
  const qint32 stamp = records[0]->idstamp;
  int footprints = 0;
  for (const myComponent* c : records) {
    if (c->idstamp != stamp)
      return false;
    footprints += board_view->components.contains(const_cast<myComponent*>(c));
  }
  for (const myComponent* c : project_components())
    if (c->idstamp == stamp && c->name != records[0]->name)
      return false;
  return footprints <= 1 && (footprints < records.size() || stamp < 0);
}

// Seeded random projects: one-part symbols, some sharing the ident "R?", chips of two to
// four gates split over up to three sheets with a gate left out now and then, the board
// updated or not, then footprints pasted, symbols deleted and new ones placed.
class random_project {
public:
  random_project(stamp_project& project, quint32 seed) : p(project), random(seed) {}

  void build()
  {
    const int sheets = 1 + int(random.bounded(3));
    const int count = 3 + int(random.bounded(6));
    for (int i = 0; i < count; ++i)
      add_component(sheets);
    if (random.bounded(5) == 0)
      return;
    p.update();
    for (int i = int(random.bounded(3)); i > 0; --i)
      paste_footprint();
    if (random.bounded(3) == 0 && !p.sheet(0)->components.isEmpty())
      p.remove(p.sheet(0), p.sheet(0)->components.first());
    for (int i = int(random.bounded(2)); i > 0; --i)
      add_component(sheets);
  }

  // The records of some idents that a file can lose the stamps of, each ident zeroed in one
  // of four ways, and how often each way came.
  QList<myComponent*> choose_zeroed(QMap<QString, int>& ways)
  {
    QMap<QString, QList<myComponent*>> by_ident;
    for (myComponent* c : project_components())
      by_ident[c->name] << c;
    QList<myComponent*> zeroed;
    for (const QList<myComponent*>& records : by_ident) {
      if (!restorable(records) || random.bounded(2) == 0)
        continue;
      QList<myComponent*> symbols, footprints;
      for (myComponent* c : records)
        (board_view->components.contains(c) ? footprints : symbols) << c;
      const int way = int(random.bounded(4));
      const QList<myComponent*> chosen[] = {
          records, symbols.mid(int(random.bounded(symbols.size() + 1)), 1), symbols, footprints};
      const char* names[] = {"whole components", "single parts", "only symbols", "only footprints"};
      if (chosen[way].isEmpty())
        continue;
      ++ways[names[way]];
      zeroed << chosen[way];
    }
    return zeroed;
  }

private:
  QString net() { return nets[int(random.bounded(nets.size()))]; }

  void add_component(int sheets)
  {
    const int kind = int(random.bounded(3));
    const int sheet = int(random.bounded(sheets));
    if (kind == 0) {
      p.symbol(QString("R%1").arg(++serial), "passive/r0805.pff", {net(), net()}, sheet)->alias =
          "R";
      return;
    }
    if (kind == 1) {
      p.symbol("R?", "passive/r0805.pff", {net(), net()}, sheet)->alias = "R";
      return;
    }
    const int gates = 2 + int(random.bounded(3));
    QStringList gate_nets;
    QList<int> on;
    for (int g = 0; g < gates; ++g) {
      gate_nets << net();
      on << (random.bounded(6) == 0 ? -1 : int(random.bounded(sheets)));
    }
    on[int(random.bounded(gates))] = sheet;
    for (myComponent* c : p.chip(QString("U%1").arg(++serial), gate_nets, on))
      c->alias = "U";
  }

  void paste_footprint()
  {
    if (board_view->components.isEmpty())
      return;
    myComponent* f = board_view->components[int(random.bounded(board_view->components.size()))];
    const document_switch on_board(board_view, board_view->scene);
    const edit_scope scope(board_view, "Paste");
    board_view->deselect_all();
    f->set_selected(true);
    board_view->collect_selected_nodes();
    board_view->copy_selection_to_clipboard();
    board_view->renumber_clipboard();
    board_view->deselect_all();
    place_clipboard_at(board_view, QPoint(int(random.bounded(40)) * 10000, 500000));
  }

  stamp_project& p;
  QRandomGenerator random;
  int serial = 0;
  const QStringList nets = {"N1", "N2", "N3", "N4", "GND", ""};
};

using project_build = std::function<QList<myComponent*>(stamp_project&)>;

} // namespace

Q_DECLARE_METATYPE(project_build)

class test_open_stamps : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // Each build makes a project, runs what it runs and names the records whose stamps the
  // file loses.
  void a_file_stamped_in_part_opens_as_stamped_data()
  {
    QTest::addColumn<project_build>("build");
    const auto quad_nand = [](stamp_project& p, bool update) {
      const QList<myComponent*> gates = p.chip("U1", {"A", "B", "", ""}, {0, 0, -1, -1});
      if (update)
        p.update();
      return gates;
    };
    QTest::newRow("gate B of the library's quad NAND") << project_build([](stamp_project& p) {
      p.show_view(p.sheet(0));
      p.place("quad_nand", "DIP-14", {{0, 0}, {150000, 0}});
      const QList<myComponent*> gates = p.sheet(0)->components;
      for (myComponent* gate : gates) {
        const document_switch drawing(p.sheet(0), p.sheet(0)->scene);
        myObject* first = *std::find_if(gate->objects.begin(), gate->objects.end(),
                                        [](const myObject* o) { return o->type == type_pin; });
        record_builder b(*p.sheet(0));
        node_data* power =
            b.labelled(type_power, first->node1->point + QPoint(-30000, 0), 'T', power_bar, "VCC")
                ->node1;
        b.track(first->node1, power, 0, layer_wire);
      }
      p.update();
      return QList<myComponent*>{gates[1]};
    });
    QTest::newRow("gate B of a chip on one sheet") << project_build(
        [=](stamp_project& p) { return QList<myComponent*>{quad_nand(p, true)[1]}; });
    QTest::newRow("gate B and the footprint") << project_build([=](stamp_project& p) {
      return QList<myComponent*>{quad_nand(p, true)[1], board_view->components[0]};
    });
    QTest::newRow("gate A and the footprint") << project_build([=](stamp_project& p) {
      return QList<myComponent*>{quad_nand(p, true)[0], board_view->components[0]};
    });
    QTest::newRow("both gates, the footprint kept")
        << project_build([=](stamp_project& p) { return quad_nand(p, true); });
    QTest::newRow("every gate and the footprint") << project_build(
        [=](stamp_project& p) { return quad_nand(p, true) << board_view->components[0]; });
    QTest::newRow("gate B, no footprint yet") << project_build(
        [=](stamp_project& p) { return QList<myComponent*>{quad_nand(p, false)[1]}; });
    QTest::newRow("part B on a second sheet") << project_build([](stamp_project& p) {
      const QList<myComponent*> parts = p.chip("U1", {"A", "B"}, {0, 1});
      p.symbol("R1", "passive/r0805.pff", {"A", "B"});
      p.update();
      return QList<myComponent*>{parts[1]};
    });
    QTest::newRow("part B on a second sheet, no footprint yet")
        << project_build([](stamp_project& p) {
             return QList<myComponent*>{p.chip("U1", {"A", "B"}, {0, 1})[1]};
           });
    QTest::newRow("a symbol whose placed and routed footprint kept its stamp") << project_build(
        [](stamp_project& p) {
          myComponent* r1 = p.symbol("R1", "passive/r0805.pff", {"A", "B"});
          p.symbol("R2", "passive/r0805.pff", {"B", ""});
          p.update();
          myComponent* f = r1->counterpart;
          const document_switch on_board(board_view, board_view->scene);
          {
            const edit_scope scope(board_view, "Move");
            f->set_selected(true);
            board_view->collect_selected_nodes();
            push_selection_move(board_view, QPoint(0, 100000));
            board_view->deselect_all();
          }
          node_data* pad = f->find_pad(1)->node1;
          record_builder(*board_view)
              .track(pad, record_builder(*board_view).node_at(pad->point + QPoint(50000, 0)), 1000);
          return QList<myComponent*>{r1};
        });
    QTest::newRow("every part of a chip on two sheets, the footprint kept")
        << project_build([](stamp_project& p) {
             const QList<myComponent*> parts = p.chip("U1", {"A", "B", "C"}, {1, 0, 1});
             p.update();
             return parts;
           });
    QTest::newRow("a hand-placed footprint") << project_build([](stamp_project& p) {
      p.symbol("R1", "passive/r0805.pff", {"A", "B"});
      p.update();
      const document_switch on_board(board_view, board_view->scene);
      const edit_scope scope(board_view, "Paste");
      board_view->components[0]->set_selected(true);
      board_view->copy_selection_to_clipboard();
      board_view->renumber_clipboard();
      board_view->deselect_all();
      place_clipboard_at(board_view, QPoint(0, 300000));
      return QList<myComponent*>{board_view->components.last()};
    });
  }

  void a_file_stamped_in_part_opens_as_stamped()
  {
    QFETCH(project_build, build);
    stamp_project p;
    p.compare_with_zeroed(build(p));
  }

  // Random projects, saved, with the stamps of restorable idents zeroed at random, give
  // at every stage what the file with its stamps gives.
  void random_projects_open_as_stamped()
  {
    QMap<QString, int> ways;
    int files = 0;
    for (quint32 seed = 1; seed <= 120; ++seed) {
      stamp_project p;
      random_project project(p, seed);
      project.build();
      const QList<myComponent*> zeroed = project.choose_zeroed(ways);
      if (zeroed.isEmpty())
        continue;
      ++files;
      p.compare_with_zeroed(zeroed);
      if (QTest::currentTestFailed())
        QFAIL(qPrintable(QString("seed %1").arg(seed)));
    }
    QVERIFY(files >= 90);
    for (const char* way : {"whole components", "single parts", "only symbols", "only footprints"})
      QVERIFY2(ways.value(way) >= 20, qPrintable(way));
  }

  // Stamps at the ends of their range, as a hand-edited file may hold, leave room for the
  // stamps the open and later placing give: the records keep which of them share a stamp.
  void stamps_at_the_ends_of_their_range()
  {
    stamp_project p;
    myComponent* r1 = p.symbol("R1", "passive/r0805.pff", {"A", "B"});
    p.symbol("R2", "passive/r0805.pff", {"B", ""});
    p.update();
    p.symbol("R3", "passive/r0805.pff", {"A", ""})->idstamp = 0;
    p.paste_footprint(board_view->components[1], {0, 300000});
    r1->idstamp = r1->counterpart->idstamp = std::numeric_limits<qint32>::max();
    board_view->components[2]->idstamp = std::numeric_limits<qint32>::min();
    p.window->link_board_components();
    const QStringList before = pairing();
    p.save(p.path("ends.vmp"));
    p.open(p.path("ends.vmp"));
    QCOMPARE(pairing(), before);
    QVERIFY(sheet_views[0]->components[2]->idstamp > 0);
    p.show_view(board_view);
    p.paste_footprint(board_view->components[0], {0, 400000});
    QSet<qint32> stamps;
    for (const myComponent* c : board_view->components)
      stamps.insert(c->idstamp);
    QCOMPARE(stamps.size(), 4);
  }

  // What an open leaves as placed by hand stays so after every later step: the window's
  // pairing and Update Netlist are what a save and a reopen give.
  void what_an_open_left_unpaired_stays_unpaired_data()
  {
    QTest::addColumn<int>("steps");
    QTest::newRow("opened") << 0;
    QTest::newRow("its footprint deleted") << 1;
    QTest::newRow("a new timer placed") << 2;
    QTest::newRow("the deletion undone") << 3;
    QTest::newRow("the netlist updated") << 4;
  }

  void what_an_open_left_unpaired_stays_unpaired()
  {
    QFETCH(int, steps);
    stamp_project p;
    p.show_view(p.sheet(0));
    p.place("timer", "DIP-8", {{0, 0}, {150000, 0}});
    QCOMPARE(p.sheet(0)->components.size(), 2);
    p.update();
    p.remove(p.sheet(0), p.sheet(0)->components[1]);
    for (myComponent* c : project_components())
      c->idstamp = 0;
    const QString unstamped = p.path("unstamped.vmp");
    p.save(unstamped);
    p.open(unstamped);
    QCOMPARE(board_view->components.size(), 2);
    myComponent* u2 = board_view->components[1];
    QCOMPARE(u2->name, QString("U2"));
    if (steps >= 1)
      p.remove(board_view, u2);
    if (steps >= 2) {
      p.window->project_tabs->setCurrentWidget(p.sheet(0));
      p.place("timer", "DIP-8", {{300000, 0}});
      QCOMPARE(p.sheet(0)->components.last()->name, QString("U2"));
    }
    if (steps >= 3) {
      p.window->project_tabs->setCurrentWidget(board_view);
      p.window->undo_action->trigger();
      QCOMPARE(board_view->components.size(), 2);
    }
    if (steps >= 4)
      p.update();
    const QStringList live = pairing();
    const QString saved = p.path("saved.vmp");
    p.save(saved);
    const QStringList live_update = p.update() << outcome(p.window);
    p.open(saved);
    QCOMPARE(pairing(), live);
    QCOMPARE(p.update() << outcome(p.window), live_update);
  }

  // A footprint pasted on the board keeps a stamp that no later component takes, also after
  // a save and a reopen, so the ident check tells the pasted footprints apart.
  void a_pasted_footprint_keeps_its_stamp_to_itself_data()
  {
    QTest::addColumn<bool>("reopened");
    QTest::newRow("live") << false;
    QTest::newRow("saved and opened") << true;
  }

  void a_pasted_footprint_keeps_its_stamp_to_itself()
  {
    QFETCH(bool, reopened);
    stamp_project p;
    p.symbol("R1", "passive/r0805.pff", {"A", "B"});
    p.update();
    p.show_view(board_view);
    p.paste_footprint(board_view->components[0], {0, 300000});
    if (reopened) {
      p.save(p.path("pasted.vmp"));
      p.open(p.path("pasted.vmp"));
      p.show_view(board_view);
    }
    p.paste_footprint(board_view->components[0], {0, 400000});
    QStringList stamps;
    for (const myComponent* c : project_components())
      stamps << c->name + "=" + QString::number(c->idstamp);
    QCOMPARE(stamps.join(' '), QString("R1=1 R1=1 R2=-2 R3=-3"));
    win_component_prop d(p.window, Qt::Dialog, board_view->components[2], false);
    d.ident_edit->setText("R2");
    prompt_script_begin();
    prompt_script_answer(int(QMessageBox::Ok));
    d.accept();
    QCOMPARE(prompt_script_log().value(0).text, QString("Duplicated Ident. Change it."));
  }
};

QTEST_MAIN(test_open_stamps)
#include "test_open_stamps.moc"
