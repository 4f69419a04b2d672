// The platform interface: every screen, console, keyboard and timing service the
// program uses. The program's logic never talks to a backend directly; it calls the
// free functions of platform_calls.h, which forward to the active Platform.
//
// Backends (headless framebuffer, SDL2 window, browser canvas) implement this
// interface, and the tracing decorator wraps any of them.
#pragma once

#include <cstdint>

namespace cascade {

// Thrown by Platform::exit (and by a headless key script that runs out) to unwind
// the program to its runner, which turns it into the process's exit status.
struct ProgramExit {
    int status;
};

class Platform {
  public:
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform() = default;

    // Graphics screen: 640 x 480, 16 colour indices.
    virtual void initgraph(int16_t* driver, int16_t* mode, const char* driver_path) = 0;
    virtual int16_t graphresult() = 0;
    virtual const char* grapherrormsg(int16_t code) = 0;
    virtual void closegraph() = 0;
    virtual void cleardevice() = 0;
    virtual void outtext(const char* text) = 0;
    virtual void outtextxy(int16_t x, int16_t y, const char* text) = 0;
    virtual void setcolor(int16_t colour) = 0;
    virtual void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness) = 0;
    virtual void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = 0;
    virtual void circle(int16_t x, int16_t y, int16_t radius) = 0;

    // Console text, 80 x 25 cells, 1-based, shown over the graphics screen.
    virtual void gotoxy(int16_t column, int16_t row) = 0;
    // `text` is already formatted; the trace shows it as such.
    virtual void printf_text(const char* text) = 0;
    // Writes the text and a line end.
    virtual void puts(const char* text) = 0;
    virtual void clrscr() = 0;

    // Keyboard and standard input.
    virtual int16_t kbhit() = 0;
    virtual int16_t getch() = 0;
    // One character of line-buffered, echoed standard input (never traced).
    virtual int16_t read_stdin_char() = 0;

    // Timing and ending.
    virtual void delay(uint16_t delay_ms) = 0;
    [[noreturn]] virtual void exit(int16_t status) = 0;
};

} // namespace cascade
