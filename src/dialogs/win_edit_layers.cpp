/*
 * Shows a My_Layers table in mode 'V', filled by load_layers, at its full height unless that
 * reaches two thirds of the primary screen. Every way of closing the dialog goes through done,
 * which asks main_window to refresh its layer tools before closing.
 */
#include "dialogs/win_edit_layers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

#include "app/win_main.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/my_layers.h"
#include "state/globals.h"

win_edit_layers::win_edit_layers(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Layers"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  layers = new My_Layers;
  layers->mode = 'V';
  layers->load_layers();
  const int natural = layers->table_extent().y();
  // On a 1080-pixel-high screen the limit is 720, so a 500-pixel table gets a fixed height and a
  // 900-pixel one is left to the layout.
  if (natural < 2 * QGuiApplication::primaryScreen()->geometry().height() / 3)
    layers->setFixedHeight(natural);
  grid->addWidget(layers, 0, 0);

  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setAutoDefault(true);
  buttons->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &win_edit_layers::accept);
  grid->addLayout(buttons, 1, 0);
}

// Escape and the close button keep the clicks made, so the tool rule must follow them too.
void win_edit_layers::done(int result)
{
  // Without main_window, the dialog only closes.
  if (main_window)
    main_window->update_layer_tools();
  QDialog::done(result);
}
