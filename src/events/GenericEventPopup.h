#pragma once
// The popup of a short generic event: one row per active task, each a meter with five reward arrows and a
// final prize at its end, "Claim All", the shop button (the event's decorations in the night shop), the "i"
// button and the countdown. Opened in a scene of its own from the counter's event button and its deep links;
// closing pops the scene. Every collection is saved at once.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "events/EventTaskRow.h"
#include "game/events/GenericEventProgress.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class GenericEventPopup : public PopupView {
public:
    static constexpr int kArrowTagBase = EventTaskRow::kButtonTagBase;
    static constexpr float kFirstRowHeight = 0.74f;
    static constexpr float kArrowSpacing = EventTaskRow::kArrowSpacing;

    // A scene holding the popup over `background` (a picture of the opener, may be null), its meters over
    // the opener's own meters. The caller pushes it.
    static engine::Scene* createScene(engine::Node* background, float gemX, float gemY, float moneyX, float moneyY);
    static GenericEventPopup* create(float gemX, float gemY, float moneyX, float moneyY, bool showShopButton);
    bool init(float gemX, float gemY, float moneyX, float moneyY, bool showShopButton);
    ~GenericEventPopup() override;

    void onEnter() override;
    void update(float dt) override;

    // The meter's filled share (0 .. 1) of a task at value `v`: the arrows split the track into steps of
    // `arrowWidth` x 0.9, the last stretch up to the final threshold runs over the end button.
    static float meterFraction(const GenericEventTask& task, int32_t v, float arrowWidth, float endWidth);

    // Collecting, as the row buttons and "Claim All" do it.
    bool claimTierReward(size_t lane, int tier, bool withSound);
    bool claimFinalReward(size_t lane, bool withSound);
    void claimAll();
    bool hasClaimableReward() const { return progress_ && progress_->hasClaimable(); }
    const GenericEventProgress* getProgress() const { return progress_.get(); }

protected:
    GenericEventPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent(float gemX, float gemY, float moneyX, float moneyY);
    void buildTaskRow(size_t lane, const GenericEventTask& task, engine::Node* previous);
    void addShopButton();
    void openShop();
    void updateTaskMeter(size_t lane, int32_t value);
    void updateClaimAllButton();
    void logQuestPopup();
    void reportEventCompletion();

    std::unique_ptr<GenericEventProgress> progress_;
    bool showShopButton_ = false;
    engine::Size arrowSize_;
    float endWidth_ = 0.0f;
    float trackWidth_ = 0.0f;
    std::vector<EventTaskRow*> rows_;
    AdvButton* claimAllButton_ = nullptr;
    AdvLabel* countdownLabel_ = nullptr;
    AdvLabel* bodyLabel_ = nullptr;
    bool sheetLoaded_ = false;
};
