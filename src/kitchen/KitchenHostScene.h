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

namespace engine {
class EventListener;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Layout;
}

class KitchenHostScene : public engine::Scene, public KitchenDelegate {
public:
    // The kitchen's scale inside the drawer, relative to the counter's scale.
    static constexpr float kDrawerScale = 0.93f;

    // A host holding a kitchen of the player's profile; null when the kitchen cannot be built.
    static KitchenHostScene* create(KitchenOptions options = KitchenOptions());
    // What the title hands every player, for a profile that skipped it: the starting equipment, the tomato sauce
    // and the cheese (the counter's development switch uses it too).
    static void giveStartingKit();
    bool init(KitchenOptions options);

    KitchenLayer* getKitchen() const { return kitchen_; }
    engine::ui::Layout* getWindow() const { return window_; }

    // ---- KitchenDelegate: nothing is charged, nobody is served ----
    void onToppingsUsed(int toppingId, int amount) override {}
    void onToppingUsed(int toppingId) override {}
    void setCursor(int cursorKind, int toppingId) override;
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override;
    void addFunds(int amount) override {}
    int getCursorKind() override { return cursorKind_; }
    bool canShowKitchenHints() override { return false; }
    void onZuzuzBoxed(bool fromWarmer) override {}
    void enterKitchenMode() override {}
    void leaveKitchenMode() override {}
    // The guide's texts show in a banner across the bottom of the host.
    void showDialogBanner(std::string text) override;
    void hideDialogBanner() override;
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

    // ==== what the host does for the kitchen that a counter's drawer would (KitchenHostOrders.cpp) ==========
    // Seconds between a score shown and the next order handed over.
    static constexpr float kNextOrderDelay = 2.0f;

    // The first time on stage: the software cursor, the container touches forwarded to the kitchen and the
    // first order.
    void onEnter() override;
    // Stops forwarding container touches while the host is off stage.
    void onExit() override;
    // Hands the kitchen the next recipe of the catalogue as an order, and shows it.
    void handOverNextOrder();
    // The orders scored so far, each with its rating entries, oldest first.
    const std::vector<std::vector<RatingEntry>>& getScoredOrders() const { return scoredOrders_; }
    // The recipe of the order being made ("" before the first).
    const std::string& getCurrentRecipeTitle() const { return currentTitle_; }
    // The software cursor's sprite.
    engine::Sprite* getCursorSprite() const { return cursorSprite_; }

    ~KitchenHostScene() override;

protected:
    KitchenHostScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    KitchenLayer* kitchen_ = nullptr;
    engine::ui::Layout* window_ = nullptr;
    int cursorKind_ = 0;
    int cursorTopping_ = 30;
    // The host's additions.
    void showCursor();
    void showScore(const std::vector<RatingEntry>& ratings);
    engine::Sprite* cursorSprite_ = nullptr;
    engine::EventListener* containerListener_ = nullptr;  // fixed priority: removed when the host leaves the stage
    int shownCursorKind_ = -1;
    int shownCursorTopping_ = -1;
    engine::Node* orderTicket_ = nullptr;
    engine::Node* scorePanel_ = nullptr;
    std::vector<std::vector<RatingEntry>> scoredOrders_;
    std::string currentTitle_;
    size_t nextRecipe_ = 0;
    bool hostStarted_ = false;
    engine::Node* banner_ = nullptr;
    // The equipped pizza box's sheet, held as the counter's shop holds it for its drawer ("" when none is).
    std::string boxSheet_;
};
