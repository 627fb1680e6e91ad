#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

#include "../files/file_fixtures.h"
#include "app/process_state.h"
#include "app/program.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_view.h"

namespace {

// Given as the first argument, the test program runs as the child that starts the program
// under a file-size limit and saves a footprint past it.
const char* const limited_child = "--save-under-limit";
// Far below any footprint file.
constexpr rlim_t limited_file_size = 64;

// The program's run, headless, as it is started without arguments.
int run_offscreen()
{
  char name[] = "vimaro";
  char platform_option[] = "-platform";
  char platform[] = "offscreen";
  char* argv[] = {name, platform_option, platform, nullptr};
  int argc = 3;
  return run_program(argc, argv);
}

// An edit that changes nothing but marks the document modified.
struct touch_command : QUndoCommand {
  void undo() override {}
  void redo() override {}
};

// Once the window runs: a changed new footprint is saved as `path`, and the window closed
// without saving. The state of the window after the save goes to the output.
void save_and_close(const QString& path)
{
  main_window->file_new_pff();
  current_view->undo_stack.push(new touch_command);
  // A new footprint's anchor lies outside its one label.
  prompt_script_answer(0);
  prompt_script_answer(path);
  prompt_script_answer(int(QMessageBox::Ok));
  main_window->file_save_as();
  std::printf("modified: %d\n", int(main_window->isWindowModified()));
  prompt_script_answer(1);
  main_window->close();
}

// The child: the program's own start and run, with SIGXFSZ at its default as a shell leaves
// it. Prints every prompt it met.
int save_under_limit(const QString& path)
{
  std::signal(SIGXFSZ, SIG_DFL);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limited_file_size;
  setrlimit(RLIMIT_FSIZE, &limit);
  prompt_script_begin();
  prompt_script_report_faults(
      [](const QString& fault) { std::printf("fault: %s\n", qPrintable(fault)); });
  // The splash runs before the window; the save waits for the window's event loop.
  prompt_script_dialog([path](QDialog*) {
    QTimer::singleShot(0, [path] { save_and_close(path); });
    return int(QDialog::Accepted);
  });
  const int code = run_offscreen();
  for (const prompt_call& call : prompt_script_log())
    std::printf("%s: %s\n", qPrintable(call.kind), qPrintable(call.text));
  // What the run leaves to the end of the process, such as the font.
  reset_process_state();
  return code;
}

QString test_program_path;

} // namespace

// The program's own run from its start. It makes its own application object, so this test
// has none.
class test_program_font : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void missing_font_exits_with_error();
  void write_past_a_file_size_limit_is_reported();
};

void test_program_font::missing_font_exits_with_error()
{
  test_reset();
  prompt_script_answer(int(QMessageBox::Ok));
  QTemporaryDir empty;
  QDir(empty.path()).mkpath("Library/SDT");
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(empty.path()));
  const int code = run_offscreen();
  QDir::setCurrent(previous);
  QVERIFY(code != 0);
  QCOMPARE(prompt_script_log().size(), 1);
  const prompt_call& box = prompt_script_log()[0];
  QCOMPARE(box.kind, QString("message"));
  QCOMPARE(box.title, QString("Vimaro"));
  QCOMPARE(box.text, "Can't load internal vector font in:\n" + QDir(empty.path()).canonicalPath() +
                         "/Internal_Vector_Font");
  QVERIFY(!main_window);
  QCOMPARE(symbol_directory, QDir(empty.path()).canonicalPath() + "/Library/SDT");
  test_reset();
}

// Under a file-size limit a save fails as on a full disk: the program says why and goes on,
// the document stays modified, and the old file stays as it was.
void test_program_font::write_past_a_file_size_limit_is_reported()
{
  test_reset();
  int argc = 1;
  char name[] = "test_program_font";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("part.pff");
  QVERIFY(write_bytes(path, "old contents"));
  QTemporaryDir config;
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", config.path());
  child.setProcessEnvironment(environment);
  child.start(test_program_path, {limited_child, path});
  QVERIFY(child.waitForFinished(120000));
  const QString output = QString::fromUtf8(child.readAllStandardOutput());
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
           qPrintable(output + child.readAllStandardError()));
  QVERIFY2(output.contains("message: Cannot write file " + path + ":\nFile too large.\n"),
           qPrintable(output));
  QVERIFY2(output.contains("modified: 1\n"), qPrintable(output));
  QVERIFY2(!output.contains("fault: "), qPrintable(output));
  QCOMPARE(read_bytes(path), QByteArray("old contents"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"part.pff"});
}

int main(int argc, char** argv)
{
  test_program_path = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
  if (argc == 3 && QByteArray(argv[1]) == limited_child)
    return save_under_limit(QString::fromLocal8Bit(argv[2]));
  test_program_font test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "test_program_font.moc"
