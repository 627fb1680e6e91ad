#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QDialog;
class QWidget;

// Every message box, question, file dialog, input dialog and modal dialog run goes through
// here, so that tests can script the answers instead of a person. A null parent means the
// main window.

// A box with buttons of the given texts; returns the index of the button chosen. With a
// geometry, the box opens there when it is valid and leaves there the one it closed with.
int prompt_choice(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                  const QString& text, const QStringList& buttons, int default_button,
                  int escape_button, QRect* geometry = nullptr);
// A box with the toolkit's standard buttons; returns the button chosen.
QMessageBox::StandardButton
prompt_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
               QMessageBox::StandardButton default_button = QMessageBox::NoButton,
               QMessageBox::StandardButton escape_button = QMessageBox::NoButton);

QString prompt_open_file_name(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::Options options = {});
QString prompt_save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::Options options = {});
QString prompt_existing_directory(QWidget* parent, const QString& caption, const QString& dir,
                                  QFileDialog::Options options = QFileDialog::ShowDirsOnly);
QString prompt_text(QWidget* parent, const QString& title, const QString& label,
                    const QString& text, bool* ok);
int prompt_int(QWidget* parent, const QString& title, const QString& label, int value, int min,
               int max, int step, bool* ok);
QString prompt_item(QWidget* parent, const QString& title, const QString& label,
                    const QStringList& items, int current, bool editable, bool* ok);
// Runs a modal dialog; returns its exec() result.
int prompt_exec(QDialog* dialog);

// The scripted answers for tests.
struct prompt_call {
  QString kind;  // "choice", "message", "open", "save", "directory", "text", "int", "item", "exec"
  QString title; // box title, dialog caption or window title
  QString text;  // box text or input label
  bool scripted; // an answer was queued for it
};

// Switches to scripted answers with an empty log and queue.
void prompt_script_begin();
// Queues the answer for the next prompt: an int button index of the box (choice), an int
// StandardButton the box offers (message), a string file or directory name (an empty one is
// Cancel), a string text or item or an int (no value is Cancel), or an int dialog result.
void prompt_script_answer(const QVariant& answer);
// Queues a function that fills in a modal dialog and returns its result.
void prompt_script_dialog(const std::function<int(QDialog*)>& answer);
// Queues Escape for the next prompt of any kind: its escape button, Cancel or Rejected.
void prompt_script_escape();
const QList<prompt_call>& prompt_script_log();
int prompt_script_pending();
// The queued answers no prompt has taken yet, described.
QStringList prompt_script_unused();
// Reports a prompt without an answer and an answer of the wrong kind, which then answer as
// Escape would. Without a report the fault passes silently, as the fuzzer needs.
void prompt_script_report_faults(const std::function<void(const QString&)>& report);
// Back to the real boxes and dialogs.
void prompt_script_end();
