#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "test_support.h"

namespace {

// Lines the offscreen platform prints for every window; they are not the program's.
QString without_platform_noise(const QString& text)
{
  QStringList kept;
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
    if (!line.contains("does not support propagateSizeHints"))
      kept << line;
  return kept.join('\n');
}

} // namespace

// The real program binary, started headless from the runtime folder the build lays out.
class test_program : public QObject {
  Q_OBJECT

private slots:
  void starts_without_errors();
};

void test_program::starts_without_errors()
{
  const QString binary = test_build_dir() + "/vimaro";
  QVERIFY2(QFileInfo(binary).isExecutable(), qPrintable("not built: " + binary));
  QTemporaryDir home;
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", home.path());
  env.insert("XDG_RUNTIME_DIR", home.path());
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(test_runtime_dir());
  program.start(binary, QStringList());
  QVERIFY(program.waitForStarted(10000));
  // It has no command-line options and runs until its window closes.
  QVERIFY(!program.waitForFinished(2000));
  QCOMPARE(program.state(), QProcess::Running);
  const QString errors =
      without_platform_noise(QString::fromLocal8Bit(program.readAllStandardError()));
  QVERIFY2(errors.isEmpty(), qPrintable(errors));
  QVERIFY(program.readAllStandardOutput().isEmpty());
  program.terminate();
  QVERIFY(program.waitForFinished(10000));
}

QTEST_MAIN(test_program)
#include "test_program.moc"
