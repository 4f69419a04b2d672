#include "platform/options.h"

#include <charconv>
#include <cstddef>
#include <string_view>

namespace cascade {

const char* const usage_text =
    "Usage: cascade [OPTION]...\n"
    "An interactive siteswap juggling animator. Type a pattern such as 531 at the\n"
    "prompt; 'd' runs the demonstration, 'e' ends the program.\n"
    "\n"
    "  --headless              run without a window, on a virtual clock\n"
    "  --keys FILE             headless keyboard: every byte a key, a newline Enter,\n"
    "                          {N} N polls that find no key, {{ the key {\n"
    "  --screenshot FILE.png   write the screen as a PNG when the run ends\n"
    "  --trace FILE            write one line per screen, keyboard and timing call\n"
    "  --graphics-error=CODE[,N]\n"
    "                          make graphics start N (1 or 2) fail with CODE (-2 to -5)\n"
    "  --help                  show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Keys while a pattern runs: c rotate, 2/8 lower/higher, 4/6 slower/faster,\n"
    "m Mill's mess, s single step (a ends it), d defaults, e leave the pattern.\n";

namespace {

bool parse_int(std::string_view text, int& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc{} && end == text.data() + text.size();
}

bool parse_graphics_error(std::string_view text, Options& options) {
    const std::size_t comma = text.find(',');
    if (!parse_int(text.substr(0, comma), options.graphics_error_code)) {
        return false;
    }
    if (comma != std::string_view::npos &&
        !parse_int(text.substr(comma + 1), options.graphics_error_start)) {
        return false;
    }
    return options.graphics_error_code >= -5 && options.graphics_error_code <= -2 &&
           (options.graphics_error_start == 1 || options.graphics_error_start == 2);
}

} // namespace

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Options that take a file accept "--name FILE" and "--name=FILE".
        auto file_value = [&](std::string_view name, std::string& target) {
            if (arg == name) {
                if (i + 1 >= argc) {
                    error = std::string(name) + " needs a file name";
                    return true;
                }
                target = argv[++i];
                return true;
            }
            if (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                arg[name.size()] == '=') {
                target = std::string(arg.substr(name.size() + 1));
                return true;
            }
            return false;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg.substr(0, 17) == "--graphics-error=") {
            if (!parse_graphics_error(arg.substr(17), options)) {
                error = "--graphics-error wants CODE[,N] with CODE -2 to -5 and N 1 or 2";
                return std::nullopt;
            }
        } else if (file_value("--keys", options.keys_file) ||
                   file_value("--screenshot", options.screenshot_file) ||
                   file_value("--trace", options.trace_file)) {
            if (!error.empty()) {
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    if (!options.keys_file.empty() && !options.headless) {
        error = "--keys is for --headless runs";
        return std::nullopt;
    }
    return options;
}

} // namespace cascade
