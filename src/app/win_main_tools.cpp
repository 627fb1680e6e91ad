/*
 * Each tools slot builds its dialog on the stack, with this window as parent and the shared dialog
 * flags, and runs it through prompt_exec; the dialog is destroyed when the slot returns.
 */
#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_library_info.h"
#include "outputs/win_char_editor.h"
#include "outputs/win_converter.h"
#include "outputs/win_xml_editor.h"

void win_main::tools_length_unit_converter()
{
  win_converter dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

void win_main::tools_xml_editor()
{
  win_xml_editor dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

void win_main::tools_char_editor()
{
  win_char_editor dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

void win_main::tools_library_info()
{
  win_library_info dialog(this, dialog_flags);
  prompt_exec(&dialog);
}
