#pragma once

#include <QString>

// The XML editor's files: design files read and written as plain XML text in the design
// file container. Both return an error text, empty on success.
QString editor_file_read(const QString& path, QString& xml);
QString editor_file_write(const QString& path, const QString& xml);
// Empty when the text is well-formed XML, else the parser's complaint with its line.
QString xml_syntax_error(const QString& xml);
