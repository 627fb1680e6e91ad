#include "data/footprint_path.h"

#include <QDir>
#include <QFileInfo>

#include "state/globals.h"

QString footprint_path(const QString& link)
{
  if (link.isEmpty() || footprint_directory.isEmpty())
    return QString();
  // Canonical paths resolve "..", symbolic links and absolute links before the test.
  const QString library = QFileInfo(footprint_directory).canonicalFilePath();
  if (library.isEmpty())
    return QString();
  const QString path = QFileInfo(QDir(library), link).canonicalFilePath();
  if (!path.startsWith(library + '/') || !QFileInfo(path).isFile())
    return QString();
  return path;
}
