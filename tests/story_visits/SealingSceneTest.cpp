// Keh's sealing pizza in his shop: the order he gives, the verdict the kitchen's rating brings, the failure with
// Octavia and the fire, the retold visit after two failures, the failed challenge that starts the day over, and
// the kitchen's cursor; and the laser cutter of his kitchen.
#include <cmath>
#include <string>
#include <vector>

#include "VisitSceneFixture.h"
#include "core/DataBuffer.h"
#include "counter/DrawerLayer.h"
#include "decor/LaserCutter.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"

namespace {

using visits_test::VisitSceneTest;

// Plays the sealing visit inside Keh's shop scene and checks what the scene does with the rules'
// verdicts. A test opens the shop, starts the talk and places the order, which opens the kitchen
// drawer; it then hands the shop a rating in place of real baking and looks at the drawer, the
// profile, Octavia and the fire. Scene time moves only when a test advances it, so checks come
// after a wait long enough for the animations. A second fixture drives the laser cutter alone and
// records the angles it paints.
class SealingScene : public VisitSceneTest {
protected:
    // Keh's shop with his order placed, as his "Let's bake" answer places it.
    SceneKehShop* openWithOrder(const std::string& visitId) {
        SceneKehShop* shop = openKeh(visitId);
        // Null means that the shop did not open or the talk did not start, so callers assert on
        // the result before using it.
        if (!shop || !talkTo(shop)) return nullptr;
        shop->getDialogueFigure()->performDialogueAction(nullptr, "do:place_order");
        advance(1.5f);
        return shop;
    }
    // Searches depth first, starting with the root itself, and returns the first pizza found or
    // null. The root must not be null.
    static Zuzuz* pizzaIn(engine::Node* root) {
        if (auto* pizza = dynamic_cast<Zuzuz*>(root)) return pizza;
        for (engine::Node* child : root->getChildren())
            if (Zuzuz* found = pizzaIn(child)) return found;
        return nullptr;
    }
    // The kitchen hands the shop its rating of a pizza with this penalty; `served` puts a served record first.
    void finish(SceneKehShop* shop, float penalty, bool served) {
        if (served) {
            ZuzuzRecipe record;
            // The single cut at 30 marks this record, so the pass test can recognise it when it
            // reads the kept pizza back.
            record.cuts = {30};
            shop->getKitchen()->addServedZuzuz(record);
        }
        RatingEntry rating;
        rating.penalty = penalty;
        // The shop judges the rating it receives here, so the served record has to be in the
        // kitchen already. A penalty of 8 with no bonus means a score of 92.
        shop->onZuzuzFinished({rating});
        advance(2.0f);
    }
};

TEST_F(SealingScene, KehsOrderLaysAFreshAncientCrustDough) {
    SceneKehShop* shop = openWithOrder(sealing::kFirstVisit);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->getDrawer()->isOpen());
    ASSERT_EQ(shop->getKitchen()->getOrders().size(), 1u);
    // The level comes from the visit, not from the table row: 1 for the first visit, 3 for the
    // later one.
    EXPECT_EQ(shop->getKitchen()->getOrders()[0].requiredFreezeLevel, 1);
    Zuzuz* dough = pizzaIn(shop->getKitchen());
    ASSERT_NE(dough, nullptr);
    EXPECT_TRUE(dough->ancientCrust);
    EXPECT_TRUE(dough->toppingSlots.empty() || dough->pieces.empty());
    EXPECT_TRUE(shop->getKitchen()->getOptions().has(KitchenOptions::KehShop));
    EXPECT_FALSE(shop->getKitchen()->getOptions().has(KitchenOptions::SealCutscene));
}

TEST_F(SealingScene, TheLaterVisitBringsTheKeptPizzaBackOrAFreshDoughForDamagedBytes) {
    ZuzuzRecipe kept;
    kept.cuts = {10, 70};
    const std::string good = sealing::writeStoredZuzuz(kept);
    struct Case {
        const char* name;
        std::string bytes;
        size_t cuts;
    };
    // Two cuts tell the kept pizza from a fresh dough, which has none. Bytes that are refused must
    // therefore end with a pizza of 0 cuts, not with an empty table.
    const Case cases[] = {
        {"the kept pizza", good, 2},
        {"cut-short bytes", good.substr(0, good.size() - 3), 0},
        {"another tag",
         "\x03\x00"
         "Ch4" +
             good.substr(5),
         0},
    };
    for (const Case& c : cases) {
        // The length is passed explicitly because the record is binary and may hold zero bytes.
        profile->setCh5SealingZuzuz(DataBuffer(c.bytes.data(), unsigned(c.bytes.size())));
        // The score is stored apart from the pizza's bytes, so the bonus of 100 - 95 = 5 is
        // expected even when the bytes are refused and a fresh dough is laid.
        profile->setFloat("ch5_sealing_zuzuz_score", 95.0f, false);
        SceneKehShop* shop = openWithOrder(sealing::kLaterVisit);
        ASSERT_NE(shop, nullptr) << c.name;
        ASSERT_EQ(shop->getKitchen()->getOrders().size(), 1u) << c.name;
        EXPECT_EQ(shop->getKitchen()->getOrders()[0].percent, 5) << c.name;
        EXPECT_EQ(shop->getKitchen()->getOrders()[0].requiredFreezeLevel, 3) << c.name;
        EXPECT_TRUE(shop->getKitchen()->getOptions().has(KitchenOptions::SealCutscene)) << c.name;
        Zuzuz* pizza = pizzaIn(shop->getKitchen());
        ASSERT_NE(pizza, nullptr) << c.name << ": the story always has a pizza to go on with";
        EXPECT_TRUE(pizza->ancientCrust) << c.name;
        EXPECT_EQ(pizza->cuts.size(), c.cuts) << c.name;
        // Leaves this shop before the next case opens its own; the short step lets the director
        // carry out the change.
        engine::Director::getInstance()->popScene();
        step(0.1f);
    }
}

TEST_F(SealingScene, APassKeepsThePizzaAndClosesTheDaysVisits) {
    profile->setCh5CharacterVisited(2, WriteMode::Persistent);
    // One earlier failure makes the reset to 0 visible, yet is still below the two that would turn
    // this into the retold visit.
    sealing::setFailureCount(1);
    SceneKehShop* shop = openWithOrder(sealing::kFirstVisit);
    ASSERT_NE(shop, nullptr);
    finish(shop, 8.0f, true);  // exactly 92
    EXPECT_FALSE(shop->getDrawer()->isOpen());
    EXPECT_EQ(sealing::failureCount(), 0);
    EXPECT_EQ(profile->getCh5CharacterVisited(), -1);
    EXPECT_FLOAT_EQ(sealing::storedScore(), 92.0f);
    ASSERT_TRUE(sealing::loadStoredZuzuz().has_value());
    // The cut at 30 comes from the record that finish() served, so it is the served pizza that is
    // kept.
    EXPECT_EQ(sealing::loadStoredZuzuz()->cuts, std::vector<uint8_t>{30});
    EXPECT_EQ(shop->getOctavia(), nullptr);
    EXPECT_FALSE(shop->isFigureClickable());
}

TEST_F(SealingScene, AFailureBringsOctaviaAndFireAndGivesTheVisitBack) {
    struct Case {
        const char* name;
        float penalty;
        bool served;
    };
    // The second case scores a full 100 and still fails, because nothing was served.
    const Case cases[] = {
        {"91.9", 8.1f, true},
        {"a good score with nothing served", 0.0f, false},
    };
    // The count is not reset between cases, so it is expected to be 1 after the first and 2 after
    // the second. The retold visit below relies on that total.
    int failures = 0;
    for (const Case& c : cases) {
        // Set back to 2 for each case, so that one step down gives 1 both times.
        profile->setCh5CharacterVisited(2, WriteMode::Persistent);
        SceneKehShop* shop = openWithOrder(sealing::kFirstVisit);
        ASSERT_NE(shop, nullptr) << c.name;
        finish(shop, c.penalty, c.served);
        EXPECT_EQ(sealing::failureCount(), ++failures) << c.name;
        EXPECT_EQ(profile->getCh5CharacterVisited(), 1) << c.name;
        ASSERT_NE(shop->getOctavia(), nullptr) << c.name;
        EXPECT_NE(engine::testing::Harness::findByName(shop->getOctavia(), "cheeser"), nullptr) << c.name;
        ASSERT_NE(shop->getFire(), nullptr) << c.name;
        EXPECT_GT(shop->getFire()->getOpacity(), 200) << c.name;
        EXPECT_FALSE(sealing::loadStoredZuzuz().has_value()) << c.name;
        engine::Director::getInstance()->popScene();
        step(0.1f);
    }
    // Two failures in this run: the visit is retold, and Keh's order shows its ticket.
    SceneKehShop* retold = openWithOrder(sealing::kFirstVisit);
    ASSERT_NE(retold, nullptr);
    // The shop was opened with the plain first visit's id; the two stored failures alone make it
    // play the "_failed" one.
    EXPECT_EQ(retold->getPlayedVisitId(), "Ch5_act3_keh_conv6_failed");
    EXPECT_TRUE(retold->getTicketButton()->isVisible());
    EXPECT_EQ(retold->getKitchen()->getOrders().size(), 1u) << "the retold visit orders what its base visit orders";
}

TEST_F(SealingScene, AFailedChallengeStartsTheDayOverWithoutItsChanges) {
    profile->beginProvisionalSession();
    // The probe is written after the provisional session begins, so it stands for any change made
    // during the day. Reading it later with a default of 0 shows whether it was dropped.
    profile->setInt("sealing_probe", 5, false);
    SceneKehShop* shop = openWithOrder(sealing::kFirstVisit);
    ASSERT_NE(shop, nullptr);
    finish(shop, 50.0f, true);
    ASSERT_NE(shop->getOctavia(), nullptr);
    // Runs the action on Octavia's figure directly, without going through her dialogue lines. She
    // exists only after a failure, hence the check before it.
    shop->getOctavia()->performDialogueAction(nullptr, "do:special_character_challenge_failed");
    advance(3.0f);
    engine::Node* popup = engine::testing::Harness::findByName(shop, "sealingFailedPopup");
    ASSERT_NE(popup, nullptr);
    AdvButton* okay = buttonCaptioned(popup, "Okay");
    ASSERT_NE(okay, nullptr);
    input().tapNode(okay);
    advance(4.0f);
    EXPECT_EQ(profile->getInt("sealing_probe", 0), 0) << "the day's changes are dropped";
    // Dropping the session must not take the failure count along, or the visit could never reach
    // the two failures that retell it.
    EXPECT_EQ(sealing::failureCount(), 1) << "the failure itself is remembered";
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // Only the pointer is compared. The old shop may already be gone by now, so it must not be
    // used after the popup is confirmed.
    EXPECT_NE(engine::testing::Harness::findByName(running, "kehShop"), shop) << "the counter of the day again";
}

TEST_F(SealingScene, TheKitchenCursorChangesOnlyWhenItDiffers) {
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    // Kinds 1 and 2 show a sprite for topping 30, while kind 3 removes it and leaves the recorded
    // kind at 1. The sprite's address is kept to prove that a repeated call does not build a new
    // one.
    shop->setCursor(1, 30);
    engine::Sprite* hand = shop->getKitchenCursor();
    ASSERT_NE(hand, nullptr);
    shop->setCursor(1, 30);
    EXPECT_EQ(shop->getKitchenCursor(), hand) << "the same cursor twice leaves the sprite alone";
    shop->setCursor(3, 30);
    EXPECT_EQ(shop->getKitchenCursor(), nullptr) << "an empty hand shows no topping";
    EXPECT_EQ(shop->getCursorKind(), 1) << "and is not recorded";
    shop->setCursor(2, 30);
    EXPECT_NE(shop->getKitchenCursor(), nullptr);
    EXPECT_EQ(shop->getCursorKind(), 2);
}

// Runs the cutter without a kitchen: the pizza is set by hand and the painter is replaced, so only
// the queue, the timing and the geometry are tested.
class LaserCutterTest : public VisitSceneTest {
protected:
    LaserCutter* makeCutter() {
        LaserCutter* cutter = LaserCutter::create(400.0f, 200.0f, 1.0f);
        if (!cutter) return nullptr;
        // The painter stores the angle instead of drawing on the pizza. Rounding to whole degrees
        // lets the tests compare exactly, although the angles were queued as float radians.
        cutter->setCutPainter([this](Zuzuz*, float degrees, float) { painted_.push_back(std::lround(degrees)); });
        // The cutter has to be in the running scene for advance() to move its head.
        engine::Director::getInstance()->getRunningScene()->addChild(cutter);
        return cutter;
    }
    // Painted angles in whole degrees, in the order in which they were burnt.
    std::vector<long> painted_;
};

TEST_F(LaserCutterTest, CutsQueuedWhileBusyWaitTheirTurnThenTheHeadGoesHome) {
    LaserCutter* cutter = makeCutter();
    ASSERT_NE(cutter, nullptr);
    // The pizza is never added to the scene, so this reference keeps it alive while the cutter
    // works on it.
    engine::RefPtr<Zuzuz> pizza(Zuzuz::createFromCodes(false, sealing::kFreshDoughOrder, ""));
    cutter->setCurrentZuzuz(pizza.get());
    cutter->queueCut(0.0f);
    cutter->queueCut(float(M_PI) / 2);
    cutter->queueCut(float(M_PI) / 4);
    EXPECT_TRUE(cutter->isBusy());
    // The first cut starts at once and leaves the queue, so of three cuts two are waiting.
    EXPECT_EQ(cutter->queuedCuts(), 2u);
    advance(0.55f, 0.05f);
    EXPECT_EQ(painted_, std::vector<long>{0}) << "the line burns once the head reaches the start";
    EXPECT_TRUE(cutter->getLaser()->isVisible());
    advance(2.8f, 0.05f);
    // Cuts run in the order they were queued, not by angle: 0, then 90, then 45.
    EXPECT_EQ(painted_, (std::vector<long>{0, 90, 45}));
    EXPECT_FALSE(cutter->isBusy());
    // The cutter stops being busy when the last cut is done; the way home takes further time and
    // ends with the laser off.
    advance(2.5f, 0.05f);
    EXPECT_EQ(cutter->getHead()->getPosition(), cutter->getRestPosition());
    EXPECT_FALSE(cutter->getLaser()->isVisible());
}

TEST_F(LaserCutterTest, APizzaTakenAwayLeavesItsCutsForTheNextOne) {
    LaserCutter* cutter = makeCutter();
    ASSERT_NE(cutter, nullptr);
    engine::RefPtr<Zuzuz> pizza(Zuzuz::createFromCodes(false, sealing::kFreshDoughOrder, ""));
    cutter->setCurrentZuzuz(pizza.get());
    cutter->queueCut(0.0f);
    cutter->queueCut(float(M_PI));
    // 0.2 seconds is too short for the head to reach the start of the cut, so nothing has been
    // painted when the pizza goes.
    advance(0.2f, 0.05f);
    cutter->setCurrentZuzuz(nullptr);  // lifted on the head's way to the start
    advance(1.5f, 0.05f);
    EXPECT_TRUE(painted_.empty());
    EXPECT_FALSE(cutter->isBusy());
    // The cut under way at 0 is lost with its pizza, but the one at 180 keeps its place in the
    // queue.
    EXPECT_EQ(cutter->queuedCuts(), 1u) << "the cut still waiting stays";
    cutter->setCurrentZuzuz(pizza.get());
    cutter->queueCut(float(M_PI) / 2);
    advance(3.0f, 0.05f);
    EXPECT_EQ(painted_, (std::vector<long>{180, 90})) << "the older cut goes first";
}

TEST_F(LaserCutterTest, ACutCrossesThePizzaThroughItsCentre) {
    LaserCutter* cutter = makeCutter();
    ASSERT_NE(cutter, nullptr);
    const engine::Vec2 centre(200.0f, 100.0f);
    const engine::Vec2 start = cutter->cutStart(0.0f);
    // The radius is measured from the cutter's own answer, so the checks hold for any pizza size.
    // The centre (200, 100) is half of the 400 by 200 given to create().
    const float r = start.x - centre.x;
    EXPECT_GT(r, 0.0f);
    EXPECT_NEAR(start.y, centre.y, 1e-3f);
    EXPECT_NEAR(cutter->cutEnd(0.0f).x, centre.x - r, 1e-3f) << "right edge to left edge";
    // Angles turn counter-clockwise from the right edge with y pointing up, so a quarter turn
    // starts at the top, r above the centre, and ends r below it.
    EXPECT_NEAR(cutter->cutStart(float(M_PI) / 2).y, centre.y + r, 1e-3f) << "top to bottom";
    EXPECT_NEAR(cutter->cutEnd(float(M_PI) / 2).y, centre.y - r, 1e-3f);
}

}  // namespace
