#include "platform/tracing_platform.h"

#include <cstdlib>

namespace cascade {

void TracingPlatform::quoted(const char* name, const char* text) {
    std::fputs(name, out_);
    std::fputs(" \"", out_);
    for (; *text != '\0'; ++text) {
        const auto c = static_cast<unsigned char>(*text);
        if (c == '\\') {
            std::fputs("\\\\", out_);
        } else if (c == '"') {
            std::fputs("\\\"", out_);
        } else if (c == '\n') {
            std::fputs("\\n", out_);
        } else if (c < 32 || c > 126) {
            std::fprintf(out_, "\\x%02x", c);
        } else {
            std::fputc(c, out_);
        }
    }
    std::fputs("\"\n", out_);
}

void TracingPlatform::initgraph(int16_t* driver, int16_t* mode, const char* driver_path) {
    std::fputs("initgraph\n", out_);
    inner_.initgraph(driver, mode, driver_path);
}
int16_t TracingPlatform::graphresult() {
    const int16_t result = inner_.graphresult();
    std::fprintf(out_, "graphresult %d\n", result);
    return result;
}
const char* TracingPlatform::grapherrormsg(int16_t code) {
    std::fprintf(out_, "grapherrormsg %d\n", code);
    return inner_.grapherrormsg(code);
}
void TracingPlatform::closegraph() {
    std::fputs("closegraph\n", out_);
    inner_.closegraph();
}
void TracingPlatform::cleardevice() {
    std::fputs("cleardevice\n", out_);
    inner_.cleardevice();
}
void TracingPlatform::outtext(const char* text) {
    quoted("outtext", text);
    inner_.outtext(text);
}
void TracingPlatform::outtextxy(int16_t x, int16_t y, const char* text) {
    std::fprintf(out_, "outtextxy %d %d", x, y);
    quoted("", text);
    inner_.outtextxy(x, y, text);
}
void TracingPlatform::setcolor(int16_t colour) {
    std::fprintf(out_, "setcolor %d\n", colour);
    inner_.setcolor(colour);
}
void TracingPlatform::setlinestyle(int16_t style, uint16_t pattern, int16_t thickness) {
    std::fprintf(out_, "setlinestyle %d %u %d\n", style, pattern, thickness);
    inner_.setlinestyle(style, pattern, thickness);
}
void TracingPlatform::line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    std::fprintf(out_, "line %d %d %d %d\n", x1, y1, x2, y2);
    inner_.line(x1, y1, x2, y2);
}
void TracingPlatform::circle(int16_t x, int16_t y, int16_t radius) {
    std::fprintf(out_, "circle %d %d %d\n", x, y, radius);
    inner_.circle(x, y, radius);
}
void TracingPlatform::gotoxy(int16_t column, int16_t row) {
    std::fprintf(out_, "gotoxy %d %d\n", column, row);
    inner_.gotoxy(column, row);
}
void TracingPlatform::printf_text(const char* text) {
    quoted("printf", text);
    inner_.printf_text(text);
}
void TracingPlatform::puts(const char* text) {
    quoted("puts", text);
    inner_.puts(text);
}
void TracingPlatform::clrscr() {
    std::fputs("clrscr\n", out_);
    inner_.clrscr();
}
int16_t TracingPlatform::kbhit() {
    const int16_t waiting = inner_.kbhit();
    std::fprintf(out_, "kbhit %d\n", waiting != 0 ? 1 : 0);
    return waiting;
}
int16_t TracingPlatform::getch() {
    const int16_t code = inner_.getch();
    std::fprintf(out_, "getch %d\n", code);
    return code;
}
void TracingPlatform::delay(uint16_t delay_ms) {
    std::fprintf(out_, "delay %u\n", delay_ms);
    inner_.delay(delay_ms);
}
void TracingPlatform::exit(int16_t status) {
    std::fprintf(out_, "exit %d\n", status);
    std::fflush(out_);
    inner_.exit(status);
    std::abort(); // a Platform's exit never returns
}

} // namespace cascade
