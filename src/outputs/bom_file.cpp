#include "outputs/bom_file.h"

#include <QCoreApplication>

#include "data/file_container.h"

// Binary mode keeps the rows' "\r\n" as it is on every platform.
QString write_bom_file(const QString& path, const QString& text)
{
  const QString reason = write_whole_file(path, text.toUtf8(), QIODevice::WriteOnly);
  if (reason.isEmpty())
    return QString();
  return QCoreApplication::translate("bom_file", "Cannot write file %1:\n%2").arg(path, reason);
}
