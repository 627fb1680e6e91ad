#include "outputs/bom_file.h"

#include <QCoreApplication>
#include <QSaveFile>

#include "data/file_container.h"

// Binary mode keeps the rows' "\r\n" as it is on every platform.
QString write_bom_file(const QString& path, const QString& text)
{
  QSaveFile file(path);
  QString reason;
  if (!file.open(QIODevice::WriteOnly)) {
    reason = file.errorString();
  } else {
    const QByteArray bytes = text.toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    reason = commit_save_file(file, written);
  }
  if (reason.isEmpty())
    return QString();
  return QCoreApplication::translate("bom_file", "Cannot write file %1:\n%2").arg(path, reason);
}
