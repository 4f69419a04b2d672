// The terminal the program was started from. Before any window exists (the graphics
// screen could not start) the console text and keys go there, as a text-mode PC
// program's would.
#pragma once

#include <chrono>

namespace cascade::terminal {

// Writes to standard output at once: the next thing the user sees may be a wait.
void write(const char* text);
// One key without echo and without waiting for Enter when standard input is a
// terminal, else one byte. Returns -1 at the end of the input.
int read_key();
// One byte of standard input as the terminal delivers it (line editing and echo by
// the terminal itself). Returns -1 at the end of the input.
int read_byte();
// True when standard input has a byte ready (or has ended) without waiting.
bool input_ready();
// Sleeps until `deadline`.
void sleep_until(std::chrono::steady_clock::time_point deadline);

} // namespace cascade::terminal
