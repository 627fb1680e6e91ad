#include "test_support.h"

#include <QTest>

#include "app/process_state.h"
#include "app/prompt.h"
#include "data/font_file.h"

namespace {

void fail_running_test(const QString& message)
{
  QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// Fails the running test on answers no prompt took, and drops them.
void fail_on_unused_answers(const QString& whose)
{
  const QStringList unused = prompt_script_unused();
  if (unused.isEmpty())
    return;
  fail_running_test(whose + " left scripted answers unused: " + unused.join(", "));
  prompt_script_begin();
}

} // namespace

void test_reset()
{
  // A test that forgot test_done() still fails, if only in the next one.
  fail_on_unused_answers("an earlier test");
  reset_process_state();
  prompt_script_begin();
  prompt_script_report_faults(fail_running_test);
}

void test_done()
{
  fail_on_unused_answers("the test");
}

void test_load_font()
{
  load_vector_font(test_runtime_dir() + "/Internal_Vector_Font");
}

QString test_runtime_dir()
{
  return QStringLiteral(VIMARO_RUNTIME_DIR);
}

QString test_build_dir()
{
  return QStringLiteral(VIMARO_BUILD_DIR);
}
