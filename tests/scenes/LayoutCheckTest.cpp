// The layout check finds each fault it names in a tiny tree made to hold just that fault, says nothing about the
// same tree laid out well, and lets a node marked as a deliberate overlap through.
#include "scenes/LayoutCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HarnessTest.h"
#include "support/NodeBounds.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LayoutMarks.h"
#include "ui/PopupView.h"

namespace {

using start_scenes::LayoutFault;
using start_scenes::layoutFaults;

// Handed to layoutFaults as the screen, given to root_ as its size, and the size of the pictures
// painted by hand, so node positions, world boxes and pixels share one measure.
const engine::Size kScreen(1366, 768);

// A bare popup: the dim and a plain window.
class PlainPopup : public PopupView {
public:
    static PlainPopup* make() {
        return engine::createAndInit<PlainPopup>(
            PopupConfig{engine::Size(400, 300), "", false, "test/pale_button", ""});
    }
};

// Each test builds a small tree under root_ and compares what keys() reports with the faults it
// planted. The tree must be otherwise well laid, since an extra fault fails the test just as a
// missing one does.
class LayoutCheck : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        // Set before the frames below are made, because the check reads a button's colour from its
        // texture's pixels. The setting is static, so TearDown turns it off again for the tests
        // that follow.
        engine::Texture2D::setKeepPixelData(true);
        // White stands at about 6.3:1 against this green and about 1.1:1 against the pale frame,
        // one on each side of the 4.5:1 a caption needs.
        addPlainFrame("test/green_button", 30, 110, 45);
        addPlainFrame("test/pale_button", 250, 245, 235);
        root_ = engine::Node::create();
        root_->setContentSize(kScreen);
    }
    void TearDown() override {
        engine::Texture2D::setKeepPixelData(false);
        HarnessTest::TearDown();
    }

    // A flat picture of one colour, 100x40.
    static void addPlainFrame(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
        // Four bytes a pixel, red, green, blue and an opaque alpha: 100 x 40 pixels make 16000
        // bytes, which must agree with the size given to createWithPixels.
        auto pixels = std::make_shared<std::vector<uint8_t>>();
        for (int i = 0; i < 100 * 40; ++i) pixels->insert(pixels->end(), {r, g, b, 255});
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(100, 40, pixels);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 100, 40)), name);
    }

    // One frame serves all three pictures of the button, so its state does not matter to the
    // check.
    AdvButton* button(const std::string& name, const std::string& frame, const engine::Vec2& at,
                      const engine::Color4B& caption = engine::Color4B::WHITE) {
        AdvButton* made = AdvButton::create(frame, frame, frame);
        made->setName(name);
        made->setTitle("Go", "DejaVuSans.ttf", 0.5f, caption, caption);
        // Past the button's own mending of its caption colour, as a screen could still set it.
        made->getCaption()->setTextColor(engine::Color4B::WHITE);
        // Comes after setTitle, which sets caption colours of its own. The text colour is white
        // and the wanted shade goes in as the node's colour; the alpha of `caption` is not carried
        // over here.
        made->getCaption()->setColor(engine::Color3B(caption.r, caption.g, caption.b));
        made->setPosition(at);
        root_->addChild(made);
        return made;
    }

    // `at` is in the parent's own coordinates, and a null parent means root_.
    engine::Label* label(const std::string& name, const std::string& text, float size, const engine::Vec2& at,
                         engine::Node* parent = nullptr) {
        engine::Label* made = engine::Label::createWithTTF(text, "DejaVuSans.ttf", size);
        made->setName(name);
        made->setPosition(at);
        (parent ? parent : root_)->addChild(made);
        return made;
    }

    // Runs the check afresh at each call, so a test can change the tree and ask again. The keys
    // keep the order of the faults, which the comparisons with a whole list depend on; the detail
    // is left out.
    std::vector<std::string> keys() {
        std::vector<std::string> found;
        for (const LayoutFault& fault : layoutFaults(root_, kScreen)) found.push_back(fault.key());
        return found;
    }

    engine::Node* root_ = nullptr;
};

// The buttons stand 200 points apart with frames 100 wide, their white captions pass on green, and
// the title is twice the smallest size, so none of the limits is touched.
TEST_F(LayoutCheck, AWellLaidTreeHasNoFault) {
    button("ok", "test/green_button", {200, 200});
    button("cancel", "test/green_button", {400, 200});
    label("title", "Pizza of the day", 24, {300, 400});
    EXPECT_TRUE(keys().empty()) << ::testing::PrintToString(keys());
}

TEST_F(LayoutCheck, TextPastItsBoxOrItsPictureOverflows) {
    engine::Label* boxed = label("price", "A very long pizza name indeed", 24, {300, 400});
    // Twenty-nine characters at 24 points cannot fit in 80 by 30, whether they wrap or not.
    boxed->setDimensions(80, 30);
    engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName("test/pale_button");
    tag->setName("tag");
    tag->setPosition(700, 400);
    root_->addChild(tag);
    // The tag is 100 wide, so a text centred at x = 90 has 10 points before the right edge and
    // straddles it. root_ has no name, which is why the expected path starts at "tag".
    label("count", "1234567890", 24, {90, 20}, tag);
    EXPECT_EQ(keys(), (std::vector<std::string>{"price | overflow", "tag/count | overflow"}));
}

// The first two buttons are 40 by 10 points apart with frames of 100x40, so they share an area of
// 60x30. The third is added after the note and lies over it.
TEST_F(LayoutCheck, AButtonOverAButtonOrALabelOverlapsUnlessMarked) {
    button("first", "test/green_button", {200, 200});
    button("second", "test/green_button", {240, 210});
    label("note", "Play 1 more night", 20, {600, 200});
    button("third", "test/green_button", {600, 205});
    const std::vector<std::string> found = keys();
    ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
    // Only the kind is checked here, so the test does not settle which button of the pair is
    // named.
    EXPECT_NE(found[0].find("overlap"), std::string::npos);
    EXPECT_EQ(found[1], "note | overlap");

    // One mark for each pair is enough: "first" and "third" stay unmarked, and both faults must
    // still go.
    LayoutMarks::allowOverlap(root_->getChildByName("second"));
    LayoutMarks::allowOverlap(root_->getChildByName("note"));
    EXPECT_TRUE(keys().empty()) << ::testing::PrintToString(keys());
}

// A count set over a countdown on a button's rim: their letters cross, whatever mark lets the countdown lie over
// the button. Two lines stacked tight (a day over its clock) only share their leading and pass.
TEST_F(LayoutCheck, TextOverTextCollidesEvenWhenMarked) {
    AdvButton* egg = AdvButton::create("test/pale_button", "test/pale_button", "test/pale_button");
    egg->setName("egg");
    egg->setPosition(1000, 300);
    root_->addChild(egg);
    // The two texts are 20 points high with centres only 10 points apart, so their letters cross.
    label("count", "0/5", 20, {50, 24}, egg);
    engine::Label* countdown = label("countdown", "9d:18h", 20, {50, 14}, egg);
    LayoutMarks::allowOverlap(countdown);
    engine::Label* day = label("day", "DAY: 8", 20, {300, 300});
    // The clock's centre lies 12 points below the day's lower edge, less than half of its 28
    // points, so the two boxes overlap although the letters stay apart.
    label("clock", "12:00PM", 28, {300, day->getPositionY() - 0.5f * day->getContentSize().height - 12});
    EXPECT_EQ(keys(), (std::vector<std::string>{"egg/countdown | collision"}));

    // Puts the countdown wholly below the egg: with a height of 24 its centre is at -27.2 and its
    // top at -15.2, under the egg's lower edge at 0. The mark is still on it, so only the move can
    // have cleared the collision.
    countdown->setPositionY(-0.8f * countdown->getContentSize().height - 8);
    EXPECT_TRUE(keys().empty()) << ::testing::PrintToString(keys());
}

TEST_F(LayoutCheck, APopupsNodePastTheScreenEdgeIsOffScreenButTheSceneIsNot) {
    button("hud", "test/green_button", {1350, 700});  // cut by the edge, but not in a popup
    PopupView* popup = PlainPopup::make();
    ASSERT_NE(popup, nullptr);
    popup->setName("popup");
    root_->addChild(popup);
    AdvButton* claim = AdvButton::create("test/green_button", "test/green_button", "test/green_button");
    claim->setName("claim");
    // Half of the 100-wide frame reaches from 1350 to 1400, 34 points past the edge at 1366. The
    // button in the scene has the same x, so the popup is what makes the difference.
    claim->setPosition(1350, 100);
    popup->addChild(claim);
    EXPECT_EQ(keys(), (std::vector<std::string>{"popup/claim | offscreen"}));
}

// Twelve points is the limit itself and passes. The last label shows that the size is taken as
// drawn: 14 points at a scale of 0.7 come to 9.8.
TEST_F(LayoutCheck, TextUnderTwelvePointsIsSmall) {
    label("readable", "30/48", 12, {300, 300});
    label("tiny", "30/48", 9, {300, 400});
    engine::Label* shrunk = label("shrunk", "30/48", 14, {300, 500});
    shrunk->setScale(0.7f);
    EXPECT_EQ(keys(), (std::vector<std::string>{"tiny | small", "shrunk | small"}));
}

// The dark caption reaches about 2.3:1 on green and the off-white one about 1.1:1 on the pale
// frame, both under 4.5:1; white on green has about 6.3:1.
TEST_F(LayoutCheck, ADarkCaptionOnGreenLacksContrastAndAWhiteOnePasses) {
    button("dark", "test/green_button", {200, 200}, engine::Color4B(79, 23, 29, 255));
    button("light", "test/green_button", {400, 200}, engine::Color4B::WHITE);
    button("pale", "test/pale_button", {600, 200}, engine::Color4B(240, 229, 238, 255));
    EXPECT_EQ(keys(), (std::vector<std::string>{"dark | contrast", "pale | contrast"}));
}

// A tab held down is read against the picture it shows then: white reads on the green it shows pressed, not on
// the pale one it shows at rest.
TEST_F(LayoutCheck, AHeldTabIsReadAgainstItsPressedPicture) {
    // The second frame is the pressed picture; the first and third are pale, so only the held
    // state can give white enough contrast.
    AdvButton* tab = AdvButton::create("test/pale_button", "test/green_button", "test/pale_button");
    tab->setName("tab");
    tab->setTitle("Go", "DejaVuSans.ttf", 0.5f, engine::Color4B::WHITE, engine::Color4B::WHITE);
    tab->setPosition(300, 300);
    root_->addChild(tab);
    // Past the button's own mending of its caption colour, as a screen could still set it.
    const auto whiteCaption = [tab] {
        tab->getCaption()->setTextColor(engine::Color4B::WHITE);
        tab->getCaption()->setColor(engine::Color3B::WHITE);
    };
    whiteCaption();
    EXPECT_EQ(keys(), (std::vector<std::string>{"tab | contrast"}));
    // White is put on again after the hold, so the result does not depend on what colour the
    // button gives its caption when its state changes.
    tab->holdPressed();
    whiteCaption();
    EXPECT_TRUE(keys().empty());
}

// The caption check of the picture, on pictures painted by hand: a caption's letters are upright strokes of its
// colour over its box, its surroundings whatever the case paints there.
class CaptionPixels : public LayoutCheck {
protected:
    struct Painting {
        engine::Color4B under;    // what lies under the caption
        engine::Color4B band;     // a band across the caption's top third
        engine::Color4B outline;  // drawn two pixels round each stroke when its alpha is set
    };

    // With `letters` false the same ground is painted without strokes or outline, so the two
    // pictures differ only where the letters are.
    static engine::Image paint(const engine::Rect& box, const Painting& how, bool letters, const engine::Color4B& ink) {
        engine::Image picture(int(kScreen.width), int(kScreen.height));
        // World y grows upwards and picture rows downwards, so the box is flipped: one from y =
        // 290 to 310 covers rows 458 to 477.
        const int top = int(kScreen.height - box.getMaxY()), bottom = int(kScreen.height - box.getMinY());
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x) {
                const bool inBox = x >= int(box.getMinX()) && x < int(box.getMaxX()) && y >= top && y < bottom;
                const bool inBand = inBox && y < top + (bottom - top) / 3;
                picture.setPixel(x, y, inBand ? how.band : how.under);
                if (!letters || !inBox) continue;
                // The strokes repeat every 8 pixels: columns 0 and 1 are ink, 2, 3, 6 and 7 are
                // outline when there is one, and 4 and 5 show the ground. Columns 6 and 7 are the
                // left outline of the next stroke.
                const int across = (x - int(box.getMinX())) % 8;
                if (across < 2) picture.setPixel(x, y, ink);
                else if (how.outline.a && across < 4) picture.setPixel(x, y, how.outline);
                else if (how.outline.a && across >= 6) picture.setPixel(x, y, how.outline);
            }
        return picture;
    }

    // Takes the ink and the box once, before the check hides the caption, so both pictures are
    // painted to the same measure. The callback notes whether the caption was hidden when the
    // second picture was asked for; if it is not called, textHidden stays false and the test
    // fails.
    std::vector<std::string> pixelKeys(engine::Label* caption, const Painting& how) {
        const engine::Color4B ink = caption->getTextColor();
        const engine::Rect box = test_support::worldBox(caption);
        const engine::Image shown = paint(box, how, true, ink);
        bool textHidden = false;
        std::vector<std::string> found;
        for (const LayoutFault& fault : start_scenes::captionContrastFaults(root_, kScreen, shown, [&] {
                 textHidden = !caption->isVisible();
                 return paint(box, how, false, ink);
             }))
            found.push_back(fault.key());
        EXPECT_TRUE(textHidden) << "the picture without text was drawn with the text shown";
        EXPECT_TRUE(caption->isVisible()) << "the caption was left hidden";
        return found;
    }
};

TEST_F(CaptionPixels, LettersAreReadAgainstTheirWorstSurroundings) {
    const engine::Color4B green(30, 110, 45, 255), pale(250, 245, 235, 255), grey(128, 128, 128, 255);
    const engine::Color4B none(0, 0, 0, 0), maroon(79, 23, 29, 255);
    // `outlined` sets the label's own outline and `how` paints one in the picture, so a case needs
    // both to agree. White on the grey has about 3.9:1, between the 3:1 for large text and the
    // 4.5:1 for the rest: 30 points pass and 16 do not. The band case passes on its green and
    // fails on the top third alone.
    struct Case {
        const char* name;
        float size;
        Painting how;
        bool outlined;
        bool fault;
    } cases[] = {
        {"white on green", 20, {green, green, none}, false, false},
        {"white on cream", 20, {pale, pale, none}, false, true},
        {"white on green crossing a pale band", 20, {green, pale, none}, false, true},
        {"white outlined in maroon on cream", 20, {pale, pale, maroon}, true, false},
        {"white on grey, large", 30, {grey, grey, none}, false, false},
        {"white on grey, small", 16, {grey, grey, none}, false, true},
    };
    for (const Case& c : cases) {
        // Leaves one caption in the tree for each case, so a fault cannot come from the case
        // before.
        root_->removeAllChildren();
        engine::Label* caption = label("caption", "Claim All", c.size, {600, 300});
        if (c.outlined) caption->enableOutline(maroon, 2);
        const std::vector<std::string> found = pixelKeys(caption, c.how);
        EXPECT_EQ(found, c.fault ? std::vector<std::string>{"caption | contrast"} : std::vector<std::string>{})
            << c.name;
    }
}

// White on this pale ground would be reported if the text were read. The popup is added after the
// caption, so its dim lies above it. pixelKeys still expects the text to be hidden for the second
// picture and shown again afterwards.
TEST_F(CaptionPixels, TextUnderAPopupsDimIsNotRead) {
    engine::Label* caption = label("behind", "Time Attack ends in 3 days", 20, {600, 300});
    PopupView* popup = PlainPopup::make();
    ASSERT_NE(popup, nullptr);
    root_->addChild(popup);
    const engine::Color4B pale(250, 245, 235, 255);
    EXPECT_TRUE(pixelKeys(caption, {pale, pale, {0, 0, 0, 0}}).empty());
}

// Black against white gives (1 + 0.05) / (0 + 0.05) = 21 even with the darker colour passed first,
// so the order of the two must not matter. The grey of 118 has a luminance near 0.181, and 1.05 /
// 0.231 is about 4.54, just over a caption's limit.
TEST(ContrastRatio, FollowsTheRelativeLuminanceMeasure) {
    EXPECT_NEAR(start_scenes::contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0f, 0.01f);
    EXPECT_NEAR(start_scenes::contrastRatio({255, 255, 255}, {255, 255, 255}), 1.0f, 0.001f);
    EXPECT_NEAR(start_scenes::contrastRatio({118, 118, 118}, {255, 255, 255}), 4.54f, 0.02f);
}

}  // namespace
