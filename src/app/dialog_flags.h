#pragma once

#include <Qt>

// Modal dialogs: a title bar with a close button only, no context help, fixed size.
const Qt::WindowFlags dialog_flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// The modeless dialogs of info texts.
const Qt::WindowFlags tool_window_flags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint;
