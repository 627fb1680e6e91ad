/*
 * Builds the "Add" dialog: one radio button per document kind, each paired with a name field
 * prefilled by the main window's default name for that kind. Toggling a radio shows only the
 * checked kind's name field. Accepting checks the name and passes kind and name to the main
 * window, then marks the project modified.
 */
#include "dialogs/win_add_document.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/dialog_layout.h"
#include "state/globals.h"

win_add_document::win_add_document(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Add"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  auto* group = new QGroupBox(tr("Type"), this);
  auto* group_grid = new QGridLayout(group);
  const QString texts[3] = {tr("New Schematic"), tr("New Board"), tr("New Info")};
  const char* icons[3] = {":/Resources/schematic.png", ":/Resources/board.png",
                          ":/Resources/script.png"};
  for (int i = 0; i < 3; ++i) {
    kind_radios[i] = new QRadioButton(texts[i], group);
    kind_radios[i]->setIcon(QIcon(icons[i]));
    kind_radios[i]->setIconSize(QSize(24, 22));
    // The loop index doubles as the document kind passed as a char (0 schematic, 1 board, 2 info),
    // so texts and icons must keep this order; accept passes the same char to add_document.
    name_edits[i] = new QLineEdit(main_window->default_document_name(char(i)), group);
    // Only the first field starts visible, to match the first radio being checked below.
    name_edits[i]->setVisible(i == 0);
    group_grid->addWidget(kind_radios[i], i, 0);
    group_grid->addWidget(name_edits[i], i, 1);
  }
  kind_radios[0]->setChecked(true);
  // A project has one board at most.
  kind_radios[1]->setEnabled(!board_view);
  for (QRadioButton* r : kind_radios)
    connect(r, &QRadioButton::toggled, this, &win_add_document::change_type);
  grid->addWidget(group, 0, 0);
  grid->addLayout(new_ok_cancel_row(this, tr("Ok")), 1, 0);
}

// The signal argument is ignored: every toggle recomputes all three fields from the checked
// states, so the unchecked and the checked button firing both end with the checked kind's field
// visible.
void win_add_document::change_type(bool)
{
  for (int i = 0; i < 3; ++i)
    name_edits[i]->setVisible(kind_radios[i]->isChecked());
}

void win_add_document::accept()
{
  // kind stays -1 only when no radio is checked; the dialog then closes without adding anything.
  int kind = -1;
  for (int i = 0; i < 3; ++i)
    if (kind_radios[i]->isChecked())
      kind = i;
  if (kind < 0) {
    QDialog::accept();
    return;
  }
  const QString name = name_edits[kind]->text();
  // A blank or spaces-only name is refused, but a non-blank name is passed on untrimmed.
  if (name.trimmed().isEmpty()) {
    prompt_message(this, QMessageBox::Warning, tr("Error"), tr("A document needs a name"));
    return;
  }
  if (!main_window->check_document_name(name, -1))
    return;
  main_window->add_document(char(kind), name);
  // Documents are added outside the undo stacks.
  main_window->mark_project_modified();
  QDialog::accept();
}
