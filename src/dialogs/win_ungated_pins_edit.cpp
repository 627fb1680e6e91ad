/*
 * An edit dialog for one ungated pin: a pin number and a net name, both checked before the dialog
 * may close. accept rejects a number of zero or below, an empty net and a number already in use.
 * is_pin_free decides the last case from the caller's other table rows and from the drawing: in a
 * project, the first selected component's pins; otherwise, the current scene's objects. In a
 * project the pin field is disabled, so only the net can be changed.
 */
#include "dialogs/win_ungated_pins_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

#include "app/prompt.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "dialogs/dialog_layout.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Both pin and partpin objects count as using the number.
bool has_pin(const QList<myObject*>& objects, int number)
{
  for (const myObject* o : objects)
    if ((o->type == type_pin || o->type == type_partpin) && o->number == number)
      return true;
  return false;
}

} // namespace

win_ungated_pins_edit::win_ungated_pins_edit(QWidget* parent, Qt::WindowFlags flags, int r,
                                             QString pin, QString net, QStringList pins)
    : QDialog(parent, flags), row(r), table_pins(pins)
{
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  auto* content = new QGridLayout;
  // A new pin (r below 0) starts with empty fields and ignores the texts passed in.
  pin_edit = new QLineEdit(r < 0 ? QString() : pin, this);
  pin_edit->setValidator(new QRegExpValidator(rx_pin_number, pin_edit));
  // In a project only the net of an ungated pin may change.
  pin_edit->setEnabled(file_type != file_project);
  net_edit = new QLineEdit(r < 0 ? QString() : net, this);
  net_edit->setValidator(new QRegExpValidator(rx_list_item, net_edit));
  content->addWidget(new QLabel(tr("Pin"), this), 0, 0);
  content->addWidget(new QLabel(tr("Net"), this), 0, 1);
  content->addWidget(pin_edit, 1, 0);
  content->addWidget(net_edit, 1, 1);
  content->setRowStretch(2, 1);
  grid->addLayout(content, 0, 0);

  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &win_ungated_pins_edit::accept);
  connect(cancel, &QPushButton::clicked, this, &win_ungated_pins_edit::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 1, 0);
}

// Partpins and the table's other rows count too: a number used twice would give the pin
// two nets and make every footprint fail to fit.
bool win_ungated_pins_edit::is_pin_free(int number) const
{
  for (int i = 0; i < table_pins.size(); ++i)
    if (i != row && table_pins[i].toInt() == number)
      return false;
  // With no view, only the table rows are checked.
  if (!current_view)
    return true;
  if (file_type == file_project) {
    const QList<myComponent*>& chosen = current_view->selected_components;
    // With no component selected, any number counts as free.
    return chosen.isEmpty() || !has_pin(chosen.first()->objects, number);
  }
  return !has_pin(current_scene->objects, number);
}

void win_ungated_pins_edit::accept()
{
  // Empty or non-numeric text reads as 0 and is caught by the first test.
  const int pin = pin_edit->text().toInt();
  const QString net = net_edit->text().trimmed();
  QString problem;
  // Only the first problem found is reported.
  if (pin <= 0)
    problem = tr("Invalid Pin. Change it.");
  else if (net.isEmpty())
    problem = tr("Invalid Net. Change it.");
  else if (!is_pin_free(pin))
    problem = tr("Duplicated Pin. Change it.");
  if (!problem.isEmpty()) {
    prompt_message(nullptr, QMessageBox::Warning, "Vimaro", problem);
    return;
  }
  // Stored trimmed: " GND" would otherwise become a net of its own.
  net_edit->setText(net);
  QDialog::accept();
}
