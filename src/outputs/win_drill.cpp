/*
 * Asks for a root filename and a folder, then writes one drill file for each layer span that
 * drill_writer::spans finds among the current scene's objects, naming each file after its first
 * and last layer. If an earlier top-to-bottom through file exists, the user is asked once before
 * anything is written. After the files are written, that old through file is deleted only when
 * every file saved and no through span was produced, so its holes do not outlive the board.
 */
#include "outputs/win_drill.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include "app/prompt.h"
#include "data/my_object.h"
#include "dialogs/dialog_layout.h"
#include "outputs/drill_writer.h"
#include "outputs/output_file.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"

win_drill::win_drill(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Drill"));
  setModal(true);
  auto* grid = new_dialog_grid(this);
  options = make_output_options(tr("Enter Root Filename:"),
                                QFileInfo(current_file_path).completeBaseName());
  connect(options.folder_button, &QToolButton::clicked, this, &win_drill::change_directory);
  grid->addWidget(options.group, 0, 0);
  grid->addLayout(make_ok_cancel_row(this), 1, 0);
}

void win_drill::change_directory()
{
  choose_output_directory(this, options.directory_edit);
}

void win_drill::accept()
{
  if (!output_names_given(this, options))
    return;
  const QString dir = options.directory_edit->text();
  const QString root = options.name_edit->text();
  // Only the through span's file name is checked for an earlier copy here.
  const QString through = drill_writer::file_name(dir, root, layer_copper_top, layer_copper_bottom);
  const bool old_through = QFile::exists(through);
  // Any answer other than the first button stops before a single file is touched.
  if (old_through &&
      prompt_choice(this, QMessageBox::Warning, "Vimaro",
                    tr("All %1 previous drill file(s) will be deleted. Proceed?").arg(1),
                    {tr("&Yes"), tr("&No")}, 0, 1) != 0)
    return;
  const QList<int> spans = drill_writer::spans(current_scene->objects);
  drill_writer writer;
  bool all_written = true;
  for (const int span : spans) {
    // Each span packs two layers as first * 256 + last, so both numbers must stay below 256; for
    // example, 258 gives first 1 and last 2.
    const int first = span / 256;
    const int last = span % 256;
    const QString error = save_output_file(drill_writer::file_name(dir, root, first, last),
                                           writer.write_span(current_scene->objects, first, last));
    if (!error.isEmpty()) {
      report_output_error(error);
      // A failed file does not stop the remaining spans, but it does keep the old through file
      // from being removed below.
      all_written = false;
    }
  }
  // A new through file has replaced the old one; without one, the old holes must not stay.
  if (old_through && all_written &&
      !spans.contains(layer_span(layer_copper_top, layer_copper_bottom)))
    QFile::remove(through);
  QDialog::accept();
}
