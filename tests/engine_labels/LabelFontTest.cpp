// Fonts behind the labels: the name table, bitmap fonts (real and missing), unknown names, and
// right-to-left text shaped a line at a time.
#include <filesystem>
#include <fstream>

#include "LabelTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontAtlasCache.h"
#include "engine/render/FontFNT.h"
#include "engine/render/FontNames.h"
#include "engine/render/FontTTF.h"
#include "engine/render/Image.h"
#include "engine/services/Director.h"
#include "support/CapturedLog.h"

namespace {

using engine::Label;
using label_test::drawnQuads;
using label_test::utf8;

// Captures the log for the length of each test, so that a test can count the messages about a
// font. Capture starts after the base set-up and stops before the base tear-down.
class LabelFontTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        log_.start();
    }
    void TearDown() override {
        log_.stop();
        HarnessTest::TearDown();
    }
    int loggedLinesContaining(const std::string& part) const { return int(log_.count(part)); }

    test_support::CapturedLog log_;
};

TEST_F(LabelFontTest, EveryFontNameOfTheGameOpensAFontOnThisMachine) {
    const char* names[] = {
        "ChalkboardSE-Regular.fnt",
        "ChalkboardSE-Subtitle.fnt",
        "ChalkboardSE-Regular-zh-TW.fnt",
        "ChalkboardSE-Subtitle-zh-TW.fnt",
        "ChalkboardSE-Regular-zh-CN.fnt",
        "ChalkboardSE-Subtitle-zh-CN.fnt",
        "ChalkboardSE-Regular-ja.fnt",
        "ChalkboardSE-Subtitle-ja.fnt",
        "ChalkboardSE-Regular-ko.fnt",
        "ChalkboardSE-Subtitle-ko.fnt",
        "ElMessiri-SemiBold.ttf",
        "ChalkboardSE-Regular.ttf",
        "Arial",
    };
    for (const char* name : names) {
        // Adds the font name to any failure inside the loop, which would otherwise not tell which
        // name it was.
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::FontNames::isKnownName(name));
        EXPECT_NE(engine::FontAtlasCache::getFontAtlasTTF(engine::FontNames::faceForName(name), 20, 0), nullptr);
    }
    // Opening the known names must not leave a single message, such as the one an unknown or
    // missing font causes.
    EXPECT_TRUE(log_.lines.empty());
    // The per-language bitmap names pick the face of that language inside the CJK collection.
    EXPECT_NE(engine::FontNames::faceForName("ChalkboardSE-Regular-ja.fnt"),
              engine::FontNames::faceForName("ChalkboardSE-Regular-ko.fnt"));
}

TEST_F(LabelFontTest, AFaceWhoseFileIsGoneOpensNothingAndSaysSoOnce) {
    const engine::FontFace gone{"/nonexistent/fornalia/Gone.ttf", 0};
    // Two sizes of the missing face are asked for, yet the log may hold one line about it: the
    // failure is reported for the file, not for each size.
    for (int size : {20, 24}) EXPECT_EQ(engine::FontAtlasCache::getFontAtlasTTF(gone, size, 0), nullptr) << size;
    EXPECT_EQ(loggedLinesContaining("Gone.ttf"), 1);
    // Sizes of a face that opens share its file and measure as their size asks.
    engine::FontTTF* small = engine::FontAtlasCache::getFontAtlasTTF(engine::FontNames::faceForName("Arial"), 20, 0);
    engine::FontTTF* large = engine::FontAtlasCache::getFontAtlasTTF(engine::FontNames::faceForName("Arial"), 40, 0);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // Twice the size should give about twice the line height. The bound is 1.8 because heights are
    // rounded to whole pixels at each size.
    EXPECT_GT(large->getLineHeight(), 1.8f * small->getLineHeight());
}

TEST_F(LabelFontTest, UnknownFontNamesStillDrawWithTheDefaultFace) {
    Label* label = Label::createWithTTF("Hi", "NoSuchFont.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(drawnQuads(label), 2);
    Label* system = Label::createWithSystemFont("Hi", "Comic Whatever", 20);
    EXPECT_EQ(drawnQuads(system), 2);
    EXPECT_EQ(loggedLinesContaining("NoSuchFont.ttf"), 1);
    // Equal widths show that the default face is the one behind "Arial".
    EXPECT_NEAR(label->getLastLineWidth(), Label::createWithTTF("Hi", "Arial", 20)->getLastLineWidth(), 0.01f);
}

// A page starts small and grows as letters come (wider first, then taller); letters placed before it grew
// keep their spot and their pixels, and no two letters share a pixel.
TEST_F(LabelFontTest, AtlasPagesGrowWithTheirLettersAndKeepThosePlaced) {
    // The pixels are read back through getPixelRGBA below, so the texture has to keep them; the
    // switch is set before the atlas makes its page. It is static and applies beyond this test,
    // which is why the last line turns it off again.
    engine::Texture2D::setKeepPixelData(true);
    engine::FontTTF* atlas = engine::FontAtlasCache::getFontAtlasTTF(engine::FontNames::faceForName("Arial"), 37, 0);
    ASSERT_NE(atlas, nullptr);
    const engine::FontLetterDefinition* first = atlas->getLetterDefinition(U'A');
    ASSERT_TRUE(first && first->page == 0);
    // A copy, not a pointer into the atlas: the comparison further down needs the place as it was
    // before the page grew.
    const engine::Rect firstRect = first->rect;
    const engine::Texture2D* texture = atlas->getPageTexture(0);
    ASSERT_NE(texture, nullptr);
    // The few letters an atlas makes at once: a page at most half of a full-width shelf 128 pixels high.
    EXPECT_LE(atlas->getPageWidth(0) * atlas->getPageHeight(0), 1024 * 128 / 2);
    // Reads the pixels under a rectangle row by row, leaving out its far edges. The texture
    // pointer is captured by reference, so once it is assigned again below, the same lambda reads
    // the grown page.
    const auto pixelsOf = [&](const engine::Rect& rect) {
        std::vector<uint32_t> pixels;
        for (int y = int(rect.getMinY()); y < int(rect.getMaxY()); ++y)
            for (int x = int(rect.getMinX()); x < int(rect.getMaxX()); ++x)
                pixels.push_back(texture->getPixelRGBA(x, y));
        return pixels;
    };
    const std::vector<uint32_t> firstPixels = pixelsOf(firstRect);

    // 94 printable ASCII letters and the 64 code points from U+00C0 to U+00FF, 158 in all, enough
    // to push the page past its first size.
    std::vector<char32_t> letters;
    for (char32_t c = U'!'; c <= U'~'; ++c) letters.push_back(c);
    for (char32_t c = U'\u00C0'; c <= U'\u00FF'; ++c) letters.push_back(c);
    // Asking for a definition is what makes the atlas draw and place the letter; the result is not
    // needed yet.
    for (char32_t c : letters) atlas->getLetterDefinition(c);
    // The checks below look at page 0 alone, so the letters must not have spilled onto a second
    // page.
    ASSERT_EQ(atlas->getPageCount(), 1);
    // Fetched again because growing may give the page another texture; the size checks and
    // pixelsOf have to use the current one.
    texture = atlas->getPageTexture(0);
    EXPECT_EQ(atlas->getPageWidth(0), 1024);
    EXPECT_GT(atlas->getPageHeight(0), 64);
    EXPECT_EQ(texture->getPixelsWide(), atlas->getPageWidth(0));
    EXPECT_EQ(texture->getPixelsHigh(), atlas->getPageHeight(0));
    EXPECT_EQ(atlas->getLetterDefinition(U'A')->rect.origin, firstRect.origin);
    EXPECT_EQ(pixelsOf(firstRect), firstPixels);

    const engine::Rect page(0, 0, float(atlas->getPageWidth(0)), float(atlas->getPageHeight(0)));
    std::vector<engine::Rect> placed;
    for (char32_t c : letters) {
        const engine::FontLetterDefinition* def = atlas->getLetterDefinition(c);
        // A letter without a definition or without a page takes no room, so it has no rectangle to
        // check.
        if (!def || def->page < 0) continue;
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(page.containsPoint(def->rect.origin) &&
                    page.containsPoint(engine::Vec2(def->rect.getMaxX(), def->rect.getMaxY())));
        // Each rectangle is held against those placed before it, which covers each pair of letters
        // once.
        for (const engine::Rect& other : placed) EXPECT_FALSE(other.intersectsRect(def->rect));
        placed.push_back(def->rect);
    }
    engine::Texture2D::setKeepPixelData(false);
}

TEST_F(LabelFontTest, MissingBitmapFontDrawsWithTrueTypeAtItsSize) {
    Label* label = Label::createWithBMFont("ChalkboardSE-Regular.fnt", "Hi");
    ASSERT_NE(label, nullptr);
    // The label still reports itself as a bitmap font label, although TrueType letters stand in
    // for the missing file. Callers that set its size through setBMFontSize therefore keep
    // working.
    EXPECT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_EQ(drawnQuads(label), 2);
    label->setBMFontSize(20);
    const float at20 = label->getLineHeight();
    label->setBMFontSize(40);
    EXPECT_FLOAT_EQ(label->getBMFontSize(), 40);
    EXPECT_NEAR(label->getLineHeight(), 2 * at20, 2.0f);  // metrics are whole pixels at each size
    Label::createWithBMFont("ChalkboardSE-Regular.fnt", "again");
    // The second label asks for the same missing font, and the message must not come again.
    EXPECT_EQ(loggedLinesContaining("ChalkboardSE-Regular.fnt"), 1);
}

// A shipped bitmap font comes in the art set's own size (twice the pixels in the large-screen set), so its
// letters grow with the screen as the pictures do; the TrueType stand-in for a missing one grows alike.
TEST_F(LabelFontTest, MissingBitmapFontGrowsWithTheLargeScreenArt) {
    Label* standard = Label::createWithBMFont("ChalkboardSE-Regular.fnt", "Hi");
    ASSERT_NE(standard, nullptr);
    const float size = standard->getBMFontSize();
    // The destructor puts both global scales back to 1, also when a failed ASSERT leaves the test
    // early, so later tests do not run with large-screen settings.
    struct LargeScreenArt {
        LargeScreenArt() {
            engine::ArtLibrary::getInstance()->setScale(2);
            engine::Director::getInstance()->setContentScaleFactor(1536.0f / 1080.0f);
        }
        ~LargeScreenArt() {
            engine::ArtLibrary::getInstance()->setScale(1);
            engine::Director::getInstance()->setContentScaleFactor(1);
        }
    } largeScreen;
    Label* large = Label::createWithBMFont("ChalkboardSE-Regular.fnt", "Hi");
    ASSERT_NE(large, nullptr);
    // The art set doubles the size in pixels and the content scale of 1536/1080 turns pixels back
    // into points, so the expected size is 2 * 1080 / 1536 = 1.40625 times the standard one.
    EXPECT_NEAR(large->getBMFontSize(), size * 2 * 1080.0f / 1536.0f, 0.01f);
    large->setBMFontSize(20);
    EXPECT_FLOAT_EQ(large->getBMFontSize(), 20) << "a size the game sets is kept as it is";
}

// Adds a small real bitmap font to the log capture: a folder of its own for each test, a page
// picture in it, and a helper that writes the font description beside the picture.
class BitmapFontTest : public LabelFontTest {
protected:
    void SetUp() override {
        LabelFontTest::SetUp();
        // The test's name is part of the folder name, so tests of this fixture do not write into
        // each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("fornalia-labels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The white block covers both letters named in FONT: A takes columns 0 to 9, B columns 16
        // to 25, and both are 12 rows high.
        engine::Image page(32, 16);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 26; ++x) page.setPixel(x, y, engine::Color4B::WHITE);
        ASSERT_TRUE(page.saveToFile((folder_ / "test.png").string()));
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        LabelFontTest::TearDown();
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is handed to the label.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream((folder_ / name).string()) << text;
        return (folder_ / name).string();
    }

    // Three letters, 65 'A', 66 'B' and 32 the blank, with advances 12, 11 and 6, and one kerning
    // pair that pulls a B after an A back by 2. The numbers differ so that a mix-up shows in the
    // widths.
    static constexpr const char* FONT =
        "info face=\"Test\" size=16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1 packed=0\n"
        "page id=0 file=\"test.png\"\n"
        "chars count=3\n"
        "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15\n"
        "char id=66 x=16 y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=11 page=0 chnl=15\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
        "kernings count=1\n"
        "kerning first=65 second=66 amount=-2\n";
    std::filesystem::path folder_;
};

TEST_F(BitmapFontTest, LettersAdvancesAndKerningComeFromTheFile) {
    Label* label = Label::createWithBMFont(write("test.fnt", FONT), "AB A");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(drawnQuads(label), 3);  // the blank draws nothing
    // A 12, kerning -2, B 11, blank 6, A 12: 39 in all. Only the pair A then B is kerned.
    EXPECT_FLOAT_EQ(label->getLastLineWidth(), 12 - 2 + 11 + 6 + 12);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 20);
    EXPECT_FLOAT_EQ(label->getBMFontSize(), 16);
    // The letter picture sits at its offsets below the top of the line.
    engine::Sprite* a = label->getLetter(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), engine::Size(10, 12));
    // A sprite's position is its centre. Across: offset 1 plus half the width, 5, gives 6. Up from
    // the bottom of the 20 high line: 20 less the offset 4 and half the height, 6, gives 10.
    EXPECT_EQ(a->getPosition(), engine::Vec2(1 + 5, 20 - 4 - 6));
    // A letter the font lacks is left out.
    label->setString("AzB");
    EXPECT_EQ(drawnQuads(label), 2);
    // Another size scales everything.
    label->setString("AB");
    label->setBMFontSize(32);
    // 32 is twice the file's size of 16, so the width of "AB" doubles from 21 to 42 and the line
    // height from 20 to 40, kerning included.
    EXPECT_FLOAT_EQ(label->getLastLineWidth(), 2 * (12 - 2 + 11));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 40);
}

TEST_F(BitmapFontTest, BrokenFilesAreRefused) {
    std::string fine = FONT;
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text has one fault, and each must end in a null label, unlike a missing .fnt file,
    // which falls back to TrueType.
    const Case cases[] = {
        {"no common line",
         "page id=0 file=\"test.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"letter without its numbers",
         "common lineHeight=20 base=16 pages=1\npage id=0 file=\"test.png\"\nchar id=65 x=0\n"},
        {"letter on a page that is not there",
         "common lineHeight=20 base=16 pages=1\npage id=0 file=\"test.png\"\n"
         "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n"},
        {"no page", "common lineHeight=20 base=16 pages=1\n"},
        {"page picture missing", "common lineHeight=20 base=16 pages=1\npage id=0 file=\"gone.png\"\n"},
        {"page outside the folder", "common lineHeight=20 base=16 pages=1\npage id=0 file=\"../test.png\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Label::createWithBMFont(write("broken.fnt", c.text), "A"), nullptr);
        // The cases share one file name, so the cache is emptied between them; an answer kept for
        // the name could otherwise stand in for the next text.
        engine::FontAtlasCache::purgeUnused();
    }
    engine::FontFntData data;
    std::string error;
    // The sound text goes through the parser as well, so the refusals above cannot come from a
    // parser that refuses everything. The blank counts as one of its three letters.
    EXPECT_TRUE(engine::FontFntData::parse(fine, data, error)) << error;
    EXPECT_EQ(data.letters.size(), 3u);
    EXPECT_EQ(data.pageFiles, std::vector<std::string>{"test.png"});
}

TEST_F(LabelFontTest, RightToLeftTextIsShapedOneLineAtATime) {
    const std::string arabic = utf8(U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645");  // two words
    Label* label = Label::createWithTTF(arabic, "ElMessiri-SemiBold.ttf", 24);
    ASSERT_NE(label, nullptr);
    // Five letters, a blank and three letters: the length counts code points, not the joined
    // shapes on screen.
    EXPECT_EQ(label->getStringLength(), 9);
    // Shaped text has no sprites for single letters, because a whole line is drawn as one picture.
    // That is why one line gives one quad below.
    EXPECT_EQ(label->getLetter(0), nullptr);
    EXPECT_EQ(drawnQuads(label), 1);
    const float whole = label->getLastLineWidth();
    EXPECT_GT(whole, 0);
    // Shaping joins the letters: the word is narrower than its letters drawn alone.
    float alone = 0;
    // Adds up the five letters of the first word, each made as a label of its own and so drawn in
    // its unjoined form.
    for (char32_t c : std::u32string(U"\u0645\u0631\u062D\u0628\u0627"))
        alone += Label::createWithTTF(utf8(std::u32string(1, c)), "ElMessiri-SemiBold.ttf", 24)->getLastLineWidth();
    EXPECT_LT(
        Label::createWithTTF(utf8(U"\u0645\u0631\u062D\u0628\u0627"), "ElMessiri-SemiBold.ttf", 24)->getLastLineWidth(),
        alone);

    // Three quarters of the full width cannot hold both words, so the text breaks at the blank and
    // each line becomes a picture of its own.
    label->setMaxLineWidth(whole * 0.75f);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(drawnQuads(label), 2);
    label->enableOutline(engine::Color4B::BLACK, 2);
    label->enableShadow();
    // Two lines, each drawn three times: shadow, outline and the text itself.
    EXPECT_EQ(drawnQuads(label), 6);
}

TEST_F(LabelFontTest, MixedDirectionsAreOrderedForReading) {
    const std::u32string hello = U"\u0645\u0631\u062D\u0628\u0627";
    struct Case {
        const char* name;
        std::u32string text;
        // The text of a run stays in reading order; only the runs are sorted by their place on
        // screen. The flag is true for a run read from right to left.
        std::vector<std::pair<std::u32string, bool>> runs;  // left to right on screen
    };
    // In the third case the Arabic comes first and sets the direction, so the line starts at the
    // right edge and "abc", last in the text, is leftmost. In the fourth the line runs left to
    // right, but the number after the Arabic belongs to the right-to-left stretch, so "10" lands
    // to the left of the word before it.
    const Case cases[] = {
        {"left to right only", U"abc 12", {{U"abc 12", false}}},
        {"right to left only", hello + U" " + hello, {{hello + U" " + hello, true}}},
        {"number and latin inside arabic",
         hello + U" 10 abc",
         {{U"abc", false}, {U" ", true}, {U"10", false}, {hello + U" ", true}}},
        {"arabic inside latin",
         U"hi " + hello + U" 10 ok",
         {{U"hi ", false}, {U"10", false}, {hello + U" ", true}, {U" ok", false}}},
    };
    label_test::ProbeLabel* label = label_test::ProbeLabel::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->setString(utf8(c.text));
        // One label serves all cases. The range is given in code points and covers the whole
        // string, so no run may be lost.
        EXPECT_EQ(label->visualRuns(0, label->getStringLength()), c.runs);
    }
}

}  // namespace
