#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "../outputs/gerber_reading.h"
#include "app/prompt.h"
#include "data/design_rules.h"
#include "data/file_vocabulary.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "dialogs/rows/my_layers.h"
#include "dialogs/win_add_component.h"
#include "dialogs/win_object_prop.h"
#include "document_signature.h"
#include "outputs/win_drill.h"
#include "outputs/win_gerber.h"
#include "report_checks.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

// What a user has: the window's actions, and the mouse on the current document.
struct user {
  win_main* w;

  myGraphicsView* view() const { return current_view; }

  view_mouse mouse() const { return {current_view}; }
  void click(QPoint scene) { mouse().click(scene); }
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    mouse().drag(from, to, keys);
  }

  // Insert Component with the symbol's device row chosen in the dialog, then one click per
  // point (one per gate of a multi-part symbol), and Esc.
  void insert_component(const QString& symbol, const QString& device, const QList<QPoint>& at)
  {
    prompt_script_dialog([symbol, device](QDialog* dialog) {
      auto* d = static_cast<win_add_component*>(dialog);
      for (QTreeWidgetItem* item :
           d->tree->findItems(symbol, Qt::MatchExactly | Qt::MatchRecursive, 0))
        for (int i = 0; i < item->childCount(); ++i)
          if (item->child(i)->text(0) == device)
            d->tree->setCurrentItem(item->child(i));
      d->accept();
      return d->result();
    });
    w->add_component_action->trigger();
    for (const QPoint& p : at)
      click(p);
    w->escape_action->trigger();
  }

  // A power symbol or port at each point, its dialog filled in by `fill`.
  void insert_object(QAction* tool, const std::function<void(win_object_prop*)>& fill,
                     const QList<QPoint>& at)
  {
    tool->trigger();
    for (const QPoint& p : at) {
      prompt_script_dialog([fill](QDialog* d) {
        fill(static_cast<win_object_prop*>(d));
        d->accept();
        return d->result();
      });
      click(p);
    }
  }
  void insert_power(const QString& name, const QString& shape, const QList<QPoint>& at)
  {
    insert_object(
        w->power_action,
        [=](win_object_prop* d) {
          d->name_edit->setText(name);
          d->shape_combo->setCurrentText(shape);
          d->show_name_check->setChecked(true);
        },
        at);
  }
  void insert_port(const QString& name, QPoint at)
  {
    insert_object(w->port_action,
                  [=](win_object_prop* d) {
                    d->name_edit->setText(name);
                    d->left_radio->setChecked(true);
                  },
                  {at});
  }

  // Update Netlist on the board tab; the report's lines, the dialog closed with OK.
  QStringList update_netlist()
  {
    w->project_tabs->setCurrentWidget(board_view);
    QStringList lines;
    script_report_lines(lines);
    w->update_netlist_action->trigger();
    return lines;
  }

  // The lines still to route that the board shows.
  int ratsnest_lines()
  {
    board_view->viewport()->grab();
    return ratsnest.size();
  }

  // A track through the points with the connection tool on the board.
  void route(const QList<QPoint>& through)
  {
    w->connection_action->trigger();
    for (const QPoint& p : through)
      click(p);
  }

  // The entry of the popup that a right-click at the point opens.
  void popup(QAction* entry, QPoint at)
  {
    mouse().right_click(at);
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(shown && shown->actions().contains(entry));
    shown->hide();
    entry->trigger();
  }

  // The active layer chosen in the status bar.
  void layer(const QString& name)
  {
    const int index = w->layer_combo->findText(name);
    QVERIFY(index >= 0);
    w->layer_combo->setCurrentIndex(index);
  }

  // Print to PDF of the current document into the file.
  void print_pdf(const QString& path)
  {
    prompt_script_dialog([](QDialog* d) {
      d->accept();
      return d->result();
    });
    prompt_script_answer(path);
    w->print_pdf_action->trigger();
  }

  // A rubber band of the zoom tool around the area.
  void zoom_to(QPoint from, QPoint to)
  {
    w->zoom_action->trigger();
    drag(from, to);
  }

  void picture(const QString& name)
  {
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    QCOMPARE(shot.size(), QSize(1280, 800));
    shot.save(test_build_dir() + "/" + name + ".png");
  }

  // A wire or track through the points with the connection tool; it ends by itself on a
  // node.
  void connect_points(const QList<QPoint>& through)
  {
    w->connection_action->trigger();
    for (const QPoint& p : through)
      click(p);
  }
};

QString describe(const myComponent* c)
{
  QStringList pins;
  for (const myObject* o : c->objects)
    if (o->type == type_pin && o->node1)
      pins << QString("%1@%2,%3").arg(o->number).arg(o->node1->point.x()).arg(o->node1->point.y());
  return c->name + " " + c->value + " " + c->footprintlink + " " + pins.join(' ');
}

QPoint pad_at(const QString& component, int number)
{
  for (const myComponent* c : board_view->components)
    if (c->name == component)
      for (const myObject* o : c->objects)
        if (o->type == type_pad && o->number == number)
          return o->node1->point;
  return QPoint();
}

const QStringList gerber_layers = {"Board",        "SilkTop",    "MaskTop",   "CopperTop",
                                   "CopperBottom", "MaskBottom", "SilkBottom"};

QStringList prompt_texts()
{
  QStringList texts;
  for (const prompt_call& c : prompt_script_log())
    if (c.kind == "choice")
      texts << c.title + ": " + c.text.section('\n', 0, 0);
  return texts;
}

} // namespace

// One design from an empty project to the files a board house takes, driven as a user
// drives the window.
class test_journey : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  window_fixture* program = nullptr;
  user u{nullptr};
  QStringList board_start;

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    test_load_font();
    program = new window_fixture;
    u.w = program->window;
    // The platform's screen is smaller than the pictures' size.
    u.w->setAttribute(Qt::WA_DontShowOnScreen);
    u.w->resize(1280, 800);
    u.w->show();
    QApplication::processEvents();
  }
  void cleanupTestCase()
  {
    delete program;
    test_reset();
  }
  void cleanup() { test_done(); }

  void a_new_project()
  {
    u.w->new_prj_action->trigger();
    QCOMPARE(u.w->project_tabs->count(), 3);
    QCOMPARE(current_view, sheet_views.first());
    board_start = undo_signature(board_view);
  }

  void parts_from_the_library()
  {
    u.insert_component("resistor", "Axial", {{20000, -100000}});
    u.insert_component("led", "5 mm", {{120000, -100000}});
    u.insert_component("conn_2", "1x2", {{-150000, 0}});
    u.insert_component("capacitor", "0805", {{-30000, 0}});
    // Last, as the gates it leaves unplaced would be offered before every later part.
    u.insert_component("quad_nand", "DIP-14", {{-80000, -100000}, {-80000, 100000}});
    QStringList placed;
    for (const myComponent* c : u.view()->components)
      placed << describe(c);
    QCOMPARE(
        placed,
        (QStringList{"R1 Axial passive/r_axial.pff 1@-20000,-100000 2@60000,-100000",
                     "D1 5 mm led/led_5mm.pff 1@80000,-100000 2@160000,-100000",
                     "J1 1x2 connector/header_1x2.pff 1@-180000,0 2@-180000,10000",
                     "C1 0805 passive/c0805.pff 1@-70000,0 2@10000,0",
                     "U1 DIP-14 ic/dip14.pff 1@-120000,-110000 2@-120000,-90000 3@-40000,-100000",
                     "U1 DIP-14 ic/dip14.pff 4@-120000,90000 5@-120000,110000 6@-40000,100000"}));
  }

  void wires_power_and_a_port()
  {
    u.insert_power("VCC", "Bar Power", {{-140000, -110000}, {-200000, 0}, {-90000, 0}});
    u.insert_power("GND", "Power Ground", {{180000, -100000}, {-220000, 10000}, {30000, 0}});
    u.insert_port("ENABLE", {-140000, 90000});
    const QList<QList<QPoint>> wires = {
        {{-120000, -110000}, {-140000, -110000}},
        {{-120000, -90000}, {-140000, -90000}, {-140000, -110000}},
        {{-40000, -100000}, {-20000, -100000}},
        {{60000, -100000}, {80000, -100000}},
        {{160000, -100000}, {180000, -100000}},
        {{-180000, 0}, {-200000, 0}},
        {{-180000, 10000}, {-220000, 10000}},
        {{-70000, 0}, {-90000, 0}},
        {{10000, 0}, {30000, 0}},
        {{-120000, 90000}, {-140000, 90000}},
        {{-120000, 110000}, {-140000, 110000}, {-140000, 90000}},
    };
    for (const QList<QPoint>& wire : wires) {
      u.connect_points(wire);
      QVERIFY2(!operation_running, "a wire that ends on a node ends the connection");
    }
    int count = 0;
    for (const myObject* o : u.view()->scene->objects)
      count += o->type == type_wire;
    QCOMPARE(count, 13);
    u.zoom_to({-260000, -170000}, {220000, 150000});
    u.w->select_action->trigger();
    u.picture("journey_sheet");
  }

  void update_netlist_places_the_footprints()
  {
    QCOMPARE(u.update_netlist(),
             (QStringList{"Added R1.", "Added D1.", "Added J1.", "Added C1.", "Added U1.",
                          QString(25, '-'), "0 Error(s), 5 Warning(s)"}));
    QStringList placed;
    for (const myComponent* c : board_view->components)
      placed << c->name + " " + pad_nets(c);
    QCOMPARE(placed, (QStringList{"R1 1:1 2:2", "D1 1:2 2:3", "J1 1:4 2:3", "C1 1:4 2:3",
                                  "U1 1:4 14:4 2:4 13:0 3:1 12:0 4:9 11:0 5:9 10:0 6:10 9:0 "
                                  "7:3 8:0"}));
    QCOMPARE(u.ratsnest_lines(), 10);
  }

  void footprints_moved_with_the_mouse()
  {
    u.w->select_action->trigger();
    u.drag({140000, -25000}, {140000, -65000});
    u.drag({186260, -15000}, {166260, -65000});
    QCOMPARE(pad_at("J1", 1), QPoint(140000, -65000));
    QCOMPARE(pad_at("C1", 1), QPoint(166260, -65000));
    QCOMPARE(board_view->undo_stack.count(), 3);
  }

  // With the realtime check on, as a new project has it, each segment is checked as it is
  // added.
  void tracks_routed_with_the_realtime_check()
  {
    QVERIFY(realtime_drc && check_low_insulation);
    u.route({{85000, -25000}, {100000, -25000}});
    u.route({{5000, -40000}, {5000, -50000}});
    // Between two pads of the chip the track comes too close to both: stepped back, it goes
    // round below the chip instead.
    prompt_script_answer(1);
    u.route({{5000, -60000},
             {20000, -60000},
             {20000, -35000},
             {45000, -35000},
             {20000, -10000},
             {45000, -10000},
             {45000, -25000}});
    QCOMPARE(prompt_texts(), QStringList{"Vimaro: DRC error: low insulation"});
    QVERIFY(!operation_running);
    QCOMPARE(u.ratsnest_lines(), 7);
    u.route({{5000, -70000}, {5000, -80000}});
    u.route({{5000, -80000}, {5000, -90000}, {140000, -90000}, {140000, -65000}});
    QCOMPARE(u.ratsnest_lines(), 5);
    u.zoom_to({-20000, -110000}, {200000, 15000});
    u.w->select_action->trigger();
    u.picture("journey_board_routing");
    // Ending on the inside of a straight track joins it there.
    u.route({{35000, -80000}, {35000, -90000}});
    QVERIFY(!operation_running);
    // Close to the capacitor's other pad, and accepted.
    prompt_script_answer(0);
    u.route({{140000, -65000}, {166260, -65000}});
    QCOMPARE(prompt_texts(), (QStringList{"Vimaro: DRC error: low insulation",
                                          "Vimaro: DRC error: low insulation"}));
    u.route({{110000, -25000}, {110000, -55000}, {140000, -55000}});
    // The ground of the capacitor and of the chip is left for the bottom side.
    QCOMPARE(u.ratsnest_lines(), 2);
  }

  void a_via_and_the_bottom_side()
  {
    // The capacitor's pads lie closer together than the clearance: accepted.
    prompt_script_answer(0);
    u.route({{173740, -65000}, {175000, -40000}});
    u.popup(u.w->finish_on_via_action, {175000, -40000});
    QCOMPARE(prompt_texts().size(), 3);
    QVERIFY(!operation_running);
    u.layer("CopperBottom");
    u.route({{175000, -40000}, {175000, -5000}, {5000, -5000}, {5000, -20000}});
    u.route({{110000, -25000}, {110000, -5000}});
    QVERIFY(!operation_running);
    QCOMPARE(u.ratsnest_lines(), 0);
    int vias = 0;
    int bottom = 0;
    for (const myObject* o : board_view->scene->objects) {
      vias += o->type == type_via;
      bottom += o->type == type_wire && o->layer == layer_copper_bottom;
    }
    QCOMPARE(vias, 1);
    // Three segments, one more, and the half of the track it split.
    QCOMPARE(bottom, 5);
  }

  void a_board_outline_and_a_ground_plane()
  {
    u.layer("Board");
    u.w->rectangle_action->trigger();
    // Ctrl frees the rectangle from being a square.
    u.drag({-20000, -110000}, {200000, 10000}, Qt::ControlModifier);
    u.layer("CopperBottom");
    u.w->ground_plane_action->trigger();
    for (const QPoint& p : {QPoint(-15000, -105000), QPoint(195000, -105000), QPoint(195000, 5000),
                            QPoint(-15000, 5000)})
      u.click(p);
    u.mouse().right_click({-15000, 5000});
    QVERIFY(!operation_running);
    QVERIFY(board_view->planes_stale);
    // Update Netlist refills the planes.
    qInfo() << u.update_netlist();
    QVERIFY(!board_view->planes_stale);
    const myObject* plane = nullptr;
    for (const myObject* o : board_view->scene->objects)
      if (o->type == type_groundplane)
        plane = o;
    QVERIFY(plane);
    QCOMPARE(plane->text, QString("GND"));
    QVERIFY(!plane->lines.isEmpty());
    u.zoom_to({-25000, -115000}, {205000, 15000});
    u.w->select_action->trigger();
    u.picture("journey_plane");
  }

  // The insulation check marks what breaks the clearances. The footprints' own pads lie
  // closer than the default clearance, so they are marked too; of the tracks, only the two
  // that were accepted by the capacitor.
  void the_insulation_check_and_the_not_connected_report()
  {
    prompt_script_dialog([](QDialog* d) {
      d->accept();
      return d->result();
    });
    u.w->insulation_check_action->trigger();
    QStringList marked_tracks;
    for (const myObject* o : board_view->scene->objects)
      if (o->mark && o->type == type_wire)
        marked_tracks << QString("%1,%2").arg(o->node1->point.x()).arg(o->node1->point.y());
    QCOMPARE(marked_tracks, (QStringList{"140000,-65000", "173740,-65000"}));
    u.w->project_tabs->setCurrentIndex(0);
    prompt_script_answer(int(QMessageBox::Ok));
    u.w->report_nc_action->trigger();
    QCOMPARE(prompt_script_log().last().title, QString("Report NC"));
    QCOMPARE(prompt_script_log().last().text,
             QString("Schematic 1\n\nNot connected pins:\nU1 (6)\n"));
  }

  void manufacturing_files()
  {
    QDir(dir.path()).mkdir("out");
    const QString out = dir.filePath("out");
    u.w->project_tabs->setCurrentWidget(board_view);
    prompt_script_dialog([&](QDialog* d) {
      auto* g = static_cast<win_gerber*>(d);
      d->show();
      // A click on a layer's row marks it to be written.
      for (int row = 0; row < g->layers->rowCount(); ++row)
        if (gerber_layers.contains(g->layers->item(row, 0)->text()))
          QTest::mouseClick(g->layers->viewport(), Qt::LeftButton, Qt::NoModifier,
                            g->layers->visualRect(g->layers->model()->index(row, 1)).center());
      g->options.name_edit->setText("journey");
      g->options.directory_edit->setText(out);
      d->accept();
      return d->result();
    });
    u.w->gerber_action->trigger();
    prompt_script_dialog([&](QDialog* d) {
      auto* drill = static_cast<win_drill*>(d);
      drill->options.name_edit->setText("journey");
      drill->options.directory_edit->setText(out);
      d->accept();
      return d->result();
    });
    u.w->drill_action->trigger();
    u.print_pdf(dir.filePath("out/board.pdf"));
    u.w->project_tabs->setCurrentIndex(0);
    u.print_pdf(dir.filePath("out/sheet.pdf"));
    const QString bom = dir.filePath("out/bom.txt");
    prompt_script_dialog([&](QDialog* d) {
      prompt_script_answer(bom);
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == "Save")
          b->click();
      d->reject();
      return d->result();
    });
    u.w->bom_action->trigger();
    QStringList expected = {"board.pdf", "bom.txt", "journey_from_Top_to_Bottom.drl", "sheet.pdf"};
    for (const QString& layer : gerber_layers)
      expected << "journey_" + layer + ".gbr";
    expected.sort();
    QStringList written = QDir(out).entryList(QDir::Files);
    written.sort();
    QCOMPARE(written, expected);
    QFile f(bom);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each part once, the chip's two gates as one.
    QCOMPARE(f.readAll(), QByteArray("1\tU1\tDIP-14\r\n1\tC1\t0805\r\n1\tJ1\t1x2\r\n1\tD1\t5 "
                                     "mm\r\n1\tR1\tAxial\r\n"));
  }

  // gerbv reads every file without a complaint, and sees the copper and the outline as the
  // program paints them.
  void gerbv_reads_the_files()
  {
    QVERIFY2(!gerbv_program().isEmpty(), "run scripts/install-deps.sh");
    const QString out = dir.filePath("out");
    QStringList files = {"journey_from_Top_to_Bottom.drl"};
    for (const QString& layer : gerber_layers)
      files << "journey_" + layer + ".gbr";
    for (const QString& file : files)
      QVERIFY2(run_gerbv({"-x", "png", "-o", dir.filePath("check.png"), out + "/" + file}),
               qPrintable(file));
    u.w->project_tabs->setCurrentWidget(board_view);
    const picture_area area{{-25000, -115000}, {230000, 130000}, 500};
    for (const QString layer : {"Board", "CopperTop", "CopperBottom"}) {
      const QImage read =
          gerbv_picture(out + "/journey_" + layer + ".gbr", dir.filePath(layer + ".png"), area);
      QVERIFY(!read.isNull());
      const QImage painted = program_picture(*board_view->scene, layer_from_name(layer), area);
      QImage marks;
      const int count = disagreements(read, painted, marks, area);
      save_side_by_side(test_build_dir() + "/journey_gerber_" + layer + ".png",
                        {read, painted, marks});
      QCOMPARE(count, 0);
    }
    QVERIFY(run_gerbv({"-x", "png", "-D", "400", "-a", "-b", "#0b3d20", "-f", "#d8a040ff", "-o",
                       test_build_dir() + "/journey_gerbv_top.png", out + "/journey_CopperTop.gbr",
                       out + "/journey_Board.gbr"}));
  }

  void the_pdfs_render()
  {
    for (const QString name : {"sheet", "board"}) {
      const QString prefix = dir.filePath(name);
      QCOMPARE(QProcess::execute("pdftoppm", {"-r", "50", "-png", "-singlefile",
                                              dir.filePath("out/" + name + ".pdf"), prefix}),
               0);
      const QImage page(prefix + ".png");
      QVERIFY(!page.isNull());
      int dark = 0;
      for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
          dark += qGray(page.pixel(x, y)) < 128;
      QVERIFY2(dark > 100, qPrintable(name));
      page.save(test_build_dir() + "/journey_" + name + "_pdf.png");
    }
  }

  // Everything done on the board comes undone and back. Numbering the nets and linking the
  // footprints to their symbols are written outside undo, so they are redone before each
  // comparison: a footprint is linked to its symbol's first part when it is added, and to
  // its last part by the next Update Netlist.
  void undo_and_redo_the_whole_board()
  {
    u.w->project_tabs->setCurrentWidget(board_view);
    u.w->link_board_components();
    u.w->renumber_nets();
    const QStringList routed = undo_signature(board_view);
    const int steps = board_view->undo_stack.index();
    QVERIFY(steps > 10);
    for (int i = 0; i < steps; ++i)
      u.w->undo_action->trigger();
    QVERIFY(!board_view->undo_stack.canUndo());
    u.w->renumber_nets();
    QCOMPARE(undo_signature(board_view), board_start);
    for (int i = 0; i < steps; ++i)
      u.w->redo_action->trigger();
    QVERIFY(!board_view->undo_stack.canRedo());
    u.w->link_board_components();
    u.w->renumber_nets();
    QCOMPARE(undo_signature(board_view), routed);
    QCOMPARE(u.ratsnest_lines(), 0);
  }

  void save_close_and_reopen()
  {
    QList<QStringList> before;
    for (const myGraphicsView* v : {sheet_views.first(), board_view})
      before << file_signature(v);
    const QString path = dir.filePath("journey.vmp");
    prompt_script_answer(path);
    // A project not yet saved has only Save As.
    QVERIFY(!u.w->save_action->isEnabled());
    u.w->save_as_action->trigger();
    QVERIFY(!u.w->isWindowModified());
    u.w->close_action->trigger();
    QVERIFY(!board_view);
    prompt_script_answer(path);
    u.w->open_project_action->trigger();
    QVERIFY(board_view);
    QList<QStringList> after;
    for (const myGraphicsView* v : {sheet_views.first(), board_view})
      after << file_signature(v);
    QCOMPARE(after, before);
  }
};

QTEST_MAIN(test_journey)
#include "test_journey.moc"
