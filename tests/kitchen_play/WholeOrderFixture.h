#pragma once
// The kitchen played by mouse in its development host: a fresh profile on day 3 (tomato sauce, cheese and
// pepperoni owned, no upgrades), the host scene running in the headless harness, and a host that writes down
// what the kitchen asks of it. Every action goes through the harness's mouse: press, drag and release at world
// points worked out from where the kitchen's parts are on screen.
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
#include "kitchen/KitchenHostScene.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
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
        ASSERT_NO_THROW(manager->init());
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

    // A point of the kitchen's layer on screen.
    Vec2 screen(Vec2 layerPoint) const { return kitchen->convertToWorldSpace(layerPoint); }
    Vec2 centreOf(const engine::Rect& layerRect) const {
        return screen(Vec2(layerRect.getMidX(), layerRect.getMidY()));
    }
    // Scrolls the view so the layer point is on screen, away from the window's edges.
    void bringIntoView(Vec2 layerPoint) {
        const float width = kitchen->getParent()->getContentSize().width;
        kitchen->setPositionX(kitchen->clampViewX(width * 0.5f - layerPoint.x * kitchen->getScaleX()));
    }

    // Press, a few moves and release.
    void drag(Vec2 from, Vec2 to, int steps = 6) {
        input().touchDown(from);
        Harness::stepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            input().touchMove(from + (to - from) * (float(i) / float(steps)));
            Harness::stepFrames(1);
        }
        input().touchUp(to);
        Harness::stepFrames(1);
    }
    void click(Vec2 at) {
        input().touchDown(at);
        Harness::stepFrames(1);
        input().touchUp(at);
        Harness::stepFrames(1);
    }

    // A new dough on the first free spot: the player clicks a dough ball.
    Zuzuz* layDough() {
        const size_t before = kitchen->pizzas.size();
        bringIntoView(kitchen->doughHomes.front());
        for (size_t i = 0; i < kitchen->doughBalls.size(); ++i) {
            if (!kitchen->doughBalls[i]->isVisible()) continue;
            click(screen(kitchen->doughHomes[i]));
            break;
        }
        Harness::step(1.5f);
        return kitchen->pizzas.size() > before ? kitchen->pizzas.back() : nullptr;
    }
    // Clicks the topping's container.
    void chooseTopping(int toppingId) {
        ToppingContainer* container = kitchen->containerByTopping.at(toppingId);
        const Vec2 world = container->getParent()->convertToWorldSpace(
            Vec2(container->getBoundingBox().getMidX(), container->getBoundingBox().getMidY()));
        bringIntoView(kitchen->convertToNodeSpace(world));
        const Vec2 shown = container->getParent()->convertToWorldSpace(
            Vec2(container->getBoundingBox().getMidX(), container->getBoundingBox().getMidY()));
        click(shown);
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
    // Carries a pizza from its place to a layer point; the view follows so both ends are reachable.
    // A pizza on a spot is taken by its board's handle while a topping is chosen (a press on the pizza would top
    // it); otherwise by its middle.
    void carry(Zuzuz* pizza, Vec2 layerTarget) {
        bringIntoView((pizza->getPosition() + layerTarget) * 0.5f);
        Vec2 grip = pizza->getPosition();
        engine::Node* board = pizza->getChildByTag(10);
        if (board && pizza->stage == 2 && kitchen->selectedToppingId != 30) {
            const engine::Size size = board->getContentSize();
            grip =
                kitchen->convertToNodeSpace(board->convertToWorldSpace(Vec2(size.width * 0.96f, size.height * 0.5f)));
        }
        drag(screen(grip), screen(layerTarget + (grip - pizza->getPosition())), 12);
        Harness::step(0.4f);  // it glides into place
    }
    // Swings the cutter across the cutting table once, from the resting cutter to the far side at `angle`.
    void cut(float angleDeg) {
        const engine::Rect table = kitchen->cuttingRect;
        const Vec2 centre(table.getMidX(), table.getMidY());
        bringIntoView(centre);
        const Vec2 rest(kitchen->cutter->getBoundingBox().getMidX(), kitchen->cutter->getBoundingBox().getMidY());
        const float a = angleDeg * 3.14159265f / 180.0f;
        const Vec2 end = centre + Vec2(std::cos(a), std::sin(a)) * table.size.width * 0.45f;
        drag(screen(rest), screen(end), 8);
    }

    // Waits for the oven to let the pizza out at its far end.
    void bake(Zuzuz* pizza) {
        for (int i = 0; i < 60 && pizza->stage != 5; ++i) Harness::step(0.5f);
    }
    // The whole current order by mouse: dough, sauce, cheese, ten pieces of every other topping, the oven, three
    // cuts and the box. Returns once the kitchen has reported the order (or given up waiting).
    void makeCurrentOrder() {
        const size_t reported = host->finished.size();
        for (const ZuzuzOrder& order : std::vector<ZuzuzOrder>(kitchen->orders)) {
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

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    RecordingHost* host = nullptr;
    KitchenLayer* kitchen = nullptr;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::FreshSingletons fresh_;
};

}  // namespace whole_order_test
