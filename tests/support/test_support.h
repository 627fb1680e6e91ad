#pragma once

#include <QString>

// Puts the whole program back to its start state and switches prompts to scripted answers.
// From then on a prompt without a queued answer, or with an answer of the wrong kind, fails
// the running test.
void test_reset();
// Fails the running test if scripted answers are left unused; call it from cleanup().
void test_done();
// Loads the stroke font the build generated into the runtime folder.
void test_load_font();
QString test_runtime_dir();
QString test_build_dir();
