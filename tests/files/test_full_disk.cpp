#include <QDir>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <functional>

#include "data/font_char.h"
#include "data/font_file.h"
#include "data/xml_writer.h"
#include "file_fixtures.h"
#include "file_size_limit.h"
#include "outputs/bom_file.h"
#include "outputs/output_file.h"
#include "outputs/xml_editor_file.h"

namespace {

using writer = std::function<QString(const QString& path, const QString& text)>;

QString design_file(const QString& path, const QString& text)
{
  QTextEdit editor;
  editor.setPlainText(text);
  return xml_writer().save_editor_text(path, &editor);
}

// A character of strokes enough to write about as many bytes as the text has, as many as
// the font takes.
QString character_file(const QString& path, const QString& text)
{
  font_char c;
  c.width = 20;
  for (int i = 0; i < qMin(text.size() / 16, max_character_elements); ++i)
    c.strokes.append(font_stroke{qint8(i % 100), 1, 2, 3});
  return vfont_char_write(path, &c);
}

// The Gerber and drill files.
QString output_file(const QString& path, const QString& text)
{
  return save_output_file(path, text.toUtf8());
}

} // namespace

Q_DECLARE_METATYPE(writer)

// On a full disk every writer reports the failure with the system's reason and keeps the old
// file as it was, also when what it writes fits in the file's buffer and fails only as the
// file is closed.
class test_full_disk : public QObject {
  Q_OBJECT

private slots:
  void a_cut_short_write_keeps_the_old_file_data()
  {
    QTest::addColumn<writer>("write");
    QTest::addColumn<int>("size");
    const QList<QPair<const char*, writer>> writers = {
        {"design file", design_file},          {"bill of materials", write_bom_file},
        {"character", character_file},         {"XML editor text", editor_file_write},
        {"Gerber or drill file", output_file},
    };
    for (const auto& w : writers) {
      QTest::newRow(qPrintable(QString("%1, within the buffer").arg(w.first))) << w.second << 4000;
      QTest::newRow(qPrintable(QString("%1, past the buffer").arg(w.first))) << w.second << 100000;
    }
  }

  void a_cut_short_write_keeps_the_old_file()
  {
    QFETCH(writer, write);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("old");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    const QString text = random_text(size);
    QString message;
    {
      const file_size_limit full_disk(1024);
      message = write(path, text);
    }
    QVERIFY2(message.startsWith("Cannot write file " + path + ":\nFile too large"),
             qPrintable(message));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old"});
    // With room to write, the same writer replaces it.
    QCOMPARE(write(path, text), QString());
    QVERIFY(QFileInfo(path).size() > 1024);
  }
};

QTEST_MAIN(test_full_disk)
#include "test_full_disk.moc"
