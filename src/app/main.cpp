/*
 * Entry point: restart_without_avx2_paths gets argv first, then run_program runs everything.
 */
#include "app/cpu_paths.h"
#include "app/program.h"

int main(int argc, char* argv[])
{
  restart_without_avx2_paths(argv);
  return run_program(argc, argv);
}
