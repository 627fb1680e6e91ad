#pragma once

#include <QString>

class QWidget;

// The program's file dialogs: each returns the chosen path with native separators, or a
// null string when the user cancels. The save dialogs append the extension.
QString ask_open_project(QWidget* parent);
QString ask_save_project(QWidget* parent, const QString& suggested);
QString ask_open_symbol(QWidget* parent);
QString ask_save_symbol(QWidget* parent, const QString& suggested);
QString ask_open_footprint(QWidget* parent);
QString ask_save_footprint(QWidget* parent, const QString& suggested);
QString ask_open_char(QWidget* parent);
QString ask_save_char(QWidget* parent, const QString& suggested);
QString ask_pdf_file(QWidget* parent, const QString& suggested);
QString ask_bom_file(QWidget* parent);
QString ask_directory(QWidget* parent, const QString& caption, const QString& start);
