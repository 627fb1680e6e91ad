#pragma once

#include <QString>
#include <QTextDocument>

// An info text's rich text comes from files and the clipboard a user may be sent, and the
// toolkit's rich-text engine does whatever it asks: it reads any file a style sheet or an
// image names, and its layout grows exponentially with table nesting and quadratically with
// cells, images and unbreakable runs. So the toolkit only gets the text as this program
// rebuilds it (data/info_html.h), and the reader, Paste and drop, and the save's guard keep
// one rule: the bounds below, counted on the rebuilt text, and a document that loads nothing
// from outside.

// The bounds hold together: a text at every bound at once opens, paints, saves and opens
// again within 2 s and 500 MB (bench_hostile_files).
constexpr int max_info_table_depth = 3;
// Rows times columns of every table, with the cells their spans cover, summed: the toolkit
// keeps a full grid per table.
constexpr int max_info_table_cells = 2000;
constexpr int max_info_images = 1000;
// Letters between two places where a line may break, as the toolkit's line breaking finds
// them; the toolkit looks through the whole run for every line it breaks off.
constexpr int max_info_unbroken_run = 4096;
// Each family is a font lookup and a font of its own in the toolkit's caches.
constexpr int max_info_font_families = 100;
// Marks shaped onto one letter: the shaper's work on one cluster grows with its square.
constexpr int max_info_combining_marks = 32;
// An inline image: its size as its header gives it, its data, and two of the largest in one
// text (measured: four cost a third of a second at each open and paint). A JPEG of more scans than
// this, or a progressive one, shows the placeholder: its decoding grows with the scans, not with
// its size.
constexpr int max_info_image_side = 2048;
constexpr qint64 max_info_image_bytes = 16 * 1024 * 1024;
constexpr qint64 max_info_images_bytes = 2 * max_info_image_bytes;
constexpr int max_info_image_scans = 4;

// An info text's rich text as the toolkit gets it, and the bound it breaks, as the end of a
// sentence whose subject is the text ("nests tables more than 3 deep"); empty when it keeps
// every bound.
struct rebuilt_info_text {
  QString html;
  QString fault;
};
rebuilt_info_text rebuild_info_text(const QString& html);
QString rich_text_fault(const QString& html);
// The same for plain text, which can break only the run and mark bounds.
QString plain_text_fault(const QString& text);
// The reader's and the save's message for an info text named `name`.
QString info_text_fault_text(const QString& name, const QString& fault);

// The document of an info editor: it loads no style sheet and no file, device, FIFO or
// network resource, only inline data: images within the bounds above. An image left out
// shows the toolkit's placeholder and keeps its name, so it is written back unchanged.
class info_text_document : public QTextDocument {
  Q_OBJECT
public:
  using QTextDocument::QTextDocument;

protected:
  QVariant loadResource(int type, const QUrl& name) override;

private:
  qint64 image_bytes = 0;
};
