#pragma once
// The kitchen played by mouse in its development host: a fresh profile on day 3 (tomato sauce, cheese and
// pepperoni owned, no upgrades), the host scene running in the headless harness, and a host that writes down
// what the kitchen asks of it. Every action goes through the harness's mouse: press, drag and release at world
// points worked out from where the kitchen's parts are on screen (KitchenOnScreen).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputSimulator.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "kitchen/KitchenHostScene.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/KitchenOnScreen.h"
#include "ui/UiTestSupport.h"

namespace whole_order_test {

using engine::Vec2;
using engine::testing::Harness;

// A host that keeps a journal of the kitchen's calls it cares about.
class RecordingHost : public KitchenHostScene {
public:
    static RecordingHost* create(KitchenOptions options = KitchenOptions()) {
        return engine::createAndInit<RecordingHost>(options);
    }
    void onToppingsUsed(int toppingId, int amount) override {
        toppingsUsed += amount;
        KitchenHostScene::onToppingsUsed(toppingId, amount);
    }
    void onToppingUsed(int toppingId) override {
        if (toppingId == 30) ++doughsCharged;
        KitchenHostScene::onToppingUsed(toppingId);
    }
    void setCursor(int kind, int toppingId) override {
        cursorCalls.push_back(kind);
        KitchenHostScene::setCursor(kind, toppingId);
    }
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override {
        finished.push_back(ratings);
        KitchenHostScene::onZuzuzFinished(ratings);
    }
    void shakeEventProp() override { ++shakes; }
    CustomerVisit getCurrentVisit() override { return visit; }
    void hideDialogBanner() override { ++bannersHidden; }

    int toppingsUsed = 0;
    int doughsCharged = 0;
    int shakes = 0;
    int bannersHidden = 0;
    std::vector<int> cursorCalls;
    std::vector<std::vector<RatingEntry>> finished;
    CustomerVisit visit;

protected:
    RecordingHost() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};

class WholeOrderTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        ASSERT_TRUE(fresh_.begin("kitchen-play"));
        engine::resetLogOnce();
        setRandomSeed(7);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        DecorManager::getInstance()->loadData();  // the shipped catalogue: ovens, boxes, skins
        // The starting board, box and equipment, as a new game has.
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setDay(3);
        for (const char* topping : {"TOMATO_SAUCE", "CHEESE", "PEPPERONI"})
            profile->setHasTopping(topping, true, WriteMode::Active);
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override {
        host = nullptr;
        kitchen = nullptr;
        HarnessTest::TearDown();
        fresh_.end();
    }

    // Runs the host; the first order (the catalogue's first available recipe) is handed over on entry.
    void openKitchen(KitchenOptions options = KitchenOptions()) {
        host = RecordingHost::create(options);
        ASSERT_NE(host, nullptr);
        Harness::runScene(host);
        kitchen = host->getKitchen();
        ASSERT_NE(kitchen, nullptr);
        Harness::step(0.1f);
    }

    using View = test_support::KitchenOnScreen;

    // A point of the kitchen's layer on screen.
    Vec2 screen(Vec2 layerPoint) const { return View::screen(kitchen, layerPoint); }
    // Scrolls the view so the layer point is on screen, away from the window's edges.
    void bringIntoView(Vec2 layerPoint) { View::bringIntoView(kitchen, layerPoint); }
    void drag(Vec2 from, Vec2 to, int steps = 6) { View::drag(from, to, steps); }
    void click(Vec2 at) { View::click(at); }

    // A new dough on the first free spot: the player clicks a dough ball.
    Zuzuz* layDough() {
        const std::vector<Zuzuz*> before = View::pizzas(kitchen);
        for (engine::Sprite* ball : View::doughBalls(kitchen)) {
            if (!ball->isVisible() || ball->getNumberOfRunningActions() > 0) continue;
            bringIntoView(ball->getPosition());
            click(screen(ball->getPosition()));
            break;
        }
        Harness::step(1.5f);
        return View::newcomer(kitchen, before);
    }
    // Clicks the topping's container.
    void chooseTopping(int toppingId) {
        ToppingContainer* container = View::container(kitchen, toppingId);
        ASSERT_NE(container, nullptr) << "topping " << toppingId;
        bringIntoView(kitchen->convertToNodeSpace(View::centreOf(container)));
        click(View::centreOf(container));
        Harness::step(0.3f);
    }
    // Brushes the selected sauce or cheese over the whole pizza in rows.
    void brushAll(Zuzuz* pizza) {
        bringIntoView(pizza->getPosition());
        const float r = pizza->radius * pizza->getScale() * 0.8f;
        for (float dy = -r; dy <= r; dy += r / 4.0f) {
            const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
            drag(screen(pizza->getPosition() + Vec2(-half, dy)), screen(pizza->getPosition() + Vec2(half, dy)), 10);
        }
    }
    // Taps pieces of the selected topping on a ring and in the middle.
    void tapPieces(Zuzuz* pizza, int count) {
        bringIntoView(pizza->getPosition());
        const float r = pizza->radius * pizza->getScale() * 0.55f;
        for (int i = 0; i < count; ++i) {
            const float angle = float(i) * 6.2831853f / float(count);
            const float reach = (i % 2 == 0) ? r : r * 0.45f;
            click(screen(pizza->getPosition() + Vec2(std::cos(angle) * reach, std::sin(angle) * reach)));
        }
    }
    // Carries a pizza from its place to a layer point (see KitchenOnScreen::carry).
    void carry(Zuzuz* pizza, Vec2 layerTarget) { View::carry(kitchen, pizza, layerTarget); }
    // The cutting board's middle and the reach of a swing across it, in the layer's space.
    Vec2 cuttingBoard() const { return kitchen->getStationPosition(6, nullptr); }
    float cuttingReach() const {
        // The board is the left 0.536 of the cutting table's picture; a swing ends 0.45 of it from the middle.
        return 0.536f * 0.45f * View::part(kitchen, "cuttingTable")->getBoundingBox().size.width;
    }
    // The cutter where it rests, in the layer's space.
    Vec2 restingCutter() const {
        const engine::Rect rest = View::part(kitchen, "cutter")->getBoundingBox();
        return Vec2(rest.getMidX(), rest.getMidY());
    }
    // Swings the cutter across the cutting table once, from the resting cutter to the far side at `angle`.
    void cut(float angleDeg) {
        const Vec2 centre = cuttingBoard();
        bringIntoView(centre);
        const float a = angleDeg * 3.14159265f / 180.0f;
        const Vec2 end = centre + Vec2(std::cos(a), std::sin(a)) * cuttingReach();
        drag(screen(restingCutter()), screen(end), 8);
    }

    // Waits for the oven to let the pizza out at its far end.
    void bake(Zuzuz* pizza) {
        for (int i = 0; i < 60 && pizza->stage != 5; ++i) Harness::step(0.5f);
    }
    // A raw pizza through the oven: laid, carried in and baked; waiting at the oven's exit.
    Zuzuz* bakedAtExit() {
        Zuzuz* pizza = layDough();
        if (!pizza) return nullptr;
        carry(pizza, kitchen->getStationPosition(3, nullptr));
        bake(pizza);
        return pizza->stage == 5 ? pizza : nullptr;
    }
    // A baked pizza carried from the oven onto the cutting table.
    Zuzuz* bakedOnCuttingTable() {
        Zuzuz* pizza = bakedAtExit();
        if (!pizza) return nullptr;
        carry(pizza, kitchen->getStationPosition(6, nullptr));
        return pizza->stage == 6 ? pizza : nullptr;
    }
    // The whole current order by mouse: dough, sauce, cheese, ten pieces of every other topping, the oven, three
    // cuts and the box. Returns once the kitchen has reported the order (or given up waiting).
    void makeCurrentOrder() {
        const size_t reported = host->finished.size();
        for (const ZuzuzOrder& order : std::vector<ZuzuzOrder>(kitchen->getOrders())) {
            Zuzuz* pizza = layDough();
            ASSERT_NE(pizza, nullptr);
            chooseTopping(0);
            brushAll(pizza);
            chooseTopping(2);
            brushAll(pizza);
            for (int32_t topping : order.firstHalf) {
                if (topping == 0 || topping == 2 || topping >= 30) continue;
                chooseTopping(topping);
                tapPieces(pizza, 10);
            }
            carry(pizza, kitchen->getStationPosition(3, nullptr));
            bake(pizza);
            carry(pizza, kitchen->getStationPosition(6, nullptr));
            for (float angle : {10.0f, 70.0f, 130.0f}) cut(angle);
            carry(pizza, kitchen->getStationPosition(7, nullptr));
            Harness::step(0.5f);
        }
        for (int i = 0; i < 100 && host->finished.size() == reported; ++i) Harness::stepFrames(3);
    }

    static engine::InputSimulator& input() { return Harness::input(); }
    static std::string takeToast() { return ui_test::takeToast(); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    RecordingHost* host = nullptr;
    KitchenLayer* kitchen = nullptr;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::FreshSingletons fresh_;
};

}  // namespace whole_order_test
