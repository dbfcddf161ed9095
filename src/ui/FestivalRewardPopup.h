#pragma once
// The reward window of a festival day: the day's poster (days 4, 9, 14 and 19) or 10 gems on every other day,
// with "Collect" and, for a poster, "Activate" to put it up in the shop at once. No close button: either
// button ends it (fading out), after the opener's callback. The night shows it for day 22 as "Final Day".
//
// The gems are the player's for good: Collect adds them to the saved gems and saves, so restarting the day
// does not take them back. Collect on a poster day credits nothing itself (the festival gave the poster).
#include <functional>
#include <string>

#include "ui/PopupView.h"

class FestivalRewardPopup : public PopupView {
public:
    static constexpr int kGemReward = 10;
    static constexpr const char* FANFARE = "Audio/fanfare banner";

    // The poster a festival day gives, or -1 for a gem day; its icon frame.
    static int posterForDay(int day);
    static std::string iconForDay(int day);

    static FestivalRewardPopup* create(const std::string& title, int day, const std::function<void()>& callback);
    virtual bool initReward(const std::string& title, int day, const std::function<void()>& callback);

    AdvButton* getCollectButton() const { return collectButton_.get(); }
    AdvButton* getActivateButton() const { return activateButton_.get(); }

protected:
    FestivalRewardPopup() = default;

private:
    void collect();
    void activate();
    void finish();

    int posterId_ = -1;
    bool done_ = false;
    std::function<void()> callback_;
    engine::RefPtr<AdvButton> collectButton_;
    engine::RefPtr<AdvButton> activateButton_;
};
