/*
 * Checks that a batch of commands undoes and redoes exactly, by comparing document signatures
 * taken before the run, after it, after undoing the whole stack and after redoing it.
 */
#include "undo_check.h"

#include <QtTest>

#include "document_signature.h"
#include "view/my_graphics_view.h"

namespace {

void undo_all(myGraphicsView* v)
{
  while (v->undo_stack.canUndo())
    v->undo_stack.undo();
}

void redo_all(myGraphicsView* v)
{
  while (v->undo_stack.canRedo())
    v->undo_stack.redo();
}

// The first differing line, which a whole-list comparison would not show.
void compare_signatures(const QStringList& actual, const QStringList& expected)
{
  for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
    QCOMPARE(actual[i], expected[i]);
  QCOMPARE(actual.size(), expected.size());
}

} // namespace

void check_undo_redo(myGraphicsView* view, const std::function<void()>& run)
{
  const QStringList before = undo_signature(view);
  run();
  const QStringList after = undo_signature(view);
  QVERIFY2(after != before, "the commands changed nothing");
  undo_all(view);
  compare_signatures(undo_signature(view), before);
  // A failed QCOMPARE returns only from compare_signatures, so the failure is checked here to skip
  // the redo.
  if (QTest::currentTestFailed())
    return;
  redo_all(view);
  compare_signatures(undo_signature(view), after);
}
