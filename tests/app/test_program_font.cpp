#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "app/program.h"
#include "app/prompt.h"
#include "state/globals.h"
#include "test_support.h"

// Start-up from a folder without the font directory. The program's run makes its own
// application object, so this test has none.
class test_program_font : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void missing_font_exits_with_error();
};

void test_program_font::missing_font_exits_with_error()
{
  test_reset();
  prompt_script_answer(int(QMessageBox::Ok));
  QTemporaryDir empty;
  QDir(empty.path()).mkpath("Library/SDT");
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(empty.path()));
  char name[] = "vimaro";
  char platform_option[] = "-platform";
  char platform[] = "offscreen";
  char* argv[] = {name, platform_option, platform, nullptr};
  int argc = 3;
  const int code = run_program(argc, argv);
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

QTEST_APPLESS_MAIN(test_program_font)
#include "test_program_font.moc"
