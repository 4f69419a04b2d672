// Build-time tool: turns two PSF1 console fonts into a C++ source file holding one
// 8-pixel-wide glyph per PC character code. The fonts carry a Unicode table, so each
// code of the PC character set (code page 437) is looked up by its Unicode value;
// a code the font lacks is drawn blank.
//
// Usage: font_gen FONT8.psf FONT16.psf OUT.cpp
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::array<uint16_t, 256> cp437_to_unicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

struct Font {
    int height = 0;
    std::vector<uint8_t> glyphs;
    std::map<uint32_t, int> by_unicode;
};

bool load_psf1(const char* path, Font& font) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), {}};
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        std::fprintf(stderr, "font_gen: %s is not a PSF1 font\n", path);
        return false;
    }
    const int mode = data[2];
    font.height = data[3];
    const std::size_t count = (mode & 1) ? 512 : 256;
    const std::size_t glyph_bytes = count * static_cast<std::size_t>(font.height);
    if (data.size() < 4 + glyph_bytes || !(mode & 2)) {
        std::fprintf(stderr, "font_gen: %s is truncated or has no Unicode table\n", path);
        return false;
    }
    font.glyphs.assign(data.begin() + 4, data.begin() + 4 + static_cast<long>(glyph_bytes));
    // Unicode table: per glyph, 16-bit values up to 0xFFFF; 0xFFFE starts sequences.
    std::size_t glyph = 0;
    bool in_sequence = false;
    for (std::size_t i = 4 + glyph_bytes; i + 1 < data.size() && glyph < count; i += 2) {
        const uint32_t value = data[i] | (data[i + 1] << 8);
        if (value == 0xFFFF) {
            ++glyph;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            font.by_unicode.emplace(value, static_cast<int>(glyph));
        }
    }
    return true;
}

void write_table(std::FILE* out, const char* name, const Font& font) {
    std::fprintf(out, "const uint8_t %s[256][%d] = {\n", name, font.height);
    for (std::size_t code = 0; code < 256; ++code) {
        const auto found = font.by_unicode.find(cp437_to_unicode[code]);
        std::fprintf(out, "    {");
        for (int row = 0; row < font.height; ++row) {
            const unsigned bits =
                (code == 0 || found == font.by_unicode.end())
                    ? 0
                    : font.glyphs[static_cast<std::size_t>(found->second * font.height + row)];
            std::fprintf(out, "%s0x%02x", row ? ", " : "", bits);
        }
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: font_gen FONT8.psf FONT16.psf OUT.cpp\n");
        return 2;
    }
    Font small;
    Font large;
    if (!load_psf1(argv[1], small) || !load_psf1(argv[2], large)) {
        return 1;
    }
    if (small.height != 8 || large.height != 16) {
        std::fprintf(stderr, "font_gen: expected 8- and 16-pixel fonts\n");
        return 1;
    }
    const std::string temporary = std::string(argv[3]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        std::perror(temporary.c_str());
        return 1;
    }
    std::fprintf(out, "// Generated by font_gen from the console fonts. Do not edit.\n");
    std::fprintf(out, "#include \"platform/font.h\"\n\nnamespace cascade {\n\n");
    write_table(out, "font8x8", small);
    write_table(out, "font8x16", large);
    std::fprintf(out, "} // namespace cascade\n");
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[3]) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
