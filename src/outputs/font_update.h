#pragma once

struct font_char;

// Puts a copy of a saved character into the running font under `code`, freeing the
// character it replaces, and relays out the texts of the open documents with it.
void put_into_vector_font(const font_char& character, int code);
// Recomputes the geometry of every text-bearing object of the open documents, so bounds
// and clearance tests follow a changed glyph.
void refresh_open_texts();
