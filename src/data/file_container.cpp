#include "data/file_container.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#define ZLIB_CONST
#include <zlib.h>

namespace {

// deflate expands a byte at most about 1032 times; a block that declares more lies about
// its size.
constexpr qint64 max_inflate_ratio = 1100;

QString tr(const char* text)
{
  return QCoreApplication::translate("xml_sax_handler", text);
}

QString writer_tr(const char* text)
{
  return QCoreApplication::translate("xml_writer", text);
}

QString size_text(qint64 bytes)
{
  if (bytes % mebibyte == 0)
    return tr("%1 MiB").arg(bytes / mebibyte);
  return tr("%1 bytes").arg(bytes);
}

// In whole MiB, unless that would not show it past `limit`.
QString size_past(qint64 bytes, qint64 limit)
{
  if (bytes / mebibyte > limit / mebibyte)
    return tr("%1 MiB").arg(bytes / mebibyte);
  return tr("%1 bytes").arg(bytes);
}

// A flush cut short sets an error without a reason; the next one writes the rest and meets
// the system's.
bool flush_all(QFileDevice& file)
{
  qint64 pending = file.bytesToWrite();
  while (!file.flush()) {
    const qint64 left = file.bytesToWrite();
    if (left == 0 || left >= pending)
      return false;
    pending = left;
  }
  return true;
}

// The toolkit's text for an error it was given no reason for.
bool reason_unknown(const QFileDevice& file)
{
  return file.error() == QFileDevice::NoError ||
         file.errorString() == QCoreApplication::translate("QIODevice", "Unknown error");
}

} // namespace

QString open_and_read(QFile& file, QByteArray& bytes, qint64 limit)
{
  const QString too_large = tr("larger than %1").arg(size_text(limit));
  const QFileInfo info(file.fileName());
  if (info.exists() && !info.isFile())
    return tr("not a regular file");
  if (info.size() > limit)
    return too_large;
  if (!file.open(QIODevice::ReadOnly))
    return file.errorString();
  // Asking for the limit at once would allocate it for every small file. One byte past the
  // size shows a file that grew since it was looked at: it is read on, as far as the limit.
  const qint64 size = qMin(file.size(), limit);
  bytes = file.read(size + 1);
  if (bytes.size() > size)
    bytes += file.read(limit + 1 - bytes.size());
  if (bytes.size() > limit) {
    bytes.clear();
    return too_large;
  }
  return QString();
}

bool write_all(QIODevice& file, const QByteArray& bytes)
{
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0)
      return false;
    done += n;
  }
  return true;
}

QString commit_save_file(QSaveFile& file, bool written)
{
  if (!written || !flush_all(file)) {
    const QString reason =
        reason_unknown(file) ? writer_tr("The disk may be full") : file.errorString();
    // Committing a cancelled file discards the new one.
    file.cancelWriting();
    file.commit();
    return reason;
  }
  if (!file.commit())
    return file.errorString();
  return QString();
}

QString write_whole_file(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
  QSaveFile file(path);
  if (!file.open(mode))
    return file.errorString();
  return commit_save_file(file, write_all(file, bytes));
}

QByteArray compress_bytes(const QByteArray& data, int level)
{
  return qCompress(data, level);
}

QByteArray uncompress_bytes(const QByteArray& data, bool* too_large)
{
  if (too_large)
    *too_large = false;
  if (data.size() < 4)
    return QByteArray();
  const qint64 declared = (qint64(uchar(data[0])) << 24) | (uchar(data[1]) << 16) |
                          (uchar(data[2]) << 8) | uchar(data[3]);
  if (declared > (data.size() - 4) * max_inflate_ratio + 1024)
    return QByteArray();
  if (declared > max_unpacked_size) {
    if (too_large)
      *too_large = true;
    return QByteArray();
  }
  // The output never grows past the declared size: a stream holding more is damaged.
  QByteArray out(int(declared), Qt::Uninitialized);
  z_stream z = {};
  z.next_in = reinterpret_cast<const Bytef*>(data.constData() + 4);
  z.avail_in = uInt(data.size() - 4);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(declared);
  if (inflateInit(&z) != Z_OK)
    return QByteArray();
  const int result = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  if (result != Z_STREAM_END || z.total_out != uLong(declared))
    return QByteArray();
  return out;
}

bool container_block(const QByteArray& text, QByteArray& block)
{
  const int n = text.size();
  const uchar* in = reinterpret_cast<const uchar*>(text.constData());
  block.resize(n);
  char* out = block.data();
  int size = 0;
  for (int i = 0; i < n; ++i) {
    const uchar c = in[i];
    if (c < 0x80) {
      out[size++] = char(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < n && (in[i + 1] & 0xC0) == 0x80) {
      out[size++] = char(((c & 0x03) << 6) | (in[i + 1] & 0x3F));
      ++i;
    } else {
      block.clear();
      return false;
    }
  }
  block.resize(size);
  return true;
}

QByteArray container_text(const QByteArray& block)
{
  return QString::fromLatin1(block.constData(), block.size()).toUtf8();
}

QString container_size_fault(qint64 unpacked, qint64 on_disk)
{
  if (unpacked > max_unpacked_size)
    return writer_tr("The design would unpack to %1, and files of more than %2 can't be opened. "
                     "Nothing was saved.")
        .arg(size_past(unpacked, max_unpacked_size), size_text(max_unpacked_size));
  if (on_disk > max_design_file_size)
    return writer_tr("The design would take %1 on disk, and files of more than %2 can't be "
                     "opened. Nothing was saved.")
        .arg(size_past(on_disk, max_design_file_size), size_text(max_design_file_size));
  return QString();
}

QString container_past_limit_fault()
{
  return writer_tr("The design would unpack to more than %1, and files of more than %1 can't be "
                   "opened. Nothing was saved.")
      .arg(size_text(max_unpacked_size));
}

design_read read_design_xml(QFile& file, QByteArray& xml, QString& message)
{
  QByteArray bytes;
  const QString reason = open_and_read(file, bytes, max_design_file_size);
  if (!reason.isEmpty()) {
    message = tr("Cannot read file %1:\n%2.").arg(file.fileName(), reason);
    return design_read::unreadable;
  }
  // Each character of the text is one byte of the compressed block; anything else in the
  // text means this is not our file.
  QByteArray block;
  const bool decoded = container_block(bytes, block);
  bytes.clear();
  if (!decoded || block.size() < 6 || uchar(block[4]) != 0x78 || uchar(block[5]) != 0x9C) {
    message = tr("The file %1 is not an Vimaro file.").arg(file.fileName());
    return design_read::not_design_file;
  }
  bool too_large = false;
  xml = uncompress_bytes(block, &too_large);
  if (too_large) {
    message = tr("File %1 is too large.").arg(file.fileName());
    return design_read::too_large;
  }
  if (xml.isEmpty()) {
    message = tr("The file %1 is damaged: its contents cannot be unpacked.").arg(file.fileName());
    return design_read::damaged;
  }
  return design_read::read;
}
