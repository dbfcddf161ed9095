#pragma once
// The thank-you for updating: "New Update" with a tip booster of 30 minutes on the tip jar picture and a Claim
// button. The start-up series shows it after the game was updated. However it goes (Claim, or the series being
// torn down) the booster is granted when it is destroyed: the time left of a running booster (at most a day)
// carries over. Then the closed callback runs.
#include <functional>

#include "ui/PopupView.h"

class UpdateRewardLayer : public PopupView {
public:
    static constexpr const char* SHEET = "Update Reward Sprites";
    static constexpr const char* FRAME = "ui/frames/update_reward_frame";

    static UpdateRewardLayer* create();
    using PopupView::init;
    bool init() override;
    ~UpdateRewardLayer() override;

    void setClosedCallback(const std::function<void()>& callback) { closedCallback_ = callback; }
    AdvButton* getClaimButton() const { return claimButton_.get(); }

protected:
    UpdateRewardLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildBody();

    std::function<void()> closedCallback_;
    engine::RefPtr<AdvButton> claimButton_;
    bool sheetLoaded_ = false;
    bool built_ = false;  // a popup that never showed grants nothing
};
