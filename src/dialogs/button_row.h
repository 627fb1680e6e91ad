#pragma once

class QDialog;
class QHBoxLayout;

// The row of buttons under a dialog's page: a spacer, "Ok" (the default, accepting) and,
// when asked for, "Cancel" (rejecting).
QHBoxLayout* button_row(QDialog* dialog, bool with_cancel);
