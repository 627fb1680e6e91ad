#pragma once

// The whole program run: checks the font directory, builds the window and runs the event
// loop; returns the exit code. main only calls this.
int run_program(int& argc, char** argv);
