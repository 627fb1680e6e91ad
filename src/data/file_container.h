#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "data/design_limits.h"

class QFile;
class QSaveFile;

// The container: a compressed block whose every byte is stored as one character of UTF-8
// text (bytes from 0x80 take two bytes on disk).
QByteArray compress_bytes(const QByteArray& data, int level);
// Empty when the block does not decompress, or would unpack past max_unpacked_size, which
// `too_large` then tells.
QByteArray uncompress_bytes(const QByteArray& data, bool* too_large = nullptr);
// The block stored in a file's bytes; false when they hold a character above U+00FF or
// are not UTF-8.
bool container_block(const QByteArray& text, QByteArray& block);
// The file's bytes that store the block, as the reader takes them back.
QByteArray container_text(const QByteArray& block);
// Why the reader would refuse a design file of `unpacked` bytes of XML stored in `on_disk`
// bytes; empty when it takes it.
QString container_size_fault(qint64 unpacked, qint64 on_disk);
// Why the reader would refuse a design file whose text the writer stopped building past
// max_unpacked_size.
QString container_past_limit_fault();

// The one read of a whole file: opens `file` read-only, only a regular file of up to `limit`
// bytes, since a FIFO would block the open and a device never ends. Gives why it cannot be
// read, empty when `bytes` holds the file. The file stays open for the caller.
QString open_and_read(QFile& file, QByteArray& bytes, qint64 limit);

// Writes every byte into `file`; false when the system took not all of them, with its
// reason in the file's error. A write cut short sets no error, so the rest is written again
// until the system refuses it.
bool write_all(QIODevice& file, const QByteArray& bytes);
// The one end of a whole-file write: commits what was written into `file`, or drops it when
// any of it could not be written, so the old file stays. `written` tells whether every write
// took all its bytes, since a short write sets no error. The commit alone does not see a
// failed write of the last buffered bytes either, which on a full disk would replace a small
// file with a cut-off one. Gives why it failed, the system's reason where it gave one,
// empty when the new file is in place.
QString commit_save_file(QSaveFile& file, bool written);
// Replaces the file at `path` with `bytes` as a whole through a save file opened with `mode`,
// or leaves it as it was. Gives why it could not be written, empty on success.
QString write_whole_file(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode);

// What reading a design file found.
enum class design_read : char { read, unreadable, not_design_file, damaged, too_large };

// The one read of a design file that every reader shares: opens `file` read-only (only a
// regular file of up to max_design_file_size), decodes the container and unpacks its XML
// into `xml`. Otherwise `message` gets the text of the "Error" box. The file stays open
// for the caller, which closes it.
design_read read_design_xml(QFile& file, QByteArray& xml, QString& message);
