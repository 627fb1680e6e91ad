/*
 * Edits the current view's page width and height and its organization, title, document number and
 * revision texts; each text row has a button that hands its edit to pick_character. The
 * constructor needs current_view and fills every widget from it. accept refuses an invalid size.
 * When is_changed finds any difference, accept pushes one change_page_and_labelling command
 * holding all six values; an unchanged page closes without a command.
 */
#include "dialogs/win_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "data/my_object.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_size.h"
#include "dialogs/win_unicode_input.h"
#include "state/globals.h"
#include "view/commands/properties_commands.h"
#include "view/my_graphics_view.h"

namespace {

// A missing title-block text reads as empty, so a blank edit over a missing text counts as
// unchanged.
QString text_of(const myObject* text)
{
  return text ? text->text : QString();
}

} // namespace

win_page::win_page(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  Q_ASSERT(current_view);
  setWindowTitle(tr("Page Format and Labelling"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  size_panel = new layout_size(current_view->paper_size_index(), current_view->pagewidth,
                               current_view->pageheight, true);
  grid->addLayout(size_panel, 0, 0);

  auto* labelling = new QGroupBox(tr("Labelling"), this);
  auto* rows = new QGridLayout(labelling);
  organization_edit = add_text_row(rows, 0, tr("Organization"), current_view->organization_text,
                                   &win_page::unicode_input_organization_pressed);
  title_edit = add_text_row(rows, 1, tr("Title"), current_view->title_text,
                            &win_page::unicode_input_title_pressed);
  doc_num_edit = add_text_row(rows, 2, tr("Document Number"), current_view->docnum_text,
                              &win_page::unicode_input_doc_num_pressed);
  rev_edit = add_text_row(rows, 3, tr("Revision"), current_view->rev_text,
                          &win_page::unicode_input_rev_pressed);
  // An empty stretching row below the four text rows keeps them at the top of the group.
  rows->setRowStretch(4, 1);
  grid->addWidget(labelling, 0, 1);

  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &win_page::accept);
  connect(cancel, &QPushButton::clicked, this, &win_page::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // The buttons span both columns, under the size panel and the labelling group.
  grid->addLayout(buttons, 1, 0, 1, 2);
}

QLineEdit* win_page::add_text_row(QGridLayout* grid, int row, const QString& caption,
                                  const myObject* text, void (win_page::*slot)())
{
  // The edit and button start without a parent; adding them to the grid reparents them to the
  // labelling group.
  auto* edit = new QLineEdit(text_of(text));
  edit->setMinimumWidth(200);
  auto* keyboard = new QToolButton;
  keyboard->setIcon(QIcon(":/Resources/keyboard.png"));
  keyboard->setAutoRaise(true);
  // Each row's button is bound to the slot passed in, so the four slots differ only in which edit
  // they pass on.
  connect(keyboard, &QToolButton::clicked, this, slot);
  grid->addWidget(new QLabel(caption), row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(keyboard, row, 2);
  return edit;
}

bool win_page::is_changed() const
{
  // Compares the size rows' values, not their typed text, with the view; the texts go through
  // text_of as the constructor's did.
  return size_panel->width_row->value != current_view->pagewidth ||
         size_panel->height_row->value != current_view->pageheight ||
         organization_edit->text() != text_of(current_view->organization_text) ||
         title_edit->text() != text_of(current_view->title_text) ||
         doc_num_edit->text() != text_of(current_view->docnum_text) ||
         rev_edit->text() != text_of(current_view->rev_text);
}

void win_page::accept()
{
  // A typed size outside the rows' range would otherwise be clamped without a word.
  if (size_panel->width_row->warn_if_invalid(tr("Width")) ||
      size_panel->height_row->warn_if_invalid(tr("Height")))
    return;
  if (is_changed()) {
    page_props values;
    values.pagewidth = size_panel->width_row->value;
    values.pageheight = size_panel->height_row->value;
    values.organization = organization_edit->text();
    values.title = title_edit->text();
    values.docnum = doc_num_edit->text();
    values.rev = rev_edit->text();
    // Updates are off while the command changes the page; turning them back on has Qt schedule a
    // repaint of the view.
    current_view->setUpdatesEnabled(false);
    push_command(new change_page_and_labelling(values));
    current_view->setUpdatesEnabled(true);
  }
  QDialog::accept();
}

void win_page::unicode_input_organization_pressed()
{
  pick_character(this, organization_edit);
}

void win_page::unicode_input_title_pressed()
{
  pick_character(this, title_edit);
}

void win_page::unicode_input_doc_num_pressed()
{
  pick_character(this, doc_num_edit);
}

void win_page::unicode_input_rev_pressed()
{
  pick_character(this, rev_edit);
}
