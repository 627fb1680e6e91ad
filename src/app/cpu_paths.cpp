#include "app/cpu_paths.h"

#include <cstdlib>
#include <unistd.h>

void restart_without_avx2_paths(char** argv)
{
  if (std::getenv("QT_NO_CPU_FEATURE"))
    return;
  setenv("QT_NO_CPU_FEATURE", "avx2", 1);
  execv("/proc/self/exe", argv);
  // Could not restart: carry on with the slower paths.
}
