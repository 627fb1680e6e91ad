/*
 * Wraps the prompt layer's open, save and directory dialogs for each file kind of the program and
 * returns paths with native separators. Open dialogs start in that kind's directory global. Save
 * dialogs start at the suggested name when there is one, else at that directory, and pass the
 * chosen name through a completion function that adds the extension. When completion changed the
 * name and the completed file exists, the save loop asks before replacing it, and declining
 * reopens the dialog.
 */
#include "app/file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/prompt.h"
#include "data/file_vocabulary.h"
#include "state/globals.h"

namespace {

// Qt's own dialog is used instead of the platform's, and a chosen symbolic link comes back as
// chosen rather than resolved.
const QFileDialog::Options file_options =
    QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog;

// The callers mark their texts with QT_TRANSLATE_NOOP in the same "file_dialogs" context, so this
// lookup finds their translations.
QString caption(const char* text)
{
  return QCoreApplication::translate("file_dialogs", text);
}

QString ask_open(QWidget* parent, const char* title, const QString& start, const QString& filter)
{
  return QDir::toNativeSeparators(
      prompt_open_file_name(parent, caption(title), start, filter, file_options));
}

// Outputs keep the suffix the user typed and get the default one only when there is none.
QString add_default_suffix(const QString& name, const QString& extension)
{
  // "report.pdf" is returned unchanged; "report" has no suffix and goes to add_extension with
  // "pdf".
  if (!QFileInfo(name).suffix().isEmpty())
    return name;
  return add_extension(name, extension);
}

using completion = QString (*)(const QString& name, const QString& extension);

// The dialog confirms replacing the name it saw; a name completed with the extension
// afterwards is confirmed here, and declining opens the dialog again.
QString ask_save(QWidget* parent, const char* title, QString start, const QString& filter,
                 const QString& extension, completion complete = add_extension)
{
  // Each pass shows the dialog once; only declining to replace a completed name comes back here.
  for (;;) {
    const QString chosen = QDir::toNativeSeparators(
        prompt_save_file_name(parent, caption(title), start, filter, file_options));
    const QString name = complete(chosen, extension);
    // An unchanged name was already confirmed by the dialog itself, and a changed one needs the
    // question only when that file exists.
    if (name == chosen || !QFileInfo::exists(name))
      return name;
    const QString question = QCoreApplication::translate(
                                 "file_dialogs", "%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(name).fileName());
    if (prompt_message(parent, QMessageBox::Warning, caption(title), question,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
      return name;
    // The dialog reopens at the completed name, so the user sees which file was not replaced.
    start = name;
  }
}

// An empty suggestion falls back to the kind's directory.
QString start_or(const QString& suggested, const QString& directory)
{
  return suggested.isEmpty() ? directory : suggested;
}

} // namespace

QString ask_open_project(QWidget* parent)
{
  return ask_open(parent, QT_TRANSLATE_NOOP("file_dialogs", "Open Project"), project_directory,
                  "Vimaro Project (*.vmp)");
}

QString ask_save_project(QWidget* parent, const QString& suggested)
{
  return ask_save(parent, QT_TRANSLATE_NOOP("file_dialogs", "Save Project"),
                  start_or(suggested, project_directory), "Vimaro Project (*.vmp)", "vmp");
}

QString ask_open_symbol(QWidget* parent)
{
  return ask_open(parent, QT_TRANSLATE_NOOP("file_dialogs", "Open Schematic Symbol File"),
                  symbol_directory, "Vimaro Schematic Symbol File (*.ssf)");
}

QString ask_save_symbol(QWidget* parent, const QString& suggested)
{
  return ask_save(parent, QT_TRANSLATE_NOOP("file_dialogs", "Save Schematic Symbol File"),
                  start_or(suggested, symbol_directory), "Vimaro Schematic Symbol File (*.ssf)",
                  "ssf");
}

QString ask_open_footprint(QWidget* parent)
{
  return ask_open(parent, QT_TRANSLATE_NOOP("file_dialogs", "Open PCB footprint File"),
                  footprint_directory, "Vimaro PCB Footprint File (*.pff)");
}

QString ask_save_footprint(QWidget* parent, const QString& suggested)
{
  return ask_save(parent, QT_TRANSLATE_NOOP("file_dialogs", "Save PCB Footprint File"),
                  start_or(suggested, footprint_directory), "Vimaro PCB Footprint File (*.pff)",
                  "pff");
}

QString ask_open_char(QWidget* parent)
{
  return ask_open(parent, QT_TRANSLATE_NOOP("file_dialogs", "Open Char Symbol File"),
                  font_directory, "Vimaro Char Symbol File (*.chr)");
}

QString ask_save_char(QWidget* parent, const QString& suggested)
{
  return ask_save(parent, QT_TRANSLATE_NOOP("file_dialogs", "Save Char Symbol File"),
                  start_or(suggested, font_directory), "Vimaro Char Symbol File (*.chr)", "chr");
}

QString ask_pdf_file(QWidget* parent, const QString& suggested)
{
  return ask_save(parent, QT_TRANSLATE_NOOP("file_dialogs", "Print to PDF"),
                  start_or(suggested, project_directory), "Acrobat Reader (*.pdf)", "pdf",
                  add_default_suffix);
}

// Starts at bom.txt beside the open file.
QString ask_bom_file(QWidget* parent)
{
  return ask_save(parent, QT_TRANSLATE_NOOP("file_dialogs", "Save As CSV file"),
                  QFileInfo(current_file_path).path() + "/bom.txt", "CSV file (*.txt)", "txt",
                  add_default_suffix);
}

QString ask_directory(QWidget* parent, const QString& title, const QString& start)
{
  // The title is a runtime string, so its UTF-8 bytes become the lookup key and it is translated
  // only when it matches a source text of the "file_dialogs" context.
  return QDir::toNativeSeparators(prompt_existing_directory(
      parent, QCoreApplication::translate("file_dialogs", title.toUtf8().constData()), start,
      file_options | QFileDialog::ShowDirsOnly));
}
