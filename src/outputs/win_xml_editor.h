/*
 * Declares the modal XML editor dialog, along with a find dialog that the whole process shares.
 * The dialog holds its text edit, highlighter, menus, actions and row and column labels as public
 * pointers, each null until set. Beside them it keeps the open file's name and a numeric kind. The
 * three open slots sit beside a private file_open that takes such a kind.
 */
#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class Highlighter;
class xml_text_edit;

// The XML editor's find dialog, shared by the whole process; null until one is made.
extern QDialog* xml_find_dialog;
void reset_xml_editor_state();

// The modal XML editor: a design file's uncompressed XML edited as text.
class win_xml_editor : public QDialog {
  Q_OBJECT

public:
  win_xml_editor(QWidget* parent, Qt::WindowFlags flags);
  ~win_xml_editor() override;

  bool maybe_save();

  xml_text_edit* text_edit = nullptr;
  QString file_name;
  quint8 file_kind = 0;
  Highlighter* highlighter = nullptr;
  QMenu* file_menu = nullptr;
  QMenu* edit_menu = nullptr;
  QAction* open_prj_action = nullptr;
  QAction* open_ssf_action = nullptr;
  QAction* open_pff_action = nullptr;
  QAction* save_action = nullptr;
  QAction* save_as_action = nullptr;
  QAction* exit_action = nullptr;
  QAction* undo_action = nullptr;
  QAction* redo_action = nullptr;
  QAction* cut_action = nullptr;
  QAction* copy_action = nullptr;
  QAction* paste_action = nullptr;
  QAction* find_action = nullptr;
  QLabel* row_label = nullptr;
  QLabel* column_label = nullptr;

public slots:
  void file_open_prj();
  void file_open_ssf();
  void file_open_pff();
  // Unlike the open slots, both save slots return a bool that callers can test.
  bool file_save();
  bool file_save_as();
  void menu_edit_open();
  void edit_find();
  void changed_cursor_pos();
  // QDialog calls reject on Escape, and closeEvent comes from the window's close button, so both
  // ways out of the dialog pass through this class.
  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QMenuBar* create_menus();
  QStatusBar* create_status_bar();
  void file_open(quint8 kind);
  bool write_to(const QString& path);
  void set_title(const QString& path);
};
