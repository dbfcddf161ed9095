// The kitchen's story extras: the day's review (the served records on their own), the seal cutscene and the
// chapter-3 dust (in a kitchen played by key and mouse).
#include <map>
#include <set>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "game/StoryRunFlags.h"
#include "kitchen/ServedZuzuzRecords.h"
#include "kitchen/Zuzuz.h"
#include "kitchen_tutorials/KitchenStoryFixture.h"
#include "game/orders/OrderSpecParser.h"
#include "story/SealDoughCutscene.h"
#include "ui/VialUseLayer.h"

namespace kitchen_story_test {

using engine::testing::Harness;

// ---- the day's review --------------------------------------------------------------------------------------

struct DayReviewCase {
    const char* name;
    uint32_t chapter2Progress;
    int served;             // served pizzas (record i has the single cut i, its stars 2 + i % 3)
    bool burnt;             // the served pizzas are burnt
    int verdictStars;       // a customer's verdict on the newest pizza; 0 none
    int mascotDaysAgo;      // the mascot's last review; 0 no mascot chosen
    uint32_t mascotAmount;  // mascot reviews still to come
    int historyBefore;      // records already in the history
    // Over the seeds, what the history gained: a reviewer of the table, "made-up" for a made-up name, or
    // "none"; each outcome with how often it comes.
    std::map<std::string, std::string> expected;  // outcome -> "always" | "sometimes"
    bool pickVaries;                              // the recorded pizza differs between seeds
};

class DayReviewTest : public KitchenStoryTest {
protected:
    static constexpr int kSeeds = 24;

    // One day's end under a seed: what the history gained (its outcome) and which served pizza it was (its
    // cut), -1 for none.
    std::pair<std::string, int> playDay(const DayReviewCase& c, uint32_t seed) {
        ZuzuzReviewHistory::getInstance()->records.clear();
        for (int i = 0; i < c.historyBefore; ++i) {
            ZuzuzRecipe old;
            old.reviewerName = "Old " + std::to_string(i);
            ZuzuzReviewHistory::getInstance()->records.push_back(old);
        }
        profile->setChapter2Progress(c.chapter2Progress);
        profile->setCurrentMascot(c.mascotDaysAgo > 0 ? 1 : 0, WriteMode::Active);
        if (c.mascotDaysAgo > 0) {
            profile->setDay(kToday - c.mascotDaysAgo);
            profile->consumeMascotReview();
            profile->setDay(kToday);
        }
        profile->setMascotReviewsAmount(c.mascotAmount);
        ServedZuzuzRecords served;
        for (int i = 0; i < c.served; ++i) {
            ZuzuzRecipe record;
            record.cuts = {uint8_t(i)};
            record.stars = 2 + i % 3;
            record.bakeState = c.burnt ? 3 : 1;
            served.add(record);
        }
        if (c.verdictStars > 0) served.reviewLast(c.verdictStars, "", 1, 0);
        setRandomSeed(seed);
        served.recordDayReview();
        const auto& records = ZuzuzReviewHistory::getInstance()->records;
        const size_t before = std::min<size_t>(c.historyBefore, ZuzuzReviewHistory::kMaxRecords);
        if (records.size() == before && (records.empty() || records.back().reviewerName.rfind("Old ", 0) == 0))
            return {"none", -1};
        const ZuzuzRecipe& added = records.back();
        static const std::set<std::string> kTableReviewers = {"Story R.", "Mascot M.", "Two T.",
                                                              "Four F.",  "Five F.",   "Burnt B."};
        const std::string outcome = kTableReviewers.count(added.reviewerName) ? added.reviewerName : "made-up";
        return {outcome, added.cuts.empty() ? -1 : int(added.cuts[0])};
    }
};

TEST_F(DayReviewTest, TheDaysReviewFollowsTheDaysVerdictsBakeMascotAndStory) {
    profile->setCurrentMascot(1, WriteMode::Active);
    ASSERT_TRUE(DecorManager::getInstance()->hasMascot()) << "the catalogue's mascot 1 is a chosen mascot";

    const DayReviewCase cases[] = {
        // A verdict names the pizza: always the newest, with the verdict's stars' line.
        {"verdict", 2, 3, false, 4, 0, 0, 0, {{"Four F.", "always"}}, false},
        // No verdict: a random served pizza, reviewed by its own stars (no line of 3 stars is anybody's: the
        // reviewer's name is made up).
        {"random pick",
         2,
         3,
         false,
         0,
         0,
         0,
         0,
         {{"Two T.", "sometimes"}, {"made-up", "sometimes"}, {"Four F.", "sometimes"}},
         true},
        {"burnt", 2, 1, true, 0, 0, 0, 0, {{"Burnt B.", "always"}}, false},
        {"burnt with a verdict keeps the verdict", 2, 1, true, 5, 0, 0, 0, {{"Five F.", "always"}}, false},
        // The mascot comes after 3 to 5 days, never sooner, never without reviews left or after a verdict.
        {"mascot 2 days", 2, 1, false, 0, 2, 1, 0, {{"Two T.", "always"}}, false},
        {"mascot 3 days", 2, 1, false, 0, 3, 1, 0, {{"Two T.", "sometimes"}, {"made-up", "sometimes"}}, false},
        {"mascot 5 days", 2, 1, false, 0, 5, 1, 0, {{"made-up", "always"}}, false},
        {"mascot 6 days", 2, 1, false, 0, 6, 1, 0, {{"made-up", "always"}}, false},
        {"mascot 6 days, none left", 2, 1, false, 0, 6, 0, 0, {{"Two T.", "always"}}, false},
        {"mascot after a verdict", 2, 1, false, 4, 6, 1, 0, {{"Four F.", "always"}}, false},
        {"nothing served", 2, 0, false, 0, 0, 0, 0, {{"none", "always"}}, false},
        {"chapter 2 not begun", 0, 3, false, 4, 0, 0, 0, {{"none", "always"}}, false},
        {"chapter 2 first step: the story review", 1, 0, false, 0, 0, 0, 0, {{"Story R.", "always"}}, false},
        {"history of 10", 2, 1, false, 4, 0, 0, 10, {{"Four F.", "always"}}, false},
    };
    for (const DayReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> seen;
        std::set<int> picked;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            auto [outcome, cut] = playDay(c, seed);
            ++seen[outcome];
            picked.insert(cut);
        }
        for (const auto& [outcome, how] : c.expected) {
            const int count = seen.count(outcome) ? seen[outcome] : 0;
            if (how == "always") {
                EXPECT_EQ(count, kSeeds) << outcome;
            } else {
                EXPECT_TRUE(count > 0 && count < kSeeds) << outcome << " came " << count << " times";
            }
        }
        EXPECT_EQ(picked.size() > 1, c.pickVaries);
        if (c.verdictStars > 0 && c.served > 0 && c.chapter2Progress > 1) {
            EXPECT_EQ(*picked.begin(), c.served - 1);
        }
        if (c.historyBefore >= 10) {
            const auto& records = ZuzuzReviewHistory::getInstance()->records;
            EXPECT_EQ(records.size(), ZuzuzReviewHistory::kMaxRecords);
            EXPECT_EQ(records.front().reviewerName, "Old 1") << "the oldest went";
        }
    }
}

TEST_F(DayReviewTest, TheMascotsReviewIsFiveStarsAndUsesOneOfTheMascotsReviews) {
    const DayReviewCase mascot{"mascot", 2, 1, false, 0, 6, 2, 0, {}, false};
    playDay(mascot, 1);
    const ZuzuzRecipe& added = ZuzuzReviewHistory::getInstance()->records.back();
    EXPECT_EQ(added.stars, 5);
    // The tablet finds the line again by the record's stars and the line's place among them.
    EXPECT_EQ(ReviewSystem::getInstance()->getReview(added.stars, added.reviewId).characterId, "Mascot");
    EXPECT_FALSE(added.reviewerName.empty()) << "a made-up name when the mascot's line gives none";
    EXPECT_EQ(profile->getMascotReviewsAmount(), 1u);
    EXPECT_EQ(profile->getInt("mascot_review_day", 0), kToday);
    EXPECT_TRUE(profile->getBool("piechart_has_new_review", false));
}

TEST_F(DayReviewTest, TheStoryReviewIsAPlainCookedPizzaInTheStorysFrame) {
    playDay({"story", 1, 2, false, 0, 0, 0, 0, {}, false}, 1);
    ASSERT_EQ(ZuzuzReviewHistory::getInstance()->records.size(), 1u);
    const ZuzuzRecipe& added = ZuzuzReviewHistory::getInstance()->records.back();
    EXPECT_EQ(added.stars, 3);
    EXPECT_EQ(added.windowStyle, 5);
    EXPECT_EQ(added.voiceClass, 0);
    EXPECT_EQ(added.cuts.size(), 3u) << "cut in six";
}

TEST_F(DayReviewTest, TheShippedStoryReviewAndTheThreeBoughtMascotReviewsAreWritten) {
    ReviewSystem* reviews = ReviewSystem::getInstance();
    reviews->setTableSource(nullptr);
    reviews->loadReviews("reviews.csv");
    const auto lineOf = [reviews](const ZuzuzRecipe& record) {
        return reviews->getReview(record.stars, record.reviewId);
    };

    // Chapter 2's first day ends with the neighbour's review.
    playDay({"story", 1, 1, false, 0, 0, 0, 0, {}, false}, 1);
    const ReviewEntry story = lineOf(ZuzuzReviewHistory::getInstance()->records.back());
    EXPECT_EQ(story.characterId, "Revovure");
    EXPECT_EQ(ZuzuzReviewHistory::getInstance()->records.back().reviewerName, story.reviewerName);

    // Three mascot reviews bought: three days, days apart, each says another of the mascot's lines.
    profile->setChapter2Progress(2);
    profile->setCurrentMascot(1, WriteMode::Active);
    profile->setMascotReviewsAmount(3);
    std::set<std::string> said;
    for (int day = 0; day < 3; ++day) {
        profile->setDay(kToday + 6 * (day + 1));
        ServedZuzuzRecords served;
        served.add(ZuzuzRecipe());
        served.recordDayReview();
        const ReviewEntry line = lineOf(ZuzuzReviewHistory::getInstance()->records.back());
        EXPECT_EQ(line.characterId, "Mascot") << "day " << day;
        said.insert(line.text);
    }
    EXPECT_EQ(said.size(), 3u);
    EXPECT_EQ(profile->getMascotReviewsAmount(), 0u);
}

// ---- the seal cutscene ----------------------------------------------------------------------------------

TEST_F(KitchenStoryTest, ASealedPizzaIsBoxedAfterTheCutsceneWhichGivesItsSheetBack) {
    ASSERT_NE(build(KitchenOptions().with(KitchenOptions::SealCutscene).with(KitchenOptions::FastOven)), nullptr);
    kitchen->setCurrentOrder(parseOrderSpec("[sa, ch]"), false, true, true);
    step(2.0f);  // the first box has landed
    engine::Node* box = View::part(kitchen, "zuzuzBox");
    ASSERT_NE(box, nullptr);
    // A well-made pizza, ready for the oven, put on the spot; baked, it is carried onto the box.
    Zuzuz* pizza = Zuzuz::createFromCodes(false, "[sa, ch, 6]", "");
    ASSERT_NE(pizza, nullptr);
    engine::RefPtr<Zuzuz> keep(pizza);
    kitchen->placeZuzuzOnSpot(nullptr, pizza);
    step(1.0f);
    View::carry(kitchen, pizza, kitchen->getStationPosition(3, nullptr));
    ASSERT_TRUE(View::stepUntil([pizza] { return pizza->stage == 5; }, 20.0f)) << "out of the oven";
    ASSERT_FALSE(SheetHolds::getInstance()->isLoaded("CutsceneSeal"));
    View::bringIntoView(kitchen, kitchen->getStationPosition(6, nullptr));
    View::drag(View::screen(kitchen, pizza->getPosition()),
               View::screen(kitchen, kitchen->getStationPosition(7, nullptr)), 12);
    EXPECT_TRUE(kitchen->isCutsceneLatched()) << "a pizza this good is sealed";
    ASSERT_TRUE(View::stepUntil([pizza, box] { return pizza->getParent() == box; }, 1.0f)) << "it sinks into the box";

    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("CutsceneSeal"));
    EXPECT_EQ(pizza->getLocalZOrder(), -2);
    auto* fire = dynamic_cast<engine::Sprite*>(box->getChildByName("sealFire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getOpacity(), 0);
    step(1.6f);
    EXPECT_EQ(fire->getOpacity(), 255) << "the fire shows after 1.5 s";

    step(0.5f);  // the cut feedback's 2 s are over: the box explodes
    EXPECT_EQ(countNamed(kitchen, "sealExplosion"), 1);
    EXPECT_EQ(Harness::findByName("sealDoughCutscene"), nullptr);
    step(0.85f);
    EXPECT_EQ(countNamed(kitchen, "sealExplosion"), 0);
    engine::Node* cutscene = Harness::findByName("sealDoughCutscene");
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->getParent(), scene_);
    EXPECT_TRUE(kitchen->isCutsceneLatched());
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u) << "the box is not closing yet";

    // The cutscene's three lines and the flare, then it ends.
    ASSERT_TRUE(View::stepUntil([] { return Harness::findByName("sealDoughCutscene") == nullptr; }, 15.0f));
    EXPECT_FALSE(kitchen->isCutsceneLatched());
    EXPECT_GT(box->getNumberOfRunningActions(), 0u) << "the box closes over the pizza";
    EXPECT_EQ(pizza->getParent(), box);
    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("CutsceneSeal")) << "held while the fire burns out";
    step(1.3f);
    EXPECT_FALSE(SheetHolds::getInstance()->isLoaded("CutsceneSeal"));
    step(2.0f);
    EXPECT_EQ(delegate.ordersFinished, 1);
}

TEST_F(KitchenStoryTest, TheCutsceneSwallowsTouchesAndEndsOnceAfterItsLines) {
    int done = 0;
    SealDoughCutscene* cutscene = SealDoughCutscene::create([&done] { ++done; });
    ASSERT_NE(cutscene, nullptr);
    scene_->addChild(cutscene, 1001);
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    scene_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    input().tap(engine::Vec2(200, 200));
    EXPECT_EQ(below, 0);
    // Covered 0.7 s, three lines over 6 s, the flare 3.2 s, then 1.3 s into the ending.
    step(11.0f);
    EXPECT_EQ(done, 0);
    step(0.4f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Harness::findByName("sealDoughCutscene"), nullptr);
    input().tap(engine::Vec2(200, 200));
    EXPECT_EQ(below, 1);
    step(2.0f);
    EXPECT_EQ(done, 1);
}

// ---- the chapter-3 dust ---------------------------------------------------------------------------------

class DustTest : public KitchenStoryTest {
protected:
    // The dust prompt the kitchen shows when it opens for an order, or null.
    VialUseLayer* openForAnOrder() {
        kitchen->checkOrderTutorials();
        return dynamic_cast<VialUseLayer*>(Harness::findByName("vialUse"));
    }
    // Shows the prompt and answers it once its answers can be pressed.
    void answerPrompt(bool use) {
        StoryRunFlags::getInstance().vialAvailable = true;
        VialUseLayer* prompt = openForAnOrder();
        ASSERT_NE(prompt, nullptr);
        step(2.1f);
        AdvButton* answer = use ? prompt->getYesButton() : prompt->getNoButton();
        input().tap(answer->getParent()->convertToWorldSpace(answer->getPosition()));
        ASSERT_EQ(Harness::findByName("vialUse"), nullptr);
    }
    // Key 0 lays every dough ball on the spot in turn, the refund clearing the spot for the next; returns in the
    // frame the emptied container fills up again (with the spot cleared once more).
    bool emptyDoughContainer() {
        const std::vector<engine::Sprite*> balls = View::doughBalls(kitchen);
        for (size_t i = 0; i < balls.size(); ++i) {
            input().pressKey(engine::EventKeyboard::KeyCode::KEY_0);
            if (i + 1 == balls.size()) break;
            if (!View::stepUntil([this] { return !View::pizzas(kitchen).empty(); }, 2.0f)) return false;
            kitchen->refundDoughOnSpots();
        }
        const bool refilled = View::stepUntil([&balls] { return balls.front()->isVisible(); }, 2.0f);
        kitchen->refundDoughOnSpots();
        return refilled;
    }
};

TEST_F(DustTest, DecliningTheVialStoresNoAndShowsNoDust) {
    ASSERT_NE(build(), nullptr);
    profile->setChapter3VialUsed(true);
    answerPrompt(false);
    EXPECT_FALSE(profile->isChapter3VialUsed());
    EXPECT_EQ(countNamed(kitchen, "dustPouring"), 0);
    EXPECT_FALSE(SheetHolds::getInstance()->isLoaded("Dust Sprites"));
    step(3.5f);
    EXPECT_EQ(countNamed(kitchen, "dustShine"), 0);
}

TEST_F(DustTest, UsingTheVialPoursOverBothHalvesAndTheBallsSparkleEveryThreeSeconds) {
    ASSERT_NE(build(), nullptr);
    ASSERT_NE(View::part(kitchen, "doughContainer"), nullptr);
    const std::vector<engine::Sprite*> balls = View::doughBalls(kitchen);
    ASSERT_GE(balls.size(), 3u);
    answerPrompt(true);
    EXPECT_TRUE(profile->isChapter3VialUsed());
    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("Dust Sprites"));
    std::set<float> heights;
    for (engine::Node* child : kitchen->getChildren())
        if (child->getName() == "dustPouring") heights.insert(child->getPositionY());
    EXPECT_EQ(heights.size(), 2u) << "one pour per half, at once";
    step(0.75f);
    EXPECT_EQ(countNamed(kitchen, "dustPouring"), 0) << "seven frames, then gone";

    step(2.3f);  // 3 s after the answer
    int shining = 0;
    for (engine::Sprite* ball : balls) shining += countNamed(ball, "dustShine") > 0 ? 1 : 0;
    EXPECT_EQ(shining, 3) << "three different balls";
    step(1.2f);
    EXPECT_EQ(countNamed(kitchen, "dustShine"), 0);
    step(2.0f);
    EXPECT_EQ(countNamed(kitchen, "dustShine"), 3) << "and again";

    kitchen->removeFromParent();
    kitchen = nullptr;
    step(0.1f);
    EXPECT_FALSE(SheetHolds::getInstance()->isLoaded("Dust Sprites")) << "the kitchen gave back what it took";
}

TEST_F(DustTest, AKitchenWithoutDoughBallsDoesNotSparkle) {
    ASSERT_NE(build(KitchenOptions().with(KitchenOptions::NoDough)), nullptr);
    ASSERT_TRUE(View::doughBalls(kitchen).empty());
    answerPrompt(true);
    step(3.5f);
    EXPECT_EQ(countNamed(kitchen, "dustShine"), 0);
}

TEST_F(DustTest, AKitchenLeavesADustSheetItNeverTookToItsHolder) {
    SheetHolds::getInstance()->load("Dust Sprites");
    ASSERT_NE(build(), nullptr);
    kitchen->removeFromParent();
    kitchen = nullptr;
    step(0.1f);
    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("Dust Sprites"));
    SheetHolds::getInstance()->unload("Dust Sprites");
}

TEST_F(DustTest, RefillsPourDustOnlyWhileTheVialIsOfferedAndInUse) {
    ASSERT_NE(build(), nullptr);
    profile->setChapter3VialUsed(true);
    ASSERT_TRUE(emptyDoughContainer());
    step(1.0f);
    EXPECT_EQ(countNamed(kitchen, "dustPouring"), 0) << "no offer, no dust";

    StoryRunFlags::getInstance().vialAvailable = true;
    ASSERT_TRUE(emptyDoughContainer());
    step(0.7f);
    EXPECT_EQ(countNamed(kitchen, "dustPouring"), 0) << "both halves pour after 0.8 s";
    step(0.2f);
    EXPECT_EQ(countNamed(kitchen, "dustPouring"), 2);
}

TEST_F(DustTest, TheDustPromptShowsOnceWhileOfferedAndNotRefusedAndItsYesDustsTheDough) {
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(openForAnOrder(), nullptr) << "the story does not offer the vial";
    StoryRunFlags::getInstance().vialAvailable = true;
    profile->setChapter3RefusedVialUse(true);
    EXPECT_EQ(openForAnOrder(), nullptr) << "refused before";

    profile->setChapter3RefusedVialUse(false);
    VialUseLayer* prompt = openForAnOrder();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), scene_);
    EXPECT_EQ(prompt->getLocalZOrder(), 100);
    openForAnOrder();
    EXPECT_EQ(countNamed(scene_, "vialUse"), 1) << "once per kitchen";

    step(2.1f);
    AdvButton* yes = prompt->getYesButton();
    input().tap(yes->getParent()->convertToWorldSpace(yes->getPosition()));
    EXPECT_EQ(Harness::findByName("vialUse"), nullptr);
    EXPECT_TRUE(profile->isChapter3VialUsed());
    EXPECT_EQ(countNamed(kitchen, "dustPouring"), 2);
}

}  // namespace kitchen_story_test
