#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>

// The message for an output file that could not be written, for the reason given.
QString output_file_failure(const QString& path, const QString& reason);

// Commits what was written into `file` for `path`, or drops it when any of it could not be
// written. Returns the message for the user, or an empty text on success.
QString commit_output_file(QSaveFile& file, const QString& path);

// Replaces the file at `path` with `text` as a whole, or leaves it as it was. Returns the
// message for the user, or an empty text on success.
QString save_output_file(const QString& path, const QByteArray& text);

// A PDF for `target`, printed into a temporary file beside the file its links lead to and
// moved over that file only once it is complete, so that a print that fails or is cut short
// leaves the old file as it was. The temporary file goes with the object unless it was
// committed.
class pdf_output_file {
public:
  explicit pdf_output_file(const QString& target);

  // Checks that the target can be replaced and makes the temporary file; returns the
  // message for the user, or an empty text.
  QString open();
  // Where the printer is to write.
  QString printer_path() const;
  // Moves the printed file over the target when `ended` (the painter ended well) and the
  // file is whole; returns the message for the user, or an empty text.
  QString commit(bool ended);

private:
  bool is_whole() const;
  bool take_replaced_mode();

  QString target;
  // The file at the end of the target's links: the one replaced.
  QString replaced;
  QTemporaryFile file;
};
