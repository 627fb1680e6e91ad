/*
 * Builds a modeless find box whose search member starts as a call to the target editor's own find.
 * Find Next builds the find flags from the case box and the direction radios, then passes the
 * typed text to search. Replacing search therefore changes how every find runs without touching
 * the dialog.
 */
#include "dialogs/win_find_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "dialogs/dialog_layout.h"

win_find_text::win_find_text(QWidget* parent, Qt::WindowFlags flags, QTextEdit* text_target)
    : QDialog(parent, flags), target(text_target),
      search([text_target](const QString& text, QTextDocument::FindFlags flags) {
        // QTextEdit::find selects the match in the editor, so the next search starts after it.
        return text_target->find(text, flags);
      })
{
  setWindowTitle(tr("Find Text"));
  // Modeless, so the editor can still be used while the box stays open.
  setModal(false);
  QGridLayout* grid = new_dialog_grid(this);

  auto* content = new QGridLayout;
  content->addWidget(new QLabel(tr("Text"), this), 0, 0);
  text_edit = new QLineEdit(this);
  content->addWidget(text_edit, 0, 1);
  case_check = new QCheckBox(tr("Case sensitive"), this);
  content->addWidget(case_check, 1, 0);
  auto* direction = new QGroupBox(tr("Direction"), this);
  auto* direction_layout = new QVBoxLayout(direction);
  up_radio = new QRadioButton(tr("Up"), direction);
  down_radio = new QRadioButton(tr("Down"), direction);
  // Down is preselected, so a new box searches forward.
  down_radio->setChecked(true);
  direction_layout->addWidget(up_radio);
  direction_layout->addWidget(down_radio);
  content->addWidget(direction, 1, 1);
  grid->addLayout(content, 0, 0);

  QHBoxLayout* buttons = new_button_row();
  auto* find_button = new QPushButton(tr("Find Next"), this);
  find_button->setAutoDefault(true);
  buttons->addWidget(find_button);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 1, 0);
  connect(find_button, &QPushButton::clicked, this, &win_find_text::find);
  connect(cancel, &QPushButton::clicked, this, &win_find_text::reject);
}

// Not found leaves the target's selection as it was, without a message.
void win_find_text::find()
{
  // Empty flags mean a case-insensitive forward search.
  QTextDocument::FindFlags flags;
  if (case_check->isChecked())
    flags |= QTextDocument::FindCaseSensitively;
  if (up_radio->isChecked())
    flags |= QTextDocument::FindBackward;
  search(text_edit->text(), flags);
}
