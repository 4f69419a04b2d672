#include "platform/run.h"

#include "platform/headless_platform.h"
#include "platform/options.h"
#include "platform/png_writer.h"
#include "platform/tracing_platform.h"
#include "program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace cascade {

namespace {

constexpr int usage_status = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "cascade: %s\n", message.c_str());
    return usage_status;
}

std::optional<std::string> read_file(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    return text;
}

// A file written while the program runs goes to PATH.tmp and is renamed into place
// only when complete, so an interrupted or failed run leaves no half-written file.
class PendingFile {
  public:
    bool open(const std::string& path, std::string& error) {
        path_ = path;
        file_ = std::fopen(temporary().c_str(), "wb");
        if (file_ == nullptr) {
            error = "cannot write '" + path + "': " + std::strerror(errno);
        }
        return file_ != nullptr;
    }
    std::FILE* get() const { return file_; }
    bool commit(std::string& error) {
        const bool ok = std::ferror(file_) == 0 && std::fclose(file_) == 0;
        file_ = nullptr;
        if (!ok || std::rename(temporary().c_str(), path_.c_str()) != 0) {
            error = "cannot write '" + path_ + "': " + std::strerror(errno);
            std::remove(temporary().c_str());
            return false;
        }
        return true;
    }
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
            std::remove(temporary().c_str());
        }
    }

  private:
    std::string temporary() const { return path_ + ".tmp"; }
    std::string path_;
    std::FILE* file_ = nullptr;
};

// Checks before the run that a file written at its end can be written at all.
bool probe_writable(const std::string& path, std::string& error) {
    PendingFile probe;
    return probe.open(path, error);
}

} // namespace

int run_cli(int argc, char** argv, WindowFactory make_window) {
    std::string error;
    const std::optional<Options> options = parse_options(argc, argv, error);
    if (!options) {
        return fail(error + "\nTry 'cascade --help' for more information.");
    }
    if (options->help) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (options->version) {
        std::printf("cascade %s\n", CASCADE_VERSION);
        return 0;
    }

    std::unique_ptr<ScreenPlatform> platform;
    if (options->headless) {
        std::string script_text;
        if (!options->keys_file.empty()) {
            const auto text = read_file(options->keys_file, error);
            if (!text) {
                return fail(error);
            }
            script_text = *text;
        }
        auto keys = KeyScript::parse(script_text, error);
        if (!keys) {
            return fail("'" + options->keys_file + "': " + error);
        }
        platform = std::make_unique<HeadlessPlatform>(std::move(*keys));
    }
    if (!options->screenshot_file.empty() && !probe_writable(options->screenshot_file, error)) {
        return fail(error);
    }
    PendingFile trace_file;
    if (!options->trace_file.empty() && !trace_file.open(options->trace_file, error)) {
        return fail(error);
    }
    if (!platform) {
        if (make_window == nullptr || !(platform = make_window(error))) {
            return fail(make_window == nullptr ? "this build has no window; use --headless"
                                               : error);
        }
    }
    if (options->graphics_error_code != 0) {
        platform->fail_graphics_start(static_cast<int16_t>(options->graphics_error_code),
                                      options->graphics_error_start);
    }

    std::optional<TracingPlatform> tracing;
    if (trace_file.get() != nullptr) {
        tracing.emplace(*platform, trace_file.get());
    }
    int status = run_program(tracing ? static_cast<Platform&>(*tracing) : *platform);

    if (!options->screenshot_file.empty()) {
        Picture picture;
        platform->screen().compose(picture);
        if (!write_png(options->screenshot_file, picture, error)) {
            status = fail(error);
        }
    }
    if (trace_file.get() != nullptr && !trace_file.commit(error)) {
        status = fail(error);
    }
    return status;
}

} // namespace cascade
