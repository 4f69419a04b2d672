#include "platform/platform_calls.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace cascade {

namespace {
Platform* g_platform = nullptr;
int16_t g_colour = 15;
} // namespace

Platform& active_platform() {
    return *g_platform;
}
void set_active_platform(Platform* platform) {
    g_platform = platform;
    g_colour = 15;
}
int16_t current_drawing_colour() {
    return g_colour;
}

void initgraph(int16_t* driver, int16_t* mode, const char* driver_path) {
    g_platform->initgraph(driver, mode, driver_path);
    g_colour = 15;
}
int16_t graphresult() {
    return g_platform->graphresult();
}
const char* grapherrormsg(int16_t code) {
    return g_platform->grapherrormsg(code);
}
void closegraph() {
    g_platform->closegraph();
}
void cleardevice() {
    g_platform->cleardevice();
}
void outtext(const char* text) {
    g_platform->outtext(text);
}
void outtextxy(int16_t x, int16_t y, const char* text) {
    g_platform->outtextxy(x, y, text);
}
void setcolor(int16_t colour) {
    g_colour = colour;
    g_platform->setcolor(colour);
}
void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness) {
    g_platform->setlinestyle(style, pattern, thickness);
}
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    g_platform->line(x1, y1, x2, y2);
}
void circle(int16_t x, int16_t y, int16_t radius) {
    g_platform->circle(x, y, radius);
}

void gotoxy(int16_t column, int16_t row) {
    g_platform->gotoxy(column, row);
}
void printf(const char* format, ...) {
    // The program's formats print at most a few dozen characters.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    g_platform->printf_text(text);
}
void puts(const char* text) {
    g_platform->puts(text);
}
void clrscr() {
    g_platform->clrscr();
}

int16_t kbhit() {
    return g_platform->kbhit();
}
int16_t getch() {
    return g_platform->getch();
}
int16_t getchar() {
    return g_platform->read_stdin_char();
}

void delay(uint16_t delay_ms) {
    g_platform->delay(delay_ms);
}
void exit(int16_t status) {
    g_platform->exit(status);
    std::abort(); // a Platform's exit never returns
}

} // namespace cascade
