/*
 * Runs the character editor: a menu bar above panels for draw or erase mode, character width, a
 * background character and the char_editor canvas. Edits go through the canvas's undo stack.
 * Whether that stack can undo decides the window's modified mark and the Undo, Redo and Save
 * entries, and every stack change refreshes the width list. Saving writes the char file, clears
 * the stack, refills the background list and puts the character into the running font. New, Open
 * and closing the window all ask maybe_save first.
 */
#include "outputs/win_char_editor.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "data/font_file.h"
#include "outputs/char_commands.h"
#include "outputs/char_editor.h"
#include "outputs/font_update.h"
#include "state/globals.h"

namespace {

// Widths 1 to max_width sit at combo index width - 1, so the default of 11 is index 10.
constexpr int default_width = 11;
constexpr int max_width = 20;

QString editor_title(const QString& name)
{
  // "[*]" is where Qt shows the modified mark while setWindowModified(true) holds.
  return name + QObject::tr("[*] - Char Editor");
}

} // namespace

win_char_editor::win_char_editor(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(create_menus(), 0, 0);
  grid->addWidget(create_panels(), 1, 0);
  // The width is set only after create_panels, because the canvas is made there.
  canvas->character.width = default_width;
  setWindowTitle(editor_title(tr("New")));

  // Escape gets its own action because reject does nothing. Pressing it cancels a half-started
  // line instead of closing the dialog.
  escape_action = new QAction(this);
  escape_action->setShortcut(Qt::Key_Escape);
  addAction(escape_action);
  connect(escape_action, &QAction::triggered, this, &win_char_editor::actions_escape);
  // Whether anything can be undone is what marks the window as modified.
  connect(&canvas->undo_stack, &QUndoStack::canUndoChanged, this,
          &win_char_editor::edit_can_undo_changed);
  connect(&canvas->undo_stack, &QUndoStack::canRedoChanged, this,
          &win_char_editor::edit_can_redo_changed);
  // Undoing a width change shows the restored width.
  connect(&canvas->undo_stack, &QUndoStack::indexChanged, this, &win_char_editor::show_width);
}

QWidget* win_char_editor::create_menus()
{
  auto* bar = new QMenuBar(this);
  QMenu* file_menu = bar->addMenu(tr("&File"));
  new_action = file_menu->addAction(tr("New"), this, &win_char_editor::file_new);
  open_action = file_menu->addAction(tr("Open"), this, &win_char_editor::file_open);
  file_menu->addSeparator();
  save_action = file_menu->addAction(tr("Save"), this, &win_char_editor::file_save);
  // Save starts disabled; menu_file_open re-enables it each time the File menu is about to show.
  save_action->setEnabled(false);
  save_as_action = file_menu->addAction(tr("Save &As..."), this, &win_char_editor::file_save_as);
  file_menu->addSeparator();
  exit_action = file_menu->addAction(tr("Exit"), this, &QWidget::close);
  connect(file_menu, &QMenu::aboutToShow, this, &win_char_editor::menu_file_open);

  QMenu* edit_menu = bar->addMenu(tr("&Edit"));
  undo_action =
      edit_menu->addAction(tr("Undo"), this, &win_char_editor::edit_undo, QKeySequence("Ctrl+Z"));
  redo_action =
      edit_menu->addAction(tr("Redo"), this, &win_char_editor::edit_redo, QKeySequence("Ctrl+Y"));
  undo_action->setEnabled(false);
  redo_action->setEnabled(false);
  return bar;
}

QWidget* win_char_editor::create_panels()
{
  auto* panels = new QWidget(this);
  auto* grid = new QGridLayout(panels);
  grid->setSpacing(6);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setRowStretch(3, 1);

  auto* mode_group = new QGroupBox(tr("Mode"), panels);
  auto* mode_grid = new QGridLayout(mode_group);
  mode_picture = new QLabel(mode_group);
  mode_picture->setPixmap(QPixmap(":/Resources/mode_draw.png"));
  draw_radio = new QRadioButton(tr("Draw mode"), mode_group);
  draw_radio->setChecked(true);
  erase_radio = new QRadioButton(tr("Erase mode"), mode_group);
  mode_grid->addWidget(mode_picture, 0, 0, 2, 1);
  mode_grid->addWidget(draw_radio, 0, 2);
  mode_grid->addWidget(erase_radio, 1, 2);
  mode_grid->setColumnStretch(1, 1);
  connect(draw_radio, &QRadioButton::toggled, this, &win_char_editor::set_tool_draw);
  connect(erase_radio, &QRadioButton::toggled, this, &win_char_editor::set_tool_erase);
  grid->addWidget(mode_group, 0, 0);

  auto* properties = new QGroupBox(tr("Properties"), panels);
  auto* properties_grid = new QGridLayout(properties);
  width_combo = new QComboBox(properties);
  for (int w = 1; w <= max_width; ++w)
    width_combo->addItem(QString::number(w));
  // The index is set before the signal is connected, so the starting width pushes no undo command.
  width_combo->setCurrentIndex(default_width - 1);
  properties_grid->addWidget(new QLabel(tr("Char width:"), properties), 0, 0);
  properties_grid->addWidget(width_combo, 0, 1);
  connect(width_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &win_char_editor::char_width_changed);
  grid->addWidget(properties, 1, 0);

  auto* background_group = new QGroupBox(tr("Background Char"), panels);
  auto* background_grid = new QGridLayout(background_group);
  background_check = new QCheckBox(tr("Show this char in the background:"), background_group);
  background_combo = new QComboBox(background_group);
  background_combo->setEnabled(false);
  // The list is filled while the combo is still disabled; it is enabled only when the check box is
  // ticked.
  fill_background_list();
  background_grid->addWidget(background_check, 0, 0, 1, 2);
  background_grid->addWidget(background_combo, 1, 1);
  connect(background_check, &QCheckBox::stateChanged, this, &win_char_editor::background_on_off);
  connect(background_combo, QOverload<int>::of(&QComboBox::activated), this,
          &win_char_editor::background_changed);
  grid->addWidget(background_group, 2, 0);

  auto* character_group = new QGroupBox(tr("Character"), panels);
  auto* character_layout = new QGridLayout(character_group);
  canvas = new char_editor(character_group);
  character_layout->addWidget(canvas, 0, 0);
  // The canvas spans rows 0 to 3 of column 1, and row 3 takes the spare height.
  grid->addWidget(character_group, 0, 1, 4, 1);
  return panels;
}

void win_char_editor::file_new()
{
  if (!maybe_save())
    return;
  // The undo stack is cleared so older commands cannot act on the blank character. Clearing it
  // also drops canUndo, which removes the modified mark.
  canvas->character.strokes.clear();
  canvas->character.dots.clear();
  canvas->character.width = default_width;
  canvas->undo_stack.clear();
  // With file_name "New" and new_char true, Save writes nothing until Save As gives the character
  // a file.
  file_name = "New";
  new_char = true;
  setWindowModified(false);
  setWindowTitle(editor_title(tr("New")));
  show_width();
  save_action->setEnabled(false);
  canvas->update();
}

void win_char_editor::file_open()
{
  if (!maybe_save())
    return;
  const QString name = ask_open_char(this);
  if (name.isEmpty())
    return;
  font_char read;
  // The file is read into a local first, so a failed read leaves the canvas untouched.
  const QString error = vfont_char_read(name, &read);
  if (!error.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, "Vimaro", error);
    return;
  }
  // Other widths would fall outside the width list.
  read.width = qint8(std::clamp(int(read.width), 1, max_width));
  canvas->character.width = read.width;
  canvas->character.strokes = read.strokes;
  canvas->character.dots = read.dots;
  canvas->undo_stack.clear();
  set_file(name);
  show_width();
  canvas->update();
}

bool win_char_editor::file_save()
{
  // A new character has no file, so this returns false without writing.
  return !new_char && save_to(file_name);
}

bool win_char_editor::file_save_as()
{
  // Offers the current file unless the character is new. An empty name means cancelled and returns
  // false.
  const QString name = ask_save_char(this, new_char ? QString() : file_name);
  return !name.isEmpty() && save_to(name);
}

void win_char_editor::set_file(const QString& path)
{
  file_name = path;
  new_char = false;
  // The title shows the file's base name without its extension.
  setWindowTitle(editor_title(QFileInfo(path).completeBaseName()));
  setWindowModified(false);
}

bool win_char_editor::save_to(const QString& path)
{
  const QString error = vfont_char_write(path, &canvas->character);
  if (!error.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, "Vimaro", error);
    return false;
  }
  // Clearing the stack makes canUndo false, and set_file clears the modified mark as well.
  canvas->undo_stack.clear();
  set_file(path);

  // The saved file may be new in the font directory, so the list is refilled. The shown entry is
  // then found again by its exact text; if it is gone, the refilled list's own selection stays.
  const QString shown = background_combo->currentText();
  fill_background_list();
  const int again = background_combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (again >= 0)
    background_combo->setCurrentIndex(again);
  // Re-applying the check state reloads the background from the refreshed list, or keeps it
  // cleared.
  background_on_off(background_check->checkState());

  // The base name is read as hex, so "0041.chr" goes into the font as code 0x41; a name that is
  // not hex gives 0.
  put_into_vector_font(canvas->character, QFileInfo(path).completeBaseName().toInt(nullptr, 16));
  return true;
}

bool win_char_editor::maybe_save()
{
  if (!isWindowModified())
    return true;
  const int answer = prompt_choice(this, QMessageBox::Warning, "Vimaro",
                                   tr("The char has been modified. Do you want to save it now?"),
                                   {tr("&Yes"), tr("&No"), tr("&Cancel")}, 0, 2);
  // Answers are 0 Yes, 1 No and 2 Cancel, with Yes the default and Cancel the escape. Yes returns
  // the save's result, so a failed or cancelled save keeps the character. No discards it, and
  // Cancel returns false.
  if (answer == 0)
    return new_char ? file_save_as() : file_save();
  return answer == 1;
}

void win_char_editor::closeEvent(QCloseEvent* event)
{
  // QDialog's own handling goes through the empty reject and would never close.
  if (maybe_save())
    event->accept();
  else
    event->ignore();
}

// Kept empty so the dialog's own reject path never closes it; Escape is handled by escape_action
// instead.
void win_char_editor::reject() {}

void win_char_editor::edit_undo()
{
  canvas->undo_stack.undo();
}

void win_char_editor::edit_redo()
{
  canvas->undo_stack.redo();
}

void win_char_editor::menu_file_open()
{
  // Save is offered only when there is something to undo and the character already has a file.
  save_action->setEnabled(canvas->undo_stack.canUndo() && !new_char);
}

void win_char_editor::edit_can_undo_changed(bool can)
{
  // The modified mark follows undo availability. Undoing back to the last save, where the stack
  // was cleared, removes the mark again.
  setWindowModified(can);
  undo_action->setEnabled(can);
}

void win_char_editor::edit_can_redo_changed(bool can)
{
  redo_action->setEnabled(can);
}

void win_char_editor::actions_escape()
{
  // Drops a line whose first point was set but not yet finished.
  canvas->first_point_set = false;
  canvas->update();
}

void win_char_editor::char_width_changed(int index)
{
  // An empty combo gives index -1, which is skipped; index 4 means width 5. Pushing char_set_width
  // makes the change undoable.
  const qint8 width = qint8(index + 1);
  if (index >= 0 && width != canvas->character.width)
    canvas->undo_stack.push(new char_set_width(canvas, canvas->character.width, width));
}

void win_char_editor::show_width()
{
  // Blocking the combo's signals keeps char_width_changed from pushing a new command while an undo
  // or redo is being shown.
  const QSignalBlocker blocker(width_combo);
  width_combo->setCurrentIndex(canvas->character.width - 1);
}

void win_char_editor::set_mode(char mode, const QString& picture)
{
  canvas->mode = mode;
  mode_picture->setPixmap(QPixmap(picture));
  canvas->first_point_set = false;
  // Switching the tool drops any half-started line and the hover state belonging to the old mode.
  canvas->reset_hover();
}

void win_char_editor::set_tool_draw(bool on)
{
  if (on)
    set_mode('D', ":/Resources/mode_draw.png");
}

void win_char_editor::set_tool_erase(bool on)
{
  if (on)
    set_mode('E', ":/Resources/mode_erase.png");
}

void win_char_editor::fill_background_list()
{
  background_combo->clear();
  // Only files in the font directory are listed, sorted by name. Each four-character base becomes
  // an item such as "A  0041", pairing the glyph with its hex code.
  const QFileInfoList files = QDir(font_directory).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& info : files) {
    const QString base = info.completeBaseName();
    if (base.size() == 4)
      background_combo->addItem(QChar(base.toInt(nullptr, 16)) + QString("  ") + base);
  }
}

void win_char_editor::background_changed(int index)
{
  const QString text = background_combo->itemText(index);
  if (text.isEmpty())
    return;
  // mid(3) skips the glyph and the two spaces, leaving the four hex digits that name the .chr
  // file.
  const QString path = font_directory + "/" + text.mid(3) + ".chr";
  // The background is read straight into the canvas; on an error the message is shown and no
  // repaint is requested.
  const QString error = vfont_char_read(path, &canvas->background);
  if (!error.isEmpty())
    prompt_message(this, QMessageBox::Warning, "Vimaro", error);
  else
    canvas->update();
}

void win_char_editor::background_on_off(int state)
{
  const bool on = state == Qt::Checked;
  background_combo->setEnabled(on);
  if (on) {
    // Re-checking reloads the current selection. With an empty list the index is -1, itemText
    // gives empty text, and background_changed returns at once.
    background_changed(background_combo->currentIndex());
  } else {
    canvas->background.strokes.clear();
    canvas->background.dots.clear();
  }
  canvas->update();
}
