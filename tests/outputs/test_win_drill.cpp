/*
 * Checks the drill export dialog, win_drill, end to end: it opens from the window's drill action,
 * writes files into a temporary folder, and raises prompts. Every prompt goes through a scripted
 * prompt layer. Answers are queued with prompt_script_answer before the call that raises them, and
 * each prompt the dialog shows is read back from prompt_script_log. Expected file contents come
 * from drill_writer itself, run over the same scene and span. So these tests check which files
 * appear, when, and after which questions, not the drill format.
 */
#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "../view/paint_canvas.h"
#include "app/prompt.h"
#include "fixtures.h"
#include "output_dialog_files.h"
#include "outputs/drill_writer.h"
#include "outputs/win_drill.h"
#include "window_fixture.h"

namespace {

// Short names for the two copper layers used as span ends in the drilled objects and in the
// expected file names.
const quint8 top = layer_copper_top;
const quint8 bottom = layer_copper_bottom;

// A board made current, and a dialog that writes into a folder of its own.
struct drill_setup {
  // Declared before b so that it is built first; b is constructed on its view.
  view_fixture f{false};
  record_builder b{f.view};
  QTemporaryDir dir;
  // Path of the file expected for the span from top to bottom copper, which several tests create
  // in advance or read back.
  QString through;

  drill_setup()
  {
    // Loads known settings so the dialog does not pick up options left by an earlier test.
    load_factory_settings();
    through = dir.filePath("amp_from_Top_to_Bottom.drl");
  }
  // Points the dialog at this folder. The written files come out as amp_..., so it also leaves amp
  // as the name.
  void fill(win_drill& d) const { fill_output_options(d.options, dir.path()); }
  void add_through_pad()
  {
    // Round pad at the origin, 6000 by 6000, with a 3000 drill from top to bottom copper: one hole
    // in the through span.
    b.drilled(type_pad, pad_round, {0, 0}, {6000, 6000}, 3000, top, bottom);
  }
};

} // namespace

class test_win_drill : public QObject {
  Q_OBJECT

private slots:
  // Each test starts from a reset state and is closed by test_done; the final reset leaves nothing
  // behind for later test cases.
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void opens_from_the_output_menu()
  {
    window_fixture w;
    w.window->file_new_prj();
    w.window->change_document(1);
    // The dialog takes its default name and folder from this path; the script below expects amp
    // and /work/boards.
    current_file_path = "/work/boards/amp.vmp";
    // The script stands in for the dialog's exec and returns its result code.
    prompt_script_dialog([](QDialog* d) {
      auto* drill = static_cast<win_drill*>(d);
      d->show();
      d->grab().save(test_build_dir() + "/drill_dialog.png");
      // QCOMPARE and QVERIFY return from the enclosing function on failure, so they sit in a void
      // lambda run at once, while the outer lambda still returns an int.
      [&] {
        QCOMPARE(d->windowTitle(), QString("Drill"));
        QVERIFY(d->isModal());
        QCOMPARE(drill->options.name_edit->text(), QString("amp"));
        QCOMPARE(drill->options.directory_edit->text(), QString("/work/boards"));
      }();
      // Rejecting closes the dialog without writing anything.
      return int(QDialog::Rejected);
    });
    w.window->drill_action->trigger();
    // No pending script left proves the action really ran the dialog.
    QCOMPARE(prompt_script_pending(), 0);
    QCOMPARE(prompt_script_log().last().kind, QString("exec"));
  }

  void writes_each_span_without_asking()
  {
    drill_setup s;
    s.add_through_pad();
    // A via from top copper to the bottom mask layer forms a second span, with its own file.
    s.b.drilled(type_via, pad_round, {0, 10000}, {4000, 4000}, 2000, top, layer_mask_bottom);
    // A rectangular pad with no drill, on top only, adds no file: the folder ends up with exactly
    // two.
    s.b.drilled(type_pad, pad_rect, {10000, 0}, {6000, 6000}, 0, top, top);
    win_drill d(nullptr, {});
    s.fill(d);
    QSignalSpy accepted(&d, &QDialog::accepted);
    d.accept();
    QCOMPARE(accepted.count(), 1);
    // The folder starts empty, so no earlier drill files exist and nothing is asked.
    QVERIFY(prompt_script_log().isEmpty());
    drill_writer w;
    // The content must equal drill_writer's output for the same objects and span.
    QCOMPARE(read_file(s.through), w.write_span(s.f.scene.objects, top, bottom));
    QCOMPARE(read_file(s.dir.filePath("amp_from_Top_to_MaskBottom.drl")),
             w.write_span(s.f.scene.objects, top, layer_mask_bottom));
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files).size(), 2);
  }

  void old_through_file_data()
  {
    QTest::addColumn<bool>("holes");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("left");
    drill_writer w;
    // Answer 1 declines: the dialog stays open and the old file keeps its bytes. Answer 0
    // proceeds: with the pad the file is rewritten, and with no hole in that span it is deleted
    // and not recreated.
    QTest::newRow("no, with holes") << true << 1 << false << QByteArray("old");
    QTest::newRow("no, without holes") << false << 1 << false << QByteArray("old");
    QTest::newRow("yes, with holes") << true << 0 << true << QByteArray("new");
    QTest::newRow("yes, without holes") << false << 0 << true << QByteArray();
  }
  void old_through_file()
  {
    QFETCH(bool, holes);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, left);
    drill_setup s;
    if (holes)
      s.add_through_pad();
    // An existing file in the folder makes the dialog ask once before deleting it.
    write_file(s.through, "old");
    win_drill d(nullptr, {});
    s.fill(d);
    QSignalSpy spy(&d, &QDialog::accepted);
    prompt_script_answer(answer);
    d.accept();
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Vimaro"));
    QCOMPARE(prompt_script_log()[0].text,
             QString("All 1 previous drill file(s) will be deleted. Proceed?"));
    QCOMPARE(spy.count(), accepted ? 1 : 0);
    if (left == "new")
      QCOMPARE(read_file(s.through), drill_writer().write_span(s.f.scene.objects, top, bottom));
    else if (left.isEmpty())
      QVERIFY(!QFile::exists(s.through));
    else
      QCOMPARE(read_file(s.through), left);
  }

  void unwritable_folder_is_reported()
  {
    drill_setup s;
    s.add_through_pad();
    win_drill d(nullptr, {});
    s.fill(d);
    // A subfolder that does not exist, so writing the through file fails.
    d.options.directory_edit->setText(s.dir.filePath("missing"));
    QSignalSpy accepted(&d, &QDialog::accepted);
    prompt_script_answer(int(QMessageBox::Ok));
    d.accept();
    // The failure is reported, yet the dialog still closes as accepted.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Vimaro"));
    QVERIFY(prompt_script_log()[0].text.startsWith(
        "Cannot write file " + s.dir.filePath("missing/amp_from_Top_to_Bottom.drl") + ":\n"));
  }

  void old_through_file_stays_when_a_new_file_fails()
  {
    drill_setup s;
    // Only a via from top to the bottom mask layer, so the new output goes to the MaskBottom file.
    s.b.drilled(type_via, pad_round, {0, 10000}, {4000, 4000}, 2000, top, layer_mask_bottom);
    write_file(s.through, "old");
    // A folder where the new file should go cannot be replaced by a file.
    QVERIFY(QDir(s.dir.path()).mkdir("amp_from_Top_to_MaskBottom.drl"));
    win_drill d(nullptr, {});
    s.fill(d);
    // 0 agrees to delete the old files, and Ok dismisses the write error that follows.
    prompt_script_answer(0);
    prompt_script_answer(int(QMessageBox::Ok));
    d.accept();
    QCOMPARE(prompt_script_log().size(), 2);
    QVERIFY(prompt_script_log()[1].text.startsWith("Cannot write file "));
    // Because the new file could not be written, the old through file keeps its content.
    QCOMPARE(read_file(s.through), QByteArray("old"));
  }

  void empty_name_or_folder_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("no name") << "" << true;
    QTest::newRow("no folder") << "amp" << false;
  }
  void empty_name_or_folder()
  {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    drill_setup s;
    s.add_through_pad();
    win_drill d(nullptr, {});
    s.fill(d);
    d.options.name_edit->setText(name);
    if (!folder)
      d.options.directory_edit->clear();
    QSignalSpy accepted(&d, &QDialog::accepted);
    prompt_script_answer(int(QMessageBox::Ok));
    d.accept();
    // The warning keeps the dialog open and nothing is written.
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
    QCOMPARE(prompt_script_log()[0].text, QString("The file name or directory is empty."));
    QVERIFY(QDir(s.dir.path()).entryList(QDir::Files).isEmpty());
  }

  void folder_button_data()
  {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("folder");
    QTest::newRow("chosen") << "/tmp/plots"
                            << "/tmp/plots";
    // An empty answer stands for a cancelled folder chooser; the edit keeps /start.
    QTest::newRow("cancelled") << ""
                               << "/start";
  }
  void folder_button()
  {
    QFETCH(QString, answer);
    QFETCH(QString, folder);
    drill_setup s;
    win_drill d(nullptr, {});
    d.options.directory_edit->setText("/start");
    prompt_script_answer(answer);
    d.options.folder_button->click();
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].kind, QString("directory"));
    QCOMPARE(prompt_script_log()[0].title, QString("Choose Directory Path"));
    QCOMPARE(d.options.directory_edit->text(), folder);
  }
};

QTEST_MAIN(test_win_drill)
#include "test_win_drill.moc"
