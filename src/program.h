// Runs the whole program on a platform, from program start to its end.
#pragma once

#include "platform/platform.h"

namespace cascade {

// Puts every global of the program back to its program-start value, so that one
// process (a test, the GIF exporter) can run the program more than once.
void reset_program_state();

// Resets the state, runs the program on `platform` and returns its exit status.
int run_program(Platform& platform);

} // namespace cascade
