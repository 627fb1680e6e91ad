#include "data/font_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "data/file_container.h"
#include "data/font_char.h"

QHash<int, font_char*> vector_font;

namespace {

// The file's y grows upwards: a field is negated on the way in and out of memory.
qint8 flipped(int file_y)
{
  return qint8(-qint64(file_y));
}

QString too_many_elements_text()
{
  return QCoreApplication::translate("font_file", "more than %1 strokes and dots")
      .arg(max_character_elements);
}

// The width and the elements of a character file's text into `read`; gives why they are
// refused, empty when read.
QString read_elements(QByteArray& bytes, font_char& read)
{
  QTextStream in(&bytes);
  in.setCodec("UTF-8");
  // Only two characters of the width are read, so the format carries widths up to 99.
  read.width = qint8(in.readLine().left(2).toInt());
  while (!in.atEnd()) {
    if (read.strokes.size() + read.dots.size() == max_character_elements)
      return too_many_elements_text();
    const QStringList fields = in.readLine().split(';');
    const qint8 x1 = qint8(fields.value(0).toInt());
    const qint8 y1 = flipped(fields.value(1).toInt());
    const qint8 x2 = qint8(fields.value(2).toInt());
    const qint8 y2 = flipped(fields.value(3).toInt());
    if (x1 == x2 && y1 == y2)
      read.dots.append({x1, y1});
    else
      read.strokes.append({x1, y1, x2, y2});
  }
  return QString();
}

void write_element(QTextStream& out, int x1, int y1, int x2, int y2)
{
  out << x1 << ';' << -y1 << ';' << x2 << ';' << -y2 << '\n';
}

} // namespace

QString vfont_char_read(const QString& path, font_char* character)
{
  QFile file(path);
  QByteArray bytes;
  QString reason = open_and_read(file, bytes, max_character_file_size);
  font_char read;
  if (reason.isEmpty())
    reason = read_elements(bytes, read);
  if (!reason.isEmpty())
    return QCoreApplication::translate("font_file", "Cannot open file %1:\n%2.").arg(path, reason);
  character->width = read.width;
  character->strokes = read.strokes;
  character->dots = read.dots;
  return QString();
}

// Written whole, so a failed write leaves the old file as it was.
QString vfont_char_write(const QString& path, const font_char* character)
{
  // The font would leave such a character out.
  if (character->strokes.size() + character->dots.size() > max_character_elements)
    return QCoreApplication::translate("font_file", "Cannot write file %1:\n%2.")
        .arg(path, too_many_elements_text());
  QByteArray bytes;
  {
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out.setCodec("UTF-8");
    out << int(character->width) << '\n';
    for (const font_dot& d : character->dots)
      write_element(out, d.x, d.y, d.x, d.y);
    for (const font_stroke& s : character->strokes)
      write_element(out, s.x1, s.y1, s.x2, s.y2);
  }
  const QString reason = write_whole_file(path, bytes, QIODevice::WriteOnly);
  if (reason.isEmpty())
    return QString();
  return QCoreApplication::translate("font_file", "Cannot write file %1:\n%2.").arg(path, reason);
}

void load_vector_font(const QString& directory)
{
  const QFileInfoList files =
      QDir(directory).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& info : files) {
    auto* character = new font_char;
    // A name that is no hexadecimal number gives the code 0.
    character->code = info.completeBaseName().toInt(nullptr, 16);
    if (!vfont_char_read(info.filePath(), character).isEmpty()) {
      delete character;
      continue;
    }
    // Of two files with the same code, the later one in name order wins.
    delete vector_font.value(character->code);
    vector_font.insert(character->code, character);
  }
}

void clear_vector_font()
{
  qDeleteAll(vector_font);
  vector_font.clear();
}
