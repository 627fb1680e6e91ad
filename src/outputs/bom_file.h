#pragma once

#include <QString>

// Writes the export text as UTF-8 bytes unchanged; returns the error text, empty on success.
QString write_bom_file(const QString& path, const QString& text);
