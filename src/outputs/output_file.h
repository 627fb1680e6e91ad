#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `text` as a whole, or leaves it as it was. Returns the
// message for the user, or an empty text on success.
QString save_output_file(const QString& path, const QByteArray& text);
