// The headless backend: no window, a virtual clock (delay returns at once and only
// advances the clock), and the keyboard of a key script. When any read finds the
// script exhausted, the run ends at once with status 0.
#pragma once

#include "platform/key_script.h"
#include "platform/screen_platform.h"

#include <cstdint>

namespace cascade {

class HeadlessPlatform : public ScreenPlatform {
  public:
    explicit HeadlessPlatform(KeyScript keys) : keys_(std::move(keys)) {}

    void delay(uint16_t delay_ms) override { clock_ms_ += delay_ms; }
    [[noreturn]] void exit(int16_t status) override { throw ProgramExit{status}; }

    uint64_t clock_ms() const { return clock_ms_; }

  protected:
    bool key_waiting() override;
    uint8_t wait_key() override;

  private:
    KeyScript keys_;
    uint64_t clock_ms_ = 0;
};

} // namespace cascade
