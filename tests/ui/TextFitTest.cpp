// Text from the tables or the player fitted into its box: shrunk to the box, never under the smallest readable
// size, then wrapped where the box is tall enough and cut with an ellipsis where it is not; and the caption
// colours that keep a readable contrast on their button.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "core/LanguageUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"
#include "ui/TextFit.h"

namespace {

class TextFitTest : public ui_test::UiTest {
protected:
    AdvLabel* makeLabel(const std::string& text, float size) {
        AdvLabel* label = AdvLabel::create(getFontName("en", false), text, engine::TextHAlignment::LEFT);
        label->setFontSize(size);
        holder_ = engine::Node::create();
        holder_->addChild(label);
        return label;
    }
    static float drawnWidth(AdvLabel* label) {
        float widest = 0;
        for (float width : label->getLinesWidth()) widest = std::max(widest, width);
        return widest;
    }
    engine::RefPtr<engine::Node> holder_;
};

TEST_F(TextFitTest, EachTextFitsItsBoxAtAReadableSize) {
    struct Case {
        const char* text;
        float size;
        engine::Size box;
        bool shrinks, wraps, cut;
    };
    const Case cases[] = {
        {"12", 24, {80, 40}, false, false, false},
        {"Strawberry Basil Special", 24, {200, 40}, true, false, false},
        {"Strawberry Basil Special with Honey", 24, {120, 200}, true, true, false},
        {"Strawberry Basil Special with Honey and Goat Cheese", 24, {120, 20}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdvLabel* label = makeLabel(c.text, c.size);
        TextFit::fit(label, c.box);
        EXPECT_EQ(label->getFontSize() < c.size, c.shrinks) << label->getFontSize();
        EXPECT_GE(label->getFontSize(), TextFit::kSmallestReadable);
        EXPECT_EQ(label->getStringNumLines() > 1, c.wraps);
        const std::string shown = label->getString();
        EXPECT_EQ(shown.size() >= 3 && shown.substr(shown.size() - 3) == TextFit::kEllipsis, c.cut) << shown;
        EXPECT_LE(drawnWidth(label), c.box.width + 0.5f);
    }
}

TEST_F(TextFitTest, ShortTextThatIsShrunkStaysOnOneLineAndFillsItsBox) {
    // Glyph widths do not scale exactly with the size, so the size worked out from the box can still be a hair
    // too wide; that must not drop the text to the smallest size. Every box width catches some rounding.
    for (const float size : {30.0f, 41.0f, 50.0f})
        for (float width = 100; width <= 260; width += 1) {
            AdvLabel* label = makeLabel("9d:20h:12m", size);
            TextFit::fit(label, engine::Size(width, 60));
            SCOPED_TRACE(testing::Message() << size << " in " << width);
            ASSERT_EQ(label->getStringNumLines(), 1);
            EXPECT_LE(drawnWidth(label), width + 0.5f);
            if (label->getFontSize() < size) {
                EXPECT_GE(drawnWidth(label), 0.9f * width);
            }
        }
}

TEST_F(TextFitTest, ARefittedTextStartsAgainFromTheSizeItWasMadeAt) {
    // A countdown refitted as it ticks: a long text shrinks it, the shorter one after it grows back.
    AdvLabel* label = makeLabel("10d:23h:59m", 40);
    TextFit::fit(label, engine::Size(150, 60), 40);
    const float longSize = label->getFontSize();
    EXPECT_LT(longSize, 40);
    label->setString("1h");
    TextFit::fit(label, engine::Size(150, 60), 40);
    EXPECT_FLOAT_EQ(label->getFontSize(), 40);
    label->setString("10d:23h:59m");
    TextFit::fit(label, engine::Size(150, 60), 40);
    EXPECT_FLOAT_EQ(label->getFontSize(), longSize);
}

TEST_F(TextFitTest, TinyTextIsRaisedToTheSmallestReadableSizeOnScreen) {
    AdvLabel* label = makeLabel("30/48", 8);
    TextFit::keepReadable(label);
    EXPECT_FLOAT_EQ(label->getFontSize(), TextFit::kSmallestReadable);
    // Drawn at half size, it needs twice the points.
    holder_->setScale(0.5f);
    TextFit::keepReadable(label);
    EXPECT_FLOAT_EQ(label->getFontSize(), 2 * TextFit::kSmallestReadable);
}

TEST(CaptionColours, ACaptionThatReadsKeepsItsColourAndOneThatDoesNotReachesTheLeastRatio) {
    const engine::Color3B green(60, 140, 70), cream(250, 240, 220), red(200, 40, 40);
    const engine::Color3B maroon(79, 23, 29), white(255, 255, 255), pale(240, 229, 238);
    EXPECT_EQ(CaptionContrast::readableOn(cream, maroon), maroon);
    for (const auto& [face, wanted] :
         {std::pair{green, maroon}, std::pair{red, maroon}, std::pair{cream, pale}, std::pair{green, white}}) {
        const engine::Color3B shown = CaptionContrast::readableOn(face, wanted);
        EXPECT_GE(CaptionContrast::ratio(face, shown), CaptionContrast::kLeastRatio);
    }
    EXPECT_NEAR(CaptionContrast::ratio(engine::Color3B(0, 0, 0), white), 21.0f, 0.01f);
}

// The "go" and "stop" button styles carry a white caption at 4.5:1 at least, and a dark caption a screen asks
// for on the green one is shown light, never dark on green.
// A wrapped text shares its words between its rows: the rows stay as many, the last is not left with one word,
// and no narrower width would keep them; a text on one row, or one that does not wrap, keeps its width.
TEST_F(TextFitTest, BalancedRowsShareTheirWordsAndKeepTheirCount) {
    struct Case {
        const char* text;
        float wrapAt;
    };
    const Case cases[] = {
        {"Breaking news: a new pizza shop has opened its doors on Maple Street!", 600},
        {"Then let's bake your very first pizza together. One cheese pizza for me, please!", 700},
        {"A short line", 600},
        {"An unwrapped line of words", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdvLabel* label = makeLabel(c.text, 24);
        label->setMaxLineWidth(c.wrapAt);
        const int rows = label->getStringNumLines();
        const float width = label->getContentSize().width;
        TextFit::balanceRows(label);
        EXPECT_EQ(label->getStringNumLines(), rows);
        if (rows == 1) {
            EXPECT_NEAR(label->getContentSize().width, width, 1.0f);
            continue;
        }
        const std::vector<float> lines = label->getLinesWidth();
        ASSERT_EQ(lines.size(), size_t(rows));
        EXPECT_GT(lines.back(), 0.6f * lines.front()) << "the last row is left short";
        EXPECT_LT(label->getContentSize().width, width);
        label->setMaxLineWidth(0.95f * label->getMaxLineWidth());
        EXPECT_GT(label->getStringNumLines(), rows) << "the rows could be narrower";
    }
}

TEST_F(TextFitTest, TheGoAndStopButtonStylesReadWithAWhiteCaption) {
    const engine::Color3B white(255, 255, 255), maroon(79, 23, 29);
    for (const char* frame : {"ui/greenbutton_normal", "ui/greenbutton_pressed", "RecurringEvent/button_green",
                              "ui/redbutton_normal", "mainmenu/UI2_title_redbutton_normal"}) {
        SCOPED_TRACE(frame);
        engine::Color3B face;
        ASSERT_TRUE(CaptionContrast::faceColour(frame, face));
        EXPECT_GE(CaptionContrast::ratio(face, white), CaptionContrast::kLeastRatio);
    }
    engine::Color3B green;
    ASSERT_TRUE(CaptionContrast::faceColour("ui/greenbutton_normal", green));
    const engine::Color4B shown = CaptionContrast::readableOn("ui/greenbutton_normal", engine::Color4B(maroon, 255));
    const engine::Color3B caption(shown.r, shown.g, shown.b);
    EXPECT_GE(CaptionContrast::ratio(green, caption), CaptionContrast::kLeastRatio);
    EXPECT_GT(CaptionContrast::ratio(caption, engine::Color3B(0, 0, 0)),
              CaptionContrast::ratio(green, engine::Color3B(0, 0, 0)))
        << "a dark caption stays dark on the green button";
}

// A light caption is edged in its button's dark shade, which reads against the letters where a band of light
// crosses the face; a dark caption on a light face needs no edge.
TEST_F(TextFitTest, ALightCaptionIsEdgedInItsButtonsDarkShade) {
    const engine::Color4B white(255, 255, 255, 255), maroon(79, 23, 29, 255);
    engine::RefPtr<AdvButton> go(
        AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal"));
    ASSERT_TRUE(go);
    go->setTitle("Claim All", getFontName("en", false), 0.5f, white, white);
    ASSERT_NE(go->getCaption(), nullptr);
    EXPECT_GE(go->getCaption()->getOutlineSize(), 1);
    const engine::Color4B edge = go->getCaption()->getOutlineColor();
    const engine::Color4B text = go->getCaption()->getTextColor();
    EXPECT_GE(CaptionContrast::ratio({edge.r, edge.g, edge.b}, {text.r, text.g, text.b}), CaptionContrast::kLeastRatio);
    engine::Color3B green;
    ASSERT_TRUE(CaptionContrast::faceColour("ui/greenbutton_normal", green));
    EXPECT_LT(edge.r + edge.g + edge.b, green.r + green.g + green.b) << "the edge is the face's darker shade";

    engine::RefPtr<AdvButton> plain(
        AdvButton::create("dialogue_button_normal", "dialogue_button_pressed", "dialogue_button_normal"));
    ASSERT_TRUE(plain);
    plain->setTitle("Okay", getFontName("en", false), 0.5f, maroon, maroon);
    ASSERT_NE(plain->getCaption(), nullptr);
    EXPECT_EQ(plain->getCaption()->getOutlineSize(), 0);
}

}  // namespace
