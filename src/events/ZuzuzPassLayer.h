#pragma once
// The pizza pass's own screen: the season's ribbon over the picture of its topping, drifting patterns, the
// countdown to the season's end, the gem and money meters, the bar to the next level, and the two tracks of
// reward boxes (free below, chef above) with a level plate between them for every level. Reached levels lie
// on a bright background; a divider carrying the skip button (the missing tokens' price in gems) separates
// them from the levels to come. A box claims its level; "Claim All" claims everything reached; "i" opens the
// pass's explanation (by itself on the first visit); "+ [token]" leads to the tablet's quests.
//
// Opened as a scene of its own from the counter's pass button, the deep link, the pass story's popup and the
// tablet's quests page; the title's start-up series shows it as a layer. It copies the current season when
// it opens and keeps to that copy; with no season running it shows a notice and its close button only.
// The rules (reaching, claiming, buying) are ZuzuzPassProgress's; this class draws them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/art/CounterSheets.h"
#include "game/events/ZuzuzPassProgress.h"
#include "ui/BaseScene.h"

namespace engine {
class LayerColor;
class Scene;
class Sprite;
namespace ui {
class ScrollView;
class Scale9Sprite;
}  // namespace ui
}  // namespace engine
class AdvButton;
class AdvLabel;
class CoinMeter;
class MoneyMeter;

class ZuzuzPassLayer : public BaseScene {
public:
    using Track = ZuzuzPassProgress::Track;

    // Posted after every claim; the counter's pass button refreshes its badge.
    static constexpr const char* kCheckEvent = "ZUZUZ_PASS_CHECK";
    static constexpr const char* kSheet = CounterSheets::kPassSheet;
    static constexpr const char* kFramePrefix = "ZuzuzPass/";
    // Level i stands at (1.25 i + 0.75) box widths along its track.
    static constexpr float kLevelSpacing = 1.25f;
    static constexpr float kFirstLevelOffset = 0.75f;
    // The track scale fits this many levels and the title box into the screen's width.
    static constexpr int kVisibleLevels = 6;
    static constexpr int kPatternCount = 7;
    static constexpr float kDriftSpeed = 45.0f;

    // A scene holding a new pass screen; the caller pushes it. The meters sit at the opener's meter positions.
    static engine::Scene* createScene(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos);
    // The same from the tablet: closing returns past the tablet.
    static engine::Scene* createSceneFromTablet(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos);
    // A layer for the caller to add (the title's start-up series); closing removes it.
    static ZuzuzPassLayer* create(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos);
    bool init(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos);
    using BaseScene::init;
    ~ZuzuzPassLayer() override;

    void onEnter() override;
    void update(float dt) override;

    // Runs once when the screen is destroyed.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Brings the bar, the plates, the divider, the bright part and every box's marks up to date.
    void refresh();
    int32_t getCurrentLevelIndex() const;

    // Claims level `level` of the track: false when it is not reached or already claimed.
    bool claimReward(Track track, int32_t level, bool withSound);
    // Everything reached on both tracks, one sound, no popup; then the pass's check event.
    void claimAll();
    // "Congratulations!" for an avatar item, a decoration or an upgrade; nothing for other kinds.
    void showRewardPopup(const ZuzuzPassLevel& level);
    // The purchase of the tokens missing to the next level; nothing once every level is reached.
    void showSkipLevelPopup();
    // Shows or fades the box's "a reward waits" mark.
    static void setRewardNotificationVisible(engine::Node* box, bool visible);

    float getTrackScale() const { return trackScale_; }
    bool hasSeason() const { return hasSeason_; }
    const ZuzuzPassProgress& getProgress() const { return *progress_; }

protected:
    ZuzuzPassLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // ZuzuzPassLayer.cpp
    void buildBackgroundAndTitle();
    void buildTimer();
    void buildMeters(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos);
    void buildButtons();
    void buildProgressBar();
    void buildNoSeasonNotice();
    void updateTimer();
    void closeScreen();
    void openInfoPage();
    void openTabletQuests();
    // ZuzuzPassLayerTracks.cpp
    void buildTracks();
    engine::Node* buildTitleBoxes(float& freeRowHeight, float& chefRowHeight);
    AdvButton* buildRewardBox(Track track, int32_t level, const ZuzuzPassLevel& reward);
    void scrollToCurrentLevel();
    void refreshTracks(int32_t current);
    // ZuzuzPassLayerClaims.cpp
    void playClaimAnimation(engine::Node* box, const ZuzuzPassLevel& level);
    void onBoxReleased(Track track, int32_t level);
    void refreshClaimAllButton();
    engine::Node* boxOf(Track track, int32_t level) const;

    std::unique_ptr<ZuzuzPassProgress> progress_;
    bool hasSeason_ = false;
    bool openedAsScene_ = false;
    bool returnsToTablet_ = false;
    std::function<void()> onClose_;
    float edgeInset_ = 0;
    float trackScale_ = 1.0f;
    engine::Size visibleSize_;
    engine::Size boxSize_;
    float trackLength_ = 0;
    float innerWidth_ = 0;
    std::vector<std::string> loadedSheets_;
    std::string caseSheet_;

    engine::RefPtr<engine::LayerColor> background_;
    std::vector<engine::RefPtr<engine::Sprite>> patterns_;
    engine::RefPtr<AdvLabel> timerLabel_;
    engine::RefPtr<CoinMeter> gemMeter_;
    engine::RefPtr<MoneyMeter> moneyMeter_;
    engine::RefPtr<AdvButton> claimAllButton_;
    engine::RefPtr<engine::ui::Scale9Sprite> topFill_;
    engine::RefPtr<AdvLabel> topLabel_;
    engine::RefPtr<AdvLabel> currentLevelLabel_;
    engine::RefPtr<engine::ui::ScrollView> scroll_;
    engine::RefPtr<engine::Sprite> divider_;
    engine::RefPtr<AdvButton> skipButton_;
    engine::RefPtr<engine::ui::Scale9Sprite> trackFill_;
    engine::RefPtr<engine::ui::Scale9Sprite> freeBright_, chefBright_;
    std::vector<engine::RefPtr<AdvButton>> freeBoxes_, chefBoxes_;
    std::vector<engine::RefPtr<engine::Sprite>> levelPlates_;
};
