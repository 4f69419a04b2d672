#include "geometry/parabola.h"

namespace cascade {

Point* parabola(int16_t x_start, int16_t y, int16_t x_end, int16_t h, int16_t n, Point* pointer) {
    const auto dx = static_cast<int16_t>(x_end - x_start);
    // The square of the width is kept to 16 bits; the callers' widths make it exact.
    const auto square = static_cast<int16_t>(dx * dx);
    const auto factor = static_cast<float>(h * 4.0 / square);
    const float step = static_cast<float>(dx) / static_cast<float>(n - 1);
    const auto x_disp = static_cast<float>((x_end + x_start) / 2.0);
    const auto y_disp = static_cast<float>(y - h);

    *pointer++ = {x_start, y};
    float x = static_cast<float>(x_start) + step;
    for (int16_t count = 0; count < n - 2; ++count) {
        const double offset = static_cast<double>(x) - static_cast<double>(x_disp);
        const double y_point =
            static_cast<double>(factor) * offset * offset + static_cast<double>(y_disp);
        *pointer++ = {static_cast<int16_t>(x), static_cast<int16_t>(y_point)};
        x = x + step;
    }
    *pointer = {x_end, y};
    return pointer;
}

} // namespace cascade
