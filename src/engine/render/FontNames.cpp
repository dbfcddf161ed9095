/*
 * Resolves a font name to a font file and a face index. The name is first reduced to a bare
 * lower-case key and compared with a fixed table; if that fails, a name that ends like a font file
 * is looked up among the resources, and DejaVu Sans is the last resort. The table wins over the
 * resources, so a shipped file with a listed name is not used until its entry is removed.
 */
#include "engine/render/FontNames.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace fontnames_detail {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
const char* const ARABIC = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
const char* const EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Faces inside the Noto Sans CJK collections.
constexpr long CJK_JAPANESE = 0, CJK_KOREAN = 1, CJK_SIMPLIFIED = 2, CJK_TRADITIONAL = 3;

// Both strings point at literals, so entries and pointers to them stay valid for the whole run.
struct Entry {
    const char* name;  // lower case, without folder and extension
    const char* path;
    long index;
};

// The game's font names. The regular cut of the bitmap family reads as DejaVu Sans, the subtitle cut as its
// bold; the per-language bitmap files become the CJK face of that language.
const Entry TABLE[] = {
    {"chalkboardse-regular", DEJAVU, 0},
    {"chalkboardse-subtitle", DEJAVU_BOLD, 0},
    {"chalkboardse-regular-zh-tw", CJK, CJK_TRADITIONAL},
    {"chalkboardse-subtitle-zh-tw", CJK_BOLD, CJK_TRADITIONAL},
    {"chalkboardse-regular-zh-cn", CJK, CJK_SIMPLIFIED},
    {"chalkboardse-subtitle-zh-cn", CJK_BOLD, CJK_SIMPLIFIED},
    {"chalkboardse-regular-ja", CJK, CJK_JAPANESE},
    {"chalkboardse-subtitle-ja", CJK_BOLD, CJK_JAPANESE},
    {"chalkboardse-regular-ko", CJK, CJK_KOREAN},
    {"chalkboardse-subtitle-ko", CJK_BOLD, CJK_KOREAN},
    {"elmessiri-semibold", ARABIC, 0},
    {"arial", DEJAVU, 0},
    {"helvetica", DEJAVU, 0},
    {"sans-serif", DEJAVU, 0},
    {"dejavusans", DEJAVU, 0},
    {"dejavusans-bold", DEJAVU_BOLD, 0},
};

// "fonts/ChalkboardSE-Regular.fnt" -> "chalkboardse-regular".
std::string tableKey(const std::string& name) {
    std::string key = name;
    size_t slash = key.find_last_of('/');
    if (slash != std::string::npos) key.erase(0, slash + 1);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* ext : {".fnt", ".ttf", ".otf", ".ttc"}) {
        size_t len = std::char_traits<char>::length(ext);
        // The size test leaves a name that is nothing but an extension as it is, so the key does
        // not become empty that way.
        if (key.size() > len && key.compare(key.size() - len, len, ext) == 0) {
            key.resize(key.size() - len);
            break;
        }
    }
    return key;
}

// Folder, case and extension play no part in the match: "Arial", "arial.ttf" and "fonts/Arial.fnt"
// all find the same entry.
const Entry* findEntry(const std::string& name) {
    std::string key = tableKey(name);
    for (const Entry& e : TABLE)
        if (key == e.name) return &e;
    return nullptr;
}

// Bitmap files (.fnt) are left out because the result is opened as a TrueType or OpenType face. An
// unlisted .fnt name therefore ends at the default face.
bool isFontFile(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        size_t len = std::char_traits<char>::length(ext);
        if (key.size() > len && key.compare(key.size() - len, len, ext) == 0) return true;
    }
    return false;
}

}  // namespace fontnames_detail

FontFace FontNames::defaultFace() { return FontFace{fontnames_detail::DEJAVU, 0}; }

FontFace FontNames::emojiFace() { return FontFace{fontnames_detail::EMOJI, 0}; }

bool FontNames::isKnownName(const std::string& name) { return fontnames_detail::findEntry(name) != nullptr; }

FontFace FontNames::faceForName(const std::string& name) {
    if (name.empty()) return defaultFace();  // a label that names no font
    if (const auto* entry = fontnames_detail::findEntry(name)) return FontFace{entry->path, entry->index};
    if (fontnames_detail::isFontFile(name)) {
        FileUtils* files = FileUtils::getInstance();
        if (files->isFileExist(name)) {
            std::string full = files->fullPathForFilename(name);
            // A file found by name uses its first face, even when it is a collection.
            if (!full.empty()) return FontFace{full, 0};
        }
    }
    // The name is part of the log key, so one unknown name does not silence the message for
    // another.
    logOnce("font.name." + name, "Font: no font \"%s\"; using DejaVu Sans", name.c_str());
    return defaultFace();
}

// Order matters, since the first face that has the character is used. The list is built on the
// first call and kept, so the returned reference stays valid.
const std::vector<FontFace>& FontNames::fallbackFaces() {
    static const std::vector<FontFace> faces = {
        {fontnames_detail::DEJAVU, 0},
        {fontnames_detail::ARABIC, 0},
        {fontnames_detail::CJK, fontnames_detail::CJK_SIMPLIFIED},
    };
    return faces;
}

}  // namespace engine
