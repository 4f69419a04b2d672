#include "platform/key_script.h"

#include <charconv>
#include <cstddef>

namespace cascade {

std::optional<KeyScript> KeyScript::parse(std::string_view text, std::string& error) {
    KeyScript script;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            script.items_.push_back({false, 13, 0});
        } else if (c != '{') {
            script.items_.push_back({false, static_cast<uint8_t>(c), 0});
        } else if (i + 1 < text.size() && text[i + 1] == '{') {
            script.items_.push_back({false, '{', 0});
            ++i;
        } else {
            const std::size_t close = text.find('}', i + 1);
            uint32_t polls = 0;
            const char* first = text.data() + i + 1;
            const char* last = text.data() + (close == std::string_view::npos ? i + 1 : close);
            const auto [end, status] = std::from_chars(first, last, polls);
            if (close == std::string_view::npos || first == last || end != last ||
                status != std::errc{}) {
                error = "malformed idle polls at byte " + std::to_string(i) +
                        " (write {N} with a decimal N, or {{ for the key {)";
                return std::nullopt;
            }
            if (polls > 0) {
                script.items_.push_back({true, 0, polls});
            }
            i = close;
        }
    }
    return script;
}

bool KeyScript::poll() {
    Item& item = items_[next_];
    if (!item.idle) {
        return true;
    }
    if (--item.polls == 0) {
        ++next_;
    }
    return false;
}

std::optional<uint8_t> KeyScript::take_key() {
    while (next_ < items_.size() && items_[next_].idle) {
        ++next_;
    }
    if (next_ == items_.size()) {
        return std::nullopt;
    }
    return items_[next_++].key;
}

} // namespace cascade
