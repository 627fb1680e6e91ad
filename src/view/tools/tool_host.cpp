/*
 * Supplies one shared do-nothing host for views without a window.
 */
#include "view/tools/tool_host.h"

tool_host* no_tool_host()
{
  static tool_host none;
  return &none;
}
