/*
 * Opens the window's dialogs and drives undo and redo. Each modal dialog first finishes any
 * running tool operation and then runs through prompt_exec. The find-text and style dialogs are
 * kept as members: each is made once for the current info editor and deleted by
 * close_text_dialogs, which change_document calls on every switch. Undo and redo share
 * step_undo_history, which goes to the info editor on an info tab and to the current view's undo
 * stack otherwise.
 */
#include "app/win_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTextEdit>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "dialogs/win_find_comp.h"
#include "dialogs/win_find_text.h"
#include "dialogs/win_help_about.h"
#include "dialogs/win_style.h"
#include "outputs/win_bill_of_materials.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

void bring_to_front(QDialog* dialog)
{
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

} // namespace

void win_main::edit_find()
{
  if (current_view)
    current_view->finish_operation();
  win_find_comp dialog(this, dialog_flags);
  prompt_exec(&dialog);
  // Focus goes back to the view once the modal dialog has closed.
  if (current_view)
    current_view->setFocus();
}

// Only an info tab has an editor for them to bind to.
void win_main::editor_find()
{
  if (!info_tab_current())
    return;
  // The dialog is made on first use only, bound to the editor current at that moment; later calls
  // just bring it to the front.
  if (!find_text_dialog)
    find_text_dialog = new win_find_text(this, tool_window_flags, current_info_editor);
  bring_to_front(find_text_dialog);
}

void win_main::editor_style()
{
  if (!info_tab_current())
    return;
  if (!style_dialog)
    style_dialog = new win_style(this, tool_window_flags);
  bring_to_front(style_dialog);
}

// They belong to the editor that was current when they were made.
void win_main::close_text_dialogs()
{
  // Deleting a null pointer does nothing, so calling this with no dialog open is harmless.
  delete find_text_dialog;
  find_text_dialog = nullptr;
  delete style_dialog;
  style_dialog = nullptr;
}

void win_main::help_about()
{
  if (current_view)
    current_view->finish_operation();
  win_help_about dialog(this, Qt::SplashScreen);
  prompt_exec(&dialog);
}

void win_main::output_bom()
{
  if (current_view)
    current_view->finish_operation();
  win_bill_of_materials dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

void win_main::edit_undo()
{
  step_undo_history(true);
}

void win_main::edit_redo()
{
  step_undo_history(false);
}

void win_main::step_undo_history(bool back)
{
  if (info_tab_current()) {
    back ? current_info_editor->undo() : current_info_editor->redo();
    return;
  }
  if (!current_view)
    return;
  // A tool still under way holds nodes the step may take out of the document.
  current_view->finish_operation();
  // With updates off, the deselection and the undo step repaint only once, when updates are turned
  // back on.
  current_view->setUpdatesEnabled(false);
  current_view->deselect_all();
  back ? current_view->undo_stack.undo() : current_view->undo_stack.redo();
  current_view->setUpdatesEnabled(true);
}

// The viewer is left running when the program ends, so the process is never deleted.
void win_main::help_user_manual()
{
  if (current_view)
    current_view->finish_operation();
  if (!help_process)
    help_process = new QProcess;
  // While a viewer started earlier is still running, a second request does nothing.
  if (help_process->state() != QProcess::NotRunning)
    return;
  const QString program =
      QLibraryInfo::location(QLibraryInfo::BinariesPath) + QDir::separator() + "assistant";
  const QStringList arguments = {"-collectionFile", QCoreApplication::applicationDirPath() +
                                                        QDir::separator() + "doc.qhc"};
  help_process->start(program, arguments);
  // The wait lasts up to 30000 ms, and the warning names the program path that failed to start.
  if (!help_process->waitForStarted(30000))
    prompt_message(this, QMessageBox::Critical, "Vimaro",
                   tr("Unable to launch User Manual (%1)").arg(program));
}
