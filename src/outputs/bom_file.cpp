#include "outputs/bom_file.h"

#include <QCoreApplication>
#include <QSaveFile>

// Binary mode keeps the rows' "\r\n" as it is on every platform.
QString write_bom_file(const QString& path, const QString& text)
{
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    const QByteArray bytes = text.toUtf8();
    written = file.write(bytes) == bytes.size() && file.commit();
  }
  if (written)
    return QString();
  return QCoreApplication::translate("bom_file", "Cannot write file %1:\n%2")
      .arg(path, file.errorString());
}
