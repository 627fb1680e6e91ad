/*
 * Builds the "Options" group that the output dialogs share, plus the helpers around it. The grid
 * holds a name caption, an indented name edit, a spacer row, a directory caption, and an indented
 * directory edit with the folder button beside it. The button is only made here: a dialog connects
 * it to choose_output_directory and calls output_names_given before writing. Every message is
 * translated under the one "output_options" context.
 */
#include "outputs/output_options.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/dialog_layout.h"
#include "state/globals.h"

namespace {

// These are free functions with no QObject class to give tr a context, so a fixed context name is
// used instead.
QString tr(const char* text)
{
  return QCoreApplication::translate("output_options", text);
}

// The 30-pixel indent of an edit under its caption.
void add_indented(QGridLayout* grid, int row, QWidget* edit)
{
  // The fixed spacer fills column 0, so the edit in column 1 starts to the right of where the
  // captions, spanning columns 0 to 2, begin.
  grid->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), row, 0);
  grid->addWidget(edit, row, 1);
}

} // namespace

output_options make_output_options(const QString& name_caption, const QString& name)
{
  output_options o;
  o.group = new QGroupBox(tr("Options"));
  auto* grid = new QGridLayout(o.group);
  grid->addWidget(new QLabel(name_caption), 0, 0, 1, 3);
  o.name_edit = new QLineEdit(name);
  add_indented(grid, 1, o.name_edit);
  grid->addItem(new QSpacerItem(20, 20), 2, 0);
  grid->addWidget(new QLabel(tr("Enter Directory Path:")), 3, 0, 1, 3);
  o.directory_edit = new QLineEdit(QFileInfo(current_file_path).path());
  add_indented(grid, 4, o.directory_edit);
  o.folder_button = new QToolButton;
  o.folder_button->setIcon(QIcon(":/Resources/folder.png"));
  o.folder_button->setAutoRaise(true);
  o.folder_button->setCheckable(false);
  grid->addWidget(o.folder_button, 4, 2);
  // Row 4 takes the spare height, keeping the rows above it packed at the top.
  grid->setRowStretch(4, 1);
  return o;
}

QHBoxLayout* make_ok_cancel_row(QDialog* dialog)
{
  return new_ok_cancel_row(dialog, tr("Ok"));
}

void choose_output_directory(QWidget* parent, QLineEdit* directory_edit)
{
  // An empty result means the dialog was cancelled, so the edit keeps its old text.
  const QString chosen = ask_directory(parent, "Choose Directory Path", directory_edit->text());
  if (!chosen.isEmpty())
    directory_edit->setText(chosen);
}

bool output_names_given(QWidget* parent, const output_options& options)
{
  // Both edits must hold text; otherwise the warning is shown and false tells the caller to stop
  // before writing.
  if (!options.name_edit->text().isEmpty() && !options.directory_edit->text().isEmpty())
    return true;
  prompt_message(parent, QMessageBox::Warning, tr("Warning"),
                 tr("The file name or directory is empty."));
  return false;
}

void report_output_error(const QString& message)
{
  prompt_message(main_window, QMessageBox::Warning, "Vimaro", message);
}
