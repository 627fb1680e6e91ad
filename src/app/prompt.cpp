/*
 * Sends every message box, file dialog, input dialog and modal dialog run either to the real Qt
 * widget or, in scripted mode, to a queue of prepared answers. prompt_script_begin turns the mode
 * on and empties the queue and the call log. In scripted mode each prompt appends a prompt_call to
 * the log and takes one answer through next_answer, which checks that the answer fits the prompt.
 * A prompt with nothing queued, or an answer that does not fit, goes to the optional reporter, and
 * the prompt then answers as Escape would.
 */
#include "app/prompt.h"

#include <QDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QQueue>

#include "app/win_main.h"
#include "state/globals.h"

namespace {

// One queued answer: a value, a function that drives a modal dialog, or Escape; each
// prompt_script_* function sets only one of the three.
struct scripted_answer {
  QVariant value;
  std::function<int(QDialog*)> dialog;
  bool escape = false;
};

// True between prompt_script_begin and prompt_script_end; every prompt checks it before doing
// anything else.
bool scripted = false;
QQueue<scripted_answer> answers;
// Every prompt asked in scripted mode, in order, including those that found no answer.
QList<prompt_call> calls;
std::function<void(const QString&)> report_fault;

QString describe(const scripted_answer& a)
{
  if (a.escape)
    return "Escape";
  if (a.dialog)
    return "a dialog function";
  if (!a.value.isValid())
    return "no value";
  return QString("%1 \"%2\"").arg(a.value.typeName(), a.value.toString());
}

QString describe(const prompt_call& c)
{
  return QString("%1 prompt \"%2\" (%3)").arg(c.kind, c.title, c.text);
}

// With no reporter set, the fault is dropped and only the Escape-like answer remains.
void fault(const QString& message)
{
  if (report_fault)
    report_fault(message);
}

// Takes the next queued answer in scripted mode if `fits` accepts it; false makes the prompt
// answer as Escape would. A missing answer or one of the wrong kind is a fault.
bool next_answer(const QString& kind, const QString& title, const QString& text,
                 scripted_answer* out, const std::function<bool(const scripted_answer&)>& fits)
{
  // The call is logged before the queue is checked, so unscripted prompts appear in the log too.
  const bool have = !answers.isEmpty();
  calls.append({kind, title, text, have});
  if (!have) {
    fault("unscripted " + describe(calls.last()));
    return false;
  }
  *out = answers.dequeue();
  if (out->escape)
    return false;
  if (fits(*out))
    return true;
  fault(describe(calls.last()) + " got an answer of the wrong kind: " + describe(*out));
  return false;
}

bool is_int(const scripted_answer& a)
{
  return !a.dialog && a.value.userType() == QMetaType::Int;
}

bool is_name(const scripted_answer& a)
{
  return !a.dialog && a.value.userType() == QMetaType::QString;
}

// Input dialogs take a value of their kind, or no value for Cancel.
bool is_input(const scripted_answer& a, int type)
{
  // For prompt_int, QVariant(5) fits, an invalid QVariant fits and means Cancel, and QVariant("5")
  // does not fit.
  return !a.dialog && (!a.value.isValid() || a.value.userType() == type);
}

// A scripted empty name is a Cancel, which the real dialogs give as a null string.
QString file_answer(const QVariant& value)
{
  // A null string and an empty string both come back null.
  const QString name = value.toString();
  return name.isEmpty() ? QString() : name;
}

// A null parent means the main window.
QWidget* owner(QWidget* parent)
{
  return parent ? parent : main_window;
}

} // namespace

int prompt_choice(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                  const QString& text, const QStringList& buttons, int default_button,
                  int escape_button, QRect* geometry)
{
  if (scripted) {
    scripted_answer a;
    const auto fits = [&](const scripted_answer& x) {
      // With buttons {"Save", "Discard", "Cancel"}, only the answers 0 to 2 fit; 3 or -1 is a
      // fault and gives escape_button.
      return is_int(x) && x.value.toInt() >= 0 && x.value.toInt() < buttons.size();
    };
    return next_answer("choice", title, text, &a, fits) ? a.value.toInt() : escape_button;
  }
  QMessageBox box(icon, title, text, QMessageBox::NoButton, owner(parent));
  QList<QPushButton*> made;
  for (const QString& b : buttons)
    made.append(box.addButton(b, QMessageBox::ActionRole));
  // Out-of-range indexes such as -1 leave the box without a default or escape button.
  if (default_button >= 0 && default_button < made.size())
    box.setDefaultButton(made[default_button]);
  if (escape_button >= 0 && escape_button < made.size())
    box.setEscapeButton(made[escape_button]);
  if (geometry && geometry->isValid())
    box.setGeometry(*geometry);
  box.exec();
  if (geometry)
    *geometry = box.geometry();
  // A box closed without one of these buttons gives -1, which maps to escape_button.
  const int chosen = made.indexOf(static_cast<QPushButton*>(box.clickedButton()));
  return chosen < 0 ? escape_button : chosen;
}

QMessageBox::StandardButton prompt_message(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton default_button,
                                           QMessageBox::StandardButton escape_button)
{
  if (scripted) {
    scripted_answer a;
    const auto fits = [&](const scripted_answer& x) {
      // The scripted button must be one the box offers: with Yes|No, an answer of QMessageBox::Ok
      // is a fault.
      return is_int(x) && buttons.testFlag(QMessageBox::StandardButton(x.value.toInt()));
    };
    if (!next_answer("message", title, text, &a, fits))
      return escape_button != QMessageBox::NoButton ? escape_button : QMessageBox::Ok;
    return static_cast<QMessageBox::StandardButton>(a.value.toInt());
  }
  QMessageBox box(icon, title, text, buttons, owner(parent));
  if (default_button != QMessageBox::NoButton)
    box.setDefaultButton(default_button);
  if (escape_button != QMessageBox::NoButton)
    box.setEscapeButton(escape_button);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString prompt_open_file_name(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::Options options)
{
  if (scripted) {
    scripted_answer a;
    return next_answer("open", caption, dir, &a, is_name) ? file_answer(a.value) : QString();
  }
  return QFileDialog::getOpenFileName(owner(parent), caption, dir, filter, nullptr, options);
}

QString prompt_save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::Options options)
{
  if (scripted) {
    scripted_answer a;
    return next_answer("save", caption, dir, &a, is_name) ? file_answer(a.value) : QString();
  }
  return QFileDialog::getSaveFileName(owner(parent), caption, dir, filter, nullptr, options);
}

QString prompt_existing_directory(QWidget* parent, const QString& caption, const QString& dir,
                                  QFileDialog::Options options)
{
  if (scripted) {
    scripted_answer a;
    return next_answer("directory", caption, dir, &a, is_name) ? file_answer(a.value) : QString();
  }
  return QFileDialog::getExistingDirectory(owner(parent), caption, dir, options);
}

QString prompt_text(QWidget* parent, const QString& title, const QString& label,
                    const QString& text, bool* ok)
{
  if (scripted) {
    scripted_answer a;
    const auto fits = [](const scripted_answer& x) { return is_input(x, QMetaType::QString); };
    // An Escape, a fault and an invalid QVariant all give ok false and a null string.
    const bool have = next_answer("text", title, label, &a, fits) && a.value.isValid();
    if (ok)
      *ok = have;
    return have ? a.value.toString() : QString();
  }
  return QInputDialog::getText(owner(parent), title, label, QLineEdit::Normal, text, ok);
}

int prompt_int(QWidget* parent, const QString& title, const QString& label, int value, int min,
               int max, int step, bool* ok)
{
  if (scripted) {
    scripted_answer a;
    const auto fits = [](const scripted_answer& x) { return is_input(x, QMetaType::Int); };
    const bool have = next_answer("int", title, label, &a, fits) && a.value.isValid();
    if (ok)
      *ok = have;
    // On Cancel the start value comes back, with ok false.
    return have ? a.value.toInt() : value;
  }
  return QInputDialog::getInt(owner(parent), title, label, value, min, max, step, ok);
}

QString prompt_item(QWidget* parent, const QString& title, const QString& label,
                    const QStringList& items, int current, bool editable, bool* ok)
{
  if (scripted) {
    scripted_answer a;
    const auto fits = [](const scripted_answer& x) { return is_input(x, QMetaType::QString); };
    const bool have = next_answer("item", title, label, &a, fits) && a.value.isValid();
    if (ok)
      *ok = have;
    return have ? a.value.toString() : QString();
  }
  return QInputDialog::getItem(owner(parent), title, label, items, current, editable, ok);
}

int prompt_exec(QDialog* dialog)
{
  if (scripted) {
    scripted_answer a;
    const auto fits = [](const scripted_answer& x) { return x.dialog || is_int(x); };
    if (!next_answer("exec", dialog->windowTitle(), QString(), &a, fits))
      return QDialog::Rejected;
    // A dialog function can fill in the dialog before it returns the result; an int answer is
    // returned without touching the dialog.
    return a.dialog ? a.dialog(dialog) : a.value.toInt();
  }
  return dialog->exec();
}

void prompt_script_begin()
{
  scripted = true;
  answers.clear();
  calls.clear();
}

void prompt_script_answer(const QVariant& answer)
{
  // The answer's kind is checked only when a prompt takes it.
  answers.enqueue({answer, nullptr, false});
}

void prompt_script_dialog(const std::function<int(QDialog*)>& answer)
{
  answers.enqueue({QVariant(), answer, false});
}

void prompt_script_escape()
{
  answers.enqueue({QVariant(), nullptr, true});
}

const QList<prompt_call>& prompt_script_log()
{
  return calls;
}

int prompt_script_pending()
{
  return answers.size();
}

QStringList prompt_script_unused()
{
  QStringList unused;
  // QVariant(2) is listed as `int "2"`.
  for (const scripted_answer& a : answers)
    unused << describe(a);
  return unused;
}

void prompt_script_report_faults(const std::function<void(const QString&)>& report)
{
  report_fault = report;
}

void prompt_script_end()
{
  scripted = false;
  answers.clear();
  calls.clear();
  // A later script then reports nothing until a reporter is set again.
  report_fault = nullptr;
}
