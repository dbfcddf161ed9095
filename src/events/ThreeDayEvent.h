#pragma once
// The three-day event's popup: the event's three tasks, each a row with its icon and description, a bar with
// a bubble showing the progress, a green or grey arrow per milestone with its prize and threshold, and the
// final prize at the bar's end; "Claim All", the "i" page and the 72-hour countdown (red in its last day).
// Opened by the counter's three-day button in a scene of its own over a picture of the counter, and right
// after the event's announcement. Every collection is saved at once; the counter's button hears
// "THREE_DAY_EVENT_CHECK" after every press.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "events/EventTaskRow.h"
#include "game/events/ThreeDayEventBook.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class ThreeDayEvent : public PopupView {
public:
    static constexpr const char* kSheet = "GenericEventPopup";
    static constexpr const char* kCheckEvent = "THREE_DAY_EVENT_CHECK";
    static constexpr int kArrowTagBase = EventTaskRow::kButtonTagBase;

    static ThreeDayEvent* create(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    // A scene of its own over `backdrop` (may be null); nullptr when the popup cannot be built.
    static engine::Scene* createScene(engine::Node* backdrop, const engine::Vec2& gemMeter,
                                      const engine::Vec2& moneyMeter);
    bool init(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    ~ThreeDayEvent() override;
    void onEnter() override;
    void update(float dt) override;

    bool claimMilestone(size_t row, int milestone, bool withSound);
    bool claimFinalReward(size_t row, bool withSound);
    void claimAll();
    bool hasClaimableReward() const { return book_ && book_->hasClaimable(); }

protected:
    ThreeDayEvent() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    void buildTaskRow(size_t row, engine::Node* previous);
    void updateProgressBar(size_t row);
    void announce();

    std::unique_ptr<ThreeDayEventBook> book_;
    bool sheetLoaded_ = false;
    engine::Size window_;
    // The countdown's width, left of Claim All.
    float countdownRoom_ = 0.0f;
    std::string shownCountdown_;
    engine::Size arrowSize_;
    float endWidth_ = 0.0f;
    float trackWidth_ = 0.0f;
    std::vector<EventTaskRow*> rows_;
    AdvButton* claimAllButton_ = nullptr;
    AdvLabel* countdownLabel_ = nullptr;
};
