#include "outputs/output_file.h"

#include "data/file_container.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// As the system follows links before it gives up on a loop.
constexpr int max_link_depth = 40;

QString end_of_links(const QString& target)
{
  QFileInfo info(target);
  for (int depth = 0; info.isSymLink() && depth < max_link_depth; ++depth)
    info.setFile(info.symLinkTarget());
  return info.filePath();
}

// What a file made anew gets, as every other writer's.
mode_t new_file_mode()
{
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

QString system_error()
{
  return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString output_file_failure(const QString& path, const QString& reason)
{
  return QCoreApplication::translate("output_file", "Cannot write file %1:\n%2").arg(path, reason);
}

QString commit_output_file(QSaveFile& file, const QString& path)
{
  const QString reason = commit_save_file(file, true);
  return reason.isEmpty() ? QString() : output_file_failure(path, reason);
}

QString save_output_file(const QString& path, const QByteArray& text)
{
  // Text mode gives the platform's line ends.
  const QString reason = write_whole_file(path, text, QIODevice::WriteOnly | QIODevice::Text);
  return reason.isEmpty() ? QString() : output_file_failure(path, reason);
}

pdf_output_file::pdf_output_file(const QString& target)
    : target(target), replaced(end_of_links(target))
{
  const QFileInfo info(replaced);
  // The suffix keeps the printer on PDF.
  file.setFileTemplate(info.dir().filePath("." + info.fileName() + ".XXXXXX.pdf"));
}

QString pdf_output_file::open()
{
  // The other writers' own check, so that a file they would refuse is refused alike.
  QSaveFile probe(target);
  if (!probe.open(QIODevice::WriteOnly))
    return output_file_failure(target, probe.errorString());
  probe.cancelWriting();
  if (!file.open())
    return output_file_failure(target, file.errorString());
  file.close();
  return QString();
}

QString pdf_output_file::printer_path() const
{
  return file.fileName();
}

QString pdf_output_file::commit(bool ended)
{
  if (!ended || !is_whole())
    return output_file_failure(
        target, QCoreApplication::translate("output_file", "The PDF is incomplete."));
  // The printer must be able to write the temporary file, so its mode comes only now.
  if (!take_replaced_mode())
    return output_file_failure(target, system_error());
  // Renaming over the old file replaces it in one step, and needs no room of its own.
  if (std::rename(QFile::encodeName(file.fileName()).constData(),
                  QFile::encodeName(replaced).constData()) != 0)
    return output_file_failure(target, system_error());
  file.setAutoRemove(false);
  return QString();
}

// The replaced file's mode, or a new file's when there is none.
bool pdf_output_file::take_replaced_mode()
{
  struct stat old;
  const mode_t mode = ::stat(QFile::encodeName(replaced).constData(), &old) == 0
                          ? old.st_mode & 07777
                          : new_file_mode();
  return ::chmod(QFile::encodeName(file.fileName()).constData(), mode) == 0;
}

// A PDF ends with its end-of-file marker; a write that failed on the way leaves it out.
bool pdf_output_file::is_whole() const
{
  QFile printed(file.fileName());
  if (!printed.open(QIODevice::ReadOnly))
    return false;
  printed.seek(std::max<qint64>(0, printed.size() - 64));
  return printed.readAll().trimmed().endsWith("%%EOF");
}
