#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

// Replaces the file at `path` with `text` as a whole, or leaves it as it was. Returns the
// message for the user, or an empty text on success.
QString save_output_file(const QString& path, const QByteArray& text);

// A PDF for `target`, printed into a temporary file beside it and moved over it only once it
// is complete, so that a print that fails or is cut short leaves the old file as it was. The
// temporary file goes with the object unless it was committed.
class pdf_output_file {
public:
  explicit pdf_output_file(const QString& target);

  // Makes the temporary file; returns the message for the user, or an empty text.
  QString open();
  // Where the printer is to write.
  QString printer_path() const;
  // Moves the printed file over the target when `ended` (the painter ended well) and the
  // file is whole; returns the message for the user, or an empty text.
  QString commit(bool ended);

private:
  bool is_whole() const;

  QString target;
  QTemporaryFile file;
};
