/*
 * Declares the character editor dialog whose slots the menus, panels and undo stack call. The
 * canvas holds the character being edited and its undo stack, while file_name and new_char track
 * the file it belongs to. save_to and maybe_save are public so that saving and the unsaved-changes
 * prompt can be reached from outside the dialog.
 */
#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class char_editor;

// The modal character editor: one character of the stroke font drawn on a grid and saved
// as a character file and into the running font.
class win_char_editor : public QDialog {
  Q_OBJECT

public:
  win_char_editor(QWidget* parent, Qt::WindowFlags flags);

  bool save_to(const QString& path);
  bool maybe_save();

  char_editor* canvas = nullptr;
  QAction* new_action = nullptr;
  QAction* open_action = nullptr;
  QAction* save_action = nullptr;
  QAction* save_as_action = nullptr;
  QAction* exit_action = nullptr;
  QAction* undo_action = nullptr;
  QAction* redo_action = nullptr;
  QAction* escape_action = nullptr;
  QLabel* mode_picture = nullptr;
  QRadioButton* draw_radio = nullptr;
  QRadioButton* erase_radio = nullptr;
  QComboBox* width_combo = nullptr;
  QCheckBox* background_check = nullptr;
  QComboBox* background_combo = nullptr;
  // Stays "New" until a file is opened or saved, and is the path that Save writes to.
  QString file_name = "New";
  // While true, Save writes nothing, Save As offers no name, and maybe_save's Yes goes to Save As.
  bool new_char = true;

public slots:
  void file_new();
  void file_open();
  bool file_save();
  bool file_save_as();
  void edit_undo();
  void edit_redo();
  void menu_file_open();
  void edit_can_undo_changed(bool can);
  void edit_can_redo_changed(bool can);
  void actions_escape();
  void char_width_changed(int index);
  void set_tool_draw(bool on);
  void set_tool_erase(bool on);
  void fill_background_list();
  void background_changed(int index);
  void background_on_off(int state);
  // Overridden to do nothing, so the dialog closes only through closeEvent.
  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QWidget* create_menus();
  QWidget* create_panels();
  void set_mode(char mode, const QString& picture);
  void show_width();
  void set_file(const QString& path);
};
