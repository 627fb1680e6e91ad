#pragma once

// Resets every process-wide variable of the program to its start value (for tests).
void reset_process_state();
