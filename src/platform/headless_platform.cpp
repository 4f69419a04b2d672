#include "platform/headless_platform.h"

namespace cascade {

bool HeadlessPlatform::key_waiting() {
    if (keys_.exhausted()) {
        throw ProgramExit{0};
    }
    return keys_.poll();
}

uint8_t HeadlessPlatform::wait_key() {
    const auto key = keys_.take_key();
    if (!key) {
        throw ProgramExit{0};
    }
    return *key;
}

} // namespace cascade
