/*
 * Prints, or exports to PDF, either the current info tab's text document or the current graphic
 * view. Both entry points handle an info tab directly and otherwise fall through to
 * run_print_dialog, which tells the program's own print dialog whether the output is a PDF.
 */
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

#include "app/dialog_flags.h"
#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "outputs/text_print.h"
#include "outputs/win_print.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

void win_main::file_print()
{
  if (info_tab_current()) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    if (prompt_exec(&dialog) == QDialog::Accepted)
      current_info_editor->document()->print(&printer);
    return;
  }
  run_print_dialog(false);
}

void win_main::file_print_to_pdf()
{
  if (info_tab_current()) {
    const QString path = ask_pdf_file(this, QString());
    if (path.isEmpty())
      return;
    const QString error = print_text_to_pdf(current_info_editor->document(), path);
    if (!error.isEmpty())
      prompt_message(this, QMessageBox::Warning, "Vimaro", error);
    return;
  }
  run_print_dialog(true);
}

void win_main::run_print_dialog(bool to_pdf)
{
  if (!current_view || !current_scene)
    return;
  // A running drawing operation is ended first, so the dialog works on a finished scene.
  current_view->finish_operation();
  win_print dialog(this, dialog_flags, to_pdf);
  prompt_exec(&dialog);
}
