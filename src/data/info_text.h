#pragma once

#include <QString>
#include <QTextDocument>

// An info text's rich text comes from files and the clipboard a user may be sent, and the
// toolkit's rich-text engine does whatever it asks: it reads any file a style sheet or an
// image names, and its layout grows exponentially with table nesting and quadratically with
// cells, images and unbreakable runs. The reader, Paste and drop, and the save's guard keep
// it to one rule: the bounds below, checked before the toolkit sees the text, and a
// document that loads nothing from outside.

// Each bound holds the worst case within it to about a second of layout and paint on a busy
// machine, which is what a table of a few thousand cells takes anyway.
constexpr int max_info_table_depth = 3;
// Rows times columns of every table, summed: the toolkit keeps a full grid per table.
constexpr int max_info_table_cells = 2000;
constexpr int max_info_images = 1000;
// Letters without a space or a block between them; the toolkit's line breaking looks
// through the whole run for every line it breaks off.
constexpr int max_info_unbroken_run = 4096;
// One inline image of 2,048 x 2,048 pixels of 32 bits, and four of them in one text.
constexpr qint64 max_info_image_bytes = 16 * 1024 * 1024;
constexpr qint64 max_info_images_bytes = 4 * max_info_image_bytes;

// The bound the rich text breaks, as the end of a sentence whose subject is the text
// ("nests tables more than 3 deep"); empty when it keeps every bound.
QString rich_text_fault(const QString& html);
// The same for plain text, which can break only the run bound.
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
