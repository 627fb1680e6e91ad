#pragma once

// The toolkit's AVX2 span fills leave the vector registers dirty, and every later SSE
// instruction pays for it: a full board paints three times slower. The toolkit picks its
// paths before main runs, so the program restarts itself once with AVX2 switched off,
// unless whoever started it chose the toolkit's CPU features already.
void restart_without_avx2_paths(char** argv);
