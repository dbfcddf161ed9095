#pragma once
// The kitchen's guide played in its development host: the whole-order fixture's fresh profile and mouse, and a
// host that also writes down what the guide asks of the scene (the HUD going and coming, banners, meters).
#include <functional>
#include <string>
#include <vector>

#include "kitchen_play/WholeOrderFixture.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderSpecParser.h"

namespace kitchen_guide_test {

using engine::Vec2;
using engine::testing::Harness;

class GuideHost : public whole_order_test::RecordingHost {
public:
    static GuideHost* create(KitchenOptions options = KitchenOptions()) {
        return engine::createAndInit<GuideHost>(options);
    }
    void leaveKitchenMode() override { modeCalls.push_back("leave"); }
    void enterKitchenMode() override { modeCalls.push_back("enter"); }
    void showDialogBanner(std::string text) override {
        banners.push_back(text);
        selectedAtBanner.push_back(getKitchen()->getSelectedTopping());
        KitchenHostScene::showDialogBanner(text);
    }
    void hideMoneyMeter() override { ++metersHidden; }
    void hideRedArrow() override { ++arrowsHidden; }

    std::vector<std::string> modeCalls;
    std::vector<std::string> banners;
    std::vector<int> selectedAtBanner;
    int metersHidden = 0;
    int arrowsHidden = 0;

protected:
    GuideHost() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};

class GuideTest : public whole_order_test::WholeOrderTest {
protected:
    void TearDown() override {
        guideHost = nullptr;
        WholeOrderTest::TearDown();
    }

    // Opens the host on `day`; on day 1 its first order is the guided one. Funnel points are written down
    // as the frames run.
    void openOnDay(int day) {
        profile->setDay(day);
        guideHost = GuideHost::create();
        ASSERT_NE(guideHost, nullptr);
        host = guideHost;
        Harness::runScene(guideHost);
        kitchen = guideHost->getKitchen();
        ASSERT_NE(kitchen, nullptr);
        Analytics::getInstance()->logFunnelPoint(-1);
        guideHost->schedule(
            [this](float) {
                const int point = Analytics::getInstance()->getLastFunnelPoint();
                if (point != lastPoint) funnelPoints.push_back(point);
                lastPoint = point;
            },
            "funnel_log");
        Harness::step(0.1f);
    }

    // Drags the ball the guide points at onto the free spot.
    Zuzuz* dragDough() {
        const std::vector<Zuzuz*> before = View::pizzas(kitchen);
        engine::Sprite* ball = kitchen->findGuideDoughBall();
        ZuzuzSpot* spot = View::freeSpot(kitchen);
        if (!ball || !spot) return nullptr;
        // No scrolling: the cut-out of the guide's overlay stays where the dough container was shown.
        drag(ball->getParent()->convertToWorldSpace(ball->getPosition()), screen(kitchen->getStationPosition(2, spot)),
             8);
        Harness::step(1.5f);
        return View::newcomer(kitchen, before);
    }
    // A click in the middle of the window (on the tap overlay when one is shown).
    void tapScreen() {
        const engine::Size size = kitchen->getParent()->getContentSize();
        click(kitchen->getParent()->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    }

    // Taps through every tap overlay once it listens.
    void passTapLessons() {
        for (int i = 0; i < 5 && tapOverlay(); ++i) {
            Harness::step(LoopDelay);
            tapScreen();
        }
    }
    static constexpr float LoopDelay = 2.1f;

    // The dimming overlay of a lesson that waits for a tap, or null.
    engine::Node* tapOverlay() const { return View::part(kitchen, "tapOverlay"); }
    // The guide's demonstration hand, or null.
    engine::Node* guideHand() const { return View::part(kitchen, "guideHand"); }

    GuideHost* guideHost = nullptr;
    std::vector<int> funnelPoints;
    int lastPoint = -1;
};

}  // namespace kitchen_guide_test
