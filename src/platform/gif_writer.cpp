#include "platform/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace cascade {

namespace {

constexpr int palette_size = 16;
constexpr int gif_max_delay_cs = 65535;
// Identical pictures merge into one frame up to this length, well inside the
// longest delay a GIF frame can have.
constexpr uint64_t longest_merge_ms = 600000;

uint64_t centiseconds(uint64_t ms) {
    return (ms + 5) / 10;
}

// The smallest rectangle holding every pixel in which `a` and `b` differ; false when
// they are equal.
bool changed_rectangle(const Picture& a, const Picture& b, int& left, int& top, int& right,
                       int& bottom) {
    top = -1;
    left = screen_width;
    right = -1;
    for (int y = 0; y < screen_height; ++y) {
        const uint8_t* row_a = &a[static_cast<std::size_t>(y * screen_width)];
        const uint8_t* row_b = &b[static_cast<std::size_t>(y * screen_width)];
        if (std::memcmp(row_a, row_b, screen_width) == 0) {
            continue;
        }
        if (top < 0) {
            top = y;
        }
        bottom = y;
        int first = 0;
        while (row_a[first] == row_b[first]) {
            ++first;
        }
        int last = screen_width - 1;
        while (row_a[last] == row_b[last]) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return top >= 0;
}

} // namespace

GifWriter::GifWriter(std::FILE* out)
    : out_(out), shown_(std::make_unique<Picture>()), pending_(std::make_unique<Picture>()) {
    codes_.resize(shown_->size());
    choice_.resize(shown_->size());
}

GifWriter::~GifWriter() {
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
    }
}

int GifWriter::write_bytes(GifFileType* gif, const uint8_t* bytes, int length) {
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    const std::size_t written =
        std::fwrite(bytes, 1, static_cast<std::size_t>(length), writer->out_);
    if (written != static_cast<std::size_t>(length) && writer->write_errno_ == 0) {
        writer->write_errno_ = errno != 0 ? errno : EIO;
    }
    return static_cast<int>(written);
}

void GifWriter::fail(const char* what) {
    if (!error_.empty()) {
        return;
    }
    if (write_errno_ != 0) {
        error_ = std::strerror(write_errno_);
    } else {
        const char* reason = gif_ != nullptr ? GifErrorString(gif_->Error) : nullptr;
        error_ = std::string(what) + (reason != nullptr ? std::string(": ") + reason : "");
    }
}

void GifWriter::add(const Picture& picture, uint32_t duration_ms) {
    if (!error_.empty()) {
        return;
    }
    if (has_pending_ && pending_ms_ + duration_ms <= longest_merge_ms && *pending_ == picture) {
        pending_ms_ += duration_ms;
        return;
    }
    if (has_pending_) {
        write_pending();
    }
    *pending_ = picture;
    pending_ms_ = duration_ms;
    has_pending_ = true;
}

void GifWriter::write_pending() {
    const uint64_t start = centiseconds(written_ms_);
    written_ms_ += pending_ms_;
    const auto delay =
        static_cast<int>(std::min<uint64_t>(centiseconds(written_ms_) - start, gif_max_delay_cs));
    if (gif_ == nullptr) {
        write_header();
    }
    if (error_.empty()) {
        write_frame(*pending_, delay);
    }
    has_pending_ = false;
}

void GifWriter::write_header() {
    int open_error = 0;
    gif_ = EGifOpen(this, write_bytes, &open_error);
    if (gif_ == nullptr) {
        error_ = std::string("cannot start the GIF: ") + GifErrorString(open_error);
        return;
    }
    EGifSetGifVersion(gif_, true);
    std::array<GifColorType, palette_size> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {static_cast<GifByteType>(pc_palette[i] >> 16),
                      static_cast<GifByteType>(pc_palette[i] >> 8),
                      static_cast<GifByteType>(pc_palette[i])};
    }
    ColorMapObject* map = GifMakeMapObject(palette_size, colours.data());
    const bool described =
        map != nullptr && EGifPutScreenDesc(gif_, screen_width, screen_height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // The application extension that makes viewers loop: count 0, forever.
    static const uint8_t netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const uint8_t loop_forever[] = {1, 0, 0};
    if (!described || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, sizeof netscape, netscape) != GIF_OK ||
        EGifPutExtensionBlock(gif_, sizeof loop_forever, loop_forever) != GIF_OK ||
        EGifPutExtensionTrailer(gif_) != GIF_OK) {
        fail("cannot write the GIF header");
    }
}

void GifWriter::write_frame(const Picture& next, int delay_cs) {
    int left = 0;
    int top = 0;
    int right = screen_width - 1;
    int bottom = screen_height - 1;
    int transparent = -1;
    if (frames_written_ == 0) {
        std::copy(next.begin(), next.end(), codes_.begin());
    } else if (changed_rectangle(*shown_, next, left, top, right, bottom)) {
        transparent = choose_codes(next, left, top, right - left + 1, bottom - top + 1);
    } else {
        // Nothing changed but the frame must still last: one see-through pixel.
        left = top = right = bottom = 0;
        transparent = next[0] == 0 ? 1 : 0;
        codes_[0] = static_cast<uint8_t>(transparent);
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK ||
        EGifPutImageDesc(gif_, left, top, width, height, false, nullptr) != GIF_OK ||
        EGifPutLine(gif_, codes_.data(), width * height) != GIF_OK) {
        fail("cannot write a GIF frame");
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        const auto from = static_cast<std::size_t>(y * screen_width + left);
        std::copy_n(next.begin() + static_cast<std::ptrdiff_t>(from), width,
                    shown_->begin() + static_cast<std::ptrdiff_t>(from));
    }
    ++frames_written_;
}

// Every pixel that changed must be written with its colour; one that did not may be
// written either with its colour or with the transparent index, which keeps what is
// shown. LZW packs long runs of one code best, so among those choices this takes the
// one with the fewest changes of code along the rectangle's rows (a shortest path over
// two states per pixel: "own colour" and "transparent").
int GifWriter::choose_codes(const Picture& next, int left, int top, int width, int height) {
    const Picture& shown = *shown_;
    auto row_of = [&](const Picture& picture, int y) {
        return picture.data() + static_cast<std::ptrdiff_t>(y * screen_width + left);
    };
    unsigned drawn = 0;
    for (int y = top; y < top + height; ++y) {
        const uint8_t* now = row_of(next, y);
        const uint8_t* before = row_of(shown, y);
        for (int x = 0; x < width; ++x) {
            drawn |= (now[x] != before[x] ? 1u : 0u) << now[x];
        }
    }
    int transparent = 0;
    while (transparent < palette_size && ((drawn >> transparent) & 1) != 0) {
        ++transparent;
    }
    const bool can_see_through = transparent < palette_size;
    const auto t = static_cast<uint8_t>(transparent);

    // Forward: the fewest code changes up to each pixel, ending in either state.
    // choice_ bit 0: an "own colour" code here follows a transparent one; bit 1: a
    // transparent code here follows a transparent one.
    constexpr int unreachable = 1 << 30;
    const uint8_t* first_row = row_of(next, top);
    int cost_own = 0;
    int cost_clear = can_see_through && first_row[0] == row_of(shown, top)[0] ? 0 : unreachable;
    uint8_t previous = first_row[0];
    uint8_t* choice = choice_.data();
    *choice++ = 0;
    for (int y = top; y < top + height; ++y) {
        const uint8_t* now = row_of(next, y);
        const uint8_t* before = row_of(shown, y);
        for (int x = y == top ? 1 : 0; x < width; ++x) {
            const uint8_t colour = now[x];
            const int own_after_own = cost_own + (previous != colour ? 1 : 0);
            const int own_after_clear = cost_clear + (t != colour ? 1 : 0);
            uint8_t back = own_after_clear < own_after_own ? 1 : 0;
            const int own = back != 0 ? own_after_clear : own_after_own;
            int clear = unreachable;
            if (can_see_through && colour == before[x]) {
                const int clear_after_own = cost_own + (previous != t ? 1 : 0);
                if (cost_clear <= clear_after_own) {
                    clear = cost_clear;
                    back |= 2;
                } else {
                    clear = clear_after_own;
                }
            }
            *choice++ = back;
            cost_own = own;
            cost_clear = clear;
            previous = colour;
        }
    }
    // Backward: follow the choices from the cheaper end.
    bool clear = cost_clear < cost_own;
    bool used_transparent = false;
    std::size_t j = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (int y = top + height - 1; y >= top; --y) {
        const uint8_t* now = row_of(next, y);
        for (int x = width - 1; x >= 0; --x) {
            --j;
            codes_[j] = clear ? t : now[x];
            used_transparent = used_transparent || (clear && now[x] != t);
            clear = ((choice_[j] >> (clear ? 1 : 0)) & 1) != 0;
        }
    }
    return used_transparent ? transparent : -1;
}

bool GifWriter::finish(std::string& error) {
    if (error_.empty() && has_pending_) {
        write_pending();
    }
    if (error_.empty() && frames_written_ == 0) {
        error_ = "no frame to write";
    }
    if (gif_ != nullptr) {
        int close_error = 0;
        if (EGifCloseFile(gif_, &close_error) != GIF_OK || write_errno_ != 0) {
            fail("cannot finish the GIF");
        }
        gif_ = nullptr;
    }
    if (write_errno_ != 0 && error_.empty()) {
        error_ = std::strerror(write_errno_);
    }
    error = error_;
    return error_.empty();
}

} // namespace cascade
