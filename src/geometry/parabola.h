// The parabola sampler: the points of one arc between two points of equal height,
// written into a point list. Every path the animation shows is made of such arcs.
#pragma once

#include <cstdint>

namespace cascade {

// One point of a point list: screen pixels, x first, then y. A point list is an
// array of these with no header; the table holding it fixes its length.
struct Point {
    int16_t x;
    int16_t y;
    friend bool operator==(const Point&, const Point&) = default;
};

// Writes `n` points (n >= 2) of the arc from (x_start, y) to (x_end, y) whose apex
// lies `h` pixels above them, starting at `pointer`. Returns the place of the last
// point written (not the place behind it), so arcs chain end to start.
//
// The pixels depend on the exact arithmetic: single-precision working values rounded
// at every step, x accumulated step by step, each interior y evaluated in double
// precision and truncated toward zero. The build forbids contraction into fused
// multiply-adds so that no compiler flag can change them.
Point* parabola(int16_t x_start, int16_t y, int16_t x_end, int16_t h, int16_t n, Point* pointer);

} // namespace cascade
