#pragma once

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QSpacerItem;
class QString;

// The dialogs' common frame: a grid on the dialog with spacing 6 and margin 8.
QGridLayout* new_dialog_grid(QDialog* dialog);
// A row for the dialog's buttons, spacing 6 and no margin, that starts with a spacer pushing
// them to the right.
QHBoxLayout* new_button_row();
QSpacerItem* new_expanding_spacer();
// The button row with an auto-default OK button of the given text and "Cancel", wired to
// the dialog's accept and reject.
QHBoxLayout* new_ok_cancel_row(QDialog* dialog, const QString& ok_text);
