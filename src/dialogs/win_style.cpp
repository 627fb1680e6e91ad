/*
 * A non-modal tool dialog that formats the rich text in current_info_editor and keeps its controls
 * in step with that editor. Editor signals flow in: a change of character format updates the
 * family, size and style buttons, and a cursor move updates the alignment buttons. Control changes
 * flow out: each one builds a QTextCharFormat that holds only the changed property and merges it
 * through merge_format, or sets the paragraph alignment and checks the matching button.
 * current_info_editor must exist when the dialog is built, because the constructor connects to it
 * and reads its format.
 */
#include "dialogs/win_style.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "state/globals.h"

namespace {

// The button is checkable so that its checked state can mirror the format at the cursor.
QToolButton* style_button(const char* icon, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon(icon));
  button->setCheckable(true);
  button->setAutoRaise(true);
  return button;
}

} // namespace

win_style::win_style(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Style"));
  setModal(false);
  auto* grid = new QGridLayout(this);
  family_combo = new QFontComboBox(this);
  size_combo = new QComboBox(this);
  // The size list comes from the standard font sizes. currentCharFormatChanged looks sizes up by
  // text, so a size outside this list leaves the combo with no current entry.
  for (int size : QFontDatabase::standardSizes())
    size_combo->addItem(QString::number(size));
  bold_button = style_button(":/Resources/textbold.png", this);
  italic_button = style_button(":/Resources/textitalic.png", this);
  underline_button = style_button(":/Resources/textunder.png", this);
  left_button = style_button(":/Resources/textleft.png", this);
  center_button = style_button(":/Resources/textcenter.png", this);
  right_button = style_button(":/Resources/textright.png", this);
  justify_button = style_button(":/Resources/textjustify.png", this);
  grid->addWidget(family_combo, 0, 0);
  grid->addWidget(size_combo, 0, 1);
  int column = 2;
  // The seven buttons fill columns 2 to 8, after the two combos.
  for (QToolButton* b : {bold_button, italic_button, underline_button, left_button, center_button,
                         right_button, justify_button})
    grid->addWidget(b, 0, column++);

  QTextEdit* editor = current_info_editor;
  connect(editor, &QTextEdit::currentCharFormatChanged, this, &win_style::currentCharFormatChanged);
  connect(editor, &QTextEdit::cursorPositionChanged, this, &win_style::cursorPositionChanged);
  connect(family_combo, &QFontComboBox::textActivated, this, &win_style::change_family);
  connect(size_combo, &QComboBox::textActivated, this, &win_style::change_size);
  connect(bold_button, &QToolButton::clicked, this, &win_style::change_bold);
  connect(italic_button, &QToolButton::clicked, this, &win_style::change_italic);
  connect(underline_button, &QToolButton::clicked, this, &win_style::change_underline);
  connect(left_button, &QToolButton::clicked, this, &win_style::change_left);
  connect(center_button, &QToolButton::clicked, this, &win_style::change_center);
  connect(right_button, &QToolButton::clicked, this, &win_style::change_right);
  connect(justify_button, &QToolButton::clicked, this, &win_style::change_justify);
  // Syncs the controls once at start, since neither signal fires until the editor changes.
  currentCharFormatChanged(editor->currentCharFormat());
  cursorPositionChanged();
}

// With nothing selected the word under the cursor takes the format, and so does the text
// typed next.
void win_style::merge_format(const QTextCharFormat& format)
{
  QTextCursor cursor = current_info_editor->textCursor();
  if (!cursor.hasSelection()) {
    const int at = cursor.position();
    // The local cursor is a copy, so selecting the word does not move the editor's own cursor or
    // its visible selection.
    cursor.select(QTextCursor::WordUnderCursor);
    // Between blanks the toolkit picks the word before them, which is not under the cursor.
    if (at < cursor.selectionStart() || at > cursor.selectionEnd())
      cursor.clearSelection();
  }
  // The selected or word-under-cursor text gets the format directly. mergeCurrentCharFormat also
  // sets it for the text typed next.
  if (cursor.hasSelection())
    cursor.mergeCharFormat(format);
  current_info_editor->mergeCurrentCharFormat(format);
}

void win_style::change_family(const QString& family)
{
  QTextCharFormat format;
  format.setFontFamily(family);
  merge_format(format);
}

void win_style::change_size(const QString& size)
{
  QTextCharFormat format;
  format.setFontPointSize(size.toDouble());
  merge_format(format);
}

void win_style::change_bold()
{
  QTextCharFormat format;
  // clicked arrives after the button has toggled, so its checked state is already the new one.
  format.setFontWeight(bold_button->isChecked() ? QFont::Bold : QFont::Normal);
  merge_format(format);
}

void win_style::change_italic()
{
  QTextCharFormat format;
  format.setFontItalic(italic_button->isChecked());
  merge_format(format);
}

void win_style::change_underline()
{
  QTextCharFormat format;
  format.setFontUnderline(underline_button->isChecked());
  merge_format(format);
}

void win_style::change_left()
{
  set_alignment(Qt::AlignLeft, left_button);
}

void win_style::change_center()
{
  // The centre alignment also sets the vertical bit; cursorPositionChanged tests only the
  // horizontal bit.
  set_alignment(Qt::AlignHCenter | Qt::AlignVCenter, center_button);
}

void win_style::change_right()
{
  set_alignment(Qt::AlignRight, right_button);
}

void win_style::change_justify()
{
  set_alignment(Qt::AlignJustify, justify_button);
}

void win_style::set_alignment(Qt::Alignment alignment, QToolButton* checked)
{
  current_info_editor->setAlignment(alignment);
  check_alignment_button(checked);
}

void win_style::check_alignment_button(QToolButton* checked)
{
  // Checks only the given button, so the four alignment buttons behave as one exclusive group.
  for (QToolButton* b : {left_button, center_button, right_button, justify_button})
    b->setChecked(b == checked);
}

void win_style::currentCharFormatChanged(const QTextCharFormat& format)
{
  const QFont font = format.font();
  // QFontInfo gives the family actually resolved for the font. If the combo does not list it,
  // findText returns -1 and the combo shows no entry.
  family_combo->setCurrentIndex(family_combo->findText(QFontInfo(font).family()));
  // QString::number(12.0) gives "12", which matches the list; 10.5 gives "10.5", which the
  // standard sizes may not contain, and then the result is -1.
  size_combo->setCurrentIndex(size_combo->findText(QString::number(font.pointSizeF())));
  // Any weight above Normal, DemiBold for example, counts as bold.
  bold_button->setChecked(font.weight() > QFont::Normal);
  // Oblique counts as italic too, so the button stays checked for either slant.
  italic_button->setChecked(font.style() == QFont::StyleItalic ||
                            font.style() == QFont::StyleOblique);
  underline_button->setChecked(font.underline());
}

void win_style::cursorPositionChanged()
{
  // The bits are tested in the order left, centre, right, justify. If none is set, the buttons
  // keep their previous state.
  const Qt::Alignment a = current_info_editor->alignment();
  if (a & Qt::AlignLeft)
    check_alignment_button(left_button);
  else if (a & Qt::AlignHCenter)
    check_alignment_button(center_button);
  else if (a & Qt::AlignRight)
    check_alignment_button(right_button);
  else if (a & Qt::AlignJustify)
    check_alignment_button(justify_button);
}
