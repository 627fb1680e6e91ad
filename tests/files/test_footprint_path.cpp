/*
 * Tests footprint_path, which turns a footprint link, relative to footprint_directory or absolute,
 * into a canonical path of a regular file inside that library, or a null string when the link is
 * refused. initTestCase builds one temporary tree for all tests. Library/PCB holds a subdirectory,
 * a top-level footprint, a link to a file inside, a link to a file outside, a directory link
 * leading out, and a named pipe, with Library/secret.pff next to it. init resets the globals and
 * points footprint_directory at the library before each test, so no_library's changes do not leak.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "data/footprint_path.h"
#include "state/globals.h"
#include "test_support.h"

// A footprint library with a subdirectory, a file outside it and links of every kind.
class test_footprint_path : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // The library lies one level below Library, so "../secret.pff" and the "up" link both reach a
  // file that exists but lies outside it.
  QString library() const { return dir.filePath("Library/PCB"); }

  // Opening for writing creates an empty file, and a false return lets initTestCase fail at once.
  static bool touch(const QString& path)
  {
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(library() + "/dip"));
    QVERIFY(touch(library() + "/dip/dip8.pff"));
    QVERIFY(touch(library() + "/r0805.pff"));
    QVERIFY(touch(dir.filePath("Library/secret.pff")));
    // escape.pff points outside, alias.pff points to a file inside, and up is a directory link to
    // the parent, so up/secret.pff leaves the library only through the link.
    QVERIFY(QFile::link(dir.filePath("Library/secret.pff"), library() + "/escape.pff"));
    QVERIFY(QFile::link(library() + "/r0805.pff", library() + "/alias.pff"));
    QVERIFY(QFile::link(dir.filePath("Library"), library() + "/up"));
    // mkfifo returns 0 on success; the pipe has a footprint suffix but is not a regular file.
    QCOMPARE(mkfifo(QFile::encodeName(library() + "/pipe.pff").constData(), 0600), 0);
  }

  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void init()
  {
    test_reset();
    footprint_directory = library();
  }

  void links_data()
  {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("file"); // relative to the library; empty when refused
    QTest::newRow("in a subdirectory") << "dip/dip8.pff"
                                       << "dip/dip8.pff";
    QTest::newRow("at the top") << "r0805.pff"
                                << "r0805.pff";
    QTest::newRow("through a link inside") << "alias.pff"
                                           << "r0805.pff";
    QTest::newRow("dot segments inside") << "dip/../r0805.pff"
                                         << "r0805.pff";
    QTest::newRow("up and out") << "../secret.pff"
                                << "";
    QTest::newRow("link to outside") << "escape.pff"
                                     << "";
    QTest::newRow("directory link to outside") << "up/secret.pff"
                                               << "";
    QTest::newRow("absolute path outside") << "/etc/passwd"
                                           << "";
    QTest::newRow("directory") << "dip"
                               << "";
    QTest::newRow("the library itself") << "."
                                        << "";
    QTest::newRow("not a regular file") << "pipe.pff"
                                        << "";
    QTest::newRow("missing") << "dip/dip16.pff"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  void links()
  {
    QFETCH(QString, link);
    QFETCH(QString, file);
    // Expected paths are built on the canonical root, because the resolver returns links resolved:
    // alias.pff must come back as root/r0805.pff.
    const QString root = QFileInfo(library()).canonicalFilePath();
    const QString resolved = footprint_path(link);
    // A refusal must be a null string, not merely empty, and on failure the message shows the path
    // that got through.
    if (file.isEmpty())
      QVERIFY2(resolved.isNull(), qPrintable(resolved));
    else
      QCOMPARE(resolved, root + "/" + file);
  }

  void absolute_path_inside_the_library()
  {
    const QString inside = QFileInfo(library() + "/r0805.pff").canonicalFilePath();
    // An absolute path already in canonical form inside the library is accepted and returned
    // unchanged.
    QCOMPARE(footprint_path(inside), inside);
  }

  void no_library()
  {
    // A library directory that does not exist and a cleared one both refuse even a file name that
    // resolves in the real library.
    footprint_directory = dir.filePath("nowhere");
    QVERIFY(footprint_path("r0805.pff").isNull());
    footprint_directory.clear();
    QVERIFY(footprint_path("r0805.pff").isNull());
  }
};

QTEST_MAIN(test_footprint_path)
#include "test_footprint_path.moc"
