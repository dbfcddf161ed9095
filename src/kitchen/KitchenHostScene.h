#pragma once
// A development host for the kitchen (FORNALIA_START_SCENE=kitchen): a scene that answers the kitchen's
// delegate the way the scenes that charge nothing do (no meters, no customer, keys always on) and carries
// the kitchen as the counter's drawer does: a clipped window over the whole screen, the kitchen at the
// counter's scale times 0.93, lifted by half the height the scale frees, scrolled to its start. It lets the
// kitchen's layout, skins and scrolling be seen and played with without a day at the counter.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "kitchen/KitchenDelegate.h"
#include "kitchen/KitchenLayer.h"

namespace engine::ui {
class Layout;
}

class KitchenHostScene : public engine::Scene, public KitchenDelegate {
public:
    // The kitchen's scale inside the drawer, relative to the counter's scale.
    static constexpr float kDrawerScale = 0.93f;

    // A host holding a kitchen of the player's profile; null when the kitchen cannot be built.
    static KitchenHostScene* create(KitchenOptions options = KitchenOptions());
    bool init(KitchenOptions options);

    KitchenLayer* getKitchen() const { return kitchen_; }
    engine::ui::Layout* getWindow() const { return window_; }

    // ---- KitchenDelegate: nothing is charged, nobody is served ----
    void onToppingsUsed(int toppingId, int amount) override {}
    void onToppingUsed(int toppingId) override {}
    void setCursor(int cursorKind, int toppingId) override;
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override {}
    void addFunds(int amount) override {}
    int getCursorKind() override { return cursorKind_; }
    bool canShowKitchenHints() override { return false; }
    void onZuzuzBoxed(bool fromWarmer) override {}
    void enterKitchenMode() override {}
    void leaveKitchenMode() override {}
    void showDialogBanner(std::string text) override {}
    void hideDialogBanner() override {}
    void showMoneyMeter() override {}
    void showCoinMeter() override {}
    void hideMoneyMeter() override {}
    void hideCoinMeter() override {}
    void showRedArrow() override {}
    void hideRedArrow() override {}
    void unlockKitchenInput() override {}
    void resetKitchenFlags() override;
    engine::Vec2 getMeterPositionA() override { return engine::Vec2::ZERO; }
    engine::Vec2 getMoneyMeterPosition() override { return engine::Vec2::ZERO; }
    engine::Vec2 getMeterPositionB() override { return engine::Vec2::ZERO; }
    void shakeEventProp() override {}
    void onDeliveryBoxClosed(bool ringBoxed) override {}
    bool isKeyboardEnabled() override { return true; }
    // The calm mode's answer: a scene that is not the day's counter.
    int getExtraOption() override { return 4; }

protected:
    KitchenHostScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    KitchenLayer* kitchen_ = nullptr;
    engine::ui::Layout* window_ = nullptr;
    int cursorKind_ = 0;
    int cursorTopping_ = 30;
};
