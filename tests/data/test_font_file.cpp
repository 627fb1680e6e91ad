/*
 * Tests reading and writing single vector-font character files, and loading a directory of them
 * into vector_font. Each test works in a temporary directory that init empties. It writes raw
 * bytes with write_file, then runs vfont_char_read, vfont_char_write or load_vector_font. Results
 * are compared as strings built by describe. Reads start from sample_char, so a refused read can
 * be seen to leave the record untouched. Errors are checked for their "<head> <path>:\n<reason>."
 * shape and for leaving the prompt script log empty.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/prompt.h"
#include "data/font_char.h"
#include "data/font_file.h"
#include "test_support.h"

namespace {

// "w" width, then "d x,y" for each dot and "s x1,y1,x2,y2" for each stroke, in list order.
QString describe(const font_char& c)
{
  // Dots are listed before strokes whatever order the file had, so two records compare equal only
  // if their elements match list by list.
  QStringList parts{QString("w%1").arg(c.width)};
  for (const font_dot& d : c.dots)
    parts << QString("d%1,%2").arg(d.x).arg(d.y);
  for (const font_stroke& s : c.strokes)
    parts << QString("s%1,%2,%3,%4").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2);
  return parts.join(' ');
}

// Every field differs from a default font_char, with a negative y, so a read that replaces width,
// dots and strokes, or keeps code, is visible.
font_char sample_char()
{
  font_char c;
  c.code = 'Z';
  c.width = 5;
  c.dots.append({1, -2});
  c.strokes.append({0, 0, 3, -4});
  return c;
}

} // namespace

class test_font_file : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // Fails the whole run through qFatal instead of a test failure, since a test on a half-written
  // file would prove nothing.
  QString write_file(const QString& name, const QByteArray& content)
  {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
      qFatal("cannot write %s", qPrintable(path));
    return path;
  }

  static QByteArray content_of(const QString& path)
  {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Reader and writer only report; showing the text is the caller's business.
  static void expect_error(const QString& error, const QString& head, const QString& path)
  {
    // The error must begin "<head> <path>:\n", for example "Cannot open file
    // /tmp/x/missing.chr:\n".
    QVERIFY2(error.startsWith(head + " " + path + ":\n"), qPrintable(error));
    QVERIFY(error.endsWith('.'));
    // An empty log shows the reader or writer only returned the text and put up no prompt.
    QVERIFY(prompt_script_log().isEmpty());
  }

private slots:
  void cleanup() { test_done(); }
  void init()
  {
    test_reset();
    QVERIFY(dir.isValid());
    // Removing and recreating the directory gives each test an empty one without making a new
    // QTemporaryDir.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }

  void read_file_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("read");
    QTest::newRow("width 7") << QByteArray("7\n") << "w7";
    // The expected width of 12 from "123" is what the reader is held to here.
    QTest::newRow("width 123 reads 12") << QByteArray("123\n") << "w12";
    QTest::newRow("width not a number") << QByteArray("x\n") << "w0";
    QTest::newRow("empty file") << QByteArray() << "w0";
    // Y is negated on reading ("2;-3" becomes d2,3), and a line whose start equals its end becomes
    // a dot.
    QTest::newRow("dot line") << QByteArray("5\n2;-3;2;-3\n") << "w5 d2,3";
    QTest::newRow("stroke line") << QByteArray("5\n0;0;4;8\n") << "w5 s0,0,4,-8";
    QTest::newRow("empty line is a dot at 0,0")
        << QByteArray("5\n1;1;1;1\n\n2;2;3;3\n") << "w5 d1,-1 d0,0 s2,-2,3,-3";
    QTest::newRow("CRLF lines") << QByteArray("6\r\n0;0;4;8\r\n") << "w6 s0,0,4,-8";
    // "a" and the missing fourth field both read as 0, giving the stroke 1,0 to 3,0.
    QTest::newRow("missing and malformed fields") << QByteArray("5\n1;a;3\n") << "w5 s1,0,3,0";
    // Fields are cut to a signed byte: 300 - 256 = 44.
    QTest::newRow("fields truncate to bytes") << QByteArray("5\n300;0;0;0\n") << "w5 s44,0,0,0";
    // -2147483648 cut to a byte is 0, and its negation stays 0, so no overflow shows in the
    // result.
    QTest::newRow("most negative int") << QByteArray("5\n0;-2147483648;0;0\n") << "w5 d0,0";
    QTest::newRow("no final newline") << QByteArray("4\n1;2;3;4") << "w4 s1,-2,3,-4";
  }

  void read_file()
  {
    QFETCH(QByteArray, content);
    QFETCH(QString, read);
    font_char c = sample_char();
    QCOMPARE(vfont_char_read(write_file("41.chr", content), &c), QString());
    QCOMPARE(describe(c), read);
    // The reader never sets code, so the 'Z' from sample_char must survive.
    QCOMPARE(c.code, int('Z'));
    QVERIFY(prompt_script_log().isEmpty());
  }

  void read_missing_file()
  {
    font_char c = sample_char();
    const QString path = dir.filePath("missing.chr");
    expect_error(vfont_char_read(path, &c), "Cannot open file", path);
    // A failed open leaves the record exactly as it was.
    QCOMPARE(describe(c), describe(sample_char()));
  }

  // Character files follow the design files' rule: regular files of at most 1 MiB. A link
  // to a device or a FIFO would never end, or block the open.
  void read_refuses_what_is_no_character_file_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to /dev/zero") << "zero.chr"
                                       << "not a regular file";
    QTest::newRow("FIFO") << "fifo.chr"
                          << "not a regular file";
    // "5\n" plus 1 MiB - 1 newlines is 1 MiB + 1 bytes, one byte past the limit.
    QTest::newRow("past 1 MiB") << "large.chr"
                                << "larger than 1 MiB";
  }

  void read_refuses_what_is_no_character_file()
  {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString path = dir.filePath(name);
    // A symlink to /dev/zero and a FIFO are both refused before reading, so neither blocks the
    // test nor reads without end.
    if (name == "zero.chr")
      QVERIFY(QFile::link("/dev/zero", path));
    else if (name == "fifo.chr")
      QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
      write_file(name, "5\n" + QByteArray(1024 * 1024 - 1, '\n'));
    font_char c = sample_char();
    QCOMPARE(vfont_char_read(path, &c), "Cannot open file " + path + ":\n" + reason + ".");
    QCOMPARE(describe(c), describe(sample_char()));
  }

  // A character of more strokes and dots than the bound is refused whole, and not written
  // either, so that the editor saves only what the font reads.
  void element_bound_data()
  {
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("taken");
    QTest::newRow("at the bound") << 500 << true;
    QTest::newRow("one past it") << 501 << false;
  }

  void element_bound()
  {
    QFETCH(int, elements);
    QFETCH(bool, taken);
    // Strokes and dots count alike; an empty line is a dot.
    QByteArray content = "5\n" + QByteArray("0;0;1;1\n").repeated(elements / 2) +
                         QByteArray("\n").repeated(elements - elements / 2);
    const QString path = write_file("41.chr", content);
    font_char c = sample_char();
    const QString error = vfont_char_read(path, &c);
    const QString too_many = ":\nmore than 500 strokes and dots.";
    if (taken) {
      QCOMPARE(error, QString());
      QCOMPARE(c.strokes.size() + c.dots.size(), elements);
    } else {
      QCOMPARE(error, "Cannot open file " + path + too_many);
      // A refused read changes nothing in the record, not even part of it.
      QCOMPARE(describe(c), describe(sample_char()));
    }
    font_char big = sample_char();
    big.strokes.clear();
    big.dots.clear();
    for (int i = 0; i < elements; ++i)
      big.strokes.append({0, 0, qint8(i % 100), 1});
    const QString written = dir.filePath("42.chr");
    // The old one-line file shows whether a refused write leaves the target untouched: one newline
    // if refused, elements + 1 (the width line plus one per element) if written.
    write_file("42.chr", "3\n");
    QCOMPARE(vfont_char_write(written, &big),
             taken ? QString() : "Cannot write file " + written + too_many);
    QCOMPARE(content_of(written).count('\n'), taken ? elements + 1 : 1);
  }

  // One of 1 MiB is read whole.
  void read_file_of_1_mib()
  {
    font_char c;
    QByteArray content = "5\n1;1;1;1\n";
    // Padded with spaces to exactly 1 MiB; the trailing line of spaces reads like an empty line,
    // as a dot at 0,0.
    content += QByteArray(1024 * 1024 - content.size(), ' ');
    QCOMPARE(vfont_char_read(write_file("41.chr", content), &c), QString());
    QCOMPARE(describe(c), QString("w5 d1,-1 d0,0"));
  }

  void write_exact_lines()
  {
    const QString path = write_file("5a.chr", "old content that is longer\n");
    const font_char c = sample_char();
    QCOMPARE(vfont_char_write(path, &c), QString());
    // The old, longer content is gone; y is negated back on writing, and the dot is written as
    // x;y;x;y.
    QCOMPARE(content_of(path), QByteArray("5\n1;2;1;2\n0;0;3;4\n"));
    QVERIFY(prompt_script_log().isEmpty());
  }

  // Every element survives, dots moved ahead of the strokes; byte limits included.
  void write_back_what_was_read()
  {
    const QString path = write_file("5b.chr", "9\n0;0;4;8\n2;-3;2;-3\n-128;127;5;-127\n");
    font_char c;
    QCOMPARE(vfont_char_read(path, &c), QString());
    QCOMPARE(vfont_char_write(path, &c), QString());
    // Dots move ahead of strokes, and the byte limits -128 and 127 pass through unchanged.
    QCOMPARE(content_of(path), QByteArray("9\n2;-3;2;-3\n0;0;4;8\n-128;127;5;-127\n"));
    font_char again;
    QCOMPARE(vfont_char_read(path, &again), QString());
    QCOMPARE(describe(again), describe(c));
  }

  void write_fails_data()
  {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing directory") << "no_such_dir/41.chr";
    QTest::newRow("target is a directory") << "taken.chr";
  }

  void write_fails()
  {
    QFETCH(QString, name);
    // The directory is made for both rows; the checks below show a failed write neither removes it
    // nor creates the missing directory.
    QVERIFY(QDir(dir.path()).mkdir("taken.chr"));
    const QString path = dir.filePath(name);
    const font_char c = sample_char();
    expect_error(vfont_char_write(path, &c), "Cannot write file", path);
    QVERIFY(QFileInfo(dir.filePath("taken.chr")).isDir());
    QVERIFY(!QFileInfo::exists(dir.filePath("no_such_dir")));
  }

  // A file size limit makes the write fail part-way; the old file must survive it.
  void failed_write_keeps_old_file()
  {
    const QString path = write_file("41.chr", "3\n1;1;2;2\n");
    font_char big;
    big.width = 8;
    for (int i = 0; i < 200; ++i)
      big.strokes.append({qint8(i), -100, qint8(-i), 100});

    rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    // Ignoring SIGXFSZ turns the oversized write into a write error instead of ending the test
    // process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = vfont_char_write(path, &big);
    // The limit and handler are restored before any check, so a failing QCOMPARE cannot leave them
    // in force for the later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    expect_error(error, "Cannot write file", path);
    QCOMPARE(content_of(path), QByteArray("3\n1;1;2;2\n"));
    // Only the original file remains, so the failed write left no other file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"41.chr"});
  }

  void load_directory()
  {
    write_file("041.chr", "4\n");
    write_file("41.chr", "6\n1;1;1;1\n");
    write_file("readme.txt", "2\n");
    write_file("4f", "3\n");
    write_file(".43.chr", "3\n");
    QVERIFY(QDir(dir.path()).mkdir("42.chr"));
    load_vector_font(dir.path());

    // Three codes are expected: 0x41 from "41.chr" (its contents win over "041.chr"), 0 holding
    // readme.txt's width 2, and 0x4f from "4f"; the hidden ".43.chr" and the directory "42.chr"
    // are not loaded.
    QCOMPARE(vector_font.size(), 3);
    QVERIFY(vector_font.contains(0x41) && vector_font.contains(0) && vector_font.contains(0x4f));
    QCOMPARE(describe(*vector_font[0x41]), QString("w6 d1,-1"));
    QCOMPARE(vector_font[0x41]->code, 0x41);
    QCOMPARE(vector_font[0]->width, qint8(2));
    QVERIFY(prompt_script_log().isEmpty());
  }

  // A refused entry is skipped like an unreadable one, and the rest of the font loads.
  void load_skips_refused_entries()
  {
    write_file("41.chr", "6\n");
    QVERIFY(QFile::link("/dev/zero", dir.filePath("7e.chr")));
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath("7d.chr")).constData(), 0600) == 0);
    // 501 stroke lines, one past the element bound.
    write_file("7c.chr", "6\n" + QByteArray("1;2;3;4\n").repeated(501));
    load_vector_font(dir.path());
    QCOMPARE(vector_font.keys(), QList<int>{0x41});
  }

  // Loading again replaces the records (the leak checker sees any lost one).
  void load_twice_and_clear()
  {
    // 0x3f is '?', the key looked up below.
    write_file("3f.chr", "8\n");
    load_vector_font(dir.path());
    QVERIFY(vector_font.value('?'));
    load_vector_font(dir.path());
    // A second load gives one record for the one file, not two.
    QCOMPARE(vector_font.size(), 1);
    QCOMPARE(vector_font.value('?')->width, qint8(8));
    clear_vector_font();
    QVERIFY(vector_font.isEmpty());
  }

  void load_empty_directory()
  {
    load_vector_font(dir.path());
    QVERIFY(vector_font.isEmpty());
  }
};

QTEST_MAIN(test_font_file)
#include "test_font_file.moc"
