/*
 * A modal character picker that opens just below a line edit through pick_character. set_lineedit
 * makes the edit the CharacterWidget's target, saves its palette and paints its base yellow. The
 * destructor puts the saved palette back. The two radio buttons switch the widget's set letter and
 * count and then repaint it.
 */
#include "dialogs/win_unicode_input.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "dialogs/character_widget.h"

win_unicode_input::win_unicode_input(QWidget* parent, Qt::WindowFlags flags, QPoint position)
    : QDialog(parent, flags)
{
  setWindowTitle(tr("Insert Character"));
  setModal(true);
  move(position);
  // characters is created first, so the scroll area below can take it.
  characters = new CharacterWidget(this);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(8, 8, 8, 8);

  auto* group = new QGroupBox(tr("Group"), this);
  auto* group_layout = new QVBoxLayout(group);
  electronic_button = new QRadioButton(tr("Electronic"), group);
  others_button = new QRadioButton(tr("Others"), group);
  electronic_button->setChecked(true);
  group_layout->addWidget(electronic_button);
  group_layout->addWidget(others_button);
  group_layout->addStretch();
  connect(electronic_button, &QRadioButton::toggled, this, &win_unicode_input::set_electronic);
  connect(others_button, &QRadioButton::toggled, this, &win_unicode_input::set_accented);
  grid->addWidget(group, 0, 0);

  auto* list = new QGroupBox(tr("List"), this);
  auto* list_layout = new QVBoxLayout(list);
  auto* scroll = new QScrollArea(list);
  scroll->setWidget(characters);
  list_layout->addWidget(scroll);
  grid->addWidget(list, 0, 1);
}

win_unicode_input::~win_unicode_input()
{
  // The picker may close before an edit was bound to it.
  if (characters->target)
    characters->target->setPalette(saved_palette);
}

void win_unicode_input::set_lineedit(QLineEdit* edit)
{
  characters->target = edit;
  // The palette is saved before it is marked, so the destructor can restore the original.
  saved_palette = edit->palette();
  QPalette marked = saved_palette;
  // All three colour groups are marked, so the yellow shows whether or not the edit has focus.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    marked.setColor(group, QPalette::Base, QColor(255, 255, 0));
  edit->setPalette(marked);
  edit->setFocus();
}

void win_unicode_input::set_electronic(bool)
{
  characters->set = 'E';
  characters->count = 2;
  characters->update();
}

void win_unicode_input::set_accented(bool)
{
  characters->set = 'A';
  characters->count = 4;
  characters->update();
}

void pick_character(QWidget* parent, QLineEdit* edit)
{
  // A global point just below the bottom-left corner of the edit.
  const QPoint below = edit->mapToGlobal(QPoint(0, edit->height()));
  // The picker lives on the stack, so it is destroyed on return and that restores the edit's
  // palette.
  win_unicode_input picker(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint, below);
  picker.raise();
  picker.activateWindow();
  picker.set_lineedit(edit);
  // Blocks until the picker is closed.
  prompt_exec(&picker);
}
