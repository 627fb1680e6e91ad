#pragma once

#include <QUndoCommand>

#include "data/font_char.h"

class char_editor;

// The character editor's steps; each keeps a plain pointer to the canvas it edits.
class char_draw_line : public QUndoCommand {
public:
  char_draw_line(char_editor* editor, font_stroke stroke);
  void redo() override;
  void undo() override;

private:
  char_editor* editor;
  font_stroke stroke;
};

class char_draw_point : public QUndoCommand {
public:
  char_draw_point(char_editor* editor, font_dot dot);
  void redo() override;
  void undo() override;

private:
  char_editor* editor;
  font_dot dot;
};

class char_erase_line : public QUndoCommand {
public:
  char_erase_line(char_editor* editor, int index);
  void redo() override;
  void undo() override;

private:
  char_editor* editor;
  int index;
  font_stroke stroke;
  bool removed = false;
};

class char_erase_point : public QUndoCommand {
public:
  char_erase_point(char_editor* editor, int index);
  void redo() override;
  void undo() override;

private:
  char_editor* editor;
  int index;
  font_dot dot;
  bool removed = false;
};

// A width change, so it marks the character modified and can be undone.
class char_set_width : public QUndoCommand {
public:
  char_set_width(char_editor* editor, qint8 old_width, qint8 new_width);
  void redo() override;
  void undo() override;

private:
  char_editor* editor;
  qint8 old_width;
  qint8 new_width;
};
