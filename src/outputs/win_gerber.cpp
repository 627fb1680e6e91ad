/*
 * Sets up and runs Gerber export. In normal mode, a layer table is shown and one file is written
 * for each layer whose layer_gerber flag is set in the view. In board-and-drills mode, a single
 * file for layer_board is written. The constructor first warns when the scene has ground planes
 * while the view marks planes as stale, and it passes the same stale flag to the writer. accept
 * builds the full list of target paths, asks once before overwriting any of them, and then writes
 * each one in turn, reporting failures and carrying on.
 */
#include "outputs/win_gerber.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include "app/prompt.h"
#include "data/file_vocabulary.h"
#include "data/layers.h"
#include "data/my_object.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/my_layers.h"
#include "outputs/gerber_writer.h"
#include "outputs/output_file.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Returns true as soon as any scene object is a ground plane; an empty scene gives false.
bool scene_has_plane()
{
  for (const myObject* o : current_scene->objects)
    if (o->type == type_groundplane)
      return true;
  return false;
}

} // namespace

win_gerber::win_gerber(QWidget* parent, Qt::WindowFlags flags, bool drills_mode)
    : QDialog(parent, flags), board_and_drills(drills_mode)
{
  if (current_view->planes_stale && scene_has_plane())
    prompt_message(nullptr, QMessageBox::Warning, tr("Warning"),
                   tr("Ground Planes are only sketched."));
  setWindowTitle(board_and_drills ? tr("Board and Drills") : tr("Gerber"));
  setModal(true);
  auto* grid = new_dialog_grid(this);
  int row = 0;
  if (!board_and_drills) {
    layers = new My_Layers;
    layers->mode = 'G';
    layers->load_layers();
    // The table is fixed at its full height only when that height is under two thirds of the
    // primary screen; otherwise it stays resizable. For example, on a 1080 px screen the limit is
    // 720, so a 700 px table is fixed.
    const int natural = layers->table_extent().y();
    if (natural < 2 * QGuiApplication::primaryScreen()->geometry().height() / 3)
      layers->setFixedHeight(natural);
    grid->addWidget(layers, row++, 0);
  }
  const QString base = QFileInfo(current_file_path).completeBaseName();
  options = board_and_drills
                ? make_output_options(tr("Enter Filename:"), base + "_board_and_drills")
                : make_output_options(tr("Enter Root Filename:"), base);
  connect(options.folder_button, &QToolButton::clicked, this, &win_gerber::change_directory);
  grid->addWidget(options.group, row++, 0);
  grid->addLayout(make_ok_cancel_row(this), row, 0);
}

void win_gerber::change_directory()
{
  choose_output_directory(this, options.directory_edit);
}

void win_gerber::accept()
{
  if (!output_names_given(this, options))
    return;
  // Every path is the folder, a slash and the typed name; normal mode then appends an underscore
  // and the layer name before the extension.
  const QString stem = options.directory_edit->text() + "/" + options.name_edit->text();
  QList<QPair<QString, int>> targets;
  if (board_and_drills)
    targets.append({stem + ".gbr", layer_board});
  else
    for (int layer = layer_board; layer < layer_count; ++layer)
      if (current_view->layer_gerber[layer])
        targets.append({stem + "_" + layer_name(layer) + ".gbr", layer});
  if (targets.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, tr("Warning"), tr("No layer selected."));
    return;
  }
  // A single question covers every target: if even one file exists, answering Yes overwrites all
  // of them.
  const bool any_exists =
      std::any_of(targets.begin(), targets.end(),
                  [](const QPair<QString, int>& t) { return QFile::exists(t.first); });
  if (any_exists &&
      prompt_choice(this, QMessageBox::Warning, "Vimaro", tr("File already exists. Overwrite?"),
                    {tr("&Yes"), tr("&No")}, 0, 1) != 0)
    return;
  gerber_writer writer;
  writer.board_and_drills = board_and_drills;
  writer.planes_stale = current_view->planes_stale;
  writer.version = program_version;
  // Each failure is reported on its own, the remaining layers are still written, and the dialog
  // closes either way.
  for (const QPair<QString, int>& t : targets) {
    const QString error =
        save_output_file(t.first, writer.write_layer(current_scene->objects, t.second));
    if (!error.isEmpty())
      report_output_error(error);
  }
  QDialog::accept();
}
