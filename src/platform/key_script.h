// A headless run's keyboard: the keys of a key script, in order. Every byte is a key
// of that code, except: a newline is Enter, "{N}" stands for N polls that find no
// key, and "{{" is the key "{".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cascade {

class KeyScript {
  public:
    // Parses a script; on a malformed "{" returns nothing and sets `error`.
    static std::optional<KeyScript> parse(std::string_view text, std::string& error);

    bool exhausted() const { return next_ == items_.size(); }
    // kbhit: true if the next item is a key (not consumed); false if it is an idle
    // poll (consumed). Must not be called when exhausted.
    bool poll();
    // getch and line reads: skips pending idle polls and takes the next key.
    // Returns nothing when the script has run out.
    std::optional<uint8_t> take_key();

  private:
    struct Item {
        bool idle;
        uint8_t key;    // when !idle
        uint32_t polls; // when idle: polls still pending
    };
    std::vector<Item> items_;
    std::size_t next_ = 0;
};

} // namespace cascade
