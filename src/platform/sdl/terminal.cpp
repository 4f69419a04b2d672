#include "platform/sdl/terminal.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace cascade::terminal {

void write(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

int read_byte() {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got == 0 || errno != EINTR) {
            return -1;
        }
    }
}

int read_key() {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) {
        return read_byte(); // not a terminal: a pipe or a file
    }
    termios raw = saved;
    // Without ISIG, Ctrl+C is a key like any other, so the terminal always gets its
    // settings back.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const int key = read_byte();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return key;
}

bool input_ready() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0;
}

void sleep_until(std::chrono::steady_clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
}

} // namespace cascade::terminal
