#pragma once
// The Halloween event's screen: a tall map of fourteen nights (two per event day) and the ending, under a
// header with the back button, the event's title and countdown, the info and shop buttons and the meters.
// From the map the player enters the lowest open night, claims a won night's reward, unlocks a missed night
// for gems and, with all fourteen won, plays the ending for its decoration. Shown as a scene of its own,
// pushed by the counter's Halloween button; in preview (the vampire's farewell) nights can only be claimed.
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/events/HalloweenNightMap.h"
#include "ui/BaseScene.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine
class AdvButton;
class AdvLabel;
class CoinMeter;
class MoneyMeter;
class HalloweenNode;

class HalloweenPopup : public BaseScene {
public:
    static constexpr const char* kSheet = "Vererov Edad Popup";
    // Dispatched after a night's reward is claimed (the counter's button hears the first).
    static constexpr const char* kCheckEvent = "HALLOWEEN_CHECK";
    static constexpr const char* kCheckNightEvent = "HALLOWEEN_CHECK_NIGHT";

    static engine::Scene* createScene(bool preview, const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    static HalloweenPopup* create(bool preview, const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    using BaseScene::init;
    virtual bool init(bool preview, const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    ~HalloweenPopup() override;
    void onEnter() override;

    // A node's button: claim a won night, unlock a missed one, enter the lowest open one.
    void onNodeAction(int index, bool silent);
    void enterNight(int index);
    void showUnlockNightPopup(int index);
    // Unlocks the night for two gems; false (and a note) without them.
    bool unlockNight(int index);
    void refreshEnding();
    void onEndingClaimPressed();
    void playNightRewardAnimation(int index);
    void updateTimer(float dt);
    void openShop();
    void onMapScrolled();

    const std::vector<HalloweenNode*>& getNodes() const { return nodes_; }
    engine::ui::ScrollView* getMap() const { return map_; }
    engine::Sprite* getBackground() const { return background_; }
    AdvLabel* getTimerLabel() const { return timerLabel_; }
    AdvButton* getShopButton() const { return shopButton_; }
    AdvButton* getBackButton() const { return backButton_; }

protected:
    HalloweenPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildBackground();
    void buildMap();
    void buildHeader();
    void leave();
    // Where the map opens, in percent from its top.
    float openingScrollPercent() const;
    // The heights of the map's foot at which the header's buttons would lie over what the map writes or its
    // buttons over the header's words.
    std::vector<HalloweenNightMap::Span> headerClashes() const;

    bool preview_ = false;
    bool ownScene_ = false;
    bool sheetLoaded_ = false;
    float mapScale_ = 1.0f;
    float safeInset_ = 0.0f;
    engine::Sprite* background_ = nullptr;
    engine::ui::ScrollView* map_ = nullptr;
    std::vector<HalloweenNode*> nodes_;
    engine::Sprite* ending_ = nullptr;
    AdvButton* endingButton_ = nullptr;
    engine::Sprite* endingStatus_ = nullptr;
    AdvButton* backButton_ = nullptr;
    AdvButton* shopButton_ = nullptr;
    AdvLabel* timerLabel_ = nullptr;
    CoinMeter* gemMeter_ = nullptr;
    MoneyMeter* moneyMeter_ = nullptr;
};
