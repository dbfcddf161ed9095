// Life behind the shop window and on its back wall: the star-struck wall's twinkles, who drives past and in
// which lane, the mascot, the customers' vehicles, and the posters the story hangs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/SharedConstants.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/ArtLibrary.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "game/days/DayRules.h"
#include "interior/ShopViewFixture.h"

namespace shop_view_test {
namespace {

using engine::testing::Harness;

// Builds a fresh shop view for each test with a fixed random seed, then checks what appears
// outside the window and on the walls. Most tests call the view directly and read back positions,
// child names, displayed frames or sheet hold counts. Animations move on only when a test steps
// the harness, so the waits are written as sums of the durations they must outlast. The pure
// rules, such as when the powered car drives, are checked as tables with rows on both sides of a
// limit.
class StreetLife : public ShopView {
protected:
    void SetUp() override {
        ShopView::SetUp();
        // Seeded before the shop is built, so that random draws made during or after building
        // repeat from run to run.
        setRandomSeed(11);
        view = buildShop();
        ASSERT_NE(view, nullptr);
        // Positions below are given as shares of this size, so they don't depend on the
        // background's pixel dimensions.
        street = view->getBackground()->getContentSize();
    }
    // A null node or one that isn't a sprite gives false, so a missing child fails the expectation
    // instead of crashing the test.
    static bool shows(const engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
    // The twinkle numbers one wall half shows, in the order they start.
    static std::vector<int> twinkleOrder(const engine::Sprite* wall) {
        // The order comes from the order of the wall's children; children with another name are
        // skipped. A twinkle showing sprites/wall_star_struck03 adds 3.
        std::vector<int> order;
        for (const engine::Node* child : wall->getChildren()) {
            if (child->getName() != "wall_shine") continue;
            for (int n = 1; n <= 7; ++n) {
                char name[40];
                std::snprintf(name, sizeof name, "sprites/wall_star_struck%02d", n);
                if (shows(child, name)) order.push_back(n);
            }
        }
        return order;
    }
    // Placing the rider also brings its scooter, which the caller can read from the view straight
    // afterwards.
    Character* riderInLine(const std::string& name) {
        Character* rider = customer(name);
        view->placeDuvireCustomer(rider);
        return rider;
    }
    // A body at exactly 0 counts as risen; only one below its resting height is lowered.
    static bool lowered(const Character* figure) { return figure->body->getPositionY() < 0; }
    int users(const std::string& sheet) { return SheetHolds::getInstance()->users(sheet); }

    ShopInteriorController* view = nullptr;
    engine::Size street;
};

TEST_F(StreetLife, TheStarStruckWallTwinklesWithinASecondAndAHalfInAnOrderOfItsOwnPerHalf) {
    view->setWallTexture("wall_star_struck.ccz");
    const std::vector<int> left = twinkleOrder(view->getWallHalf(false));
    const std::vector<int> right = twinkleOrder(view->getWallHalf(true));
    // Sorting a copy shows that each number from 1 to 7 occurs exactly once, while `left` keeps
    // its shuffled order for the comparison with the other half.
    std::vector<int> sorted = left;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_NE(left, right) << "each half shuffles its own order";

    // Each twinkle shows fully until its turn, the i-th after i x 1.6 / 7 s, then fades out and in.
    std::vector<float> started(7, -1);
    const double start = Harness::elapsedSeconds();
    // Two seconds outlast the last start, which is due at 6 x 1.6 / 7 = 1.37 s.
    while (Harness::elapsedSeconds() - start < 2.0) {
        Harness::stepFrames(1);
        int i = 0;
        for (engine::Node* child : view->getWallHalf(false)->getChildren()) {
            if (child->getName() != "wall_shine") continue;
            // The first frame below full opacity is taken as the start. The test for a negative
            // entry keeps later frames of the same fade from overwriting it.
            if (started[size_t(i)] < 0 && child->getOpacity() < 255)
                started[size_t(i)] = float(Harness::elapsedSeconds() - start);
            // Counts twinkles, not children, so other nodes on the wall don't shift the index.
            ++i;
        }
    }
    for (size_t i = 0; i < started.size(); ++i) {
        // A twinkle that never faded still holds -1 and fails here.
        EXPECT_GE(started[i], 0.0f) << i;
        EXPECT_LE(started[i], 1.6f) << i;
        // The start is seen only at a frame's end, hence the tolerance: twinkle 3 is due at 0.686
        // s and may be noted slightly later.
        EXPECT_NEAR(started[i], float(i) * 1.6f / 7, 0.03f) << i;
    }
}

TEST_F(StreetLife, ThePoweredPizzaCarDrivesPastOnlyOnceTheStoryHasBroughtIt) {
    // (chapter-4 progress, draw 0..99, the powered car drives)
    const struct {
        // Draw 0 is the lowest possible, so rows refused at 0 show progress itself ruling the car
        // out. At progress 48 the limit lies between draws 5 and 6.
        int progress, draw;
        bool powered;
    } drives[] = {{19, 0, false}, {20, 0, true}, {21, 0, false}, {25, 0, false}, {32, 0, false},
                  {47, 0, false}, {48, 5, true}, {48, 6, false}, {30, 3, true}};
    for (const auto& d : drives)
        EXPECT_EQ(ShopInteriorController::poweredCarDrives(d.progress, d.draw), d.powered)
            << "progress " << d.progress << ", draw " << d.draw;
}

TEST_F(StreetLife, WhileARidersScooterStandsOutsideEveryCarTakesTheFarLane) {
    view->startStreetTraffic();
    ASSERT_NE(view->getStreetCar(), nullptr);
    view->driveInDuvireScooter("m1", true);
    ASSERT_NE(view->getDuvireVehicle(), nullptr);
    // Repeated so that a single drive which happened to take the far lane can't pass the test by
    // itself.
    for (int drive = 0; drive < 6; ++drive) {
        view->driveStreetCar();
        engine::Sprite* car = view->getStreetCar();
        EXPECT_TRUE(car->isFlippedX()) << drive;
        EXPECT_FLOAT_EQ(car->getPositionY(), 0.713f * street.height) << drive;
        EXPECT_FLOAT_EQ(car->getScale(), 0.9f) << drive;
    }
    view->startStreetTraffic();
    EXPECT_EQ(view->getBackground()->getChildByName("street_car"), view->getStreetCar()) << "one car, not two";
}

TEST_F(StreetLife, TheMascotWalksAndASecondMascotIsIgnored) {
    // A walk to where it stands takes no time; the whole walk takes 8 s.
    EXPECT_FLOAT_EQ(ShopInteriorController::mascotWalkSeconds(500, 500, street.width), 0.0f);
    // The two ends are the same shares of the width that bound the mascot's walk further down.
    EXPECT_NEAR(ShopInteriorController::mascotWalkSeconds(0.291f * street.width, 0.708f * street.width, street.width),
                8.0f, 1e-3f);

    view->addMascot("No Such Mascot");
    EXPECT_EQ(view->getMascot(), nullptr) << "a sheet without the first walk picture brings no mascot";
    EXPECT_EQ(users("No Such Mascot"), 0) << "and keeps no hold on it";

    // The frames must be registered before the mascot is added, because a sheet without its first
    // walk picture brings none, as just shown.
    for (int n = 1; n <= 8; ++n) registerFrame("Test Mascot/walk0" + std::to_string(n), 60, 60);
    view->addMascot("Test Mascot");
    engine::Sprite* mascot = view->getMascot();
    ASSERT_NE(mascot, nullptr);
    view->addMascot("Other Mascot");
    EXPECT_EQ(view->getMascot(), mascot);
    EXPECT_EQ(view->getMascotName(), "Test Mascot");
    // Without dances it keeps walking between its spots in front of the window.
    for (int k = 0; k < 20; ++k) {
        // Twenty seconds is longer than two full walks of 8 s, so the mascot has time to reach
        // both ends; half a unit is allowed for rounding.
        Harness::step(1.0f);
        EXPECT_GE(mascot->getPositionX(), 0.291f * street.width - 0.5f);
        EXPECT_LE(mascot->getPositionX(), 0.708f * street.width + 0.5f);
    }

    // A new mascot chosen at night replaces the figure.
    PlayerProfile::getInstance()->unlockMascot(1, WriteMode::Active);
    PlayerProfile::getInstance()->setCurrentMascot(1, WriteMode::Active);
    // The event carries no data, so the profile has to hold the new choice before it is sent.
    // Unlike a second addMascot, this path does replace the figure.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("MASCOT_SKIN_CHANGED");
    EXPECT_EQ(view->getMascotName(), DecorManager::getInstance()->getCurrentMascotName());
    EXPECT_NE(view->getMascot(), nullptr);
}

TEST_F(StreetLife, TheRidersScooterDrivesInThenTheRiderRisesAndBothLeaveWhenServed) {
    Character* rider = riderInLine("duvire_f2");
    engine::Node* scooter = view->getDuvireVehicle();
    ASSERT_NE(scooter, nullptr);
    EXPECT_FLOAT_EQ(scooter->getPositionX(), 0.2f * street.width);
    EXPECT_TRUE(lowered(rider));
    Harness::step(1.05f);
    EXPECT_NEAR(scooter->getPositionX(), 0.5f * street.width, 0.5f) << "stopped after its 1 s drive";
    EXPECT_TRUE(lowered(rider)) << "the rider waits for the scooter to settle";
    // With the 1.05 s already stepped this makes 2.55 s, just past the 2.45 s that the drive,
    // settling, pause and rise take together.
    Harness::step(1.5f);  // settle 0.3 s, a 0.4 s pause, then 0.75 s to rise
    EXPECT_FALSE(lowered(rider));

    // Dismissal clears the view's vehicle at once, but the node stays a child of the view under
    // the name "leaving" until it has driven off.
    view->dismissFrontCustomer();
    EXPECT_EQ(view->getDuvireVehicle(), nullptr) << "the next rider may come while it drives off";
    EXPECT_EQ(scooter->getParent(), view);
    Harness::step(2.0f);  // 0.4 s, then 1.5 s away
    // Looked up by name because `scooter` is a plain pointer that doesn't keep the node alive once
    // the view drops it.
    EXPECT_EQ(view->getChildByName("leaving"), nullptr);
}

TEST_F(StreetLife, TheCustomersWhoComeByVehicleAreDrawnWithTheirFacesAndSheets) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    for (const char* figure : {"Vediru", "duvire_m1", "duvire_m2", "duvire_f1", "duvire_f2"}) {
        SCOPED_TRACE(figure);
        EXPECT_TRUE(manager->hasSpriteSheet(figure)) << "the counter loads the figure's sheet";
        // The figure's sheet file has to map back to the figure's own name: "duvire_m1#0.ccz"
        // gives "duvire_m1".
        EXPECT_EQ(art->sheetForFile(std::string(figure) + "#0.ccz"), figure);
        // The empty part checks the frame named after the figure alone.
        for (const char* part : {"", "_BlinkNormal_01", "_BlinkNormal_02", "_BlinkMad_01", "_Dialogue_01"})
            EXPECT_NE(art->findFrame(std::string(figure) + part), nullptr) << part;
    }
}

TEST_F(StreetLife, AnyServedCustomerSendsThePoweredCarAwayButTheVanOnlyAfterDuzadersClosingVisits) {
    Character* waiting = customer("f001");
    view->placeQueuedCustomer(waiting, false, false, 0);
    Character* vediru = customer("Vediru");
    view->placeQueuedCustomer(vediru, false, false, 0);
    // Lowered before the car drives in, so that the check after the stop proves a rise.
    vediru->lowerBody();
    view->drivePoweredZuzuzCarIn();
    ASSERT_NE(view->getPoweredZuzuzCar(), nullptr);
    Harness::step(1.25f + 0.3f + 0.8f);
    EXPECT_FALSE(lowered(vediru)) << "Vediru rises as the car stops";
    // The front of the line is f001, not Vediru, yet the car still leaves: any dismissal sends it
    // off.
    view->dismissFrontCustomer();  // the customer before him
    Harness::step(0.4f + 2.5f + 0.1f);
    EXPECT_EQ(view->getPoweredZuzuzCar(), nullptr);
    // Empties the line, so that each dismissal in the loop below serves the Duzader just placed.
    view->dismissFrontCustomer();  // Vediru himself

    // (the served visit, the van drives off)
    const struct {
        const char* visit;
        bool leaves;
    } visits[] = {{"duzader_visit", false},
                  {"duzader_succeed", true},
                  {"duzader_wintermint_succeed", true},
                  {"duzader_fail", true}};
    for (const auto& v : visits) {
        // After the first row the van is still parked, so the second turn calls this with a van
        // already there.
        view->placeParkedDuzaderVan();
        ASSERT_NE(view->getDuzaderVan(), nullptr);
        CustomerVisit visit;
        visit.appearance = visit.characterName = "Duzader";
        visit.dialogueId = v.visit;
        view->placeQueuedCustomer(Character::createWithVisit(visit, nullptr, 1.0f), false, false, 0);
        view->dismissFrontCustomer();
        // The wait covers a 0.4 s delay and a 1.5 s drive, with 0.1 s to spare.
        Harness::step(0.4f + 1.5f + 0.1f);
        EXPECT_EQ(view->getDuzaderVan() == nullptr, v.leaves) << v.visit;
    }
}

TEST_F(StreetLife, PostersShowTheStorysToppingOnceTheConventionInItsDaysAndTheRivalOnce) {
    // Chapter 2's festivals each feature a topping; its poster stays up from then on.
    const struct {
        uint32_t progress;
        int poster;
    } features[] = {{0, 11}, {6, 11}, {7, 6}, {10, 6}, {11, 5}, {15, 7}, {19, 8}, {23, 9}, {26, 10}, {30, 10}};
    // Rows sit on both sides of a change: progress 6 still gives 11, 7 gives 6, and 10 keeps 6
    // until 11 brings 5.
    for (const auto& f : features) {
        PlayerProfile::getInstance()->setChapter2Progress(f.progress);
        EXPECT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getToppingPosterIndex(), f.poster) << f.progress;
    }
    EXPECT_EQ(ShopInteriorController::toppingPosterFrames(7, true),
              std::make_pair(std::string("poster_beef_ar"), std::string("flag_pork")));
    EXPECT_EQ(ShopInteriorController::toppingPosterFrames(7, false).first, "poster_pork");
    EXPECT_EQ(ShopInteriorController::toppingPosterFrames(11, false).first, "");

    // Index 11 stands for no poster: its frame name is empty and no child is added.
    view->setToppingPosters(11);
    EXPECT_EQ(view->getChildByName("topping_poster"), nullptr);
    view->setToppingPosters(3);
    view->setToppingPosters(5);
    EXPECT_TRUE(shows(view->getChildByName("topping_poster"), "O_Poster")) << "the first poster stays";
    EXPECT_TRUE(shows(view->getChildByName("topping_flag"), "O_Flag"));

    // (chapter-3 progress, the convention dresses the shop)
    const struct {
        uint32_t progress;
        bool dressed;
    } convention[] = {{25, false}, {26, true}, {28, true}, {29, false}};
    for (const auto& c : convention) {
        PlayerProfile::getInstance()->setChapter3Progress(c.progress);
        // A new shop for each row, since decor added for one progress would otherwise still hang
        // there for the next.
        ShopInteriorController* shop = buildShop();
        shop->addPizzaconDecor();
        EXPECT_EQ(shop->getChildByName("pizzacon_stand") != nullptr, c.dressed) << c.progress;
        shop->removeFromParent();
    }

    const std::string sheet = DecorManager::getInstance()->getShopItem(318).extraSheet;
    ASSERT_FALSE(sheet.empty());
    // Counted beforehand because others may already hold this sheet; only the difference matters.
    const int before = users(sheet);
    view->addRevovurePoster();
    // The second call must add neither a poster nor another hold on the sheet, or the count
    // wouldn't return to `before` when the view goes.
    view->addRevovurePoster();
    size_t posters = 0;
    for (const engine::Node* child : view->getChildren()) posters += child->getName() == "revovure_poster";
    EXPECT_EQ(posters, 1u);
    EXPECT_EQ(users(sheet), before + 1);
    view->removeFromParent();
    // Cleared because the removed view may be destroyed, and this pointer doesn't keep it alive.
    view = nullptr;
    Harness::stepFrames(1);
    EXPECT_EQ(users(sheet), before) << "the poster's sheet goes with the view";
}

}  // namespace
}  // namespace shop_view_test
