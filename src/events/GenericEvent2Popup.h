#pragma once
// The popup of a long generic event: a track that scrolls sideways with one lane of ten rewards per task,
// two locks per lane, the two reward boxes the lanes share behind the locks, and at the track's right end a
// frame with the reward of the box in view. Reached rewards wiggle until collected; the lane's next reward
// can be bought for gems. Opened in a scene of its own from the counter's event button and the "easter23"
// deep link, or over the title screen as a start-up notice (title mode: nothing can be bought, and the close
// button only appears once nothing is left to collect).
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "events/EventTaskRow.h"
#include "game/events/GenericEventProgress.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
namespace ui {
class ScrollView;
}
}  // namespace engine

class GenericEvent2Popup : public PopupView {
public:
    static constexpr int kTiers = 10;
    static constexpr int kBoxes = 2;
    static constexpr float kTrackLeft = 0.13f;
    static constexpr float kFirstLane = 0.7f;
    static constexpr float kLaneStep = 0.23f;

    static GenericEvent2Popup* create(float gemX, float gemY, float moneyX, float moneyY, float candyX, float candyY);
    // A scene holding the popup over `background` (a picture of the opener, may be null); the caller pushes it.
    static engine::Scene* createScene(engine::Node* background, float gemX, float gemY, float moneyX, float moneyY,
                                      float candyX, float candyY);
    bool init(float gemX, float gemY, float moneyX, float moneyY, float candyX, float candyY);
    ~GenericEvent2Popup() override;

    void onEnter() override;
    void update(float dt) override;

    // The title screen's start-up notice: no purchases, no close button until everything is collected, and
    // `onClose` when the popup goes.
    void useTitleMode(std::function<void()> onClose);

    // How far a lane's fill reaches along the track for progress `p`: whole steps of `ts` between the
    // rewards, `gs` into each group, and the box frame and the lock for every group passed; with every tier
    // reached, all the way to `trackEnd`.
    static float fillLength(const GenericEventTask& task, int32_t p, float ts, float gs, float frameWidth,
                            float lockWidth, float trackEnd);
    // A tier's x on the track.
    float tierX(int tier) const;
    // The tier the track scrolls to on opening: the lowest tier some lane has not reached; -1 when all are.
    int nextTierToShow() const;
    // Where the track scrolls for that tier (0 .. 1 of its scroll range): the tier at 0.3 of the visible width,
    // or the end when that is less than a tier's step away.
    float scrollShareFor(int tier) const;

    // Collecting and buying, as the buttons do it.
    bool claimTierReward(size_t lane, int tier, bool withSound, bool purchaseAllowed);
    bool claimBoxReward(int box);
    void claimAll();
    // The purchase dialog's gem button.
    void confirmProgressPurchase(size_t lane, int tier, bool withSound);
    void showBoxReward(int box);
    int getSelectedBox() const { return selectedBox_; }
    const GenericEventProgress* getProgress() const { return progress_.get(); }
    engine::ui::ScrollView* getTrack() const { return track_.get(); }

protected:
    GenericEvent2Popup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    struct Lane {
        EventTaskRow* row = nullptr;
        AdvButton* buyButton = nullptr;
    };
    struct Box {
        engine::Node* button = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Sprite* overlay = nullptr;
        engine::Node* shine = nullptr;
        engine::Node* check = nullptr;
    };

    void buildContent(float gemX, float gemY, float moneyX, float moneyY, float candyX, float candyY);
    void buildBackground();
    EventTaskRow::Look laneLook() const;
    void buildTaskRow(size_t lane, const GenericEventTask& task);
    void buildRewardBoxes();
    engine::Node* addShine(engine::Node* frame);
    void refreshProgress();
    // Hides the track's boxes that have scrolled under the task boxes.
    void hideBoxesBehindTaskBoxes();
    void updateTaskMeter(size_t lane);
    void updateLocks();
    void scrollToNextTier();
    void wiggleReward(engine::Node* icon, float delay);
    void addSnowCorners();
    void updateClaimAllButton();
    void checkAllCollected();
    void showTierCollected(size_t lane, int tier, bool withSound);
    void openPurchaseDialog(size_t lane, int tier, bool withSound);
    std::string art(const std::string& name) const { return prefix_ + name; }

    std::unique_ptr<GenericEventProgress> progress_;
    std::string prefix_;
    bool fromTitle_ = false;
    int selectedBox_ = 0;
    std::function<void()> closeCallback_;
    engine::Size frameSize_, tierSize_;
    float lockWidth_ = 0.0f, tierStep_ = 0.0f, groupStep_ = 0.0f;
    float visibleWidth_ = 0.0f, contentWidth_ = 0.0f;
    float buyWidth_ = 0.0f;
    engine::RefPtr<engine::ui::ScrollView> track_;
    std::vector<Lane> lanes_;
    std::vector<Box> boxes_;  // the track's boxes, then the selected-box frame
    engine::Node* selectedFrame_ = nullptr;
    AdvButton* claimAllButton_ = nullptr;
    AdvLabel* countdownLabel_ = nullptr;
    bool sheetsLoaded_ = false;
};
