#pragma once

#include <QString>

struct font_char;

// Both return the message to show in a warning box titled "Vimaro", empty on success. A
// failed read leaves the character as it was.
QString vfont_char_read(const QString& path, font_char* character);
QString vfont_char_write(const QString& path, const font_char* character);
// Fills vector_font from the character files of a directory.
void load_vector_font(const QString& directory);
// Deletes every character of vector_font.
void clear_vector_font();
