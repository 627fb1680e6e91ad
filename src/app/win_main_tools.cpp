#include "app/prompt.h"
#include "app/win_main.h"
#include "outputs/win_char_editor.h"
#include "outputs/win_converter.h"
#include "outputs/win_xml_editor.h"

namespace {

const Qt::WindowFlags tool_dialog_flags = Qt::Dialog | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                          Qt::MSWindowsFixedSizeDialogHint;

} // namespace

void win_main::tools_length_unit_converter()
{
  win_converter dialog(this, tool_dialog_flags);
  prompt_exec(&dialog);
}

void win_main::tools_xml_editor()
{
  win_xml_editor dialog(this, tool_dialog_flags);
  prompt_exec(&dialog);
}

void win_main::tools_char_editor()
{
  win_char_editor dialog(this, tool_dialog_flags);
  prompt_exec(&dialog);
}
