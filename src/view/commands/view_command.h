#pragma once

#include <QUndoCommand>

class myGraphicsScene;
class myGraphicsView;

// The base of every undo command. It belongs to the view that was current when it was
// made, runs only while that view is current, and is redone and undone in turn. Commands
// hold plain pointers and free nothing: the view owns what they take out of the document.
class view_command : public QUndoCommand {
public:
  explicit view_command(const QString& text = QString());
  void redo() final;
  void undo() final;
  // A command that would change nothing, such as a move by zero, is not pushed.
  virtual bool is_no_op() const { return false; }
  // Whether the records this command created or changed lie on the canvas, as done.
  virtual bool records_on_canvas() const { return true; }

protected:
  virtual void apply() = 0;
  virtual void revert() = 0;
  myGraphicsScene* scene() const;
  // Node positions, node membership or copper changed: selection frame, plane fills and
  // islands are stale.
  void flag_changes();

  myGraphicsView* const view;

private:
  bool done = false;
};

// Pushes the command on the current view's stack, which runs its redo; a no-op is dropped.
// Outside a macro the push is a step of its own: false when the view refused it.
bool push_command(view_command* command);
