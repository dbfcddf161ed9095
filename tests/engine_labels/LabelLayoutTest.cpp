// Line breaking, alignment and overflow of labels, checked through the public layout queries and the
// letters drawn by the null renderer.
#include <cmath>

#include "LabelTestSupport.h"
#include "engine/render/FontText.h"

namespace {

using engine::Label;
using engine::TextHAlignment;
using engine::TextVAlignment;
using label_test::drawnQuads;
using label_test::utf8;

// Widths to expect are measured with one-line labels of the same font and not written as numbers,
// so the tests follow the font's real metrics.
class LabelLayoutTest : public engine::testing::HarnessTest {
protected:
    // A DejaVu Sans label at 20 points.
    static Label* make(const std::string& text) { return Label::createWithTTF(text, "Arial", 20); }
    // The width one line of `text` takes.
    static float widthOf(const std::string& text) { return make(text)->getLastLineWidth(); }
};

TEST_F(LabelLayoutTest, BreaksLinesAtBreaksAndAtTheWrappingWidth) {
    // Wrapping limits are built from these measured widths with a little to spare, so that
    // rounding cannot tip a word onto the next line.
    const float twoWords = widthOf("aaa bbb");
    const float cjk = widthOf(utf8(U"\u4E2D"));
    struct Case {
        const char* name;
        std::string text;
        float maxWidth;
        bool breakWithoutSpace;
        std::vector<std::string> lines;  // expected text of each line, blanks at wrap points dropped
    };
    // Five Chinese letters at a limit of 2.5 letters break into 2, 2 and 1. After "aaa", room for
    // 1.5 letters takes one more, so a line may also break right behind a Latin word's Chinese
    // neighbour. A word wider than the limit is split where it overflows: "aaaaaa" at four letters
    // gives "aaaa" and "aa", and "bb" no longer fits beside the rest.
    const Case cases[] = {
        {"no limit", "aaa bbb ccc", 0, false, {"aaa bbb ccc"}},
        {"wraps between words", "aaa bbb ccc", twoWords + 1, false, {"aaa bbb", "ccc"}},
        {"newline", "ab\ncd", 0, false, {"ab", "cd"}},
        {"next line U+0085", utf8(U"ab\u0085cd"), 0, false, {"ab", "cd"}},
        {"break at the end adds an empty line", "ab\n", 0, false, {"ab", ""}},
        {"chinese breaks between letters",
         utf8(U"\u4E2D\u6587\u4E2D\u6587\u4E2D"),
         cjk * 2.5f,
         false,
         {utf8(U"\u4E2D\u6587"), utf8(U"\u4E2D\u6587"), utf8(U"\u4E2D")}},
        {"latin word before chinese",
         utf8(U"aaa\u4E2D\u6587"),
         widthOf("aaa") + cjk * 1.5f,
         false,
         {utf8(U"aaa\u4E2D"), utf8(U"\u6587")}},
        {"without spaces breaks anywhere", "aaaaaa", widthOf("aaa") + 1, true, {"aaa", "aaa"}},
        {"too long a word is split", "aaaaaa bb", widthOf("aaaa") + 1, false, {"aaaa", "aa", "bb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = make("");
        label->setLineBreakWithoutSpace(c.breakWithoutSpace);
        label->setMaxLineWidth(c.maxWidth);
        label->setString(c.text);
        // Stops the test on a wrong count, since the loop below indexes the widths by expected
        // line.
        ASSERT_EQ(label->getStringNumLines(), int(c.lines.size()));
        std::vector<float> widths = label->getLinesWidth();
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Blanks at a wrap point do not count toward a line's width. An empty line is compared
            // with 0 directly, because an empty label has no line to measure.
            EXPECT_NEAR(widths[i], c.lines[i].empty() ? 0.0f : widthOf(c.lines[i]), 0.01f) << "line " << i;
            // A limit of 0 means no limit, so there is nothing to compare with.
            if (c.maxWidth > 0) {
                EXPECT_LE(widths[i], c.maxWidth);
            }
        }
        EXPECT_FLOAT_EQ(label->getLastLineWidth(), widths.back());
    }
}

TEST_F(LabelLayoutTest, WrapOffKeepsOneLineAndDimensionsWidthWraps) {
    const float twoWords = widthOf("aaa bbb");
    Label* label = make("aaa bbb ccc");
    label->setDimensions(twoWords + 1, 0);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The content is as wide as the box that was set, not as the longest line in it.
    EXPECT_FLOAT_EQ(label->getContentSize().width, twoWords + 1);
    // With wrapping off the text returns to a single line, even though it is wider than the box
    // still in force.
    label->enableWrap(false);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_NEAR(label->getLastLineWidth(), widthOf("aaa bbb ccc"), 0.01f);
}

TEST_F(LabelLayoutTest, ContentSizeFollowsTheTextOrTheDimensions) {
    Label* label = make("ab\ncd");
    float lineHeight = label->getLineHeight();
    EXPECT_GT(lineHeight, 20.0f);
    EXPECT_NEAR(label->getContentSize().height, 2 * lineHeight, 0.01f);
    EXPECT_NEAR(label->getContentSize().width, std::max(widthOf("ab"), widthOf("cd")), 0.01f);
    label->setLineSpacing(5);
    // The spacing goes between lines only: two lines have one gap, so the height grows by 5 and
    // not by 10.
    EXPECT_NEAR(label->getContentSize().height, 2 * lineHeight + 5, 0.01f);
    label->setDimensions(300, 200);
    EXPECT_EQ(label->getContentSize(), engine::Size(300, 200));
    EXPECT_TRUE(make("")->getContentSize().equals(engine::Size()));
    // Empty text has no lines at all, whereas text ending in a line break has an extra empty one.
    EXPECT_EQ(make("")->getStringNumLines(), 0);
}

TEST_F(LabelLayoutTest, AlignmentMovesLinesInsideTheBox) {
    // Letter sprites sit where their letters are drawn; compare the first letter across alignments.
    auto firstLetterAt = [](TextHAlignment h, TextVAlignment v) {
        Label* label = Label::createWithTTF("ab", "Arial", 20, engine::Size(200, 300), h, v);
        return label->getLetter(0)->getPosition();
    };
    const float w = widthOf("ab");
    const float lineHeight = make("ab")->getLineHeight();
    engine::Vec2 topLeft = firstLetterAt(TextHAlignment::LEFT, TextVAlignment::TOP);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float dx, dy;
    };
    // The box is 200 by 300. Centring moves the text by half the spare width, right alignment by
    // all of it. Offsets down the box are negative because y grows upward.
    const Case cases[] = {
        {TextHAlignment::CENTER, TextVAlignment::TOP, (200 - w) / 2, 0},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, 200 - w, 0},
        {TextHAlignment::LEFT, TextVAlignment::CENTER, 0, -(300 - lineHeight) / 2},
        {TextHAlignment::LEFT, TextVAlignment::BOTTOM, 0, -(300 - lineHeight)},
    };
    for (const Case& c : cases) {
        engine::Vec2 at = firstLetterAt(c.h, c.v);
        EXPECT_NEAR(at.x - topLeft.x, c.dx, 0.01f);
        EXPECT_NEAR(at.y - topLeft.y, c.dy, 0.01f);
    }
    // Each line is aligned on its own.
    Label* label = Label::createWithTTF("b\nbbbb", "Arial", 20, engine::Size::ZERO, TextHAlignment::RIGHT);
    // Without dimensions the lines align to the widest of them. Letter 2 is the first of the
    // second line, since the line break takes index 1; the single "b" has to start further right
    // by the difference in width.
    EXPECT_NEAR(label->getLetter(0)->getPosition().x - label->getLetter(2)->getPosition().x,
                widthOf("bbbb") - widthOf("b"), 0.01f);
}

TEST_F(LabelLayoutTest, ShrinkReducesTheSizeUntilTheTextFits) {
    const float full = widthOf("a rather long caption");
    Label* single = make("a rather long caption");
    single->enableWrap(false);
    single->setDimensions(full / 2, 0);
    single->setOverflow(Label::Overflow::SHRINK);
    // Half the width calls for a scale near 0.5. The bounds leave room for letters that do not
    // shrink in exact proportion.
    EXPECT_LT(single->getShrinkScale(), 0.55f);
    EXPECT_GT(single->getShrinkScale(), 0.4f);
    EXPECT_LE(single->getLastLineWidth(), full / 2);
    EXPECT_FLOAT_EQ(single->getContentSize().width, full / 2);

    // Wrapped text shrinks until its lines fit the height.
    Label* wrapped = make("one two three four five six seven eight nine ten");
    wrapped->setDimensions(120, 50);
    wrapped->setOverflow(Label::Overflow::SHRINK);
    EXPECT_LT(wrapped->getShrinkScale(), 1.0f);
    // Smaller letters help twice: each line gets lower and more words fit on it. What counts is
    // the number of lines times the line height at the final size.
    EXPECT_LE(wrapped->getStringNumLines() * wrapped->getLineHeight(), 50.0f + 0.01f);

    // Text that fits keeps its size.
    Label* fits = make("ok");
    fits->setDimensions(200, 100);
    fits->setOverflow(Label::Overflow::SHRINK);
    // The box is far larger than the text, so this also shows that shrinking never enlarges.
    EXPECT_FLOAT_EQ(fits->getShrinkScale(), 1.0f);
}

TEST_F(LabelLayoutTest, ClampCutsWhatFallsOutsideTheBox) {
    Label* label = make("aa\nbb\ncc");
    const float lineHeight = label->getLineHeight();
    EXPECT_EQ(drawnQuads(label), 6);
    label->setDimensions(200, lineHeight * 1.5f);
    label->setOverflow(Label::Overflow::CLAMP);
    // The box holds one and a half lines; the second line sticks out at the bottom and is dropped
    // whole, leaving the two letters of "aa".
    EXPECT_EQ(drawnQuads(label), 2);  // only the first line fits
    EXPECT_EQ(label->getContentSize().height, lineHeight * 1.5f);

    // Without wrapping, letters past the right edge go.
    Label* wide = make("aaaaaaaa");
    wide->enableWrap(false);
    // Wide enough for three letters and a point to spare, so the fourth already crosses the edge.
    // The height of 0 sets no limit.
    wide->setDimensions(widthOf("aaa") + 1, 0);
    wide->setOverflow(Label::Overflow::CLAMP);
    EXPECT_EQ(drawnQuads(wide), 3);
}

TEST_F(LabelLayoutTest, ResizeHeightGrowsTheBoxToTheText) {
    Label* label = make("aa\nbb\ncc");
    const float lineHeight = label->getLineHeight();
    // Lower than a single line, so the height must come from the text, while the width of 200
    // stays as set.
    label->setDimensions(200, 10);
    label->setOverflow(Label::Overflow::RESIZE_HEIGHT);
    EXPECT_NEAR(label->getContentSize().height, 3 * lineHeight, 0.01f);
    EXPECT_EQ(label->getContentSize().width, 200);
    EXPECT_EQ(drawnQuads(label), 6);
}

// The final "b" is joined on as a string of its own because it is a hex digit, and the escape
// before it would otherwise take it in.
TEST_F(LabelLayoutTest, TextIsReadAsUtf8WithBrokenBytesReplaced) {
    // 'a', a stray continuation byte, an overlong '/', a cut three-byte sequence, 'b'.
    Label* label = make(std::string("a\x80\xC0\xAF\xE4\xB8") + "b");
    // 'a', one replacement for the stray byte, two for the overlong pair, one for the cut sequence
    // and 'b' make six.
    EXPECT_EQ(label->getStringLength(), 6);
    EXPECT_EQ(drawnQuads(label), 6);
    EXPECT_EQ(engine::fonttext::utf8ToUtf32("\xF0\x9F\x8D\x95"), std::u32string(U"\U0001F355"));
    // Each of the three bytes gets its own replacement here, unlike the cut sequence above, which
    // counts as one.
    EXPECT_EQ(engine::fonttext::utf8ToUtf32("\xED\xA0\x80"), std::u32string(3, U'\uFFFD'));  // a surrogate
    EXPECT_EQ(engine::fonttext::utf32ToUtf8(U"\u00E9\u4E2D"), "\xC3\xA9\xE4\xB8\xAD");
}

TEST_F(LabelLayoutTest, LetterIndicesCountCodePointsWithBlanksAndLineBreaks) {
    // 'a', a blank, e-acute (two bytes), a line break, a CJK letter (three bytes), 'b'.
    Label* label = make(utf8(U"a \u00E9\n\u4E2Db"));
    ASSERT_EQ(label->getStringLength(), 6);
    struct Case {
        int index;
        bool hasSprite;
        int line;  // 0 first line, 1 second; -1 for no sprite
    };
    const Case cases[] = {{0, true, 0}, {1, false, -1}, {2, true, 0}, {3, false, -1}, {4, true, 1}, {5, true, 1}};
    const float firstLineY = label->getLetter(0)->getPositionY();
    for (const Case& c : cases) {
        engine::Sprite* letter = label->getLetter(c.index);
        // Blanks and line breaks keep their index but have no sprite, so null is the right answer
        // for 1 and 3.
        ASSERT_EQ(letter != nullptr, c.hasSprite) << "letter " << c.index;
        if (!letter) continue;
        if (c.line == 0) {
            // Sprites are placed by the centre of their picture, so letters of one line differ a
            // little in height; the accented letter is taller than the 'a'.
            EXPECT_NEAR(letter->getPositionY(), firstLineY, 4.0f) << "letter " << c.index;
        } else {
            EXPECT_LT(letter->getPositionY(), firstLineY - 10) << "letter " << c.index;
        }
    }
    // Letters of a line follow each other from left to right.
    EXPECT_GT(label->getLetter(2)->getPositionX(), label->getLetter(0)->getPositionX());
    EXPECT_GT(label->getLetter(5)->getPositionX(), label->getLetter(4)->getPositionX());
    // One past the last letter gives null.
    EXPECT_EQ(label->getLetter(6), nullptr);
}

TEST_F(LabelLayoutTest, KerningAndAdditionalKerningMoveLetters) {
    // DejaVu Sans kerns "AV" together.
    EXPECT_LT(widthOf("AV"), widthOf("A") + widthOf("V"));
    Label* label = make("abc");
    float before = label->getLastLineWidth();
    label->setAdditionalKerning(3);
    // Extra kerning goes between letters: three letters have two gaps, so 3 adds 6 and not 9.
    EXPECT_NEAR(label->getLastLineWidth(), before + 6, 0.01f);
}

}  // namespace
