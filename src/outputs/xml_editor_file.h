#pragma once

#include <QByteArray>
#include <QString>

// The XML editor's files: design files read and written as plain XML text in the design
// file container. Both return an error text, empty on success.
QString editor_file_read(const QString& path, QString& xml);
QString editor_file_write(const QString& path, const QString& xml);
// Why the text, in UTF-8, is past the editor's own bounds, which the save names with its line
// or its size; empty when it is within them.
QString editor_save_fault(const QByteArray& xml);
// Empty when the text is well-formed XML, else the parser's complaint with its line.
QString xml_syntax_error(const QString& xml);
