// The label's inline markup: icons on placeholder letters, coloured runs that outlive colour changes, and
// the system-font (Arabic) reading with words for icons and mirrored alignment.
#include <cstdio>

#include "UiTestSupport.h"
#include "core/LanguageUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvLabel.h"

namespace {

using engine::Color4B;

class AdvLabelTest : public ui_test::UiTest {
protected:
    static AdvLabel* makeLabel(const std::string& language, const std::string& text) {
        setLanguage(language);
        AdvLabel* label = AdvLabel::create(getFontName(language, false), text, engine::TextHAlignment::LEFT);
        label->setFontSize(30);
        return label;
    }
    // "<shown text> | icons at <letter>... | runs <first>+<count> <RRGGBBAA>...". An icon is reported at the
    // letter whose sprite it sits on.
    static std::string markupOf(AdvLabel* label) {
        std::string out = label->getString() + " | icons";
        for (engine::Sprite* icon : label->getIconSprites()) {
            std::string where = " at ?";
            for (int i = 0; i < label->getStringLength(); ++i) {
                engine::Sprite* letter = label->getLetter(i);
                if (letter && letter->getPosition() == icon->getPosition()) where = " at " + std::to_string(i);
            }
            out += where;
        }
        out += " | runs";
        for (const LabelMarkup::ColorRun& run : label->getColorRuns()) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%02X%02X%02X%02X", run.color.r, run.color.g, run.color.b,
                          run.color.a);
            out += " " + std::to_string(run.first) + "+" + std::to_string(run.count) + " " + colour;
        }
        return out;
    }
    // The colour of each letter the label draws, in letter order (blanks draw nothing).
    static std::vector<Color4B> drawnLetterColours(engine::Label* label) {
        engine::NullRenderer* renderer = engine::testing::Harness::renderer();
        renderer->beginFrame();
        label->visit(renderer, engine::AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        std::vector<Color4B> colours;
        const auto& vertices = renderer->getLastVertices();
        for (size_t k = 0; k + 3 < vertices.size(); k += 4) colours.push_back(vertices[k].color);
        return colours;
    }
};

TEST_F(AdvLabelTest, MarkupBecomesIconsColouredRunsOrWords) {
    struct Case {
        const char* language;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"en", "10 [gem]", "10 W | icons at 3 | runs 3+1 00000000"},
        {"en", "Hot [color:0xEE4B2B]Pepper[/color]", "Hot Pepper | icons | runs 4+6 EE4B2BFF"},
        {"en", "[color:0xFF0000]no closing tag", "[color:0xFF0000]no closing tag | icons | runs"},
        {"en", "a [sparkle] b", "a [sparkle] b | icons | runs"},
        {"en", "[color:0xGG0000]x[/color]", "[color:0xGG0000]x[/color] | icons | runs"},
        {"en", "a [gem", "a [gem | icons | runs"},
        {"en", "] [ [gem]", "] [ W | icons at 4 | runs 4+1 00000000"},
        // Two-byte and three-byte letters before the tag: the icon still lands on the fourth letter.
        {"en", "\xC3\xA9\xE2\x82\xAC [gem]", "\xC3\xA9\xE2\x82\xAC W | icons at 3 | runs 3+1 00000000"},
        // A tag at the very start of a coloured run, and the run shrinks to what is left of it.
        {"en", "[color:0x00FF00][coin] 5[/color]", "W 5 | icons at 0 | runs 0+3 00FF00FF 0+1 00000000"},
        // Its sheet is not loaded: no icon, the tag stays.
        {"en", "[energy_elixir] left", "[energy_elixir] left | icons | runs"},
        {"ar", "10 [gem]", "10 Zuzuz Gems | icons | runs"},
        {"ar", "[color:0xFF0000]x[/color] [sparkle][money]", "x Zuzuz Funds | icons | runs"},
    };
    for (const Case& c : cases) {
        AdvLabel* label = makeLabel(c.language, c.text);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(markupOf(label), c.expected) << c.language << " " << c.text;
    }
}

TEST_F(AdvLabelTest, TheIconTakesThePlaceAndSizeOfItsPlaceholderLetter) {
    AdvLabel* label = makeLabel("en", "10 [gem]");
    ASSERT_EQ(label->getIconSprites().size(), 1u);
    engine::Sprite* icon = label->getIconSprites().front();
    engine::Sprite* placeholder = label->getLetter(3);
    EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScale(), placeholder->getContentSize().width);
    EXPECT_EQ(placeholder->getOpacity(), 0);  // the "W" is never seen
    // A relayout moves the letters; the icon follows.
    label->setFontSize(60);
    EXPECT_EQ(icon->getPosition(), label->getLetter(3)->getPosition());
    EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScale(), label->getLetter(3)->getContentSize().width);
}

TEST_F(AdvLabelTest, ColouredRunsOutliveColourChangesAndGoWithTheText) {
    const Color4B white(255, 255, 255, 255), blue(0, 0, 255, 255), pepper(238, 75, 43, 255);
    AdvLabel* label = makeLabel("en", "Hot [color:0xEE4B2B]Pepper[/color]");
    EXPECT_EQ(drawnLetterColours(label),
              (std::vector<Color4B>{white, white, white, pepper, pepper, pepper, pepper, pepper, pepper}));
    label->setColor(engine::Color3B(0, 0, 255));
    EXPECT_EQ(drawnLetterColours(label),
              (std::vector<Color4B>{blue, blue, blue, pepper, pepper, pepper, pepper, pepper, pepper}));

    // A new text gives every letter the label's colour back, and old icons go.
    label->setString("10 [gem]");
    label->setString("Hot Pepper");
    EXPECT_EQ(drawnLetterColours(label), std::vector<Color4B>(9, blue));
    EXPECT_TRUE(label->getIconSprites().empty());
    // The letter that was an icon's invisible placeholder shows again.
    label->setString("10 [gem]");
    label->setString("abcd");
    ASSERT_NE(label->getLetter(3), nullptr);
    EXPECT_EQ(label->getLetter(3)->getOpacity(), 255);
    EXPECT_EQ(drawnLetterColours(label).size(), 4u);
}

TEST_F(AdvLabelTest, ArabicMirrorsAlignmentAndMeasuresItsLineHeight) {
    AdvLabel* label = makeLabel("ar", "x");
    EXPECT_TRUE(label->isSystemFontLabel());
    struct Case {
        engine::TextHAlignment asked, shown;
    };
    const Case cases[] = {{engine::TextHAlignment::LEFT, engine::TextHAlignment::RIGHT},
                          {engine::TextHAlignment::RIGHT, engine::TextHAlignment::LEFT},
                          {engine::TextHAlignment::CENTER, engine::TextHAlignment::CENTER}};
    for (const Case& c : cases) {
        label->setAlignment(c.asked);
        EXPECT_EQ(label->getHorizontalAlignment(), c.shown);
    }
    ASSERT_GT(AdvLabel::getArabicLineHeightRatio(), 0.5f);
    // One line without wrapping is one line of the font high.
    label->enableWrap(false);
    label->setDimensions(200, 0);
    EXPECT_FLOAT_EQ(label->getDimensions().height, label->getFontSize() * AdvLabel::getArabicLineHeightRatio());

    // In English, alignment is as asked.
    AdvLabel* english = makeLabel("en", "x");
    english->setAlignment(engine::TextHAlignment::LEFT);
    EXPECT_EQ(english->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
}

}  // namespace
