#pragma once

#include <QList>
#include <QString>

class QClipboard;
class QSettings;
class QTextEdit;
class myGraphicsScene;
class myGraphicsView;
class win_find_text;
class win_main;
class win_style;

// Process-wide program state, set at start and by the main window.
extern QString program_version;
extern int state_version;
extern QString symbol_directory;
extern QString footprint_directory;
extern QString font_directory;
extern win_main* main_window;
extern QClipboard* system_clipboard;
extern QSettings* app_settings;
extern quint8 measure_unit;
extern QString project_directory;
extern QString environment_language;
extern bool y_axis_is_up;
extern QString recent_files[4];
extern quint8 file_type;
extern myGraphicsView* current_view;
extern myGraphicsScene* current_scene;
extern QTextEdit* current_info_editor;

// The open file and the project's documents.
extern QString current_file_path;
extern QString current_file_name;
extern int component_serial;
extern QList<myGraphicsView*> sheet_views;
extern myGraphicsView* board_view;
extern QList<QTextEdit*> info_editors;
extern QList<myGraphicsView*> all_views;

// The modeless dialogs of the current info text; null until first used.
extern win_style* style_dialog;
extern win_find_text* find_text_dialog;

// File types.
enum : quint8 { file_none = 0, file_project = 1, file_symbol = 2, file_footprint = 3 };

void reset_program_globals();
