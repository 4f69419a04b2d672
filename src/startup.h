// Start-up and the prompt loop: the six settings and their defaults, the two
// switches of the graphics screen, and the program's own entry point.
#pragma once

#include <cstdint>

namespace cascade {

// Settings, read across the program; the live keys change some of them.
extern int16_t millsmess; // crossed-arms mode ("Mill's mess"): 1 on
extern int16_t one_step;  // single-step mode: 1 on
extern int16_t pause;     // wait after each animation frame, in milliseconds
extern int16_t _3height;  // apex height of a throw of 3, in pixels
extern int16_t base;      // y of the hands' baseline
extern int16_t sep;       // distance from a hand's catch point in to its throw point

void default_values();
void set_up();
// Returns only if the graphics screen started; otherwise reports and ends the run.
void switch_on_graphics();
void switch_off_graphics();
// Sets colour 15 when the current drawing colour is the background's (0), so that
// the prompt and the invalid-pattern message can be seen.
void ensure_visible_colour();

// The program: start-up, then the prompt loop. Never returns; the run ends through
// the platform's exit.
[[noreturn]] void main();

} // namespace cascade
