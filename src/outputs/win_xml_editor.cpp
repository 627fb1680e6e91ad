/*
 * Provides a modal text editor for the program's project, symbol and footprint files as XML.
 * Opening a file reads it, rejects text that unkept_characters flags, and records the file's kind
 * and path. Saving checks the size bounds first, then XML well-formedness, then writes the file
 * and reloads the text. The document's modified flag drives both the [*] mark in the title and the
 * Save action, and closing asks whether to save. The find dialog is kept in a file-scope pointer
 * rather than in the editor itself.
 */
#include "outputs/win_xml_editor.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/dialog_flags.h"
#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "dialogs/win_find_text.h"
#include "outputs/highlighter.h"
#include "outputs/xml_editor_file.h"
#include "outputs/xml_text_edit.h"
#include "state/globals.h"

// Created on first use by edit_find, and deleted and cleared by the editor's destructor.
QDialog* xml_find_dialog = nullptr;

// Forgets the find dialog without deleting it.
void reset_xml_editor_state()
{
  xml_find_dialog = nullptr;
}

namespace {

// Icons are loaded from the Resources prefix; a null icon name leaves the action without one.
QAction* add_action(QMenu* menu, const QString& text, const char* icon = nullptr)
{
  QAction* a = menu->addAction(text);
  if (icon)
    a->setIcon(QIcon(QString(":/Resources/") + icon));
  return a;
}

} // namespace

win_xml_editor::win_xml_editor(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("XML Editor"));
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // The window is at least four fifths of the primary screen each way, for example 1536 x 864 on a
  // 1920 x 1080 screen.
  setMinimumSize(screen.width() * 4 / 5, screen.height() * 4 / 5);
  setSizeGripEnabled(true);
  setModal(true);

  text_edit = new xml_text_edit(this);
  // Editing stays off until a file is loaded, and menu_edit_open treats this enabled state as the
  // test for whether a file is loaded.
  text_edit->setEnabled(false);
  text_edit->setLineWrapMode(QTextEdit::NoWrap);
  QFont font = text_edit->document()->defaultFont();
  font.setPointSize(12);
  text_edit->document()->setDefaultFont(font);
  highlighter = new Highlighter(text_edit->document());

  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(create_menus(), 0, 0);
  grid->addWidget(text_edit, 1, 0);
  grid->addWidget(create_status_bar(), 2, 0);

  connect(text_edit, &QTextEdit::cursorPositionChanged, this, &win_xml_editor::changed_cursor_pos);
  // Save is enabled exactly while the document is modified, and the same signal sets the [*] mark
  // that set_title puts in the title.
  connect(text_edit->document(), &QTextDocument::modificationChanged, save_action,
          &QAction::setEnabled);
  connect(text_edit->document(), &QTextDocument::modificationChanged, this,
          &QWidget::setWindowModified);
  connect(text_edit, &QTextEdit::undoAvailable, undo_action, &QAction::setEnabled);
  connect(text_edit, &QTextEdit::redoAvailable, redo_action, &QAction::setEnabled);
  // Cut and Copy are enabled only while text is selected.
  connect(text_edit, &QTextEdit::copyAvailable, cut_action, &QAction::setEnabled);
  connect(text_edit, &QTextEdit::copyAvailable, copy_action, &QAction::setEnabled);
}

win_xml_editor::~win_xml_editor()
{
  delete xml_find_dialog;
  xml_find_dialog = nullptr;
}

QMenuBar* win_xml_editor::create_menus()
{
  auto* bar = new QMenuBar(this);
  file_menu = bar->addMenu(tr("&File"));
  open_prj_action = add_action(file_menu, tr("Open Project"), "folder_page_white.png");
  open_ssf_action = add_action(file_menu, tr("Open Schematic Symbol"));
  open_pff_action = add_action(file_menu, tr("Open PCB Footprint"));
  file_menu->addSeparator();
  save_action = add_action(file_menu, tr("Save"), "disk.png");
  save_as_action = add_action(file_menu, tr("Save &As..."));
  file_menu->addSeparator();
  exit_action = add_action(file_menu, tr("Exit"));
  // Save As becomes available only after a file has loaded.
  save_action->setEnabled(false);
  save_as_action->setEnabled(false);
  connect(open_prj_action, &QAction::triggered, this, &win_xml_editor::file_open_prj);
  connect(open_ssf_action, &QAction::triggered, this, &win_xml_editor::file_open_ssf);
  connect(open_pff_action, &QAction::triggered, this, &win_xml_editor::file_open_pff);
  connect(save_action, &QAction::triggered, this, &win_xml_editor::file_save);
  connect(save_as_action, &QAction::triggered, this, &win_xml_editor::file_save_as);
  connect(exit_action, &QAction::triggered, this, &QWidget::close);

  edit_menu = bar->addMenu(tr("&Edit"));
  undo_action = add_action(edit_menu, tr("Undo"), "arrow_undo.png");
  redo_action = add_action(edit_menu, tr("Redo"), "arrow_redo.png");
  edit_menu->addSeparator();
  cut_action = add_action(edit_menu, tr("Cut"), "cut.png");
  copy_action = add_action(edit_menu, tr("Copy"), "page_copy.png");
  paste_action = add_action(edit_menu, tr("Paste"), "page_paste.png");
  edit_menu->addSeparator();
  find_action = add_action(edit_menu, tr("Find"), "find.png");
  for (QAction* a : {undo_action, redo_action, cut_action, copy_action})
    a->setEnabled(false);
  connect(undo_action, &QAction::triggered, text_edit, &xml_text_edit::undo);
  connect(redo_action, &QAction::triggered, text_edit, &QTextEdit::redo);
  connect(cut_action, &QAction::triggered, text_edit, &xml_text_edit::cut);
  connect(copy_action, &QAction::triggered, text_edit, &QTextEdit::copy);
  connect(paste_action, &QAction::triggered, text_edit, &QTextEdit::paste);
  connect(find_action, &QAction::triggered, this, &win_xml_editor::edit_find);
  // Paste and Find are refreshed each time the Edit menu opens rather than through signals.
  connect(edit_menu, &QMenu::aboutToShow, this, &win_xml_editor::menu_edit_open);
  return bar;
}

QStatusBar* win_xml_editor::create_status_bar()
{
  auto* bar = new QStatusBar(this);
  // The label width is taken from the bar before any layout has sized it.
  const int width = 4 * bar->width();
  row_label = new QLabel(bar);
  column_label = new QLabel(bar);
  for (QLabel* label : {row_label, column_label}) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMargin(0);
    label->setFixedWidth(width);
    bar->addPermanentWidget(label);
  }
  return bar;
}

void win_xml_editor::file_open_prj()
{
  file_open(file_project);
}

void win_xml_editor::file_open_ssf()
{
  file_open(file_symbol);
}

void win_xml_editor::file_open_pff()
{
  file_open(file_footprint);
}

// The kind changes only with a loaded file, so Save As keeps offering the loaded kind.
void win_xml_editor::file_open(quint8 kind)
{
  // A modified text is offered for saving first; choosing Cancel, or a save that fails, keeps the
  // current file open.
  if (isWindowModified() && !maybe_save())
    return;
  QString name;
  if (kind == file_project)
    name = ask_open_project(this);
  else if (kind == file_symbol)
    name = ask_open_symbol(this);
  else
    name = ask_open_footprint(this);
  if (name.isEmpty())
    return;
  QString xml;
  QString error = editor_file_read(name, xml);
  // Even after a successful read, the text can still be refused by unkept_characters; either error
  // leaves the editor exactly as it was.
  if (error.isEmpty())
    error = xml_text_edit::unkept_characters(xml);
  if (!error.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, tr("Error"), error);
    return;
  }
  // The editor's state changes only after a clean read, so a failed open keeps the old text, kind,
  // path and title.
  text_edit->show_text(xml);
  file_kind = kind;
  file_name = name;
  text_edit->setEnabled(true);
  set_title(name);
  save_as_action->setEnabled(true);
}

void win_xml_editor::set_title(const QString& path)
{
  setWindowTitle(QFileInfo(path).fileName() + tr("[*] - XML Editor"));
}

bool win_xml_editor::file_save()
{
  // Save writes to the loaded path without asking for a name.
  return write_to(file_name);
}

bool win_xml_editor::file_save_as()
{
  QString name;
  if (file_kind == file_project)
    name = ask_save_project(this, file_name);
  else if (file_kind == file_symbol)
    name = ask_save_symbol(this, file_name);
  else
    name = ask_save_footprint(this, file_name);
  // A cancelled dialog, or a write that is refused or fails, keeps the old name and title.
  if (name.isEmpty() || !write_to(name))
    return false;
  file_name = name;
  set_title(name);
  return true;
}

// A text that does not parse would give a file that opens only in part, so it is written
// only when the user insists; one past the editor's bounds is not written at all, so the user
// is not asked about it.
bool win_xml_editor::write_to(const QString& path)
{
  const QString text = text_edit->text();
  // The bound check runs on the UTF-8 bytes, before any parsing.
  const QString bound = editor_save_fault(text.toUtf8());
  if (!bound.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, "Vimaro", bound);
    return false;
  }
  const QString syntax = xml_syntax_error(text);
  // No is both the default and the escape answer, so malformed text is saved only after an
  // explicit Yes.
  if (!syntax.isEmpty() &&
      prompt_message(this, QMessageBox::Warning, "Vimaro",
                     tr("The text is not well-formed XML:\n%1\nSave it anyway?").arg(syntax),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                     QMessageBox::No) != QMessageBox::Yes)
    return false;
  const QString error = editor_file_write(path, text);
  if (!error.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, "Vimaro", error);
    return false;
  }
  // Reloading clears the undo history and the modified mark.
  text_edit->show_text(text);
  return true;
}

bool win_xml_editor::maybe_save()
{
  const int answer = prompt_choice(this, QMessageBox::Warning, "Vimaro",
                                   tr("The file %1 has been modified. Do you want to save it now?")
                                       .arg(QFileInfo(file_name).fileName()),
                                   {tr("&Yes"), tr("&No"), tr("&Cancel")}, 0, 2);
  // Yes saves and returns whether the save went through; No discards the changes and returns true;
  // Cancel, or any other answer, returns false.
  if (answer == 0)
    return file_save();
  return answer == 1;
}

// The window closes when nothing is modified or the user saves or discards; Cancel, or a failed
// save, keeps it open.
void win_xml_editor::closeEvent(QCloseEvent* event)
{
  // QDialog's own handling goes through the empty reject and would never close.
  if (!isWindowModified() || maybe_save())
    event->accept();
  else
    event->ignore();
}

// Left empty so that Escape does not close the editor; closing goes only through closeEvent and
// its save question.
void win_xml_editor::reject() {}

void win_xml_editor::menu_edit_open()
{
  // The text edit's enabled state stands for whether a file is loaded.
  const bool loaded = text_edit->isEnabled();
  paste_action->setEnabled(loaded && text_edit->canPaste());
  find_action->setEnabled(loaded);
}

void win_xml_editor::edit_find()
{
  // The first call creates the dialog with a search that runs in this editor's text; later calls
  // only show it and bring it to the front.
  if (!xml_find_dialog) {
    auto* find = new win_find_text(this, tool_window_flags, text_edit);
    find->search = [this](const QString& text, QTextDocument::FindFlags flags) {
      return text_edit->find_text(text, flags);
    };
    xml_find_dialog = find;
  }
  xml_find_dialog->show();
  xml_find_dialog->raise();
  xml_find_dialog->activateWindow();
}

void win_xml_editor::changed_cursor_pos()
{
  // Rows and columns are shown counting from 1, since the cursor values count from 0.
  row_label->setText(tr("Row") + " " + QString::number(text_edit->cursor_line() + 1));
  column_label->setText(tr("Column") + " " + QString::number(text_edit->cursor_column() + 1));
}
