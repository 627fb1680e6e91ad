/*
 * Undo commands of the character editor; each changes editor->character and repaints. Draw
 * commands append on redo and drop the last element on undo. This matches because the stack undoes
 * in reverse order, so the element appended last is this command's. Erase commands copy their
 * element when built and put it back at the same index, but only if redo really removed it.
 */
#include "outputs/char_commands.h"

#include "outputs/char_editor.h"

char_draw_line::char_draw_line(char_editor* editor, font_stroke stroke)
    : editor(editor), stroke(stroke)
{}

void char_draw_line::redo()
{
  // undo pairs with this by removing the last stroke, so the stack must stay the only thing
  // appending here.
  editor->character.strokes.append(stroke);
  editor->update();
}

void char_draw_line::undo()
{
  editor->character.strokes.removeLast();
  editor->update();
}

char_draw_point::char_draw_point(char_editor* editor, font_dot dot) : editor(editor), dot(dot) {}

void char_draw_point::redo()
{
  editor->character.dots.append(dot);
  editor->update();
}

void char_draw_point::undo()
{
  editor->character.dots.removeLast();
  editor->update();
}

// value() gives a default stroke for an index outside the list, so building the command never
// reads past it.
char_erase_line::char_erase_line(char_editor* editor, int index)
    : editor(editor), index(index), stroke(editor->character.strokes.value(index))
{}

void char_erase_line::redo()
{
  QList<font_stroke>& strokes = editor->character.strokes;
  // An index that is no longer inside the list removes nothing, and undo then inserts nothing.
  removed = index >= 0 && index < strokes.size();
  if (removed)
    strokes.removeAt(index);
  editor->update();
}

void char_erase_line::undo()
{
  if (removed)
    editor->character.strokes.insert(index, stroke);
  editor->update();
}

char_erase_point::char_erase_point(char_editor* editor, int index)
    : editor(editor), index(index), dot(editor->character.dots.value(index))
{}

void char_erase_point::redo()
{
  QList<font_dot>& dots = editor->character.dots;
  removed = index >= 0 && index < dots.size();
  if (removed)
    dots.removeAt(index);
  editor->update();
}

void char_erase_point::undo()
{
  if (removed)
    editor->character.dots.insert(index, dot);
  editor->update();
}

char_set_width::char_set_width(char_editor* editor, qint8 old_width, qint8 new_width)
    : editor(editor), old_width(old_width), new_width(new_width)
{}

void char_set_width::redo()
{
  // undo restores the width given at construction, not the width read when redo ran.
  editor->character.width = new_width;
  editor->update();
}

void char_set_width::undo()
{
  editor->character.width = old_width;
  editor->update();
}
