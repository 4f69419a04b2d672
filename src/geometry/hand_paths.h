// The hand path tables: where the right hand stands at each of the 90 steps of the
// six-beat hand cycle, in the normal and the crossed-arms mode. The left hand
// follows the same path mirrored and half a cycle later.
#pragma once

#include "geometry/parabola.h"

#include <array>
#include <cstdint>

namespace cascade {

inline constexpr int hand_cycle = 90;
// 90 steps and a closing point equal to the first.
using HandPath = std::array<Point, hand_cycle + 1>;
extern HandPath normal;
extern HandPath mills_mess;

// Apex heights of the arcs: h[0] to h[5] the six arcs of mills_mess, h[6] the rising
// and h[7] the carrying arc of normal. Negative values sag below the baseline.
inline constexpr std::array<int16_t, 8> h = {-30, 30, -40, 30, -30, 30, 20, -40};

// The active hand path; the scheduler points it at one of the two every frame.
extern const Point* movement;

void calc_hand_movements();

} // namespace cascade
