// F12 in the window: the screen as it stands, saved as a PNG in the current folder
// under a time-stamped name.
#pragma once

#include "platform/screen.h"

#include <ctime>
#include <string>

namespace cascade {

// "cascade-YYYYMMDD-HHMMSS.png" for the local time `when`; `attempt` > 1 adds
// "-N" so that two screenshots taken within a second both survive.
std::string snapshot_name(std::time_t when, int attempt);

// Saves the picture under the first free name for the current time and reports the
// name (or the failure) on standard error.
void save_snapshot(const Picture& picture);

} // namespace cascade
