#pragma once

#include <QSize>
#include <QString>

class QLabel;
class myGraphicsScene;
class myGraphicsView;

// The hidden document that library parts are read into before they are drawn as pictures,
// placed or added to the board. It lives for the whole run.
extern myGraphicsView* preview_view;
extern myGraphicsScene* preview_scene;

// Makes the preview once; later calls keep the one there is.
void create_preview_view();
// Empties the preview and reads the symbol (is_schematic) or footprint file into it as one
// component with its objects; the current document and file type are the same afterwards.
// False for an empty path or a failed read, which leave the preview empty.
bool load_preview_file(const QString& path, bool is_schematic);
// Loads as above and puts the picture of the part into the label, or an empty picture. With
// `failure`, a failed read shows no box: its message goes there (empty after a read).
bool render_preview(const QString& path, QLabel* label, bool is_schematic,
                    QString* failure = nullptr);
QSize preview_size();
// Frees the preview, so the next window makes a fresh one.
void reset_preview_document();
