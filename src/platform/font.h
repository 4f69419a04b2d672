// Console fonts, indexed by character code in the PC character set. Generated at
// build time from Debian's Lat15-VGA8 and Lat15-VGA16 console fonts.
#pragma once

#include <cstdint>

namespace cascade {

extern const uint8_t font8x8[256][8];
extern const uint8_t font8x16[256][16];

} // namespace cascade
