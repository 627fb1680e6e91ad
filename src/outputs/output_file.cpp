#include "outputs/output_file.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

QString failure(const QString& path, const QString& reason)
{
  return QCoreApplication::translate("output_file", "Cannot write file %1:\n%2").arg(path, reason);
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
