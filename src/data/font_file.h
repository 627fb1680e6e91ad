#pragma once

#include <QString>

class QWidget;
struct font_char;

bool vfont_char_read(QWidget* parent, const QString& path, font_char* character, bool report);
// Returns the error text, empty on success.
QString vfont_char_write(const QString& path, const font_char* character);
// Fills vector_font from the character files of a directory.
void load_vector_font(const QString& directory);
// Deletes every character of vector_font.
void clear_vector_font();
