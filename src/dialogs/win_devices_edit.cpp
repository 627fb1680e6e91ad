/*
 * Edits one device entry of a symbol as a device name and a footprint path, each limited by the
 * rx_list_item validator. The folder button opens a footprint chooser, and its pick is refused if
 * it holds ";" or if the loaded footprint's first component does not fit the symbol's pads. Accept
 * then refuses to close while either edit is empty.
 */
#include "dialogs/win_devices_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QToolButton>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "data/my_component.h"
#include "data/settings_tables.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/win_add_component.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"

win_devices_edit::win_devices_edit(QWidget* parent, Qt::WindowFlags flags, int row, QString device,
                                   QString footprint, const myComponent* s)
    : QDialog(parent, flags), symbol(s)
{
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  auto* content = new QGridLayout;
  // A negative row means a new entry, so the passed device and footprint are ignored and both
  // edits start empty.
  device_edit = new QLineEdit(row < 0 ? QString() : device, this);
  // The validator is parented to the edit, so Qt deletes it with the edit.
  device_edit->setValidator(new QRegExpValidator(rx_list_item, device_edit));
  footprint_edit = new QLineEdit(row < 0 ? QString() : footprint, this);
  footprint_edit->setValidator(new QRegExpValidator(rx_list_item, footprint_edit));
  auto* folder = new QToolButton(this);
  folder->setIcon(QIcon(":/Resources/folder.png"));
  folder->setAutoRaise(true);
  connect(folder, &QToolButton::clicked, this, &win_devices_edit::change_footprint);
  content->addWidget(new QLabel(tr("Device"), this), 0, 0);
  content->addWidget(new QLabel(tr("Footprint"), this), 0, 1);
  content->addWidget(device_edit, 1, 0);
  content->addWidget(footprint_edit, 1, 1);
  content->addWidget(folder, 1, 2);
  // Stretch on the empty third row keeps the edits at the top when the dialog grows.
  content->setRowStretch(2, 1);
  grid->addLayout(content, 0, 0);

  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &win_devices_edit::accept);
  connect(cancel, &QPushButton::clicked, this, &win_devices_edit::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 1, 0);
}

// An empty half would shift the pairs of the devices text when it is read back.
void win_devices_edit::accept()
{
  QString problem;
  // Device is tested before footprint, so when both are empty only the device warning shows.
  if (device_edit->text().isEmpty())
    problem = tr("Invalid Device. Change it.");
  else if (footprint_edit->text().isEmpty())
    problem = tr("Invalid Footprint. Change it.");
  if (!problem.isEmpty()) {
    prompt_message(nullptr, QMessageBox::Warning, "Vimaro", problem);
    return;
  }
  QDialog::accept();
}

void win_devices_edit::change_footprint()
{
  win_add_component chooser(this, dialog_flags, true);
  chooser.select_footprint(footprint_edit->text());
  if (prompt_exec(&chooser) != QDialog::Accepted)
    return;
  const QString path = chooser.current_path();
  // The path bypasses the edit's validator, and ";" separates the devices'
  // pairs.
  if (path.contains(';')) {
    prompt_message(nullptr, QMessageBox::Warning, tr("Warning"),
                   tr("Invalid Footprint. Change it."));
    return;
  }
  // The pad test runs only when the file loads and yields at least one component. A file that
  // fails to load, or one with no component, is taken without it.
  if (load_preview_file(footprint_directory + "/" + path, false) &&
      !preview_view->components.isEmpty() &&
      !symbol->fits_footprint(preview_view->components.first())) {
    prompt_message(nullptr, QMessageBox::Warning, tr("Warning"),
                   tr("Wrong footprint: pad numbers incompatible."));
    return;
  }
  // The edit changes only after both checks pass; Cancel or either warning keeps the old path.
  footprint_edit->setText(path);
}
