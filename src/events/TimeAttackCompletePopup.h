#pragma once
// The result at the end of a timed session: the medal's title, the score counting up, a trophy for a new
// best, the three medal tiers (gold, silver, bronze) with their rewards, and one exit button. Making it stores
// a better score as the session's best and counts the session's first gold for the event's task; every tier
// passed for the first time pays into the popup's meters a moment after its row shows, and each payment is
// saved as it is made. The exit button shows once the meters are idle; the session scene sets onExit.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/base/RefPtr.h"
#include "game/events/TimeAttackResult.h"
#include "ui/PopupView.h"

class TimeAttackCompletePopup : public PopupView {
public:
    static constexpr const char* SHEET = "RecurringEvent";
    static constexpr const char* SIZE_FRAME = "ui/frames/frame_time_attack_session_complete";
    // The score counts up in about 2.8 s; the exit button looks for idle meters every 2.7 s.
    static constexpr float COUNT_UP_SECONDS = 2.8f;
    static constexpr float EXIT_CHECK_SECONDS = 2.7f;
    // The event's task kind that counts a session's first gold.
    static constexpr int FIRST_GOLD_TASK = 3;

    static TimeAttackCompletePopup* create(int session, float score, const engine::Vec2& gemMeterPosition,
                                           const engine::Vec2& moneyMeterPosition);
    ~TimeAttackCompletePopup() override;
    using PopupView::init;
    virtual bool init(int session, float score, const engine::Vec2& gemMeterPosition,
                      const engine::Vec2& moneyMeterPosition);

    // Called once when the exit button is released.
    std::function<void()> onExit;

    const TimeAttackResult& getResult() const { return result_; }
    AdvButton* getExitButton() const { return exitButton_.get(); }
    AdvLabel* getScoreLabel() const { return scoreLabel_.get(); }

protected:
    TimeAttackCompletePopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    void buildBody(const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition);
    void tickScore(float step, bool last);
    void collectReward(int tier);
    void checkExitButton();
    void playConfetti();

private:
    void storeRecord();
    void addTierRow(int tier);
    std::string scoreText(float shown) const;

    int session_ = 0;
    float score_ = 0.0f;
    float shownScore_ = 0.0f;
    TimeAttackResult result_{TimeAttackLevel(), 0.0f, 0};
    std::array<engine::RefPtr<engine::Node>, 3> rewardIcons_;
    engine::RefPtr<AdvButton> exitButton_;
    engine::RefPtr<AdvLabel> scoreLabel_;
    bool sheetLoaded_ = false;
    bool exited_ = false;
};
