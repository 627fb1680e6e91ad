#pragma once

#include <QDialog>
#include <QUndoView>

// The undo view of the history dialog; a jump repaints the current document.
class myUndoView : public QUndoView {
  Q_OBJECT

public:
  myUndoView(QUndoStack* stack, QWidget* parent);

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

// "Undo/Redo History": jumps anywhere in the current document's undo history at once.
class win_undo_redo_history : public QDialog {
  Q_OBJECT

public:
  win_undo_redo_history(QWidget* parent, Qt::WindowFlags flags);

  myUndoView* history = nullptr;

public slots:
  void change_index(int index);
  void accept() override;
};
