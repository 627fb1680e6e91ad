#pragma once

#include <QString>

class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QWidget;

// The "Options" group that the output dialogs share: a file name, a directory and the
// button that chooses the directory.
struct output_options {
  QGroupBox* group = nullptr;
  QLineEdit* name_edit = nullptr;
  QLineEdit* directory_edit = nullptr;
  QToolButton* folder_button = nullptr;
};

// The group with its name caption; the edits start with the name given and the directory
// of the open file.
output_options make_output_options(const QString& name_caption, const QString& name);
// The row of "Ok" and "Cancel", connected to the dialog's accept and reject.
QHBoxLayout* make_ok_cancel_row(QDialog* dialog);
// The directory chosen from the one in the edit, put into the edit unless cancelled.
void choose_output_directory(QWidget* parent, QLineEdit* directory_edit);
// Warns when the name or the directory is empty, which would write to the file-system root.
bool output_names_given(QWidget* parent, const output_options& options);
// Shows a writer's message, with the main window as parent.
void report_output_error(const QString& message);
