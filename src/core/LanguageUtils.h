#pragma once
// What the game needs to know about a language: its normalised code (the only forms compared anywhere), its
// fonts, its catalogue and per-language data files, whether its clock shows "PM", and the line-break marks
// that let Japanese and Korean texts wrap. Every function takes a code in whatever form the profile or the
// system gives ("pt_BR", "ZH-Hant-TW", "en-En") and normalises it first, except isEnglishLanguage.
//
// Normalised codes: "zh-TW", "zh-CN", "ru", "de", "it", "es-ES", "pt-BR", "ja", "ko", "fr", "id", "pl", "tr",
// "ar", and "" for English and every language the game does not support (no catalogue, no file suffix, the
// default fonts).
#include <string>

std::string normalizeLanguageCode(const std::string& code);
// True when the code, lower-cased, begins with "en" (not normalised).
bool isEnglishLanguage(const std::string& code);
bool isChineseLanguage(const std::string& code);
bool isArabicLanguage(const std::string& code);
// Russian, Indonesian, German and Arabic clocks run to 24 hours and show no "PM".
bool usesTwentyFourHourClock(const std::string& code);
// The factor button captions multiply into their vertical text offset: -0.4 for Japanese, else 0.
float getLanguageTextAdjustment(const std::string& code);
// The bitmap font file of the language (Regular, or Subtitle for titles).
std::string getBitmapFontName(const std::string& code, bool subtitle);
// The font file labels use: the bitmap font, except the vector font for Arabic.
std::string getFontName(const std::string& code, bool subtitle);
// "upgrades.csv" with "fr" gives "upgrades_fr.csv"; unchanged for English. A name without a "." gets the
// suffix appended ("name_fr").
std::string getLocalizedFileName(const std::string& fileName, const std::string& code);
// Loads "Translations/<code>.mo" into the "default" translation domain; nothing for English or when the
// language ships no catalogue (its texts then show in English, in the language's own font).
void loadTranslationFile(const std::string& code);
// Inserts the line-break mark U+0085 after every Japanese particle and punctuation mark, or after every blank
// of a Korean text; other languages come back byte for byte.
std::string applyLineBreakRules(const std::string& text, const std::string& code);
// Turns a final Cyrillic "а" into "у" (a feminine noun into the accusative); anything else is unchanged.
std::string russianAccusativeEnding(const std::string& text);
