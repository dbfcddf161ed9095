/*
 * Checks the rules that turn a language code into fonts, file names, line breaks and translations.
 * Codes arrive in many spellings and are first brought to one canonical form, on which the font
 * and file names are built. The registry tests then put catalogues into the shared I18nUtils and
 * read them back through I18N::translate, directly at first and then by loading a .mo file from a
 * resource folder. Wherever a language or text is not found, the English text is the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TextsFixture.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"

TEST(LanguageUtils, NormalizesCodes) {
    // Case doesn't matter, and "_" works like "-". Chinese splits by script or region: Hant, TW
    // and HK give zh-TW, the others here zh-CN. English and unsupported codes both give "", so an
    // empty result alone doesn't tell which of them it was.
    const std::pair<const char*, const char*> cases[] = {
        {"ZH-Hant-TW", "zh-TW"},
        {"zh-HK", "zh-TW"},
        {"zh-tw", "zh-TW"},
        {"zh-SG", "zh-CN"},
        {"zh-Hans", "zh-CN"},
        {"zh", "zh-CN"},
        {"PT-pt", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"es-ES", "es-ES"},
        {"es_MX", "es-ES"},
        {"ru-RU", "ru"},
        {"de", "de"},
        {"it", "it"},
        {"ja", "ja"},
        {"ko", "ko"},
        {"fr-CA", "fr"},
        {"id", "id"},
        {"pl", "pl"},
        {"tr", "tr"},
        {"ar", "ar"},
        {"en", ""},
        {"en-US", ""},
        {"en-En", ""},
        {"nl", ""},
        {"r", ""},
        {"", ""},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(normalizeLanguageCode(code), expected) << code;

    EXPECT_TRUE(isEnglishLanguage("EN-GB"));
    // An empty code is not taken for English, although normalizing "en" gives an empty text too.
    EXPECT_FALSE(isEnglishLanguage(""));
    EXPECT_TRUE(isChineseLanguage("zh-hant"));
    EXPECT_FALSE(isChineseLanguage("ja"));
    EXPECT_TRUE(isArabicLanguage("AR-eg"));
    for (const char* code : {"ru", "id-ID", "de-AT", "ar"}) EXPECT_TRUE(usesTwentyFourHourClock(code)) << code;
    for (const char* code : {"en", "fr", "ja"}) EXPECT_FALSE(usesTwentyFourHourClock(code)) << code;
    EXPECT_FLOAT_EQ(getLanguageTextAdjustment("ja-JP"), -0.4f);
    EXPECT_FLOAT_EQ(getLanguageTextAdjustment("ko"), 0.0f);
}

TEST(LanguageUtils, ChoosesFontsAndFileNames) {
    EXPECT_EQ(getFontName("ar", true), "ElMessiri-SemiBold.ttf");
    // Arabic has a TrueType font of its own but no bitmap font, so the bitmap name is the one
    // without a language suffix.
    EXPECT_EQ(getBitmapFontName("ar", true), "ChalkboardSE-Subtitle.fnt");
    // The suffix is the normalized code: zh-hk ends up with the zh-TW font.
    EXPECT_EQ(getFontName("zh-hk", false), "ChalkboardSE-Regular-zh-TW.fnt");
    EXPECT_EQ(getBitmapFontName("ko", true), "ChalkboardSE-Subtitle-ko.fnt");
    EXPECT_EQ(getFontName("ja", false), "ChalkboardSE-Regular-ja.fnt");
    EXPECT_EQ(getFontName("fr", false), "ChalkboardSE-Regular.fnt");
    EXPECT_EQ(getFontName("", true), "ChalkboardSE-Subtitle.fnt");

    EXPECT_EQ(getLocalizedFileName("stories.csv", "en"), "stories.csv");
    EXPECT_EQ(getLocalizedFileName("stories.csv", "ko"), "stories_ko.csv");
    EXPECT_EQ(getLocalizedFileName("upgrades.csv", "fr"), "upgrades_fr.csv");
    // The suffix takes the canonical spelling and not the caller's, so "zh-cn" still finds a file
    // ending in _zh-CN.
    EXPECT_EQ(getLocalizedFileName("upgrades.csv", "zh-cn"), "upgrades_zh-CN.csv");
    EXPECT_EQ(getLocalizedFileName("upgrades.csv", "pt"), "upgrades_pt-BR.csv");
    // The suffix goes before the last dot; earlier dots belong to the name.
    EXPECT_EQ(getLocalizedFileName("a.b.csv", "de"), "a.b_de.csv");
}

TEST(LanguageUtils, LineBreakRulesAndAccusative) {
    // U+0085, the "next line" character, in UTF-8. It marks the places where a line may be broken.
    const std::string nl = "\xC2\x85";
    // 私は猫が好き。 -> marks after は, が and 。
    EXPECT_EQ(applyLineBreakRules("私は猫が好き。", "ja"), "私は" + nl + "猫が" + nl + "好き。" + nl);
    // Each of the six characters gets its own mark, even next to another one, and the ASCII full
    // stop counts as well.
    EXPECT_EQ(applyLineBreakRules("を、の！？.", "ja-JP"),
              "を" + nl + "、" + nl + "の" + nl + "！" + nl + "？" + nl + "." + nl);
    // Korean breaks after spaces, so three spaces give three marks, the last at the very end.
    EXPECT_EQ(applyLineBreakRules("피자 한 판 ", "ko"), "피자 " + nl + "한 " + nl + "판 " + nl);
    EXPECT_EQ(applyLineBreakRules("Une pizza. Deux!", "fr"), "Une pizza. Deux!");
    EXPECT_EQ(applyLineBreakRules("", "ja"), "");
    // A malformed byte is copied through and never swallows what follows.
    EXPECT_EQ(applyLineBreakRules("\xE3\x81"
                                  "a b",
                                  "ko"),
              "\xE3\x81"
              "a " +
                  nl + "b");

    EXPECT_EQ(russianAccusativeEnding("пицца"), "пиццу");
    EXPECT_EQ(russianAccusativeEnding("сыр"), "сыр");
    EXPECT_EQ(russianAccusativeEnding("а"), "у");
    EXPECT_EQ(russianAccusativeEnding("ананас"), "ананас");  // only the final letter counts
    EXPECT_EQ(russianAccusativeEnding(""), "");
    // The Latin "a" is a different character from the Cyrillic "а", so the word stays as it is.
    EXPECT_EQ(russianAccusativeEnding("pizza"), "pizza");
}

class TranslationRegistryTest : public texts_test::TextsTest {};

TEST_F(TranslationRegistryTest, LooksUpByTextAndComment) {
    auto& registry = I18N::I18nUtils::getInstance();
    // This relies on a registry without catalogues at the start of the test.
    EXPECT_EQ(I18N::translate("Cheese", "Name for a singlular topping"), "Cheese");  // no catalogue: English

    const auto mo = texts_test::buildMo(
        {{"Name for a singlular topping", "Cheese", "", {"Fromage"}}, {"", "Cheese", "", {"Fromage nu"}}}, true);
    registry.addCatalogue(
        mo.data(), mo.size(), [](int) { return 0; }, 1, "");  // empty domain = "default"
    EXPECT_TRUE(registry.hasCatalogue("default"));
    EXPECT_EQ(I18N::translate("Cheese", "Name for a singlular topping"), "Fromage");
    EXPECT_EQ(I18N::translateNoComment("Cheese"), "Fromage nu");
    // The catalogue belongs to the domain "default"; another domain has none and gives the source
    // text.
    EXPECT_EQ(registry.translateWithContext("Cheese", "Name for a singlular topping", "other"), "Cheese");
    registry.addCatalogue(nullptr, 0, nullptr, 1, "default");  // no data: nothing changes
    EXPECT_EQ(I18N::translate("Cheese", "Name for a singlular topping"), "Fromage");

    // A damaged catalogue is kept but empty: the language shows English.
    auto damaged = mo;
    damaged.resize(damaged.size() - 5);
    // This replaces the working catalogue under the same domain, so "Fromage" is gone afterwards
    // and not kept as a fallback.
    registry.addCatalogue(
        damaged.data(), damaged.size(), [](int) { return 0; }, 1, "default");
    EXPECT_EQ(I18N::translate("Cheese", "Name for a singlular topping"), "Cheese");

    registry.clearCatalogues();
    EXPECT_FALSE(registry.hasCatalogue("default"));
}

TEST_F(TranslationRegistryTest, LoadsTheLanguageFileFromResources) {
    std::filesystem::create_directories(path("res/Translations"));
    const auto mo = texts_test::buildMo({{"comment", "Hello", "", {"Bonjour"}}}, false);
    std::ofstream(path("res/Translations/fr.mo"), std::ios::binary)
        .write(reinterpret_cast<const char*>(mo.data()), std::streamsize(mo.size()));
    // Only this folder is searched: the build's own resources may ship other catalogues.
    auto* files = engine::FileUtils::getInstance();
    const auto previousPaths = files->getSearchPaths();
    const char* previousRoot = getenv("FORNALIA_RESOURCES");
    // Copied before setenv, which may invalidate the text getenv returned.
    const std::string savedRoot = previousRoot ? previousRoot : "";
    setenv("FORNALIA_RESOURCES", path("res").c_str(), 1);
    files->setSearchPaths({});

    loadTranslationFile("en");  // English: untouched
    EXPECT_FALSE(I18N::I18nUtils::getInstance().hasCatalogue("default"));
    loadTranslationFile("de");  // no German catalogue ships: English texts
    EXPECT_FALSE(I18N::I18nUtils::getInstance().hasCatalogue("default"));
    // The code is normalized to "fr" before the file is looked for, so fr.mo is found.
    loadTranslationFile("fr_FR");
    EXPECT_EQ(I18N::translate("Hello", "comment"), "Bonjour");

    if (previousRoot) {
        setenv("FORNALIA_RESOURCES", savedRoot.c_str(), 1);
    } else {
        unsetenv("FORNALIA_RESOURCES");
    }
    // FileUtils is shared by the whole process, so later tests need the old search paths back.
    files->setSearchPaths(previousPaths);
}
