/*
 * Checks the Gerber export dialog, win_gerber, in its two modes. Plain Gerber writes one file per
 * layer flagged in layer_gerber, and board-and-drills mode writes a single file. gerber_setup
 * builds a small board in a fresh view and a temporary folder. Its layer_text runs gerber_writer
 * with the settings the dialog should use, so each written file can be compared byte for byte.
 * Prompts go through the scripted prompt layer: answers are queued before the call that raises
 * them, then read back from prompt_script_log. That covers the stale-plane warning, the overwrite
 * question, write errors and the refusals that keep the dialog open.
 */
#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "../view/paint_canvas.h"
#include "app/prompt.h"
#include "data/file_vocabulary.h"
#include "dialogs/rows/my_layers.h"
#include "fixtures.h"
#include "output_dialog_files.h"
#include "outputs/gerber_writer.h"
#include "outputs/win_gerber.h"
#include "window_fixture.h"

namespace {

// Short names for the copper layers flagged and compared below.
const quint8 top = layer_copper_top;
const quint8 bottom = layer_copper_bottom;

// A small board made current, with fresh plane fills, and a folder to write
// into.
struct gerber_setup {
  // Declared before b so that b is built on an existing view.
  view_fixture f{false};
  record_builder b{f.view};
  QTemporaryDir dir;

  gerber_setup()
  {
    load_factory_settings();
    // layer_text gives the writer this same version, so dialog output and expected output agree.
    program_version = "1.4.0";
    // Fills start fresh, so building the dialog raises no warning unless a test sets planes_stale
    // itself.
    f.view.planes_stale = false;
    // The board: a drilled through pad, a track on top copper and an unfilled outline rectangle on
    // the board layer.
    b.drilled(type_pad, pad_round, {0, 0}, {6000, 6000}, 3000, top, bottom);
    b.track(QPoint(0, 0), QPoint(20000, 0), 1500, top);
    b.shape(type_rectangle, -10000, -10000, 40000, 20000, false, 1000, layer_board);
  }
  myObject* add_plane()
  {
    // A 9000 square ground plane on bottom copper. Its width and two points in lines give the
    // bottom layer content that depends on whether fills are fresh.
    myObject* p = b.polygon(QPolygon(QRect(0, 0, 9000, 9000)), false, 0, bottom, type_groundplane);
    p->width = 1000;
    p->lines << QPoint(1000, 1000) << QPoint(8000, 1000);
    return p;
  }
  void fill(win_gerber& d) const { fill_output_options(d.options, dir.path()); }
  QString path(const QString& name) const { return dir.filePath(name); }
  // Builds the expected text for one layer with the drills flag, the view's stale state and the
  // pinned version, matching what the dialog passes.
  QByteArray layer_text(int layer, bool drills) const
  {
    gerber_writer w;
    w.board_and_drills = drills;
    w.planes_stale = f.view.planes_stale;
    w.version = "1.4.0";
    return w.write_layer(f.scene.objects, layer);
  }
};

} // namespace

class test_win_gerber : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void opens_from_the_output_menu_data()
  {
    QTest::addColumn<bool>("drills");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("gerber") << false << "Gerber"
                            << "amp";
    QTest::newRow("board and drills") << true << "Board and Drills"
                                      << "amp_board_and_drills";
  }
  void opens_from_the_output_menu()
  {
    QFETCH(bool, drills);
    QFETCH(QString, title);
    QFETCH(QString, name);
    window_fixture w;
    w.window->file_new_prj();
    w.window->change_document(1);
    current_file_path = "/work/boards/amp.vmp";
    // Captures by reference because the expected title, name and mode come from this row's fetched
    // values.
    prompt_script_dialog([&](QDialog* d) {
      auto* g = static_cast<win_gerber*>(d);
      d->show();
      d->grab().save(test_build_dir() + "/gerber_dialog_" + QString::number(drills) + ".png");
      [&] {
        QCOMPARE(d->windowTitle(), title);
        QVERIFY(d->isModal());
        QCOMPARE(g->board_and_drills, drills);
        // The layer chooser exists only in plain Gerber mode, and there it runs in mode 'G'.
        QCOMPARE(g->layers != nullptr, !drills);
        if (g->layers)
          QCOMPARE(g->layers->mode, 'G');
        QCOMPARE(g->options.name_edit->text(), name);
        QCOMPARE(g->options.directory_edit->text(), QString("/work/boards"));
      }();
      return int(QDialog::Rejected);
    });
    (drills ? w.window->board_and_drills_action : w.window->gerber_action)->trigger();
    QCOMPARE(prompt_script_pending(), 0);
    QCOMPARE(prompt_script_log().last().kind, QString("exec"));
  }

  void stale_planes_warning_data()
  {
    QTest::addColumn<bool>("plane");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("drills");
    QTest::addColumn<bool>("warned");
    // The warning appears only when a ground plane exists and its fills are stale, in either mode.
    QTest::newRow("stale plane") << true << true << false << true;
    QTest::newRow("stale plane, board and drills") << true << true << true << true;
    QTest::newRow("fresh plane") << true << false << false << false;
    QTest::newRow("stale, no plane") << false << true << false << false;
  }
  void stale_planes_warning()
  {
    QFETCH(bool, plane);
    QFETCH(bool, stale);
    QFETCH(bool, drills);
    QFETCH(bool, warned);
    gerber_setup s;
    if (plane)
      s.add_plane();
    s.f.view.planes_stale = stale;
    // The answer is queued before the dialog is built, since the warning comes from the
    // constructor, before any accept.
    if (warned)
      prompt_script_answer(int(QMessageBox::Ok));
    win_gerber d(nullptr, {}, drills);
    QCOMPARE(prompt_script_log().size(), warned ? 1 : 0);
    if (warned) {
      QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
      QCOMPARE(prompt_script_log()[0].text, QString("Ground Planes are only sketched."));
    }
  }

  void writes_every_flagged_layer_data()
  {
    QTest::addColumn<bool>("stale");
    QTest::newRow("fresh fills") << false;
    QTest::newRow("stale fills") << true;
  }
  void writes_every_flagged_layer()
  {
    QFETCH(bool, stale);
    gerber_setup s;
    s.add_plane();
    s.f.view.planes_stale = stale;
    // Only flagged layers get files, so exactly these three are expected.
    s.f.view.layer_gerber[top] = true;
    s.f.view.layer_gerber[bottom] = true;
    s.f.view.layer_gerber[layer_silk_top] = true;
    if (stale)
      prompt_script_answer(int(QMessageBox::Ok));
    win_gerber d(nullptr, {}, false);
    s.fill(d);
    QSignalSpy accepted(&d, &QDialog::accepted);
    d.accept();
    QCOMPARE(accepted.count(), 1);
    // entryList sorts by name, so CopperBottom comes before CopperTop.
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files),
             QStringList({"amp_CopperBottom.gbr", "amp_CopperTop.gbr", "amp_SilkTop.gbr"}));
    for (const int layer : {int(top), int(bottom), int(layer_silk_top)})
      QCOMPARE(read_file(s.path("amp_" + layer_name(layer) + ".gbr")), s.layer_text(layer, false));
    // This line appears in the bottom copper file only with fresh fills. The loop above still
    // passes with stale fills because layer_text reads the same stale state.
    QCOMPARE(read_file(s.path("amp_CopperBottom.gbr")).contains("X00800Y-00100D01*"), !stale);
  }

  void writes_the_board_and_its_drills()
  {
    gerber_setup s;
    // true selects board-and-drills mode. No layer is flagged, yet one amp.gbr with the board
    // layer and drills is written.
    win_gerber d(nullptr, {}, true);
    s.fill(d);
    d.accept();
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files), QStringList{"amp.gbr"});
    QCOMPARE(read_file(s.path("amp.gbr")), s.layer_text(layer_board, true));
  }

  void overwrite_question_data()
  {
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    // One question is asked however many files exist; 0 answers yes and 1 answers no.
    QTest::newRow("one, yes") << 1 << 0 << true;
    QTest::newRow("two, yes") << 2 << 0 << true;
    QTest::newRow("two, no") << 2 << 1 << false;
  }
  void overwrite_question()
  {
    QFETCH(int, existing);
    QFETCH(int, answer);
    QFETCH(bool, written);
    gerber_setup s;
    s.f.view.layer_gerber[top] = true;
    s.f.view.layer_gerber[bottom] = true;
    write_file(s.path("amp_CopperTop.gbr"), "old");
    if (existing > 1)
      write_file(s.path("amp_CopperBottom.gbr"), "old");
    win_gerber d(nullptr, {}, false);
    s.fill(d);
    QSignalSpy accepted(&d, &QDialog::accepted);
    prompt_script_answer(answer);
    d.accept();
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Vimaro"));
    QCOMPARE(prompt_script_log()[0].text, QString("File already exists. Overwrite?"));
    QCOMPARE(accepted.count(), written ? 1 : 0);
    QCOMPARE(read_file(s.path("amp_CopperTop.gbr")),
             written ? s.layer_text(top, false) : QByteArray("old"));
    // With no, the bottom file is not created, and an existing one stays.
    QCOMPARE(QFile::exists(s.path("amp_CopperBottom.gbr")), written || existing > 1);
  }

  void unwritable_file_is_reported_and_the_rest_written()
  {
    gerber_setup s;
    s.f.view.layer_gerber[top] = true;
    s.f.view.layer_gerber[bottom] = true;
    // A folder where the top file should go cannot be replaced by a file.
    QVERIFY(QDir(s.dir.path()).mkdir("amp_CopperTop.gbr"));
    win_gerber d(nullptr, {}, false);
    s.fill(d);
    QSignalSpy accepted(&d, &QDialog::accepted);
    // Two prompts come, so two answers are queued; the second is the write error checked below.
    prompt_script_answer(0);
    prompt_script_answer(int(QMessageBox::Ok));
    d.accept();
    // The failed layer neither stops the others nor prevents acceptance.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(prompt_script_log().size(), 2);
    QCOMPARE(prompt_script_log()[1].title, QString("Vimaro"));
    QVERIFY(prompt_script_log()[1].text.startsWith("Cannot write file " +
                                                   s.path("amp_CopperTop.gbr") + ":\n"));
    // The bottom layer is still written in full after the top one fails.
    QCOMPARE(read_file(s.path("amp_CopperBottom.gbr")), s.layer_text(bottom, false));
  }

  void refusals_keep_the_dialog_open_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QString>("text");
    // Without a flagged layer the refusal is "No layer selected."; with a flagged layer, an empty
    // name or folder gives the empty warning instead.
    QTest::newRow("no layer") << "amp" << true << false << "No layer selected.";
    QTest::newRow("no name") << "" << true << true << "The file name or directory is empty.";
    QTest::newRow("no folder") << "amp" << false << true << "The file name or directory is empty.";
  }
  void refusals_keep_the_dialog_open()
  {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(bool, flagged);
    QFETCH(QString, text);
    gerber_setup s;
    s.f.view.layer_gerber[top] = flagged;
    win_gerber d(nullptr, {}, false);
    s.fill(d);
    d.options.name_edit->setText(name);
    if (!folder)
      d.options.directory_edit->clear();
    QSignalSpy accepted(&d, &QDialog::accepted);
    prompt_script_answer(int(QMessageBox::Ok));
    d.accept();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
    QCOMPARE(prompt_script_log()[0].text, text);
    // Nothing is written when the dialog refuses.
    QVERIFY(QDir(s.dir.path()).entryList(QDir::Files).isEmpty());
  }

  void folder_button()
  {
    gerber_setup s;
    // Board-and-drills mode has no layer chooser but still offers the folder button.
    win_gerber d(nullptr, {}, true);
    prompt_script_answer(QString("/tmp/plots"));
    d.options.folder_button->click();
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Choose Directory Path"));
    QCOMPARE(d.options.directory_edit->text(), QString("/tmp/plots"));
  }
};

QTEST_MAIN(test_win_gerber)
#include "test_win_gerber.moc"
