#include "outputs/output_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString failure(const QString& path, const QString& reason)
{
  return QCoreApplication::translate("output_file", "Cannot write file %1:\n%2").arg(path, reason);
}

// A link is followed, so that the file it names is the one replaced.
QString written_path(const QString& target)
{
  const QFileInfo info(target);
  return info.isSymLink() ? info.symLinkTarget() : target;
}

} // namespace

QString save_output_file(const QString& path, const QByteArray& text)
{
  // Text mode gives the platform's line ends.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return failure(path, file.errorString());
  if (file.write(text) != text.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    file.commit();
    return failure(path, reason);
  }
  if (!file.commit())
    return failure(path, file.errorString());
  return QString();
}

pdf_output_file::pdf_output_file(const QString& target) : target(target)
{
  const QFileInfo info(written_path(target));
  // The suffix keeps the printer on PDF.
  file.setFileTemplate(info.dir().filePath("." + info.fileName() + ".XXXXXX.pdf"));
}

QString pdf_output_file::open()
{
  if (!file.open())
    return failure(target, file.errorString());
  file.close();
  const QString kept = written_path(target);
  if (QFileInfo::exists(kept))
    file.setPermissions(QFile::permissions(kept));
  else
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
  return QString();
}

QString pdf_output_file::printer_path() const
{
  return file.fileName();
}

QString pdf_output_file::commit(bool ended)
{
  if (!ended || !is_whole())
    return failure(target, QCoreApplication::translate("output_file", "The PDF is incomplete."));
  // Renaming over the old file replaces it in one step, and needs no room of its own.
  if (std::rename(QFile::encodeName(file.fileName()).constData(),
                  QFile::encodeName(written_path(target)).constData()) != 0)
    return failure(target, QString::fromLocal8Bit(std::strerror(errno)));
  file.setAutoRemove(false);
  return QString();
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
