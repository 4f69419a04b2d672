// The services as the program's logic calls them: free functions with the classic
// names, forwarding to the active Platform. They live in namespace cascade, so inside
// the program's own code `printf`, `puts`, `delay` and `exit` mean these, not libc's.
#pragma once

#include "platform/platform.h"

#include <cstdint>

namespace cascade {

// The platform the program runs on; set by run_program for the length of a run.
Platform& active_platform();
void set_active_platform(Platform* platform);

// The drawing colour last set (15 after initgraph). The platform interface has no
// query for it, so the forwarding layer remembers it for the prompt's visibility check.
int16_t current_drawing_colour();

void initgraph(int16_t* driver, int16_t* mode, const char* driver_path);
int16_t graphresult();
const char* grapherrormsg(int16_t code);
void closegraph();
void cleardevice();
void outtext(const char* text);
void outtextxy(int16_t x, int16_t y, const char* text);
void setcolor(int16_t colour);
void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness);
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void circle(int16_t x, int16_t y, int16_t radius);

void gotoxy(int16_t column, int16_t row);
// Formats into a fixed stack buffer (no allocation) and hands the text on.
[[gnu::format(printf, 1, 2)]] void printf(const char* format, ...);
void puts(const char* text);
void clrscr();

int16_t kbhit();
int16_t getch();
int16_t getchar();

void delay(uint16_t delay_ms);
[[noreturn]] void exit(int16_t status);

} // namespace cascade
