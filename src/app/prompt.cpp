#include "app/prompt.h"

#include <QDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QQueue>

#include "app/win_main.h"
#include "state/globals.h"

namespace {

struct scripted_answer {
  QVariant value;
  std::function<int(QDialog*)> dialog;
};

bool scripted = false;
QQueue<scripted_answer> answers;
QList<prompt_call> calls;

// Takes the next queued answer in scripted mode; false when none is queued.
bool next_answer(const QString& kind, const QString& title, const QString& text,
                 scripted_answer* out)
{
  const bool have = !answers.isEmpty();
  calls.append({kind, title, text, have});
  if (have)
    *out = answers.dequeue();
  return have;
}

// A scripted empty name is a Cancel, which the real dialogs give as a null string.
QString file_answer(const QVariant& value)
{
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
                  int escape_button)
{
  if (scripted) {
    scripted_answer a;
    if (!next_answer("choice", title, text, &a))
      return escape_button;
    return a.value.toInt();
  }
  QMessageBox box(icon, title, text, QMessageBox::NoButton, owner(parent));
  QList<QPushButton*> made;
  for (const QString& b : buttons)
    made.append(box.addButton(b, QMessageBox::ActionRole));
  if (default_button >= 0 && default_button < made.size())
    box.setDefaultButton(made[default_button]);
  if (escape_button >= 0 && escape_button < made.size())
    box.setEscapeButton(made[escape_button]);
  box.exec();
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
    if (!next_answer("message", title, text, &a))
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
    return next_answer("open", caption, dir, &a) ? file_answer(a.value) : QString();
  }
  return QFileDialog::getOpenFileName(owner(parent), caption, dir, filter, nullptr, options);
}

QString prompt_save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::Options options)
{
  if (scripted) {
    scripted_answer a;
    return next_answer("save", caption, dir, &a) ? file_answer(a.value) : QString();
  }
  return QFileDialog::getSaveFileName(owner(parent), caption, dir, filter, nullptr, options);
}

QString prompt_existing_directory(QWidget* parent, const QString& caption, const QString& dir,
                                  QFileDialog::Options options)
{
  if (scripted) {
    scripted_answer a;
    return next_answer("directory", caption, dir, &a) ? file_answer(a.value) : QString();
  }
  return QFileDialog::getExistingDirectory(owner(parent), caption, dir, options);
}

QString prompt_text(QWidget* parent, const QString& title, const QString& label,
                    const QString& text, bool* ok)
{
  if (scripted) {
    scripted_answer a;
    const bool have = next_answer("text", title, label, &a) && a.value.isValid();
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
    const bool have = next_answer("int", title, label, &a) && a.value.isValid();
    if (ok)
      *ok = have;
    return have ? a.value.toInt() : value;
  }
  return QInputDialog::getInt(owner(parent), title, label, value, min, max, step, ok);
}

QString prompt_item(QWidget* parent, const QString& title, const QString& label,
                    const QStringList& items, int current, bool editable, bool* ok)
{
  if (scripted) {
    scripted_answer a;
    const bool have = next_answer("item", title, label, &a) && a.value.isValid();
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
    if (!next_answer("exec", dialog->windowTitle(), QString(), &a))
      return QDialog::Rejected;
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
  answers.enqueue({answer, nullptr});
}

void prompt_script_dialog(const std::function<int(QDialog*)>& answer)
{
  answers.enqueue({QVariant(), answer});
}

const QList<prompt_call>& prompt_script_log()
{
  return calls;
}

int prompt_script_pending()
{
  return answers.size();
}

void prompt_script_end()
{
  scripted = false;
  answers.clear();
  calls.clear();
}
