#pragma once

#include <QString>

// Puts the whole program back to its start state and switches prompts to scripted answers.
void test_reset();
// Loads the stroke font the build generated into the runtime folder.
void test_load_font();
QString test_runtime_dir();
QString test_build_dir();
