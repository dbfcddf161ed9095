// The game's pictures are drawn in one style from its own recipes: no recipe draws an emoji glyph, whose look
// belongs to another picture set and reads as a stand-in beside the drawn world. A caption's plain symbols (a
// musical note, a check mark) are text and stay.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether the code point draws as an emoji picture: the pictograph blocks, the symbols and dingbats drawn in
// colour, and the joiners and selector that only make sense beside them.
bool isEmoji(uint32_t c) {
    if (c >= 0x1F000 && c <= 0x1FAFF) return true;                         // pictographs, faces, food, transport, flags
    if (c >= 0x2300 && c <= 0x23FF) return true;                           // watch, hourglass, play and skip marks
    if (c >= 0x2600 && c <= 0x26FF) return !(c >= 0x2669 && c <= 0x266F);  // but the musical notes
    if (c >= 0x2700 && c <= 0x27BF) return c != 0x2713;                    // but the plain check mark
    if (c >= 0x2B00 && c <= 0x2BFF) return true;                           // star, squares, arrows
    if ((c >= 0x2194 && c <= 0x2199) || c == 0x21A9 || c == 0x21AA) return true;
    if (c >= 0xE0020 && c <= 0xE007F) return true;  // flag tags
    return c == 0xFE0F || c == 0x200D || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// The code points of a UTF-8 line; a broken sequence reads as U+FFFD and goes on.
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int more = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        uint32_t c = more == 0 ? b : more == 1 ? b & 0x1F : more == 2 ? b & 0x0F : b & 0x07;
        ++i;
        for (int k = 0; k < more && i < text.size(); ++k, ++i) {
            const auto n = static_cast<unsigned char>(text[i]);
            if ((n & 0xC0) != 0x80) {
                more = -1;
                break;
            }
            c = c << 6 | (n & 0x3F);
        }
        out.push_back(more < 0 ? 0xFFFD : c);
    }
    return out;
}

TEST(ArtGlyphs, TellsEmojiFromPlainSymbols) {
    struct Case {
        const char* text;
        bool emoji;
    } cases[] = {
        {"emoji,\xF0\x9F\x8D\x95,2,2,60,60", true},    // a pizza slice
        {"\xE2\xAD\x90", true},                        // a star
        {"\xE2\x9D\xA4\xEF\xB8\x8F", true},            // a heart with its picture selector
        {"Skip \xE2\x8F\xA9", true},                   // a fast-forward mark
        {"text,\xE2\x99\xAA,0,0,20,20", false},        // a musical note
        {"text,\xE2\x9C\x93,0,0,20,20", false},        // a check mark
        {"caf\xC3\xA9 \xE2\x80\x94 \xC2\xBB", false},  // accents, a dash, a guillemet
    };
    for (const Case& c : cases) {
        bool found = false;
        for (uint32_t point : codePoints(c.text)) found = found || isEmoji(point);
        EXPECT_EQ(found, c.emoji) << c.text;
    }
}

TEST(ArtGlyphs, NoRecipeDrawsAnEmoji) {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "FORNALIA_SOURCE_DIR is not set";
    const std::filesystem::path folder = std::filesystem::path(source) / "assets" / "art";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            for (uint32_t point : codePoints(line))
                if (isEmoji(point)) {
                    std::ostringstream hex;
                    hex << std::hex << std::uppercase << point;
                    ADD_FAILURE() << entry.path().filename().string() << ":" << number << " draws U+" << hex.str()
                                  << ": draw it from shapes (an icon of icons.csv) instead";
                    break;
                }
        }
    }
    EXPECT_GT(files, 0) << "no recipe found in " << folder;
}

}  // namespace
