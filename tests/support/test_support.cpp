#include "test_support.h"

#include "app/process_state.h"
#include "app/prompt.h"
#include "data/font_file.h"

void test_reset()
{
  reset_process_state();
  prompt_script_begin();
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
