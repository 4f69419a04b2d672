// A decorator that writes one line per platform call, in call order, then forwards
// the call. Standard input reads and their echo are not traced; a read that ends the
// run (an exhausted key script) throws before its line is written.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <cstdio>

namespace cascade {

class TracingPlatform : public Platform {
  public:
    // Does not take ownership of `out`.
    TracingPlatform(Platform& inner, std::FILE* out) : inner_(inner), out_(out) {}

    void initgraph(int16_t* driver, int16_t* mode, const char* driver_path) override;
    int16_t graphresult() override;
    const char* grapherrormsg(int16_t code) override;
    void closegraph() override;
    void cleardevice() override;
    void outtext(const char* text) override;
    void outtextxy(int16_t x, int16_t y, const char* text) override;
    void setcolor(int16_t colour) override;
    void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness) override;
    void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
    void circle(int16_t x, int16_t y, int16_t radius) override;
    void gotoxy(int16_t column, int16_t row) override;
    void printf_text(const char* text) override;
    void puts(const char* text) override;
    void clrscr() override;
    int16_t kbhit() override;
    int16_t getch() override;
    int16_t read_stdin_char() override { return inner_.read_stdin_char(); }
    void delay(uint16_t delay_ms) override;
    [[noreturn]] void exit(int16_t status) override;

  private:
    void quoted(const char* name, const char* text);

    Platform& inner_;
    std::FILE* out_;
};

} // namespace cascade
