/*
 * Turns a language code into the choices that depend on it: font, file name, translation
 * catalogue, clock and text rules. Nearly all of it goes through normalizeLanguageCode, whose
 * empty result means the language has no variant of its own, so callers fall back to the base file
 * or load no catalogue. English and unknown codes both end up there.
 */
#include "core/LanguageUtils.h"

#include <cstdint>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "engine/base/Utf8.h"
#include "engine/services/FileUtils.h"

namespace language_utils_detail {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool isJapaneseBreakPoint(char32_t cp) {
    switch (cp) {
    case 0x306F:  // は
    case 0x3092:  // を
    case 0x304C:  // が
    case 0x306B:  // に
    case 0x306E:  // の
    case 0x3002:  // 。
    case 0xFF1F:  // ？
    case 0x3001:  // 、
    case 0x002E:  // .
    case 0xFF01:  // ！
        return true;
    default: return false;
    }
}

}  // namespace language_utils_detail

// The Traditional Chinese prefixes are tested before the general "zh", which would otherwise catch
// them: "zh-Hant-HK" gives "zh-TW", "zh-Hans" gives "zh-CN".
std::string normalizeLanguageCode(const std::string& code) {
    using language_utils_detail::startsWith;
    std::string lower = code;
    toLowerInPlace(lower);
    if (startsWith(lower, "zh-tw") || startsWith(lower, "zh-hk") || startsWith(lower, "zh-hant")) return "zh-TW";
    if (startsWith(lower, "zh")) return "zh-CN";
    if (lower.size() < 2) return "";
    static const struct {
        const char* prefix;
        const char* code;
    } kLanguages[] = {{"ru", "ru"}, {"de", "de"}, {"it", "it"}, {"es", "es-ES"}, {"pt", "pt-BR"}, {"ja", "ja"},
                      {"ko", "ko"}, {"fr", "fr"}, {"id", "id"}, {"pl", "pl"},    {"tr", "tr"},    {"ar", "ar"}};
    for (const auto& language : kLanguages) {
        // Only the first two letters count, so regional forms share one translation: "pt-PT" gives
        // "pt-BR" and "es-MX" gives "es-ES".
        if (lower.compare(0, 2, language.prefix) == 0) return language.code;
    }
    return "";
}

// Tests the raw code, because normalizing gives an empty text for English and for unknown
// languages alike.
bool isEnglishLanguage(const std::string& code) {
    std::string lower = code;
    toLowerInPlace(lower);
    return lower.rfind("en", 0) == 0;
}

bool isChineseLanguage(const std::string& code) {
    const std::string n = normalizeLanguageCode(code);
    return n == "zh-TW" || n == "zh-CN";
}

bool isArabicLanguage(const std::string& code) { return normalizeLanguageCode(code) == "ar"; }

bool usesTwentyFourHourClock(const std::string& code) {
    const std::string n = normalizeLanguageCode(code);
    return n == "ru" || n == "id" || n == "de" || n == "ar";
}

float getLanguageTextAdjustment(const std::string& code) { return normalizeLanguageCode(code) == "ja" ? -0.4f : 0.0f; }

// Chinese, Japanese and Korean have fonts of their own: "ko" gives "ChalkboardSE-Regular-ko.fnt",
// while "ru" gets the shared "ChalkboardSE-Regular.fnt".
std::string getBitmapFontName(const std::string& code, bool subtitle) {
    const std::string n = normalizeLanguageCode(code);
    const std::string cut = subtitle ? "ChalkboardSE-Subtitle" : "ChalkboardSE-Regular";
    if (n == "zh-TW" || n == "zh-CN" || n == "ja" || n == "ko") return cut + "-" + n + ".fnt";
    return cut + ".fnt";
}

std::string getFontName(const std::string& code, bool subtitle) {
    if (normalizeLanguageCode(code) == "ar") return "ElMessiri-SemiBold.ttf";
    return getBitmapFontName(code, subtitle);
}

// The code goes before the extension: "menu.png" with "de" becomes "menu_de.png", and "menu"
// becomes "menu_de".
std::string getLocalizedFileName(const std::string& fileName, const std::string& code) {
    const std::string n = normalizeLanguageCode(code);
    if (n.empty()) return fileName;
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return fileName + "_" + n;
    return fileName.substr(0, dot) + "_" + n + fileName.substr(dot);
}

// The early returns leave the registry untouched, so a catalogue loaded earlier stays active
// unless the caller clears it first.
void loadTranslationFile(const std::string& code) {
    const std::string n = normalizeLanguageCode(code);
    if (n.empty()) return;
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile("Translations/" + n + ".mo");
    if (bytes.empty()) return;
    // Declares a single plural form, and the selector picks index 0 for every number.
    I18N::I18nUtils::getInstance().addCatalogue(
        bytes.data(), bytes.size(), [](int) { return 0; }, 1, kTranslationDomain);
}

std::string applyLineBreakRules(const std::string& text, const std::string& code) {
    const std::string n = normalizeLanguageCode(code);
    const bool japanese = n == "ja";
    if (!japanese && n != "ko") return text;
    // The UTF-8 bytes of U+0085 (next line). It is added after the matching character, which
    // itself stays in the text.
    static const char kNextLine[] = "\xC2\x85";
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (size_t pos = 0; pos < text.size();) {
        size_t length = 1;
        // Works on whole code points, so the mark never lands inside a multi-byte character.
        const char32_t cp = engine::utf8::decode(text, pos, length);
        out.append(text, pos, length);
        pos += length;
        if (japanese ? language_utils_detail::isJapaneseBreakPoint(cp) : cp == 0x20) out += kNextLine;
    }
    return out;
}

// Replaces a final "а" with "у", so "роза" becomes "розу"; other texts come back unchanged. Both
// letters take two bytes in UTF-8, and the size test keeps the subtraction from wrapping on
// shorter texts.
std::string russianAccusativeEnding(const std::string& text) {
    static const std::string kA = "\xD0\xB0";  // а U+0430
    if (text.size() >= kA.size() && text.compare(text.size() - kA.size(), kA.size(), kA) == 0) {
        return text.substr(0, text.size() - kA.size()) + "\xD1\x83";  // у U+0443
    }
    return text;
}
