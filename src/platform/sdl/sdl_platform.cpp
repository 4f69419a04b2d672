#include "platform/sdl/sdl_platform.h"

namespace cascade {

std::unique_ptr<ScreenPlatform> make_sdl_platform(std::string& error) {
    error = "the window backend is not built yet; use --headless";
    return nullptr;
}

} // namespace cascade
