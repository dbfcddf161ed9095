/*
 * Turns the text of a bitmap font file into lookup tables, loads its page pictures and answers
 * letter and kerning questions from those tables. Loading parses the whole text first, then adds
 * the pictures as atlas pages in page id order, so that the page number stored with a letter can
 * serve as the atlas page number. Nothing is drawn or packed here: a letter is a rectangle in a
 * picture that is already there, worked out when it is asked for. The parsed data stays with the
 * font, since letters and kerning are looked up long after loading.
 */
#include "engine/render/FontFNT.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace fontfnt_detail {

// One line: its tag and its key=value pairs (values may be quoted).
struct Line {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    bool has(const char* key) const { return values.count(key) != 0; }
    // Leaves `out` untouched on failure, so the caller's default stands when a key is absent or
    // malformed.
    bool integer(const char* key, int& out) const {
        auto found = values.find(key);
        if (found == values.end() || found->second.empty()) return false;
        char* end = nullptr;
        long v = std::strtol(found->second.c_str(), &end, 10);
        // Lists such as "padding=0,0,0,0" read as their first number.
        if (end == found->second.c_str() || (*end && *end != ',')) return false;
        // The bound comes before the narrowing to int. Numbers too long for strtol come back as
        // its extreme values and are refused here too.
        if (v < -1000000 || v > 1000000) return false;
        out = int(v);
        return true;
    }
    std::string text(const char* key) const {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
};

// Cuts a raw line into its tag and pairs. A carriage return counts as a blank, so files with
// Windows line ends read the same.
Line splitLine(const std::string& raw) {
    Line line;
    size_t i = 0, n = raw.size();
    auto skipBlanks = [&] {
        while (i < n && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\r')) ++i;
    };
    skipBlanks();
    while (i < n && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') line.tag.push_back(raw[i++]);
    while (true) {
        skipBlanks();
        if (i >= n) break;
        std::string key;
        while (i < n && raw[i] != '=' && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') key.push_back(raw[i++]);
        std::string value;
        if (i < n && raw[i] == '=') {
            ++i;
            // A quoted value runs to the closing quote and may hold blanks, as in file="my
            // page.png". Without a closing quote it takes the rest of the line.
            if (i < n && raw[i] == '"') {
                ++i;
                while (i < n && raw[i] != '"') value.push_back(raw[i++]);
                if (i < n) ++i;
            } else {
                while (i < n && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') value.push_back(raw[i++]);
            }
        }
        // A word without "=" is kept with an empty value, and a repeated key keeps its last value.
        // A stray "=" gives an empty key and is dropped, but it has been stepped over, so the loop
        // still moves on.
        if (!key.empty()) line.values[key] = value;
    }
    return line;
}

// Keeps the slash, so a file name can be appended directly: "fonts/a.fnt" gives "fonts/". A path
// without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace fontfnt_detail

bool FontFntData::parse(const std::string& text, FontFntData& out, std::string& error) {
    using fontfnt_detail::Line;
    // Starts from an empty result, so nothing of an earlier parse survives. After a failure `out`
    // may hold the part read so far.
    out = FontFntData();
    bool sawCommon = false;
    int pageCount = 0;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        Line line = fontfnt_detail::splitLine(raw);
        if (line.tag == "info") {
            int size = 0;
            if (line.integer("size", size)) out.size = float(std::abs(size));  // some tools write it negative
        } else if (line.tag == "common") {
            int lineHeight = 0, base = 0;
            if (!line.integer("lineHeight", lineHeight) || !line.integer("base", base) || lineHeight <= 0) {
                error = "bad common line " + std::to_string(lineNumber);
                return false;
            }
            // The page count is optional. Left at 0, it switches off the count check below.
            line.integer("pages", pageCount);
            out.lineHeight = float(lineHeight);
            out.base = float(base);
            sawCommon = true;
        } else if (line.tag == "page") {
            int id = -1;
            std::string file = line.text("file");
            if (!line.integer("id", id) || id < 0 || id > 255 || file.empty()) {
                error = "bad page line " + std::to_string(lineNumber);
                return false;
            }
            // Page lines may come in any order, so the list grows to fit the id. A first line with
            // id 2 makes three slots and leaves 0 and 1 empty; slots still empty at the end fail
            // the parse. The limit of 255 on ids bounds this growth.
            if (out.pageFiles.size() <= size_t(id)) out.pageFiles.resize(size_t(id) + 1);
            out.pageFiles[size_t(id)] = file;
        } else if (line.tag == "char") {
            Letter letter;
            int id = -1;
            bool ok = line.integer("id", id) && line.integer("x", letter.x) && line.integer("y", letter.y) &&
                      line.integer("width", letter.width) && line.integer("height", letter.height) &&
                      line.integer("xoffset", letter.xOffset) && line.integer("yoffset", letter.yOffset) &&
                      line.integer("xadvance", letter.xAdvance);
            // A letter without a page key belongs to page 0, but a page key that is present has to
            // be a valid number.
            if (line.has("page")) ok = ok && line.integer("page", letter.page);
            if (!ok || id < 0 || id > 0x10FFFF || letter.width < 0 || letter.height < 0 || letter.page < 0) {
                error = "bad char line " + std::to_string(lineNumber);
                return false;
            }
            out.letters[char32_t(id)] = letter;
        } else if (line.tag == "kerning") {
            // Kerning is optional: a malformed pair is skipped, where a bad common, page or char
            // line fails the whole file.
            int first = 0, second = 0, amount = 0;
            if (line.integer("first", first) && line.integer("second", second) && line.integer("amount", amount) &&
                first >= 0 && second >= 0)
                out.kerning[(uint64_t(uint32_t(first)) << 32) | uint32_t(second)] = amount;
        }
    }
    if (!sawCommon) {
        error = "no common line";
        return false;
    }
    if (out.pageFiles.empty() || (pageCount > 0 && int(out.pageFiles.size()) < pageCount)) {
        error = "missing page lines";
        return false;
    }
    for (const std::string& file : out.pageFiles)
        if (file.empty()) {
            error = "missing page lines";
            return false;
        }
    // Checked after the last line because a char line may come before the page line it refers to.
    for (const auto& entry : out.letters)
        if (size_t(entry.second.page) >= out.pageFiles.size()) {
            error = "a letter names a missing page";
            return false;
        }
    // Without a usable info line the line height stands in, so the size is above zero after a
    // successful parse.
    if (out.size <= 0) out.size = out.lineHeight;
    return true;
}

FontFNT* FontFNT::create(const std::string& fntFile, const Vec2& imageOffset) {
    return autoreleaseIfInit(new FontFNT(), [&](FontFNT* font) { return font->load(fntFile, imageOffset); });
}

bool FontFNT::load(const std::string& fntFile, const Vec2& imageOffset) {
    FileUtils* files = FileUtils::getInstance();
    // A missing file fails without a log line, unlike one that is there but cannot be parsed.
    std::string fullPath = files->isFileExist(fntFile) ? files->fullPathForFilename(fntFile) : std::string();
    if (fullPath.empty()) return false;
    std::string error;
    if (!FontFntData::parse(files->getStringFromFile(fullPath), data_, error)) {
        log("Font: cannot read %s: %s", fntFile.c_str(), error.c_str());
        return false;
    }
    imageOffset_ = imageOffset;
    std::string folder = fontfnt_detail::folderOf(fullPath);
    for (const std::string& pageFile : data_.pageFiles) {
        // The page picture sits beside the file; names with folders are kept inside that folder.
        std::string path = folder + pageFile;
        Image image;
        // The name is tested first, so a picture whose name contains ".." is not opened. One
        // failed page fails the whole font.
        if (pageFile.find("..") != std::string::npos || !image.initWithImageFile(path)) {
            log("Font: %s: cannot load the page picture %s", fntFile.c_str(), pageFile.c_str());
            return false;
        }
        Texture2D* texture = Texture2D::createWithImage(image);
        if (!texture) return false;
        addFixedPage(texture);
    }
    lineHeight_ = data_.lineHeight;
    baseline_ = data_.base;
    nominalSize_ = data_.size;
    return true;
}

// Looks the letter up in the parsed table; false tells the caller that the font has no such
// letter.
bool FontFNT::makeLetter(char32_t c, FontLetterDefinition& out) {
    auto found = data_.letters.find(c);
    if (found == data_.letters.end()) return false;
    const FontFntData::Letter& l = found->second;
    out = FontLetterDefinition();
    out.advance = float(l.xAdvance);
    out.offsetX = float(l.xOffset);
    out.offsetY = float(l.yOffset);
    // A letter without area, such as a space, keeps page -1 and still moves the pen by its
    // advance. For the others the image offset shifts the rectangle: x 10 with an offset of 100
    // reads from 110.
    if (l.width > 0 && l.height > 0) {
        out.page = l.page;
        out.rect = Rect(float(l.x) + imageOffset_.x, float(l.y) + imageOffset_.y, float(l.width), float(l.height));
    }
    return true;
}

// The key must be built just as in parse, with the first letter in the upper 32 bits. The order
// therefore matters: the pair A, V is a different entry from V, A. Unlisted pairs give 0.
float FontFNT::getKerning(char32_t previous, char32_t current) {
    auto found = data_.kerning.find((uint64_t(previous) << 32) | uint64_t(current));
    return found == data_.kerning.end() ? 0.0f : float(found->second);
}

}  // namespace engine
