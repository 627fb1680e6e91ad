/*
 * Defines the process-wide program state with its empty values. reset_program_globals returns each
 * one to that value, clearing the four recent-file slots and the document lists but freeing
 * nothing they point at.
 */
#include "state/globals.h"

QString program_version;
int state_version = 0;
QString symbol_directory;
QString footprint_directory;
QString font_directory;
win_main* main_window = nullptr;
QClipboard* system_clipboard = nullptr;
QSettings* app_settings = nullptr;
quint8 measure_unit = 0;
QString project_directory;
QString environment_language;
bool y_axis_is_up = false;
QString recent_files[4];
quint8 file_type = 0;
myGraphicsView* current_view = nullptr;
myGraphicsScene* current_scene = nullptr;
QTextEdit* current_info_editor = nullptr;
QString current_file_path;
QString current_file_name;
int component_serial = 0;
QList<myGraphicsView*> sheet_views;
myGraphicsView* board_view = nullptr;
QList<QTextEdit*> info_editors;
QList<myGraphicsView*> all_views;
win_style* style_dialog = nullptr;
win_find_text* find_text_dialog = nullptr;

// The settings store, the window and the documents are owned elsewhere; this only forgets
// them.
void reset_program_globals()
{
  program_version.clear();
  state_version = 0;
  symbol_directory.clear();
  footprint_directory.clear();
  font_directory.clear();
  main_window = nullptr;
  system_clipboard = nullptr;
  app_settings = nullptr;
  measure_unit = 0;
  project_directory.clear();
  environment_language.clear();
  y_axis_is_up = false;
  // Each slot is cleared in place; the array keeps its four entries.
  for (QString& f : recent_files)
    f.clear();
  file_type = 0;
  // A document_switch still alive across this call restores the pointers it saved before, not
  // these nulls, when it ends.
  current_view = nullptr;
  current_scene = nullptr;
  current_info_editor = nullptr;
  current_file_path.clear();
  current_file_name.clear();
  component_serial = 0;
  // Clearing these lists drops only the pointers to the sheet views, info editors and views.
  sheet_views.clear();
  board_view = nullptr;
  info_editors.clear();
  all_views.clear();
  style_dialog = nullptr;
  find_text_dialog = nullptr;
}
