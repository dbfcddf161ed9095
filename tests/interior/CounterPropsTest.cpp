// The counter's props: boxes sliding on and fading, the tip jar's fill and floating tips, the gift box and the
// hand-over hint.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "interior/ShopViewFixture.h"
#include "ui/CaptionContrast.h"

namespace shop_view_test {
namespace {

// Drives the counter's props on a real shop view, built afresh for each case, and reads the result
// back from the scene nodes. A case calls the view's methods, lets time run with advance or step
// so that slides, fades and floating labels play out, and then looks at visibility, opacity or
// children. Several calls share one view within a case, so a label left over from one call would
// be counted in the next.
class CounterProps : public ShopView {
protected:
    void SetUp() override {
        ShopView::SetUp();
        view = buildShop();
        // A fatal check in SetUp keeps the case itself from running, so the cases use the view and
        // its jar without asking again.
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->getTipJar(), nullptr);
    }
    int visibleBoxes() const {
        int n = 0;
        for (const auto& box : view->getCounterBoxes()) n += box->isVisible() ? 1 : 0;
        return n;
    }
    // The floating labels on the counter (z-order 42), and the text of the last one.
    int floatingLabels(std::string* text = nullptr) const {
        int n = 0;
        for (engine::Node* child : view->getCounter()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && child->getLocalZOrder() == 42) {
                ++n;
                // Overwritten at each match, so the last label in child order wins; with no match
                // the caller's string stays as it was.
                if (text) *text = label->getString();
            }
        return n;
    }
    ShopInteriorController* view = nullptr;
};

TEST_F(CounterProps, BoxesSlideOnAtMostFiveAndFadeAway) {
    view->showCounterBox(7, "", true);
    EXPECT_EQ(visibleBoxes(), 5);
    advance(1.0f);
    for (const auto& box : view->getCounterBoxes()) EXPECT_EQ(box->getOpacity(), 255);
    view->fadeOutCounterBoxes();
    advance(1.0f);
    EXPECT_EQ(visibleBoxes(), 0);
    // Fading takes the opacity down, so it has to be put back once the boxes are hidden; otherwise
    // the next pizza's boxes would be visible but transparent.
    for (const auto& box : view->getCounterBoxes()) EXPECT_EQ(box->getOpacity(), 255) << "ready for the next pizza";

    view->showCounterBox(2, "", false);
    EXPECT_EQ(visibleBoxes(), 2);
}

TEST_F(CounterProps, TheTipJarFillsBySixLevels) {
    // The percentage passed in, the amount kept after limiting it to 0 to 100, and the picture
    // number that follows.
    struct Case {
        float percent;
        float stored;
        int level;
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    auto* jar = dynamic_cast<engine::Sprite*>(view->getTipJar());
    ASSERT_NE(jar, nullptr);
    // The upper bounds belong to the lower level: 20 still gives level 2 and 20.5 gives 3. Beyond
    // the ends, 150 is kept as 100 and shows level 6, while -5 is kept as 0 and shows level 1, as
    // 0.5 does.
    for (const Case& c : {Case{1, 1, 2}, Case{20, 20, 2}, Case{20.5f, 20.5f, 3}, Case{80, 80, 5}, Case{150, 100, 6},
                          Case{-5, 0, 1}, Case{0.5f, 0.5f, 1}, Case{40, 40, 3}, Case{60, 60, 4}}) {
        view->setTipJarLevel(c.percent);
        EXPECT_FLOAT_EQ(view->getTipJarAmount(), c.stored) << c.percent;
        EXPECT_EQ(ShopInteriorController::tipJarLevelFor(view->getTipJarAmount()), c.level) << c.percent;
        EXPECT_EQ(jar->getSpriteFrame(),
                  frames->getSpriteFrameByName("sprites/tipjar_default_0" + std::to_string(c.level)))
            << c.percent;
    }
}

TEST_F(CounterProps, TipsFloatUpOnlyWhenThereIsSomethingToShow) {
    view->playTipJarEffect(0, false);
    EXPECT_EQ(floatingLabels(), 0) << "nothing at all for nothing";
    std::string text;
    view->playTipJarEffect(5, true);
    EXPECT_EQ(floatingLabels(&text), 1);
    EXPECT_NE(text.find('5'), std::string::npos) << text;
    advance(2.0f);
    EXPECT_EQ(floatingLabels(), 0) << "the label removes itself";

    view->playTipJarAmount(250);
    EXPECT_EQ(floatingLabels(), 1);
    advance(2.0f);
    view->hideTipJar();
    view->playTipJarAmount(250);
    view->playTipJarNumber(3);
    view->playTipJarItem("[egg]");
    EXPECT_EQ(floatingLabels(), 0) << "a hidden jar shows nothing";
}

// A floating amount rises over shirts, floor and wall alike, so each kind carries a dark edge on every side of
// its letters, and the letters read on that edge at 4.5:1 or better.
TEST_F(CounterProps, FloatingAmountsReadOnTheirDarkEdge) {
    const struct {
        const char* what;
        std::function<void()> play;
    } cases[] = {
        {"tip", [this] { view->playTipJarAmount(243); }},
        {"charge", [this] { view->playTipJarAmount(-120); }},
        {"register gems", [this] { view->playTipJarEffect(5, true); }},
        {"number", [this] { view->playTipJarNumber(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.play();
        advance(0.6f);
        engine::Label* label = nullptr;
        // Takes the last label on that layer. The wait at the end of each round clears the old
        // one, so it is this round's.
        for (engine::Node* child : view->getCounter()->getChildren())
            if (child->getLocalZOrder() == 42) label = dynamic_cast<engine::Label*>(child);
        ASSERT_NE(label, nullptr);
        ASSERT_GT(label->getDisplayedOpacity(), 0) << "risen into view";
        const engine::Vec2 middle(0.5f * label->getContentSize().width, 0.5f * label->getContentSize().height);
        // All four start at zero, so a side without an edge stays at 0 and fails the limits of 1
        // below.
        float left = 0, right = 0, below = 0, above = 0;
        int edges = 0;
        for (engine::Node* edge : label->getChildren()) {
            if (edge->getName() != "edge") continue;
            ++edges;
            EXPECT_LT(edge->getLocalZOrder(), 0) << "behind the letters";
            const engine::Vec2 off = edge->getPosition() - middle;
            left = std::min(left, off.x), right = std::max(right, off.x);
            below = std::min(below, off.y), above = std::max(above, off.y);
            EXPECT_GE(CaptionContrast::ratio(label->getDisplayedColor(), edge->getDisplayedColor()), 4.5f);
        }
        EXPECT_EQ(edges, 8);
        EXPECT_LT(left, -1.0f);
        EXPECT_GT(right, 1.0f);
        EXPECT_LT(below, -1.0f);
        EXPECT_GT(above, 1.0f);
        advance(2.0f);
    }
}

TEST_F(CounterProps, TheGiftBoxStandsOnceAndFadesOut) {
    view->placeCounterGiftBox();
    engine::Sprite* gift = view->getCounterGiftBox();
    ASSERT_NE(gift, nullptr);
    view->placeCounterGiftBox();
    EXPECT_EQ(view->getCounterGiftBox(), gift);
    view->removeCounterGiftBox();
    // The sprite is read after its removal, so the view has to hide it and keep it alive.
    step(0.5f);
    EXPECT_FALSE(gift->isVisible());
}

TEST_F(CounterProps, TheHintHandPointsFromTheBoxToTheFrontCustomerAndGoesWithTheBoxes) {
    view->showBoxToCustomerHint();
    EXPECT_EQ(view->getTutorialHand(), nullptr) << "nobody to hand the box to";
    view->placeQueuedCustomer(customer("f001"), false, false, 0);
    view->showBoxToCustomerHint();
    engine::Sprite* hand = view->getTutorialHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), 1000);
    // The hand exists at once but its gesture takes time to begin, so the opacity is judged only
    // now.
    advance(3.0f);
    EXPECT_GT(hand->getOpacity(), 0) << "the gesture has begun";
    view->fadeOutCounterBoxes();
    // No time has passed since the fade began: the hand goes at once and does not wait for the
    // boxes.
    EXPECT_EQ(view->getTutorialHand(), nullptr);
}

}  // namespace
}  // namespace shop_view_test
